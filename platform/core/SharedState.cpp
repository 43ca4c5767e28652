#include "platform/core/SharedState.h"

#include <vector>

namespace engine {
namespace {

// Filled during static initialisation, from any translation unit: made on first use.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

SharedState::SharedState(void (*reset)()) {
    Resets().push_back(reset);
    reset();
}

void SharedState::ResetAll() {
    for (auto reset : Resets())
        reset();
}

}  // namespace engine
