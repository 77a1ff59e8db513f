#include "app/scenes/demo/demo_paytable.h"

#include "app/scenes/named_controls.h"
#include "app/scenes/oriented_place.h"
#include "app/scenes/paytable_screen.h"
#include "app/scenes/ui_picture.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"
#include "theme/slot_manager.h"

namespace sandcove {
namespace {

// Bottom right, clear of the debug panel's rows along the top and the bottom left.
constexpr engine::Vec2 BOTTOM_RIGHT{1, 0};
constexpr engine::Vec2 INFO_PLACE{-90, 170};
constexpr engine::Vec2 INFO_SIZE{110, 110};
constexpr engine::Vec2 PORTRAIT_INFO_SIZE{140, 140};
constexpr engine::Vec2 PORTRAIT_INFO_PLACE{-100, 200};

// Shows the button while the shell has a machine loaded: there is no paytable to show without one.
class ShownWhileMachineLoaded : public engine::Component {
public:
    theme::SlotManager* shell = nullptr;
    engine::SceneObject* button = nullptr;

protected:
    void onUpdate() override {
        const bool loaded = shell != nullptr && shell->slot.get() != nullptr;
        if (button != nullptr && button->activeSelf() != loaded) button->setActive(loaded);
    }
};

}  // namespace

void addDemoPaytable(engine::Engine& engine, engine::SceneObject& canvas, theme::SlotManager& shell) {
    auto& controls = canvas.addComponent<NamedControls>();
    engine::Image& image = addPicture(engine, canvas, "InfoButton", BOTTOM_RIGHT, INFO_PLACE, INFO_SIZE,
                                      uiPictureOrBlank("info", 120, 120));
    placeInPortrait(image.object(), {BOTTOM_RIGHT, PORTRAIT_INFO_PLACE, PORTRAIT_INFO_SIZE});
    auto& info = image.object().addComponent<engine::Button>();
    image.object().setActive(false);
    PaytableScreen& paytable = addPaytableScreen(engine, canvas, controls, info);
    paytable.machine = [&shell] { return shell.slot.get(); };

    auto& shown = canvas.addComponent<ShownWhileMachineLoaded>();
    shown.shell = &shell;
    shown.button = &image.object();
}

}  // namespace sandcove
