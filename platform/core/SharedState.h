#pragma once
// Static state that lives for a whole run: the engine's Time fields, the game's shared
// classes (the chosen car, the level to play, the published labels ...). Each class lists
// its shared fields once, with their start values, in a reset function registered here;
// every new engine runs all of them before anything else, so each run (and each test
// world) starts from the same state and no code resets a static by hand.
//
//   int StaticVar::lvl;  // no initialiser: the reset below is its one start value
//   static const engine::SharedState shared([] { StaticVar::lvl = 0; ... });
namespace engine {

class SharedState {
public:
    // Registers reset and runs it at once, so the values hold before the first engine too.
    explicit SharedState(void (*reset)());
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    // Runs every registered reset (a new engine does this).
    static void ResetAll();
};

}  // namespace engine
