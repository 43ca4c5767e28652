#include "profile/LevelEntry.h"

#include "platform/core/SharedState.h"

LevelEntry::Mode LevelEntry::mode;

namespace {
const engine::SharedState shared([] { LevelEntry::mode = LevelEntry::Mode::Drive; });
}  // namespace
