#include "profile/StaticVar.h"

engine::Ref<engine::SceneObject> StaticVar::butStart;
engine::Ref<engine::SceneObject> StaticVar::PanelWin;
int StaticVar::car = 0;
int StaticVar::lvl = 0;
bool StaticVar::Sound = false;
std::vector<std::string> StaticVar::quality = {"плохое",  "низкое",  "среднее",
                                               "хорошее", "высокое", "ультра"};
std::vector<bool> StaticVar::moreWheels;
engine::Ref<engine::SceneObject> StaticVar::LosePanel;
engine::Ref<engine::SceneObject> StaticVar::WinPanel;
engine::Ref<engine::Text> StaticVar::ScoreRecord;
engine::Ref<engine::Text> StaticVar::ScoreText;
int StaticVar::mode = 0;
int StaticVar::iNumber = 0;
bool StaticVar::lw = false;
