#pragma once
// Switches scene objects off on listed calendar dates (a holiday decoration, an offer
// that has ended).
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

class TimeOffObject : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> OffObj;  // switched off on those dates
    std::vector<std::string> dates;                        // "yyyy-MM-dd", local dates

    // On one of the dates, every object of OffObj goes off.
    void Start() override;

    // The device's local date now, as "yyyy-MM-dd".
    static std::string Today();
};
