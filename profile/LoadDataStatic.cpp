#include "profile/LoadDataStatic.h"

#include "profile/BAS_StaticVar.h"

void LoadDataStatic::Start() {
    BAS_StaticVar::dataAsset = dt;
    BAS_StaticVar::Znaki = Znaki;
    BAS_StaticVar::textMoney = textMoney;
    BAS_StaticVar::otherMoneyLabels = otherMoneyLabels;
    BAS_StaticVar::ShowMoney();
}
