#pragma once
// Layout cursors: they hand out the places of a screen's boxes in order, so that a builder
// says what comes next and how big it is, not where it lands.
//
//   ui::Column column({0, 1}, {40, -240}, 20);   // from 40 in and 240 down the upper left
//   MakeButton(p, "Bonnet", column.Next({440, 110}), ...);
//   MakeButton(p, "Window", column.Next({440, 110}), ...);   // 20 under the first
#include "content/ui/Place.h"

namespace content::ui {

// Boxes one under the other, `gap` apart, hanging from a start point `start` away from the
// parent's point `anchor` (fractions of its size: {0, 1} its upper-left corner, {0.5f, 0.5f}
// its middle). A box lines up with the start on the anchor's side: its left edge under a
// left anchor, its right edge under a right one, its middle under a middle one.
class Column {
public:
    Column(engine::Vector2 anchor, engine::Vector2 start, float gap);

    // The next box, of `size`.
    Place Next(engine::Vector2 size);
    // Where the next box would go, without moving on: boxes that take turns in one place.
    Place Here(engine::Vector2 size) const;
    // Leaves room (a caption's) before the next box.
    void Skip(float units) { top_ -= units; }

private:
    engine::Vector2 anchor_, start_;
    float gap_, top_;
};

// Boxes side by side, `gap` apart, their point `anchor` on the start: away from the start
// rightwards from a left or middle anchor, leftwards from a right one.
class Row {
public:
    Row(engine::Vector2 anchor, engine::Vector2 start, float gap);

    Place Next(engine::Vector2 size);

private:
    engine::Vector2 anchor_;
    float y_, gap_, along_, direction_;
};

// Cells of one size in rows of `columns`, filled row by row from the upper left, `gap`
// apart. The grid hangs from the start as a column's box does: a grid under a right anchor
// has its right edge on the start.
class Grid {
public:
    Grid(engine::Vector2 anchor, engine::Vector2 start, engine::Vector2 cell, int columns,
         engine::Vector2 gap);

    Place Next();

private:
    engine::Vector2 anchor_, start_, cell_, gap_;
    int columns_, next_ = 0;
};

}  // namespace content::ui
