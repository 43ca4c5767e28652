/*
 * Turns a two-language phrase into one string, asking the device for its language at each call and
 * keeping no answer between calls.
 */
#include "content/text/Strings.h"

#include "platform/device/Device.h"

namespace content {

Language UiLanguage() {
    return engine::Device::systemLanguage() == engine::SystemLanguage::Russian ? Language::Russian
                                                                               : Language::English;
}

std::string Say(const Phrase& phrase) {
    // Copies the viewed characters, so the result stays valid without the phrase.
    return std::string(UiLanguage() == Language::Russian ? phrase.ru : phrase.en);
}

std::string Say(const Phrase& phrase, int number) {
    return Say(phrase) + " " + std::to_string(number);
}

}  // namespace content
