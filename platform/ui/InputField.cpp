/*
 * Edits text by rebuilding the whole string and passing it to Set, which filters it, compares it
 * with the present text and raises onValueChanged only on a difference. Type gathers a batch of
 * keys in a copy first, so one batch raises at most one change, and that comes before onEndEdit.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

namespace engine {

namespace {
// Length of the UTF-8 sequence starting with byte c (1 for stray continuation bytes).
size_t SequenceLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}
}  // namespace

std::string InputField::Filter(const std::string& text) const {
    std::string out;
    int characters = 0;
    bool point = false;
    for (size_t i = 0; i < text.size();) {
        // The remaining length caps the step, so a sequence cut off at the end of the text is not
        // read past it.
        const size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        // Only kept characters count: an integer field with a limit of 2 turns "a1b23" into "12".
        if (characterLimit_ > 0 && characters == characterLimit_) break;
        const char c = text[i];
        bool keep = true;
        if (contentType != ContentType::Standard) {
            const bool digit = c >= '0' && c <= '9';
            // Tested against the output, not the input, so "x-5" becomes "-5" once the x is
            // dropped.
            const bool minus = c == '-' && out.empty();
            const bool dot = contentType == ContentType::DecimalNumber && c == '.' && !point;
            keep = n == 1 && (digit || minus || dot);
            point = point || (keep && dot);
        }
        if (keep) {
            out.append(text, i, n);
            ++characters;
        }
        i += n;
    }
    return out;
}

bool InputField::Type(std::string_view typed) {
    std::string next = text_;
    bool ended = false;
    for (const char c : typed) {
        if (c == '\b') {
            // Back over continuation bytes to the start of the last character.
            while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80)
                next.pop_back();
            if (!next.empty()) next.pop_back();
        } else if (c == '\n' || c == '\r') {
            // Whatever follows the line break in the same batch is discarded.
            ended = true;
            break;
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            // Multi-byte characters arrive here byte by byte; the unsigned cast above keeps bytes
            // from 0x80 up from counting as negative where char is signed.
            next += c;
        }
    }
    SetText(next);
    if (ended) EndEdit();
    return ended;
}

void InputField::Set(const std::string& text, bool notify) {
    std::string next = Filter(text);
    if (next == text_) return;
    text_ = std::move(next);
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit > 0 ? limit : 0;
    // Filters the present text again under the new limit; a limit that cuts nothing raises no
    // event.
    Set(text_, true);
}

}  // namespace engine
