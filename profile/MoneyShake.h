#pragma once
// On a money label: a refused purchase makes the label shake sideways and glow red for a
// moment, so the player sees why nothing was bought. The purchase rule starts it on every
// published money label; the label's place and colour come back exactly when it ends, or
// when the label is hidden meanwhile.
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

class MoneyShake : public engine::Behaviour {
public:
    float duration = 0.5f;  // seconds of game time, unscaled
    float amplitude = 14;   // the widest swing, in canvas units
    engine::Color flash{1, 0.25f, 0.2f, 1};

    // Starts the shake, or starts it again from its beginning.
    void Shake();
    bool shaking() const { return rest_.has_value(); }

    // What scripts read: "MoneyShake.shaking", 1 while the label shakes.
    static void DescribeProbes(engine::ProbeList<MoneyShake>& probes) {
        probes.Field("shaking", [](const MoneyShake& m) { return m.shaking(); });
    }

    void Update() override;
    void OnDeactivate() override;

private:
    struct Rest {
        engine::Vector2 place;
        engine::Color colour;
    };
    void Show(float offset, const engine::Color& colour);
    void Stop();

    std::optional<Rest> rest_;  // where and how the label stands when not shaking
    float elapsed_ = 0;
};
