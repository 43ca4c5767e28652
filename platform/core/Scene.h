#pragma once
// Scenes by build index. Content registers a builder per index; LoadScene takes effect
// at the end of the frame: the active scene's objects go (except those kept across
// loads), the builder creates the new scene's objects with no callbacks, and then
// OnCreate / OnActivate run over its active objects in creation order.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class SceneObject;

struct Scene {
    int handle = 0;
    int buildIndex = -1;  // -1: the empty scene the engine starts with
    std::string name;

    std::vector<Ref<SceneObject>> GetRootObjects() const;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(int buildIndex, std::string name, Builder builder);
    // Loads the scene at the end of this frame; an index with no builder is logged.
    static void LoadScene(int buildIndex);
    static const Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
    // The build index of the scene registered under `name`; none when no scene has it.
    static std::optional<int> BuildIndexOf(std::string_view name);
    // The names of the registered scenes, by build index.
    static std::vector<std::string> SceneNames();
};

}  // namespace engine
