#include "tuning/UISelectNumber.h"

#include <optional>
#include <string_view>

#include "profile/BAS_StaticVar.h"
#include "profile/BuyAndSave.h"
#include "profile/SaveManager.h"
#include "showroom/DataAsset.h"
#include "showroom/Showroom.h"
#include "tuning/PlateText.h"

namespace {

constexpr const char* kNoPlate = "0";
constexpr int kDigits = 10;
constexpr int kRegionStart = 6;  // the region follows the six characters

bool LetterPosition(int i) {
    return i == 0 || i == 4 || i == 5;
}

// The region a plate can carry: a whole number of one to three decimal digits.
std::optional<int> Region(std::string_view text) {
    // At most three digits get through, so r stays at or below 999 and cannot overflow; "97" takes
    // it from 0 to 9 to 97.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int r = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        r = r * 10 + (c - '0');
    }
    return r;
}

}  // namespace

void UISelectNumber::OnActivate() {
    Show("A000AA97");
    ButBuy->SetActive(false);
}

void UISelectNumber::Start() {
    Show("A001AA97");
    iZ.assign(kPositions, 0);
    lenLetter = 12;
}

void UISelectNumber::Show(const char* fallback) {
    const std::optional<std::string>& stored = SaveManager::instance->numbers.at(Showroom::i);
    num = stored && *stored != kNoPlate ? *stored : fallback;
    const std::vector<std::string> characters = PlateText::Characters(num);
    auto character = [&](size_t k) { return k < characters.size() ? characters[k] : ""; };
    for (int k = 0; k < kPositions; ++k)
        tZ.at(k)->text = character(k);
    std::string region;
    for (size_t k = kRegionStart; k < characters.size(); ++k)
        region += characters[k];
    // Showing the stored plate is not an edit.
    input->SetTextWithoutNotify(region);
}

void UISelectNumber::Up(int i) {
    Step(i, +1);
}

void UISelectNumber::Down(int i) {
    Step(i, -1);
}

void UISelectNumber::Step(int i, int by) {
    ShowBuy();
    int& index = iZ.at(i);
    const int count = LetterPosition(i) ? lenLetter : kDigits;
    // Adding count keeps the left side from going negative, since % keeps the sign: down from
    // digit 0 gives (0 - 1 + 10) % 10 = 9, and up from letter index 11 gives 24 % 12 = 0.
    index = (index + by + count) % count;
    tZ.at(i)->text = LetterPosition(i) ? letter.at(index) : std::to_string(index);
}

void UISelectNumber::changeInput() {
    ShowBuy();
}

void UISelectNumber::SelectNumber() {
    // The plate is made before any money moves: a region the plate cannot carry buys
    // nothing.
    const std::optional<int> region = Region(input->text());
    if (!region) return;
    std::string plate;
    for (int k = 0; k < kPositions; ++k)
        plate += tZ.at(k)->text;
    if (*region <= 9) plate += "0";
    plate += std::to_string(*region);
    std::optional<std::string>& stored = SaveManager::instance->numbers.at(Showroom::i);
    if (stored == plate) return;
    if (!BuyAndSave(sum, [&](SaveManager&) { stored = plate; })) return;
    tunNumberPan->SetActive(false);
    TunPan->SetActive(true);
    BAS_StaticVar::dataAsset->cars.at(Showroom::CarOnShow())->SetActive(true);
}

void UISelectNumber::OffNumber() {
    SaveManager& profile = *SaveManager::instance;
    profile.numbers.at(Showroom::i) = kNoPlate;
    profile.Save();
}

void UISelectNumber::ShowBuy() {
    if (!ButBuy->activeSelf()) ButBuy->SetActive(true);
}
