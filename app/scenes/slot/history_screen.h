// The spin history: the machine's last spins (theme/spin_history.h), newest
// first, each with its time, bet and lines, the symbols that landed as small
// pictures, its wins and total, and the balance after it. Opened by the
// HISTORY button or the "history" press, paged by "historynext" and
// "historyprev", closed by "close", its close button or a tap outside it.
#pragma once

#include <vector>

#include "app/scenes/overlay_screen.h"
#include "engine/loop/event.h"
#include "theme/spin_history.h"

namespace core {
class Slot;
}

namespace sandcove {

class NamedControls;

class HistoryScreen : public OverlayScreen {
public:
    static constexpr int SPINS_PER_PAGE = 5;
    // Raised as it opens, with the number of spins it lists, and as it closes.
    static inline engine::Event<int> OnHistoryShown;
    static inline engine::Event<> OnHistoryClosed;

    theme::SpinHistory* history = nullptr;
    core::Slot* slot = nullptr;

protected:
    void prepare() override;
    int pageCount() const override;
    std::string pageTitle(int page) const override;
    void buildPage(engine::SceneObject& holder, engine::Vec2 size, int page) override;
    void noteOpened() override { OnHistoryShown.raise(static_cast<int>(spins_.size())); }
    void noteClosed() override { OnHistoryClosed.raise(); }

private:
    void buildSpin(engine::SceneObject& row, engine::Vec2 size, const theme::SpinRecord& spin) const;

    std::vector<theme::SpinRecord> spins_;
};

// Builds the history screen on the canvas, closed, with its named controls "history" (the HISTORY button given),
// "historynext" and "historyprev".
HistoryScreen& addHistoryScreen(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls,
                                engine::Button& historyButton, core::Slot& slot, theme::SpinHistory& history);

}  // namespace sandcove
