#pragma once
// A grid that closes up: its items take the grid's cells in order, the hidden ones leaving
// no hole, laid out again each frame (the tuning
// menu's entries, some of which only some cars have).
#include <vector>

#include "content/ui/Layout.h"
#include "platform/core/Behaviour.h"

namespace content::ui {

class GridLayout : public engine::Behaviour {
public:
    explicit GridLayout(Grid cells = Grid({0, 1}, {0, 0}, {100, 100}, 1, {0, 0})) : grid(cells) {}

    Grid grid;  // the cells, from the first
    std::vector<engine::Ref<engine::SceneObject>> items;

    // Now, and again each frame: a menu that shows or hides items as it opens (before this
    // is activated) is laid out before it is first drawn.
    void OnActivate() override { Layout(); }
    void LateUpdate() override { Layout(); }
    void Layout();
};

}  // namespace content::ui
