// The physics step of a crash course mid-launch against the same world at rest, in the same
// run: the first course's props and pieces (its catapult, beams and zones) with a car's
// weight standing on the catapult's arm. At rest everything has settled; mid-launch the
// arm's motor swings it up against its limit and throws the weight over the gap. Reported
// as launch_over_rest. The two sides are one world at two times, so each round builds the
// world afresh and times the rest first and the launch after.
#include <benchmark/benchmark.h>

#include "bench/InTurns.h"
#include "content/levels/CoursePieces.h"
#include "content/levels/CrashCourses.h"
#include "content/levels/LevelBuilder.h"
#include "content/ui/Widgets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"

namespace {

constexpr double kStep = 0.02;  // one physics step a frame
constexpr int kSteps = 25;      // timed on each side: half a second, the arm's whole swing

double TimedSteps(engine::TestWorld& world) {
    const auto start = bench::Steady::now();
    for (int k = 0; k < kSteps; ++k)
        world.Frame(kStep);
    return bench::SecondsSince(start);
}

void BM_CourseLaunchAgainstRest(benchmark::State& state) {
    const content::LevelDescription course = content::CrashCourses::Read().at(0);
    double rest = 0, launch = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::TestWorld world(kStep);
        content::CourseScene scene;
        scene.drive = content::ui::Group(content::ui::Canvas("Canvas")->transform(), "Drive");
        content::BuildCoursePieces(course.pieces, content::BuildSet(course, nullptr), nullptr,
                                   scene);
        // A car's weight on the middle of the arm.
        const auto car = world.Create("Car");
        car->tag = "Player";
        car->transform().SetPosition({0, 0.8f, 80});
        car->AddComponent<engine::BoxCollider>()->size = engine::Vector3{1.8f, 1.4f, 4};
        car->AddComponent<engine::Rigidbody>()->mass = 1500;
        world.Advance(2);  // settled
        state.ResumeTiming();

        rest += TimedSteps(world);

        state.PauseTiming();
        world.EnterTrigger(
            *engine::SceneObject::Find("Catapult Zone")->GetComponent<engine::Behaviour>(),
            *car->GetComponent<engine::BoxCollider>());
        scene.startButton->GetComponent<engine::Button>()->Click();
        world.Advance(1.02);  // the motor has just come on
        state.ResumeTiming();

        launch += TimedSteps(world);
        if (car->transform().position().y < 3) {
            state.SkipWithError("the catapult did not throw the car");
            return;
        }
    }
    const double steps = double(state.iterations()) * kSteps;
    state.counters["rest_us"] = benchmark::Counter(rest * 1e6 / steps);
    state.counters["launch_us"] = benchmark::Counter(launch * 1e6 / steps);
    state.counters["launch_over_rest"] = launch / rest;
}
BENCHMARK(BM_CourseLaunchAgainstRest)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
