#pragma once
// A test engine on a fresh data folder and preference store, with fingers the test puts on
// the screen and links that are recorded instead of opened.
#include <memory>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/AttributionClient.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/storage/StorageTestFolder.h"

struct ShellTestWorld {
    StorageTestFolder folder;  // first: it outlives the engine
    engine::TestWorld world;
    std::shared_ptr<engine::ScriptedInput> input = std::make_shared<engine::ScriptedInput>();
    std::vector<std::string> opened;

    explicit ShellTestWorld(double frameStep = 1.0 / 60.0) : world(frameStep) {
        engine::DataFolder::SetPath(folder.path());
        engine::Prefs::Open(folder.path());
        engine::Input::SetSource(input);
        engine::Device::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~ShellTestWorld() {
        engine::Device::SetUrlHandler({});
        engine::AttributionClient::SetEndpoint("");
        engine::Prefs::Close();
        engine::DataFolder::ClearPath();
    }
};
