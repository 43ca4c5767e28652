#pragma once
// The set-up of a driving level: builds the car chosen in the garage from the level's own
// car templates, gives it the stored look (rims, tint, suspension, paint; the car's
// SetStickAndFlag adds sticker and flag), switches drift scoring and the run score for the
// level, publishes the level's drift labels and starts the level's game controller.
// Leaving the level through loadScene first banks a new drift record.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/graphics/Material.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/Text.h"

class StartGame : public engine::Behaviour {
public:
    // The sticker and flag materials of the loaded level, numbered as in the garage; a
    // number equal to a table's length means none.
    static std::vector<std::shared_ptr<engine::Material>> Stickers;
    static std::vector<std::shared_ptr<engine::Material>> Flags;

    engine::Ref<engine::Text> DriftPoints;       // points of the running drift
    engine::Ref<engine::Text> DriftPointsTotal;  // drift points of the run
    engine::Ref<engine::Text> DriftMoney;        // money earned by drifting
    engine::Ref<engine::Text> RecordDrift;       // the stored record of this level's slot
    engine::Ref<engine::SceneObject> DriftText;  // the drift message
    engine::Ref<engine::Text> DriftTextX;        // the drift multiplier
    std::vector<engine::Color> colorDrift;
    bool scoreUI = false;     // the car gets a run score
    bool driftCheck = false;  // drift scoring is on
    int driftRecordMode = 0;  // the level's slot in the profile's drift records; 0 or less: none
    engine::Ref<engine::SceneObject> GameControler;  // the level's controller, started last
    // The level's car templates, by car index. Each has the generator's shape: child 0 the
    // body (its child 0 the interior), children 1, 4 and 5 parts that ride at the body's
    // height, child 2 the wheel mounts, each holding a hub that holds its wheel.
    std::vector<engine::Ref<engine::SceneObject>> auto_;
    engine::Vector3 pos{0, 0, 0};  // where the car appears
    float angle = 0;               // its heading, degrees about the vertical
    std::vector<engine::Ref<engine::SceneObject>> wheels;          // entry w - 1: custom wheel w
    std::vector<std::shared_ptr<engine::Material>> ColorGlassMat;  // by car index
    std::vector<std::shared_ptr<engine::Material>> ColorAutoMat;   // by car index
    std::vector<std::shared_ptr<engine::Material>> matStickers;    // 8 stickers
    std::vector<std::shared_ptr<engine::Material>> matFlags;       // 15 flags

    void Start() override;
    // Leaves the level for the scene, banking a new drift record first.
    void loadScene(int scene);

private:
    void FitWheels(int wheel);

    engine::Ref<engine::SceneObject> autoIns;  // the car built
    int iCar = 0;                              // its car index
};
