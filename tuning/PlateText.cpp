/*
 * Splits UTF-8 text into characters and decodes them. Both methods rely on SequenceLength, so they
 * agree on where a character ends.
 */
#include "tuning/PlateText.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed sequence at the start of `text`, or 1 for a malformed one.
size_t SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text counts as a single byte.
    if (n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if (!Continuation(static_cast<unsigned char>(text[k]))) return 1;
    return n;
}

}  // namespace

std::vector<std::string> PlateText::Characters(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        // At least 1 even for a malformed byte, so the loop always ends.
        const size_t n = SequenceLength(text);
        out.emplace_back(text.substr(0, n));
        text.remove_prefix(n);
    }
    return out;
}

char32_t PlateText::CodePoint(std::string_view character) {
    if (character.empty()) return kReplacement;
    const auto lead = static_cast<unsigned char>(character[0]);
    if (lead < 0x80) return lead;
    const size_t n = SequenceLength(character);
    if (n == 1 || n != character.size()) return kReplacement;
    // The mask drops the length bits of the lead byte. For D0 92, 0xD0 & 0x1F is 0x10, and
    // shifting by 6 and adding 0x12 gives U+0412.
    char32_t c = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k)
        c = (c << 6) | (static_cast<unsigned char>(character[k]) & 0x3F);
    return c;
}
