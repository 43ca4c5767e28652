#pragma once
// The buttons of the bus run's panels: another scene, the next level (the last one repeats),
// and banking the record run's score as the profile's record.
#include "platform/core/Behaviour.h"

class NextScene : public engine::Behaviour {
public:
    int lenLvl = 0;         // number of numbered levels
    int mainMenuScene = 0;  // build index of the garage, which runs and sounds again

    // Loads the scene of build index i.
    void nextScene(int i);
    // The next level (the last one again), in the scene of build index i.
    void nextLvl(int i);
    // In the record run: the current score becomes the record when it beats it.
    static void checkRecord();
};
