#pragma once
// What the crash-course pieces of a level do, given to the plain objects the level builder
// placed: a cross waits inactive until its release zone lets it fly, a beam lies loose to
// be knocked about, a catapult is a hinged arm whose motor throws the car, and its zone
// shows the start button (Canvas/Drive/Start) and selects it for the level's launcher. In a
// crash course, a finish zone wins and a fall zone loses, showing the course's panels.
#include <vector>

#include "content/levels/LevelDescription.h"
#include "platform/core/SceneObject.h"

namespace content {

// What the pieces of a level are wired to in the scene.
struct CourseScene {
    engine::Ref<engine::SceneObject> drive;  // Canvas/Drive, the HUD a course's end hides
    // The course's panels; without them finish and fall zones stay plain zones.
    engine::Ref<engine::SceneObject> win, lose;
    // The start button, made when the first catapult needs one.
    engine::Ref<engine::SceneObject> startButton;
};

// The tag of the object holding a level's launcher, which the start button fires.
inline constexpr const char* kLauncherTag = "Launcher";

// Gives every piece of `pieces` (built as `objects`, under `root`: null for the scene's
// root, or a course template) what it does.
void BuildCoursePieces(const std::vector<Piece>& pieces,
                       const std::vector<engine::Ref<engine::SceneObject>>& objects,
                       engine::Transform* root, CourseScene& scene);

}  // namespace content
