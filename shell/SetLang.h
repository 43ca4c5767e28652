#pragma once
// A text label in the UI's language: the label on the same object gets its Russian or its
// English text before its first frame. It is set once and does not follow a later change of
// the language.
#include <string>

#include "platform/core/Behaviour.h"

class SetLang : public engine::Behaviour {
public:
    static int lang;  // the UI's language: 0 Russian, 1 English; 0 until it is chosen

    std::string ru;
    std::string en;

    void Start() override;
};
