/*
 * Ties each build index to a name and the function that builds its scene, by handing all three to
 * SceneManager.
 */
#include "content/Scenes.h"

#include "content/BuildIndex.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/LevelHostScene.h"
#include "platform/core/Scene.h"

namespace content {

void RegisterScenes() {
    engine::SceneManager::Register(BuildIndex::Garage, "Garage", BuildGarageScene);
    engine::SceneManager::Register(BuildIndex::LevelHost, "Level host", BuildLevelHostScene);
}

}  // namespace content
