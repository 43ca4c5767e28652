// Making the Xtreme mode's levels: the nineteen stunt tracks as descriptions, and those
// built as the level host builds them, each one's decks, rails and pieces under a template
// of its own (its catapult wired to the launcher on its root).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/levels/CoursePieces.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/StuntTracks.h"
#include "content/ui/Widgets.h"
#include "platform/core/Objects.h"
#include "platform/testing/TestWorld.h"

namespace {

std::vector<content::LevelDescription> AllTracks() {
    std::vector<content::LevelDescription> tracks;
    for (int k = 0; k < content::StuntTracks::kLevels; ++k)
        tracks.push_back(content::StuntTracks::Make(content::StuntTracks::kSeed, k));
    return tracks;
}

void BM_GenerateAllStuntTracks(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(AllTracks());
}
BENCHMARK(BM_GenerateAllStuntTracks)->Unit(benchmark::kMicrosecond);

void BM_BuildAllStuntTemplates(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::TestWorld>(0.02);
        content::CourseScene scene;
        scene.drive = content::ui::Group(content::ui::Canvas("Canvas")->transform(), "Drive");
        state.ResumeTiming();
        size_t parts = 0;
        for (const content::LevelDescription& track : AllTracks()) {
            const engine::Ref<engine::SceneObject> root = engine::CreateTemplate(track.name);
            content::BuildCoursePieces(track.pieces, content::BuildSet(track, &root->transform()),
                                       &root->transform(), scene);
            parts += root->transform().childCount();
        }
        state.counters["parts"] = double(parts);  // the templates' top-level objects
        state.PauseTiming();
        world.reset();  // the world's teardown is not what is timed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAllStuntTemplates)->Unit(benchmark::kMillisecond);

}  // namespace
