#pragma once
// A test engine whose preference store is a fresh temporary folder, for the shell's settings.
#include "platform/storage/Prefs.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/storage/StorageTestFolder.h"

struct ShellTestWorld {
    StorageTestFolder folder;  // first: it outlives the engine
    engine::TestWorld world;

    ShellTestWorld() { engine::Prefs::Open(folder.path()); }
    ~ShellTestWorld() { engine::Prefs::Close(); }
};
