#include "content/props/ScreenNotice.h"

#include <algorithm>

#include "content/text/Strings.h"
#include "content/ui/Widgets.h"
#include "platform/core/SharedState.h"
#include "platform/core/Time.h"

namespace content {

std::vector<std::string> ScreenNotice::told;

namespace {
const engine::SharedState shared([] { ScreenNotice::told.clear(); });
}  // namespace

engine::Ref<ScreenNotice> ScreenNotice::Create(std::string name,
                                               std::function<std::optional<std::string>()> source) {
    const engine::Ref<engine::SceneObject> canvas = ui::Canvas(std::move(name));
    engine::Transform& root = canvas->transform();
    const auto notice = canvas->AddComponent<ScreenNotice>();
    const auto panel = ui::Panel(root, "Panel", ui::Place::At({0.5f, 1}, {0, -130}, {1500, 110}),
                                 ui::colour::Window);
    engine::Transform& face = panel->transform();
    const auto label = ui::Label(face, "Text", ui::Place::At({0, 0.5f}, {30, 0}, {1180, 90}), "",
                                 34, ui::colour::Ink, engine::TextAnchor::MiddleLeft);
    ui::MakeButton(
        face, "Close", ui::Place::At({1, 0.5f}, {-20, 0}, {240, 80}), Say(text::Close),
        [notice] {
            if (ScreenNotice* n = notice.get()) n->Close();
        },
        ui::colour::Quiet, 36);
    panel->sceneObject().SetActive(false);

    notice->source = std::move(source);
    notice->panel = engine::Ref<engine::SceneObject>(panel->sceneObject());
    notice->label = label;
    return notice;
}

void ScreenNotice::Update() {
    const double now = engine::Time::realtimeSinceStartup();
    if (panel->activeSelf() && now >= until_) panel->SetActive(false);
    if (!source) return;
    const std::optional<std::string> news = source();
    if (!news) return;
    const bool toldBefore = std::find(told.begin(), told.end(), *news) != told.end();
    if (once && toldBefore) return;
    if (!toldBefore) told.push_back(*news);
    label->text = *news;
    panel->SetActive(true);
    until_ = now + seconds;
}

void ScreenNotice::Close() {
    panel->SetActive(false);
}

}  // namespace content
