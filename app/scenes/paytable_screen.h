// The paytable: the rules of the machine on show, read from its configuration
// each time the screen opens (theme/paytable_pages.h), with the symbols' own
// pictures and each payline's diagram in the line's colour. Opened by the INFO
// button or the "paytable" press; "paytablenext" and "paytableprev" turn the
// pages, and "close", the close button or a tap outside it close it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/overlay_screen.h"
#include "engine/loop/event.h"
#include "theme/paytable_pages.h"

namespace core {
class Slot;
}

namespace sandcove {

class NamedControls;

class PaytableScreen : public OverlayScreen {
public:
    // Raised as it opens (the machine's name and the page count), shows a page (its index, title and the sets it
    // lists) and closes.
    static inline engine::Event<std::string, int> OnPaytableOpened;
    static inline engine::Event<int, std::string, std::vector<std::string>> OnPaytablePageShown;
    static inline engine::Event<> OnPaytableClosed;

    // The machine whose rules it shows: the scene's, or the one the demo shell has loaded (nullptr for none).
    std::function<core::Slot*()> machine;
    // The theme's jackpots as they stand, where the scene pays them.
    std::function<std::optional<theme::PaytableJackpots>()> jackpots;

    const std::vector<theme::PaytablePage>& pages() const { return pages_; }

protected:
    void prepare() override;
    int pageCount() const override { return static_cast<int>(pages_.size()); }
    std::string pageTitle(int page) const override;
    void buildPage(engine::SceneObject& holder, engine::Vec2 size, int page) override;
    void noteOpened() override;
    void notePageShown(int page) override;
    void noteClosed() override { OnPaytableClosed.raise(); }

private:
    core::Slot* shown_ = nullptr;
    std::vector<theme::PaytablePage> pages_;
};

// Builds the paytable on the canvas, closed, with its named controls "paytable" (the INFO button given),
// "paytablenext" and "paytableprev".
PaytableScreen& addPaytableScreen(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls,
                                  engine::Button& infoButton);

}  // namespace sandcove
