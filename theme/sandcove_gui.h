// SandcoveGUI: the theme's on-screen readouts.
//
// Shows the total bet, the lines played, the last win, the credits, the text
// of the win being shown, the three jackpot pots and the player's level. The
// bet, lines and level change only through their update operations (at start
// and from the scene's button bindings, usually through Instance); the pots
// refresh every frame, and the last win and the credits every frame of the
// win presentation, when the credits readout follows the count-up of a win.
// Without the machine the HUD reports it once when it starts; the readouts that
// come from the machine then stay blank, and the level and the pots go on.
//
// Play money, the bet, the win, the credits and the pots, reads in one form,
// digits grouped in threes with no currency sign ("12,992"); the lines and the
// level are plain counts. Each readout remembers what it shows, so a frame that changes nothing
// builds no text and allocates nothing. The credits readout shows the
// count-up, but what the HUD stores under "_credits" is what the player owns,
// a win still counting included, so a game closed during a count-up keeps
// the whole win; it is written only when it differs from the stored value.
#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"

namespace core {
class Slot;
class SlotCredits;
}  // namespace core

namespace engine {
class Text;
}

namespace theme {

class Leveling;
class Scatters;

class SandcoveGUI : public engine::Component {
public:
    // The HUD that started last, for components that need a full refresh; cleared when it is destroyed.
    static SandcoveGUI* Instance;
    // What the last-win readout shows while the reels spin.
    static constexpr const char* GOOD_LUCK = "GOOD LUCK!";

    engine::Text* bet = nullptr;
    engine::Text* lines = nullptr;
    engine::Text* won = nullptr;
    engine::Text* credits = nullptr;
    engine::Text* winReadout = nullptr;
    engine::Text* scatter5 = nullptr;
    engine::Text* scatter6 = nullptr;
    engine::Text* scatter7 = nullptr;
    Leveling* leveling = nullptr;
    engine::Text* level = nullptr;
    Scatters* scatters = nullptr;
    // Found when the HUD starts: the machine named "Sandcove".
    core::Slot* slot = nullptr;

    // Runs the six updates: bet, won, credits, lines, level, scatters.
    void updateUI();
    // Shows the total bet.
    void updateBet();
    // Shows the latest win paid.
    void updateWon();
    // Shows the credits as the count-up shows them, and stores the credits owned.
    void updateCredits();
    // Shows the lines played.
    void updateLines();
    // Shows the player's level.
    void updateLevel();
    // Shows the three jackpot pots.
    void updateScatters();

protected:
    void onStarted() override;
    void onUpdate() override;
    void onDestroyed() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    // The forms a readout can take; unset until the HUD first writes it.
    // Play money (bet, win, credits, pots) is grouped (play_money.h); the lines and the level are plain counts.
    enum class Form { unset, blank, goodLuck, plain, money };
    // What one readout shows now.
    struct Shown {
        Form form = Form::unset;
        int value = 0;
    };

    // The machine's purse, or nullptr without the machine.
    const core::SlotCredits* purse() const;
    // The frame's readouts by the machine's state; false when the pots must wait too.
    bool presentState();
    // Writes the readout in the form, unless it shows exactly that already.
    void show(engine::Text& text, Shown& shown, Form form, int value = 0);
    // The win presentation's frame; false while no win has been shown yet.
    bool presentWin();
    void showWinReadout(const std::string& readout);
    void clearWinReadout();
    // Stores the credits owned under "_credits" when the stored value differs.
    void storeCredits(int owned);
    // Outside the win display, follows a count-up under way (a coin bonus, a level reward) to its end.
    void followCountUp();

    Shown betShown_;
    Shown linesShown_;
    Shown wonShown_;
    Shown creditsShown_;
    Shown levelShown_;
    std::array<Shown, 3> potsShown_;
    // A count-up was under way in the last frame followCountUp saw.
    bool countingUp_ = false;
};

}  // namespace theme
