#pragma once
// The deformable body of a car: one closed shell joined from the body's sections, with the
// glass in it, the bumpers, lamps and grille on it (so that a crash dents them with the
// body), the cabin's lining seen from inside, and the pieces the look of a car is changed
// through: a sticker sheet lying just above the bonnet, and the rear window as a pane of its
// own that a flag can replace.
#include <memory>

#include "content/cars/BodyProfile.h"
#include "content/cars/CarFittings.h"
#include "platform/graphics/Mesh.h"

namespace content {

struct BodyShell {
    // Sub-meshes of `body`, in this order; the optional ones are -1 when absent.
    static constexpr int kPaint = 0;
    static constexpr int kGlass = 1;
    static constexpr int kTrim = 2;  // underside and window pillars
    int secondPaint = -1;            // where a two-tone car wears its second colour
    int sticker = -1;                // the sheet over the bonnet that carries a sticker
    int details = 0;                 // the first of the details' sub-meshes (Details::kBumpers ...)
    int lining = 0;  // the cabin's lining: its shell seen from inside, the windows left open
    int subMeshCount = 3;

    Details detailPlaces;  // where the plates go on the bumpers

    std::shared_ptr<engine::Mesh> body;
    // The rear window, one sub-mesh, whose border is the edge of the hole it fills in
    // `body`; null when the car takes no flag (its rear window is then glass of the body).
    std::shared_ptr<engine::Mesh> flagWindow;
};

// withSticker: add the sticker sheet; withFlag: the rear window as a separate pane.
BodyShell MakeBodyShell(const BodyProfile& profile, bool withSticker, bool withFlag,
                        const std::string& name);

}  // namespace content
