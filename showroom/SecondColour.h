#pragma once
// The second body colour of a two-tone car. The save file has no place for it (its format
// is kept as other players' games read it), so a bought second colour is kept in the
// preference store under "SecondColor<car index>" as "r g b". A car with none stored wears
// the factory colour of its second paint.
#include <optional>

#include "platform/graphics/Material.h"
#include "platform/math/Color.h"

class SecondColour {
public:
    // The bought second colour of the car, if one is stored and reads as a colour; anything
    // else stored reads as none (one log line).
    static std::optional<engine::Color> Stored(int car);
    // Keeps the colour as the car's second colour; false when the store could not write it.
    static bool Store(int car, const engine::Color& colour);
    // The colour the car's second paint shows with its stored look: the bought one, else the
    // paint's factory colour, else none (the paint is left as it is).
    static std::optional<engine::Color> Worn(int car, const engine::Material& paint);
};
