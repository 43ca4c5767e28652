#include "content/text/Strings.h"

#include "shell/SetLang.h"
#include "shell/StartGetLang.h"

namespace content {

Language UiLanguage() {
    StartGetLang::ChooseOnce();
    return SetLang::lang == 0 ? Language::Russian : Language::English;
}

Said::Said(std::string plain)
    : ru_(plain), en_(plain), shown_(std::move(plain)), twoTexts_(false) {}

Said::Said(std::string ru, std::string en)
    : ru_(std::move(ru)), en_(std::move(en)), twoTexts_(true) {
    shown_ = UiLanguage() == Language::Russian ? ru_ : en_;
}

std::string operator+(const Said& said, std::string_view more) {
    return said.text() + std::string(more);
}

std::string operator+(std::string_view before, const Said& said) {
    return std::string(before) + said.text();
}

Said Say(const Phrase& phrase) {
    return Said(std::string(phrase.ru), std::string(phrase.en));
}

Said Say(const Phrase& phrase, int number) {
    const std::string n = " " + std::to_string(number);
    return Said(std::string(phrase.ru) + n, std::string(phrase.en) + n);
}

}  // namespace content
