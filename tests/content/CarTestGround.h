#pragma once
// What the tests that drive a generated car share: a flat ground 400 m across with its top at
// y = 0, keys and axes from a script, and the cars' names for parameterised tests.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/cars/CarModels.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/TestWorld.h"

struct CarTestGround {
    engine::TestWorld world{0.02};
    std::shared_ptr<engine::ScriptedInput> input = std::make_shared<engine::ScriptedInput>();
    // `deterministic`: the deformer's work lands in the frame it starts, as in a script.
    explicit CarTestGround(bool deterministic = false) {
        world.engine().SetDeterministic(deterministic);
        engine::Input::SetSource(input);
        auto ground = world.Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};
    }
};

// The name of the car a test runs for, by car index.
inline std::string CarName(const ::testing::TestParamInfo<int>& info) {
    return content::CarModels()[info.param].name;
}
