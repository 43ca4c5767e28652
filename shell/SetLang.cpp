#include "shell/SetLang.h"

#include "platform/core/SharedState.h"
#include "platform/ui/Text.h"

int SetLang::lang;

namespace {
const engine::SharedState shared([] { SetLang::lang = 0; });
}  // namespace

void SetLang::Start() {
    GetComponent<engine::Text>()->text = lang != 0 ? en : ru;
}
