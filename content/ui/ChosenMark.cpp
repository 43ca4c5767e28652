#include "content/ui/ChosenMark.h"

namespace content::ui {

void ChosenMark::LateUpdate() {
    const int now = chosen ? chosen() : -1;
    for (size_t k = 0; k < faces.size(); ++k)
        if (faces[k]) faces[k]->color = int(k) == now ? marked : plain;
}

}  // namespace content::ui
