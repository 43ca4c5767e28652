#pragma once
// The garage's plate editor. A plate is a letter, three digits, two letters and a region of
// two or three digits ("A123BC97"); the player sets the six characters with up and down
// arrows and types the region, and buys the plate for its price. Plates are stored per
// garage position; "0" means no plate. An editor opened on a car without a plate shows
// "A001AA97" the very first time and "A000AA97" after that. The arrow of each position
// moves on from where it was last left, whatever the label shows.
//
// Scene wiring: activating the panel shows the plate; arrow pairs call Up(k) / Down(k) for
// positions 0 to 5; the region field's change calls changeInput; the buy control calls
// SelectNumber; a remove control calls OffNumber. The bought plate is drawn when the car
// object is activated again, so the control that opens the editor hides the car
// (SelectCar::OnOffAuto(false)) and buying shows it again.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class UISelectNumber : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> ButBuy;
    engine::Ref<engine::SceneObject> TunPan;        // the main tuning panel
    engine::Ref<engine::SceneObject> tunNumberPan;  // this panel
    int sum = 0;                                    // the plate's price
    std::vector<std::string> letter;                // the plate alphabet; the first 12 are used
    engine::Ref<engine::InputField> input;          // the region
    std::vector<engine::Ref<engine::Text>> tZ;      // the six characters shown

    void OnActivate() override;
    void Start() override;

    // The arrows of position i (0 to 5).
    void Up(int i);
    void Down(int i);
    // The region was edited.
    void changeInput();
    // Buys the plate shown. A region that is not a whole number of one to three digits
    // buys nothing and takes no money, and neither does the plate the car has already.
    void SelectNumber();
    // Takes the plate off, free of charge.
    void OffNumber();

private:
    static constexpr int kPositions = 6;

    // Shows the stored plate of the car on show, or `fallback` when it has none.
    void Show(const char* fallback);
    void Step(int i, int by);
    void ShowBuy();

    std::vector<int> iZ = std::vector<int>(kPositions, 0);  // each position's arrow index
    int lenLetter = 12;                                     // letters the arrows go through
    std::string num;                                        // the plate shown
};
