#pragma once
// The blocks the game's UI is built from, on rectangle transforms: a canvas on the 1920 x 1080
// reference that scales evenly with the screen, and the panels, labels, buttons, hold
// controls and modals placed in it. A builder says where an element goes (a Place, most
// often from a layout cursor, content/ui/Layout.h), what it shows and what it does: a
// control's action is wired where the control is made, so nothing looks controls up after
// the build. The helpers give every element of a kind the same look, and every button the
// interface's click (the canvas's PlayOneSoundUI). A text said from a phrase
// (content/text/Strings.h) keeps both its languages on the label (SetLang); a label whose text
// code rewrites takes a plain one.
#include <functional>
#include <memory>
#include <string>

#include "content/text/Strings.h"
#include "content/ui/Place.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::ui {

// What a control does when it is pressed (or released).
using Action = std::function<void()>;

// The game's colours.
namespace colour {
inline constexpr engine::Color Shade{0.02f, 0.03f, 0.05f, 0.72f};  // behind a modal panel
inline constexpr engine::Color Bar{0.05f, 0.07f, 0.1f, 0.78f};     // the top and bottom bars
inline constexpr engine::Color Window{0.1f, 0.13f, 0.18f, 0.96f};  // a panel's own face
inline constexpr engine::Color Tile{0.17f, 0.21f, 0.28f, 1};       // a day of the reward row
inline constexpr engine::Color Veil{0.03f, 0.04f, 0.06f, 0.62f};   // a day still to come
inline constexpr engine::Color Primary{0.96f, 0.55f, 0.08f, 1};    // the main action
inline constexpr engine::Color Secondary{0.22f, 0.42f, 0.7f, 1};   // other actions
inline constexpr engine::Color Quiet{0.24f, 0.27f, 0.33f, 0.92f};  // back, arrows
inline constexpr engine::Color Positive{0.2f, 0.62f, 0.32f, 1};    // buying
inline constexpr engine::Color Ink{1, 1, 1, 1};                    // text on dark faces
inline constexpr engine::Color Gold{1, 0.83f, 0.3f, 1};            // money
inline constexpr engine::Color Dim{0.72f, 0.76f, 0.84f, 1};        // captions
}  // namespace colour

// A canvas: a root object whose rectangle is the reference canvas, with the interface's
// sounds (PlayOneSoundUI, its clip 0 the click every button under it plays).
engine::Ref<engine::SceneObject> Canvas(std::string name);
// An empty element (a group to show and hide as one).
engine::Ref<engine::SceneObject> Group(engine::Transform& parent, std::string name,
                                       const Place& place = Place::Fill());
// A plain coloured rectangle, or a sprite in the colour once one is set.
engine::Ref<engine::Image> Panel(engine::Transform& parent, std::string name, const Place& place,
                                 engine::Color colour);
// A label, its text centred in its rectangle unless aligned otherwise.
engine::Ref<engine::Text> Label(engine::Transform& parent, std::string name, const Place& place,
                                Said text, int fontSize, engine::Color colour = colour::Ink,
                                engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A button with a caption (its child "Label") on a face of the colour, doing `onClick` when
// pressed.
engine::Ref<engine::Button> MakeButton(engine::Transform& parent, std::string name,
                                       const Place& place, Said caption, Action onClick,
                                       engine::Color face = colour::Secondary, int fontSize = 44);
// A button showing a picture (its child "Picture") on a tile, doing `onClick` when pressed.
engine::Ref<engine::Button> MakePictureButton(engine::Transform& parent, std::string name,
                                              const Place& place,
                                              std::shared_ptr<engine::Texture> picture,
                                              Action onClick);
// A buy control on the buying colour: its caption (child "Label") over the price it charges
// (child "Price", in gold; empty until set). Made for a height of about 130.
struct BuyButton {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> price;
};
BuyButton MakeBuyButton(engine::Transform& parent, std::string name, const Place& place,
                        Said caption, Action onClick);
// The player's money at the right end of a top bar, on its plate (child "MoneyPlate"), in
// gold (the label, child "Money", returned): a refused purchase shakes it (MoneyShake). `room`
// leaves space at the bar's right end for a control beside it.
engine::Ref<engine::Text> MakeMoney(engine::Transform& parent, float room = 0);
// A control that acts while held (pedals, steering), with a caption: `onPress` when a press
// begins, `onRelease` when it ends.
engine::Ref<engine::HoldButton> MakeHoldButton(engine::Transform& parent, std::string name,
                                               const Place& place, Said caption, Action onPress,
                                               Action onRelease, engine::Color face = colour::Quiet,
                                               int fontSize = 44);

// The object a control (any component) sits on: what the fields that show and hide it hold.
template <class T>
engine::Ref<engine::SceneObject> ObjectOf(const engine::Ref<T>& component) {
    return engine::Ref<engine::SceneObject>(component->sceneObject());
}

// A modal, hidden: a shade over the whole of its parent that takes every press meant for
// what lies under it, and on it a window of `window` size in the middle (child "Window")
// with its title at the top (child "Title"). The modal's own controls go on the shade (the
// object returned), over the window; a Column({0.5f, 0.5f}, {0, top}, gap) lays them out
// down the window.
engine::Ref<engine::SceneObject> MakeModal(engine::Transform& parent, std::string name,
                                           engine::Vector2 window, Said title, int fontSize);
// Where a modal's controls start: `below` under the top of its window.
float ModalTop(engine::Vector2 window, float below);

}  // namespace content::ui
