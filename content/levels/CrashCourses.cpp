#include "content/levels/CrashCourses.h"

#include "content/BuildIndex.h"
#include "content/levels/CoursePieces.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelError.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelPanels.h"
#include "content/levels/LevelToPlay.h"
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "levels/LoadLevel.h"
#include "levels/StartLvlBeam.h"
#include "platform/core/Objects.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;

}  // namespace

std::vector<LevelDescription> CrashCourses::Read() {
    std::vector<LevelDescription> courses;
    for (const char* file : kFiles)
        courses.push_back(LevelFile::Read(LevelToPlay::BuiltInFolder() / file, file));
    return courses;
}

void CrashCourses::Build(int course) {
    if (course < 0 || course >= Count())
        throw LevelError("crash courses", "", "there is no course " + std::to_string(course));
    const std::vector<LevelDescription> courses = Read();

    CourseScene scene;
    scene.drive = BuildFrame(courses[size_t(course)]);
    // The panels of a level: the course again or the garage, and the pause.
    const LevelPanels panels = BuildLevelPanels(scene.drive, false);
    scene.win = panels.win;
    scene.lose = panels.lose;

    const Ref<StartLvlBeam> host = engine::CreateObject("Courses")->AddComponent<StartLvlBeam>();
    host->win = scene.win;
    host->lose = scene.lose;
    for (const LevelDescription& c : courses) {
        const Ref<SceneObject> root = engine::CreateTemplate(c.name);
        BuildCoursePieces(c.pieces, BuildSet(c, &root->transform()), &root->transform(), scene);
        host->levels.push_back(root);
    }
}

}  // namespace content
