#pragma once
// A licence plate's text, character by character. Plates are stored as UTF-8 and hold
// Cyrillic letters, so a character is a code point, never a byte: the editor shows one per
// label and the plate renderer draws one per material slot.
#include <string>
#include <string_view>
#include <vector>

class PlateText {
public:
    // The characters of `text`, each as its own UTF-8 string. A byte that does not start a
    // well-formed sequence is a character of its own.
    static std::vector<std::string> Characters(std::string_view text);
    // The code point of one character as Characters gives it; U+FFFD for a malformed one.
    static char32_t CodePoint(std::string_view character);
};
