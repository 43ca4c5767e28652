#pragma once
// The crash-course chooser, a modal of the garage (Canvas/Courses) opened from the choice of
// drive by its button "Courses": one button per course ("Course 1" .. "Course 6"), each
// starting the level host on that course with the chosen car, and Back to the choice of
// drive. Every course is open.
#include "content/ui/Place.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class SelectCar;

namespace content {

class CourseChooser {
public:
    // Builds the chooser on the garage's canvas and its button at `place` in the choice of
    // drive `levels`; a course starts through the garage.
    static void Build(engine::Transform& canvas, const engine::Ref<engine::SceneObject>& levels,
                      const ui::Place& place, const engine::Ref<SelectCar>& garage);
};

}  // namespace content
