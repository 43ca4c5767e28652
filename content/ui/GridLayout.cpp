#include "content/ui/GridLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace content::ui {

void GridLayout::Layout() {
    Grid cells = grid;
    for (const engine::Ref<engine::SceneObject>& item : items) {
        if (!item || !item->activeSelf()) continue;
        if (const auto rect = item->GetComponent<engine::RectTransform>())
            cells.Next().ApplyTo(*rect);
    }
}

}  // namespace content::ui
