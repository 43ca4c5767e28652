#include "levels/ScoreUI.h"

#include <cmath>

#include "platform/core/SharedState.h"
#include "profile/StaticVar.h"

int ScoreUI::s;

namespace {
const engine::SharedState shared([] { ScoreUI::s = 0; });
}  // namespace

int ScoreUI::ScoreAt(float x) {
    return static_cast<int>(std::lrint(x)) / 5;
}

void ScoreUI::Start() {
    s = 0;
    if (StaticVar::mode == 0) return;
    finishPos = ScoreAt(engine::SceneObject::FindWithTag("Finish")->transform().position().x);
    allWay = std::to_string(finishPos);
    allWayNum = finishPos;
    if (StaticVar::mode == 1) StaticVar::ScoreText->text = "0/" + allWay;
}

void ScoreUI::Update() {
    const int e = ScoreAt(transform().position().x);
    s = e;
    if (e <= i) return;
    i = e;
    if (StaticVar::mode != 0) {
        if (e > allWayNum) return;
        StaticVar::ScoreText->text = std::to_string(i) + "/" + allWay;
    } else {
        StaticVar::ScoreText->text = std::to_string(i);
    }
}
