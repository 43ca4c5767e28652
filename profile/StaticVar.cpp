/*
 * Holds values shared by the whole program as static members, with one function that puts each of
 * them back to its starting value.
 */
#include "profile/StaticVar.h"

#include "platform/core/SharedState.h"

engine::Ref<engine::SceneObject> StaticVar::butStart;
engine::Ref<engine::SceneObject> StaticVar::PanelWin;
int StaticVar::car;
int StaticVar::lvl;
bool StaticVar::Sound;
std::vector<std::string> StaticVar::quality;
std::vector<bool> StaticVar::moreWheels;
engine::Ref<engine::SceneObject> StaticVar::LosePanel;
engine::Ref<engine::SceneObject> StaticVar::WinPanel;
engine::Ref<engine::Text> StaticVar::ScoreRecord;
engine::Ref<engine::Text> StaticVar::ScoreText;
int StaticVar::mode;
int StaticVar::iNumber;
bool StaticVar::lw;

namespace {
// This object is defined after the members, so they are already constructed whenever its function
// assigns to them.
const engine::SharedState shared([] {
    StaticVar::butStart = nullptr;
    StaticVar::PanelWin = nullptr;
    StaticVar::car = 0;
    StaticVar::lvl = 0;
    StaticVar::Sound = false;
    // Six names in Russian, from poor up to ultra, so valid indexes run from 0 to 5.
    StaticVar::quality = {"плохое", "низкое", "среднее", "хорошее", "высокое", "ультра"};
    // Left with no entries, so it must be filled before it is indexed.
    StaticVar::moreWheels.clear();
    StaticVar::LosePanel = nullptr;
    StaticVar::WinPanel = nullptr;
    StaticVar::ScoreRecord = nullptr;
    StaticVar::ScoreText = nullptr;
    StaticVar::mode = 0;
    StaticVar::iNumber = 0;
    StaticVar::lw = false;
});
}  // namespace
