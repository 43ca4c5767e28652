#pragma once
// Chooses the UI's language once a run, from the device's system language: Russian on a
// Russian device, English on any other. It also starts the scene's time, every time it is
// made.
#include "platform/core/Behaviour.h"

class StartGetLang : public engine::Behaviour {
public:
    static bool TwoStart;  // the language has been chosen in this run

    void OnCreate() override;

    // Sets SetLang::lang from the device the first time in a run; later calls change nothing.
    // The scene builders ask it too, since they write labels before any component is made.
    static void ChooseOnce();
};
