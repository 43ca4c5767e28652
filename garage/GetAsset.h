#pragma once
// The bundle download test: fetches the bundle at its address and puts its car in the scene.
#include <string>

#include "platform/core/Behaviour.h"

class GetAsset : public engine::Behaviour {
public:
    std::string bundleURL;  // a setting

    void Start() override;

private:
    engine::Routine Fetch();
};
