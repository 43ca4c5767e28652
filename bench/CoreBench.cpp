// The frame loop against a plain loop of virtual calls, and copying a template against
// building the same tree by hand. Both sides are measured in the same run and reported
// as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/InTurns.h"
#include "platform/core/Behaviour.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

class Empty : public Behaviour {
public:
    void Update() override {}
};

class Holder : public Behaviour {
public:
    Ref<SceneObject> child;
    Ref<Transform> mount;
};

void BM_FrameOf10kBehaviours(benchmark::State& state) {
    constexpr int kCount = 10000;
    TestWorld world;
    // The plain loop calls the same behaviours, so both sides touch the same memory and
    // the ratio is the frame loop's own cost.
    std::vector<Behaviour*> ptrs;
    for (int i = 0; i < kCount; ++i)
        ptrs.push_back(world.Create("B")->AddComponent<Empty>().get());
    world.Frame();  // everything has started

    double frame = 0, loop = 0;
    long round = 0;
    for (auto _ : state) {
        bench::InTurns(
            round++, [&] { world.engine().Tick(1.0 / 60.0); }, frame,
            [&] {
                for (Behaviour* p : ptrs)
                    p->Update();
                benchmark::ClobberMemory();
            },
            loop);
    }
    state.counters["frame_us"] = benchmark::Counter(frame * 1e6 / state.iterations());
    state.counters["loop_us"] = benchmark::Counter(loop * 1e6 / state.iterations());
    state.counters["frame_over_loop"] = frame / loop;  // target: at most 2
}
BENCHMARK(BM_FrameOf10kBehaviours)->Unit(benchmark::kMicrosecond);

// A 100-object template: a root with 9 groups of 11 objects, each with a behaviour that
// refers to its child and its own transform.
void Fill(SceneObject& root, Ref<SceneObject> (*make)(std::string, Transform*)) {
    for (int g = 0; g < 9; ++g) {
        auto group = make("Group", &root.transform());
        for (int k = 0; k < 10; ++k) {
            auto o = make("Part", &group->transform());
            o->transform().SetLocalPosition({float(k), 0, float(g)});
        }
        auto h = group->AddComponent<Holder>();
        h->child = Ref<SceneObject>(group->transform().GetChild(0).sceneObject());
        h->mount = Ref<Transform>(group->transform());
    }
}

void BM_InstantiateTemplateOf100(benchmark::State& state) {
    TestWorld world;
    auto templ = CreateTemplate("Car");
    Fill(*templ, &CreateTemplate);

    double copy = 0, byHand = 0;
    for (auto _ : state) {
        auto start = bench::Steady::now();
        auto a = Instantiate(templ);
        copy += bench::SecondsSince(start);
        start = bench::Steady::now();
        auto b = CreateObject("Car");
        Fill(*b, &CreateObject);
        byHand += bench::SecondsSince(start);
        state.PauseTiming();
        Destroy(a);
        Destroy(b);
        world.Frame();
        state.ResumeTiming();
    }
    state.counters["instantiate_us"] = benchmark::Counter(copy * 1e6 / state.iterations());
    state.counters["by_hand_us"] = benchmark::Counter(byHand * 1e6 / state.iterations());
    state.counters["instantiate_over_by_hand"] = copy / byHand;
}
BENCHMARK(BM_InstantiateTemplateOf100)->Unit(benchmark::kMicrosecond);

}  // namespace
