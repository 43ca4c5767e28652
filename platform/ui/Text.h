#pragma once
// A text label of the UI.
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;  // UTF-8
    int fontSize = 14;

    Text() { color = Color{0.19607843f, 0.19607843f, 0.19607843f, 1}; }  // dark grey
};

}  // namespace engine
