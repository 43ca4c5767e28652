#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    Engine::current().registeredScenes_[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
    Engine& e = Engine::current();
    if (!e.registeredScenes_.count(buildIndex)) {
        LogError("LoadScene: no scene has build index " + std::to_string(buildIndex));
        return;
    }
    e.pendingLoad_ = buildIndex;
}

const Scene& SceneManager::GetActiveScene() {
    return Engine::current().activeScene_;
}

int SceneManager::sceneCountInBuildSettings() {
    auto& s = Engine::current().registeredScenes_;
    // The highest index plus one, gaps included: builders at 0 and 3 give 4.
    return s.empty() ? 0 : s.rbegin()->first + 1;
}

std::optional<int> SceneManager::BuildIndexOf(std::string_view name) {
    for (const auto& [index, scene] : Engine::current().registeredScenes_)
        if (scene.name == name) return index;
    return std::nullopt;
}

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> names;
    for (const auto& [index, scene] : Engine::current().registeredScenes_)
        names.push_back(scene.name);
    return names;
}

std::vector<Ref<SceneObject>> Scene::GetRootObjects() const {
    std::vector<Ref<SceneObject>> out;
    for (auto& o : Engine::current().objects())
        if (o->sceneHandle() == handle && !o->transform().parent() && !o->destroyed())
            out.emplace_back(*o);
    return out;
}

}  // namespace engine
