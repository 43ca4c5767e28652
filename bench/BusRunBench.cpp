// The bus run's record run, headless: the player's body driven along the endless road by a
// held "Horizontal" for 20,000 units of x, with the road adding and removing its pieces as it
// goes and the run score counting. Reports the most scene objects alive at once (a road that
// leaks pieces grows without bound) and the engine-and-logic time of the last 1,000 frames
// over that of the first 1,000 (a cost that grows with the distance driven shows above 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "bench/InTurns.h"
#include "levels/MoveRoadDynamic.h"
#include "levels/PlayerControl.h"
#include "levels/ScoreUI.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "profile/StaticVar.h"
#include "tests/profile/ProfileTestWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

constexpr float kDistance = 20000;  // units of x to drive
constexpr int kWindow = 1000;       // frames compared at the start and the end
constexpr double kFrame = 0.02;     // one physics step a frame

// A road piece template: a flat slab whose top is at y = 0, `length` long along x at a local
// scale of 1 on x, as the road lays them out.
Ref<SceneObject> Piece(const char* name, Vector3 size) {
    auto piece = engine::CreateTemplate(name);
    auto slab = engine::CreateTemplate("Slab", &piece->transform());
    slab->transform().SetLocalPosition({0, -size.y * 0.5f, 0});
    slab->AddComponent<engine::BoxCollider>()->size = size;
    return piece;
}

int CountObjects(const engine::Transform& t) {
    int n = 1;
    for (const engine::Transform* child : t.children())
        n += CountObjects(*child);
    return n;
}

class RecordRun : public ProfileTestWorld {
public:
    std::shared_ptr<engine::ScriptedInput> input = std::make_shared<engine::ScriptedInput>();
    Ref<SceneObject> car;
    Ref<MoveRoadDynamic> way;

    RecordRun() {
        CreateProfile();
        engine::Input::SetSource(input);
        StaticVar::mode = 0;
        StaticVar::ScoreText = world.Create("Score")->AddComponent<engine::Text>();

        auto road = world.Create("Road");
        auto trigger = road->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vector3{4, 20, 200};
        way = road->AddComponent<MoveRoadDynamic>();
        // Random pieces are scale x 100 long at a local scale of (scale, 100, scale).
        way->ways = {Piece("Bend", {100, 0.01f, 8}), Piece("Hill", {100, 0.01f, 8})};
        way->wayForward = Piece("Straight", {300, 1, 40});
        way->scale = 5;
        way->scaleForward = 1;

        car = world.Create("Car");
        car->tag = "Player";
        car->layer = 8;
        car->transform().SetPosition({20, 1, 0});
        car->AddComponent<engine::BoxCollider>()->size = Vector3{4, 1, 2};
        car->AddComponent<engine::Rigidbody>();
        auto control = car->AddComponent<PlayerControl>();
        control->head = Ref<engine::Transform>(world.Create("Head", car)->transform());
        control->speed = 100;
        car->AddComponent<ScoreUI>();
        input->SetAxis("Horizontal", 1);
    }

    int LiveObjects() const {
        int n = 0;
        for (auto& root : engine::SceneManager::GetActiveScene().GetRootObjects())
            n += CountObjects(root->transform());
        return n;
    }
};

void BM_RecordRun(benchmark::State& state) {
    int most = 0;
    double first = 0, last = 0;
    long frames = 0;
    float reached = 0, height = 0;
    int score = 0, roadEnd = 0;
    for (auto _ : state) {
        RecordRun run;
        std::vector<double> seconds;
        while (run.car->transform().position().x < kDistance && seconds.size() < 100000) {
            const auto start = bench::Steady::now();
            run.world.Frame(kFrame);
            seconds.push_back(bench::SecondsSince(start));
            most = std::max(most, run.LiveObjects());
        }
        reached = run.car->transform().position().x;
        height = run.car->transform().position().y;
        score = ScoreUI::s;
        roadEnd = run.way->pos;
        frames = long(seconds.size());
        if (frames < 2 * kWindow) break;
        first = last = 0;
        for (int k = 0; k < kWindow; ++k) {
            first += seconds[k];
            last += seconds[seconds.size() - 1 - k];
        }
    }
    // The car drove the whole way on the road the run laid ahead of it.
    if (reached < kDistance || roadEnd < kDistance || height < 0)
        state.SkipWithError("the car did not drive the run on the road");
    state.counters["max_live_objects"] = most;
    state.counters["frames"] = double(frames);
    state.counters["last_over_first"] = first > 0 ? last / first : 0;
    state.counters["score"] = score;
    state.counters["road_end"] = roadEnd;
    state.counters["car_height"] = height;
}

}  // namespace

BENCHMARK(BM_RecordRun)->Iterations(1)->Unit(benchmark::kMillisecond);
