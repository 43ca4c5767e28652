#pragma once
// How the player came into the level host (build index 1): the crash courses, the Xtreme
// levels and the bus run all drive there, so every chooser that loads the host writes the
// mode it starts, next to the level it stores, and the host builds the set-up of that mode.
// One record for the whole run, back to the plain drive when a run starts.

class LevelEntry {
public:
    enum class Mode {
        Drive,        // the choice of drive: the test ground or a level file
        CrashCourse,  // a crash course from the crash-course level list
        Xtreme,       // an Xtreme level
        BusRun,       // the bus run
    };

    static Mode mode;
};
