// OutOfCoinsOffer: when the coins run out, says so and offers a way on, in this order: the highest bet the
// credits still cover (affordable_bet.h), the free coin bonus (or its countdown), and the lucky wheel.
//
// It opens by itself when the machine is ready, no win is still being counted, and the credits no longer cover
// the smallest bet on the lines played; and when a spin is refused for want of credits (the stake played is too
// high). Closed without a choice, it stays closed until the balance changes. While it is shown the popup takes
// the input (an InputCapture on it), so only its choices and its close reach the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/loop/event.h"
#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"
#include "theme/affordable_bet.h"

namespace core {
class Slot;
}

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace theme {

class CoinBonus;

class OutOfCoinsOffer : public engine::Component {
public:
    // The offer opened: why ("out of coins" or "spin refused"), the credits, and the stake of the bet offered
    // (0 when none fits).
    static inline engine::Event<std::string, std::int32_t, std::int32_t> OnOfferShown;
    // The offer closed: the choice ("bet", "bonus", "wheel" or "close").
    static inline engine::Event<std::string> OnOfferChosen;

    // The popup, its message and the labels and buttons of its choices; set by the scene. The popup carries the
    // input capture.
    engine::SceneObject* popup = nullptr;
    engine::Text* message = nullptr;
    engine::Text* betLabel = nullptr;
    engine::Text* bonusLabel = nullptr;
    engine::Button* betButton = nullptr;
    engine::Button* bonusButton = nullptr;
    CoinBonus* bonus = nullptr;
    core::Slot* slot = nullptr;

    bool shown() const;
    // The bet the offer makes now, if the credits cover any.
    std::optional<AffordableBet> offeredBet() const;

    void show(const std::string& why);
    // The choices: each closes the offer after doing what it says.
    void takeBet();
    void takeBonus();
    void takeWheel();
    void close();

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;
    void onUpdate() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    void onSpinRefused();
    void hide(const char* choice);
    void refreshChoices();
    bool coinsRunOut() const;
    long long owned() const;

    // The balance the offer was last closed at; it opens by itself again only at another.
    std::optional<long long> closedAt_;
    engine::Subscriptions subscriptions_;
};

}  // namespace theme
