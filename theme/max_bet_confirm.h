// MaxBetConfirm: the max-bet button asks before it raises the stake.
//
// The first press asks: the button's label reads "CONFIRM?" for
// confirmSeconds of game time. A second press within that time raises the bet
// per line to the highest enabled bet and plays every payline. Anything else
// cancels the question: the time running out, a spin starting, the bet or the
// lines changing, or a press of another control (the scene calls cancel for
// those). Each step is announced through the class-wide events below, so the
// trace can follow it.
#pragma once

#include <string>

#include "engine/loop/event.h"
#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"

namespace core {
class SlotCredits;
struct SlotWinData;
}  // namespace core

namespace engine {
class Text;
}

namespace theme {

class MaxBetConfirm : public engine::Component {
public:
    static constexpr const char* ASK_TEXT = "CONFIRM?";

    // The first press asked.
    static inline engine::Event<> OnMaxBetAsked;
    // The second press raised the stake: the bet per line and the lines played now.
    static inline engine::Event<int, int> OnMaxBetConfirmed;
    // The question ended without a raise, and why.
    static inline engine::Event<std::string> OnMaxBetCancelled;

    core::SlotCredits* credits = nullptr;
    // The button's label: it reads ASK_TEXT while the question is open, and its own text otherwise.
    engine::Text* label = nullptr;
    float confirmSeconds = 3;

    // Asks, or raises the stake when asked already.
    void press();
    // Ends an open question without a raise; nothing when none is open.
    void cancel(const std::string& reason);
    bool isAsking() const { return asking_; }

protected:
    void onEnabled() override;
    void onUpdate() override;
    void onDisabled() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    void ask();
    void confirm();
    void close();
    void onSpinBegin(core::SlotWinData* data);
    void onStakeChanged(int value);

    engine::Subscriptions subscriptions_;
    bool asking_ = false;
    double askedUntil_ = 0;
    std::string ownText_;
};

}  // namespace theme
