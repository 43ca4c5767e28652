#pragma once
// Where input comes from: the window's events, or a script in tests and headless runs.
// Sampled once at the start of every frame.
#include "platform/input/InputSample.h"

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // The state now, and what happened since the previous call.
    virtual InputSample Sample() = 0;
};

}  // namespace engine
