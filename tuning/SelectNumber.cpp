#include "tuning/SelectNumber.h"

#include <memory>
#include <string>
#include <utility>

#include "profile/BAS_StaticVar.h"
#include "profile/SaveManager.h"
#include "profile/StaticVar.h"
#include "tuning/PlateText.h"

namespace {

constexpr int kSlots = 10;
constexpr int kShortRegion = 22;  // fills the first region slot of a two-digit region
constexpr int kSeparator = 23;    // always in slot 2

// The letters with a glyph of their own: Latin A and the Cyrillic Ve, Ie, Ka, Em, En, O, Er,
// Es, Te and Ha. Material 20 is never chosen.
constexpr std::pair<char32_t, int> kLetters[] = {
    {U'A', 10},      {U'\u0412', 11}, {U'\u0415', 12}, {U'\u041A', 13},
    {U'\u041C', 14}, {U'\u041D', 15}, {U'\u041E', 16}, {U'\u0420', 17},
    {U'\u0421', 18}, {U'\u0422', 19}, {U'\u0425', 21},
};

}  // namespace

int SelectNumber::getZnak(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    for (const auto& [letter, material] : kLetters)
        if (c == letter) return material;
    return 0;
}

void SelectNumber::OnActivate() {
    ShowPlate();
}

void SelectNumber::ShowPlate() {
    i = StaticVar::iNumber;
    const std::optional<std::string>& plate = SaveManager::instance->numbers.at(i);
    if (!plate || *plate == "0") {
        for (const engine::Ref<engine::MeshRenderer>& mesh : matMesh)
            mesh->sceneObject().SetActive(false);
        return;
    }
    const std::vector<std::string> text = PlateText::Characters(*plate);
    const auto& znaki = BAS_StaticVar::Znaki;
    auto glyph = [&](size_t k) -> std::shared_ptr<engine::Material> {
        if (k >= text.size()) return nullptr;
        return znaki.at(getZnak(PlateText::CodePoint(text[k])));
    };
    // The list is whole before any mesh changes.
    std::vector<std::shared_ptr<engine::Material>> slots(kSlots);
    slots[1] = glyph(4);
    slots[2] = znaki.at(kSeparator);
    slots[3] = glyph(5);
    slots[4] = glyph(2);
    slots[5] = glyph(1);
    slots[6] = glyph(0);
    slots[7] = glyph(3);
    if (text.size() == 9) {
        slots[0] = glyph(8);
        slots[8] = glyph(7);
        slots[9] = glyph(6);
    } else if (text.size() == 8) {
        slots[0] = glyph(7);
        slots[8] = glyph(6);
        slots[9] = znaki.at(kShortRegion);
    }
    for (const engine::Ref<engine::MeshRenderer>& mesh : matMesh) {
        mesh->sceneObject().SetActive(true);
        mesh->sharedMaterials = slots;
    }
}
