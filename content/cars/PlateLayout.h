#pragma once
// The licence plate's face as a reader sees it, in millimetres from its bottom-left corner:
// a white plate of the national format with a black frame, the number (a letter, three
// digits, two letters) on the left and the region (two or three digits over the "RUS" mark
// and a flag) in a box on the right. The plate mesh puts the characters at these places;
// the plate's blank texture draws the frame, the box and the mark.
#include <array>

namespace content::plate {

inline constexpr float kWidth = 520, kHeight = 112;

// The frame: a rounded line whose middle runs kFrameInset inside the plate's edge.
inline constexpr float kFrameInset = 4, kFrameLine = 3, kFrameCorner = 8;
// The line between the number and the region box.
inline constexpr float kRegionLine = 404, kRegionLineWidth = 3;

// A character's ink box: where its glyph shows, at most `width` wide.
struct Place {
    float left, bottom, width, height;
};

// The nine character places in reading order, left to right: the letter, three digits, two
// letters, then the region's three digits (a two-digit region leaves the first one blank).
inline constexpr std::array<Place, 9> kPlaces = {{
    {25, 18, 46, 58},   // letter
    {83, 18, 54, 76},   // digit
    {149, 18, 54, 76},  // digit
    {215, 18, 54, 76},  // digit
    {281, 18, 46, 58},  // letter
    {339, 18, 46, 58},  // letter
    {410, 38, 30, 56},  // region digit
    {444, 38, 30, 56},  // region digit
    {478, 38, 30, 56},  // region digit
}};

// The material slot of the plate mesh that shows each place, in reading order.
inline constexpr std::array<int, 9> kSlotOfPlace = {6, 5, 4, 7, 1, 3, 9, 8, 0};
// The slot of the plate's blank face behind the characters, and the number of slots.
inline constexpr int kFaceSlot = 2;
inline constexpr int kSlotCount = 10;

// Under the region number: the "RUS" mark (its letters' height and left edge) and the flag.
inline constexpr float kMarkLeft = 430, kMarkBottom = 17, kMarkHeight = 11;
inline constexpr Place kFlag = {470, 17, 18, 11};

}  // namespace content::plate
