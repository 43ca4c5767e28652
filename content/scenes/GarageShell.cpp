#include "content/scenes/GarageShell.h"

#include <cstdlib>
#include <string>

#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "content/ui/Widgets.h"
#include "platform/core/Objects.h"
#include "shell/CameraMovement.h"
#include "shell/Network.h"
#include "shell/TInit.h"
#include "shell/URL.h"

namespace content::GarageShell {

namespace {

using engine::Ref;
using engine::SceneObject;
using ui::Place;

// At 60 frames a second a drag across half the screen moves the camera about two units; it
// keeps within 1.5 units of the framed place, so the car stays in view.
constexpr float kPanSpeed = 0.12f, kPanRadius = 1.5f;

}  // namespace

void AddCameraPan(FrameCarOnShow& framing) {
    auto pan = engine::CreateObject("Camera Pan");
    auto movement = pan->AddComponent<CameraMovement>();
    movement->_speed = kPanSpeed;
    movement->_radius = kPanRadius;
    framing.shift = &pan->transform();
}

void AddStartUp() {
    auto init = engine::CreateObject("Start-up")->AddComponent<TInit>();
    if (const char* key = std::getenv("CRUMPLE_ATTRIBUTION_KEY")) init->attributionKey = key;
    init->Invoke("InitAttribution", 0);
}

void BuildLinks(engine::Transform& garageUi) {
    auto links = ui::Group(garageUi, "Links")->AddComponent<URL>();
    ui::Column column({0, 1}, {ui::kEdge, -(ui::kTopBarHeight + 20)}, 16);
    ui::MakeButton(
        links->transform(), "MoreGames", column.Next({300, 80}), Say(text::MoreGames),
        [links] {
            links->URL_Open("https://" + URL::StoreHost() + "/store/apps/developer?id=Crumple");
        },
        ui::colour::Quiet, 38);
    ui::MakeButton(
        links->transform(), "RateUs", column.Next({300, 80}), Say(text::RateUs),
        [links] { links->APP_Page_Open(); }, ui::colour::Quiet, 38);
}

void BuildOfflineNotice(engine::Transform& canvas) {
    const Ref<engine::Image> notice =
        ui::Panel(canvas, "Offline",
                  Place::At({0.5f, 1}, {0, -(ui::kTopBarHeight + 50)}, {760, 76}), ui::colour::Bar);
    notice->raycastTarget = false;
    ui::Label(notice->transform(), "Label", Place::Fill(), Say(text::NoConnection), 40,
              ui::colour::Gold);
    notice->sceneObject().SetActive(false);
    auto network = engine::CreateObject("Network")->AddComponent<Network>();
    network->panelNetwork = Ref<SceneObject>(notice->sceneObject());
}

}  // namespace content::GarageShell
