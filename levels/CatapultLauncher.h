#pragma once
// What the three catapult launchers share. The start button fires the selected catapult:
// its trigger object and the start button hide at once, its arm's motor runs from 1 s to
// 4 s after the press, and then its trigger object comes back. How hard and how far the arm
// throws is its hinge's motor and limits. Each step looks the selected catapult up anew, so
// a zone entered during a launch takes over the steps still to come; a step with no
// selected catapult (an index past the launcher's arrays) does nothing.
#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/HingeJoint.h"

class CatapultLauncher : public engine::Behaviour {
public:
    // The start button's click.
    void StartMotor();

protected:
    CatapultLauncher();

    struct Catapult {
        engine::Ref<engine::HingeJoint> hj;        // its arm
        engine::Ref<engine::SceneObject> Trigger;  // its trigger object
    };
    // The catapult selected now, none when the selection names none of this launcher's.
    virtual std::optional<Catapult> Selected() const = 0;
    // Catapult n of a launcher's arms and trigger objects; none when n names no element.
    static std::optional<Catapult> Element(
        const std::vector<engine::Ref<engine::HingeJoint>>& hj,
        const std::vector<engine::Ref<engine::SceneObject>>& Trigger, int n);
    // The button the press hides.
    virtual engine::Ref<engine::SceneObject> StartButton() const = 0;

private:
    void StartMotorDelay();
    void offMotor();
};
