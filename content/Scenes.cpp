#include "content/Scenes.h"

#include "platform/core/Objects.h"
#include "platform/core/Scene.h"

namespace content {

void RegisterScenes() {
    // The garage and main menu. Its objects come with the garage's own content.
    engine::SceneManager::Register(0, "Garage", [](engine::Scene&) {
        engine::CreateObject("Main Camera")->tag = "MainCamera";
    });
}

}  // namespace content
