#include "content/ui/Layout.h"

namespace content::ui {

using engine::Vector2;

Column::Column(Vector2 anchor, Vector2 start, float gap)
    : anchor_(anchor), start_(start), gap_(gap), top_(start.y) {}

Place Column::Here(Vector2 size) const {
    return {anchor_, anchor_, {anchor_.x, 1}, {start_.x, top_}, size};
}

Place Column::Next(Vector2 size) {
    const Place place = Here(size);
    top_ -= size.y + gap_;
    return place;
}

Row::Row(Vector2 anchor, Vector2 start, float gap)
    : anchor_(anchor),
      y_(start.y),
      gap_(gap),
      along_(start.x),
      direction_(anchor.x > 0.5f ? -1.0f : 1.0f) {}

Place Row::Next(Vector2 size) {
    const Place place{anchor_, anchor_, anchor_, {along_, y_}, size};
    along_ += direction_ * (size.x + gap_);
    return place;
}

Grid::Grid(Vector2 anchor, Vector2 start, Vector2 cell, int columns, Vector2 gap)
    : anchor_(anchor), start_(start), cell_(cell), gap_(gap), columns_(columns) {}

Place Grid::Next() {
    const int row = next_ / columns_, column = next_ % columns_;
    ++next_;
    // The cell's point on the anchor's side, counted from the grid's own such point.
    const float across = float(column) - anchor_.x * float(columns_ - 1);
    return {anchor_,
            anchor_,
            {anchor_.x, 1},
            {start_.x + across * (cell_.x + gap_.x), start_.y - float(row) * (cell_.y + gap_.y)},
            cell_};
}

}  // namespace content::ui
