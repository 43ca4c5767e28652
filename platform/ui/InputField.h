#pragma once
// A text entry field. Its text holds at most characterLimit characters (0: no limit;
// characters, not bytes, of UTF-8 text) and, for number fields, only what a number may
// contain. onValueChanged is raised with the new text whenever it changes, onEndEdit
// when the player finishes editing; the WithoutNotify setter raises nothing.
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class InputField : public Selectable {
public:
    // IntegerNumber keeps digits and a leading minus; DecimalNumber also one point.
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    ContentType contentType = ContentType::Standard;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

    int characterLimit() const { return characterLimit_; }
    // Cuts the text down to a new, shorter limit (raising onValueChanged). Below 0 is 0.
    void SetCharacterLimit(int limit);

    // The player has finished editing (Enter, or the field lost focus).
    void EndEdit() { onEndEdit.Invoke(text_); }

    // Keyboard text while the field has the focus, at the end of its text: "\b" deletes
    // the last character and "\n" ends the edit (raising onEndEdit); other control
    // characters are dropped. Returns whether the edit ended.
    bool Type(std::string_view typed);

private:
    void Set(const std::string& text, bool notify);
    std::string Filter(const std::string& text) const;

    std::string text_;
    int characterLimit_ = 0;
};

}  // namespace engine
