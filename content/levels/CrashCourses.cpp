#include "content/levels/CrashCourses.h"

#include "content/BuildIndex.h"
#include "content/levels/CoursePieces.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelError.h"
#include "content/levels/LevelFile.h"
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

// A panel at the course's end, hidden: its title, and the course again or the garage.
Ref<SceneObject> EndPanel(engine::Transform& canvas, std::string name, const Phrase& title) {
    constexpr engine::Vector2 kWindow{760, 520};
    const Ref<SceneObject> panel = ui::MakeModal(canvas, std::move(name), kWindow, Say(title), 64);
    const Ref<LoadLevel> load = panel->AddComponent<LoadLevel>();
    load->mainMenuScene = BuildIndex::Garage;
    ui::Column column({0.5f, 0.5f}, {0, ui::ModalTop(kWindow, 170)}, 30);
    ui::MakeButton(
        panel->transform(), "Again", column.Next({460, 110}), Say(text::Again),
        [load] { load->Restart(); }, ui::colour::Primary, 52);
    ui::MakeButton(
        panel->transform(), "Garage", column.Next({460, 100}), Say(text::Garage),
        [load] { load->MainMenu(); }, ui::colour::Quiet);
    return panel;
}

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

    // The frame of the chosen course: everything but its props and pieces.
    LevelDescription frame = courses[size_t(course)];
    frame.props.clear();
    frame.pieces.clear();
    CourseScene scene;
    scene.drive = BuildLevel(frame);
    engine::Transform& canvas = *scene.drive->transform().parent();
    scene.win = EndPanel(canvas, "Win", text::CourseWon);
    scene.lose = EndPanel(canvas, "Lose", text::CourseLost);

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
