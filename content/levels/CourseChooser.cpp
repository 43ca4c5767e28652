#include "content/levels/CourseChooser.h"

#include <string>

#include "content/BuildIndex.h"
#include "content/levels/CrashCourses.h"
#include "content/levels/DriveChoiceModal.h"
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "garage/SelectCar.h"
#include "profile/LevelEntry.h"
#include "profile/StaticVar.h"

namespace content {

void CourseChooser::Build(engine::Transform& canvas, const engine::Ref<engine::SceneObject>& levels,
                          const ui::Place& place, const engine::Ref<SelectCar>& garage) {
    constexpr engine::Vector2 kWindow{1000, 700};
    const engine::Ref<engine::SceneObject> chooser =
        MakeDriveChoiceModal(canvas, levels, "Courses", kWindow, place, Say(text::CrashCourses));
    engine::Transform& panel = chooser->transform();
    ui::Grid grid({0.5f, 0.5f}, {0, ui::ModalTop(kWindow, 170)}, {280, 130}, 3, {30, 30});
    for (int course = 0; course < CrashCourses::Count(); ++course)
        ui::MakeButton(
            panel, "Course " + std::to_string(course + 1), grid.Next(),
            Say(text::Course, course + 1),
            [garage, course] {
                // The level host builds the crash course's set-up with this course.
                StaticVar::lvl = course;
                LevelEntry::mode = LevelEntry::Mode::CrashCourse;
                garage->StartGame(BuildIndex::LevelHost);
            },
            ui::colour::Primary, 44);
}

}  // namespace content
