// BigWinBanner: shows the big-win banner when a spin pays at least
// BIG_WIN_TIMES_BET times its total bet.
//
// When the machine begins counting a win into the credits, a win of that size
// activates the banner object and writes the amount into its text; the banner
// goes again after showSeconds of game time or as soon as the next spin
// begins, whichever comes first. The component belongs on an object that stays
// active (the banner itself is switched on and off) and finds the machine, the
// object named "Sandcove", when it starts; without it no banner is shown.
//
// The machine's events are class-wide: the banner answers the wins of every
// live machine, measured against the total bet of its own.
#pragma once

#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace core {
class Slot;
struct SlotWinData;
}  // namespace core

namespace engine {
class Text;
}

namespace theme {

class BigWinBanner : public engine::Component {
public:
    // A win of at least this many times the total bet is a big win.
    static constexpr int BIG_WIN_TIMES_BET = 10;

    // The object shown while the banner is up; inactive otherwise.
    engine::SceneObject* banner = nullptr;
    // The text on the banner that shows the amount won; optional.
    engine::Text* amount = nullptr;
    float showSeconds = 3;
    core::Slot* slot = nullptr;

    bool isShowing() const { return remainingSeconds_ > 0; }

protected:
    void onEnabled() override;
    void onStarted() override;
    void onUpdate() override;
    void onDisabled() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    void onBeginCreditWinCountOff(int won);
    void onSpinBegin(core::SlotWinData* data);
    void show(int won);
    void hide();

    engine::Subscriptions subscriptions_;
    float remainingSeconds_ = 0;
};

}  // namespace theme
