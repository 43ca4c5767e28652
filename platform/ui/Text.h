#pragma once
// A text label of the UI: UTF-8 text of fontSize canvas units, wrapped within its
// rectangle and placed there by its alignment. Labels let pointer presses through to
// what lies under them unless they are made raycast targets.
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    std::string text;  // UTF-8
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    Text() {
        color = Color{0.19607843f, 0.19607843f, 0.19607843f, 1};  // dark grey
        raycastTarget = false;
    }
};

}  // namespace engine
