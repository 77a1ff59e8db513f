// Plays a script of presses: each frame, the presses whose moment has come go
// through their controls (a button's click listeners, as taps would, or the
// action of a control without a button). The player's own presses of named
// controls (keys in a window) go through it too, so the trace notes them alike.
// A press on a button that is not clickable is ignored and noted in the trace.
// A spin press that carries a result lands it through the control's press with
// a result, which hands it to the controller; an autoplay press that carries
// "spins" goes through the control's press with a count. A GUI press goes to the button of
// its text in the next GUI pass; once that pass is over, the trace notes the
// press as dropped when the pass drew no such button.
//
// A few presses are not controls of the scene: "pause", "resume", "focuslost"
// and "focusgained" tell the game what a window or a phone would (the engine
// hands them to every component, once for each change, and the trace notes
// them), "closead" presses the close button of the ad on show, as a tap
// on it would, once that button has appeared, and "resize" gives the screen
// its "size", as turning a phone or resizing a window does (the scenes lay
// themselves out for the new shape; the trace notes the size and orientation).
//
// While an overlay takes the input (an ad on show, the paytable, a popup;
// engine/ui/input_capture.h), every press is noted as ignored but those of the
// overlay's own buttons: scripted presses and GUI presses, keys, and taps on
// what lies beneath it. "close" presses the close button of the overlay that
// holds the input, whichever it is, or the close of a popup shown without
// taking the input (the level-up's). Controls may share a name (the same
// choice on the HUD and in a popup): a press of the name goes to the one that
// takes input now.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/play/input_script.h"
#include "app/scenes/named_controls.h"
#include "engine/loop/app_event.h"
#include "engine/scene/component.h"

namespace sandcove {

class TraceWriter;

// The scripted press that closes the ad on show.
inline constexpr std::string_view CLOSE_AD_PRESS = "closead";
// The scripted press that closes the overlay that holds the input (a screen over the game, or the ad on show).
inline constexpr std::string_view CLOSE_PRESS = "close";

// The app event a scripted press stands for ("pause", "resume", "focuslost", "focusgained"), or nothing.
std::optional<engine::AppEvent> appEventOfPress(std::string_view name);

class Autoplay : public engine::Component {
public:
    Autoplay(std::vector<ScriptedPress> presses, TraceWriter* trace, std::string machineName)
        : presses_(std::move(presses)), trace_(trace), machineName_(std::move(machineName)) {}

    bool finished() const { return next_ >= presses_.size(); }
    // Presses the named control of the scene now, for the player; false when the scene has no such control.
    bool pressByPlayer(std::string_view name);
    // Presses, for the player, the first of the named controls that the scene has and can press now, else the first
    // it has (noted as ignored); nothing when it has none of them.
    void pressFirstByPlayer(std::span<const std::string_view> names);
    // Presses the button for the player, as a tap on it: noted in the trace when it is one of the named controls.
    void pressByPlayer(engine::Button& button);
    // Closes the overlay that holds the input, for the player (a key).
    void closeByPlayer();

protected:
    void onUpdate() override;
    void onQuitting() override;

private:
    // The control of the name that the input reaches and can be pressed now, else the first of the name.
    const NamedControls::Control* findControl(std::string_view name) const;
    // Whether a press of the control gets past the overlay that holds the input, if any.
    bool reaches(const NamedControls::Control& control) const;
    void pressControlByPlayer(const NamedControls::Control& control);
    void press(const ScriptedPress& scripted);
    void pressAppEvent(const ScriptedPress& scripted, engine::AppEvent event);
    void pressCloseAd(const ScriptedPress& scripted);
    // Presses the close button of the overlay that holds the input; the line notes why not when it cannot.
    void pressClose(nlohmann::json line);
    void pressUncapturedClose(nlohmann::json line);
    void pressResize(const ScriptedPress& scripted);
    // What takes the input from the game's controls now ("the ad on show"), or nothing when they have it.
    std::optional<std::string> inputTakenBy() const;
    void pressGuiButton(const ScriptedPress& scripted);
    // Notes the GUI presses of the last pass that found no button of their text.
    void settleGuiPresses();
    // True when a spin press would start a spin now rather than stop the reels (or do nothing while they stop).
    bool pressStartsASpin() const;
    void note(const nlohmann::json& line);

    std::vector<ScriptedPress> presses_;
    std::size_t next_ = 0;
    // The GUI presses handed to the pass under way, by text and script line.
    std::vector<std::pair<std::string, int>> guiPressesInFlight_;
    TraceWriter* trace_;
    std::string machineName_;
};

}  // namespace sandcove
