// Configs: the one configuration of the lucky-wheel scene. It holds the prize
// table, the scene's sound clips, the price and motion of a spin, the slice and
// rim-light sprites and the label texts of the chosen language, and the
// class-wide free-spin interval. Other wheel components reach it through
// Instance() on each use instead of keeping copies of these values.
//
// When it starts, the labels receive the strings of langs[langId], or the
// built-in strings when langId selects no language: all but the last two go to
// langLabels in order, the last two to the text meshes. Changing langId later
// has no effect until the scene starts again. The lists are expected to be
// complete; a missing label or string is logged and left out, never made up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/draw/sprite.h"
#include "engine/draw/text_mesh.h"
#include "engine/scene/component.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/text.h"
#include "wheel/lang.h"
#include "wheel/reward_item.h"

namespace Kestrelo {

class Configs : public engine::Component {
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;
    using ClipRef = std::shared_ptr<const engine::AudioClip>;

    // Sound effect ids in sfx.
    static constexpr int SFX_BUTTON_CLICK = 0;
    static constexpr int SFX_REWARD_COLLECT = 1;
    static constexpr int SFX_SPIN_START = 2;
    // The size of the prize table before the scene's own replaces it.
    static constexpr int DEFAULT_PRIZE_COUNT = 8;
    // A prize from a prize list, or the stored prize of a spin under way, pays at most this many times the
    // largest prize the scene authored; more is refused, as a tampered list or settings file would ask.
    static constexpr std::int32_t PRIZE_LIMIT_TIMES_AUTHORED = 10;

    // Minutes between two free spins, for the whole run of the app.
    static inline std::int32_t freeSpinTime = 10;

    // Entry i is the prize of slice i.
    std::vector<RewardItem> prizes = std::vector<RewardItem>(DEFAULT_PRIZE_COUNT);
    std::vector<ClipRef> sfx;
    // Whole extra turns of a spin.
    std::int32_t speedMultiplier = 0;
    // Seconds a spin lasts.
    std::int32_t duration = 0;
    // Slice backgrounds, used in turn.
    std::vector<SpriteRef> chunkSp;
    // Rim lights: entry 0 off, entry 1 on.
    std::vector<SpriteRef> dotSp;
    // Spin progress (0 to 1) to the fraction of the spin's angle turned.
    engine::AnimationCurve animationCurve;
    // Coins charged for a paid spin.
    std::int32_t spinTurnCost = 0;
    // The language shown; an index outside langs selects defLangStrs.
    std::int32_t langId = 0;
    std::vector<Lang> langs;
    // The labels that receive all strings but the last two.
    std::vector<engine::Text*> langLabels;
    // The free and paid captions of the spin button: the last two strings.
    std::vector<engine::TextMesh*> txtMeshLabels;
    std::vector<std::string> defLangStrs = {"START", "NEXT FREE SPIN IN", "CONGRATULATIONS YOU WIN!",
                                            "CLAIM", "FREE SPIN",         "SPIN FOR"};
    // A stored selection index that the wheel neither reads nor writes: it keeps its own.
    std::int32_t SelectedReward = 0;

    // The first active Configs of the loaded scenes, cached until it is destroyed; nullptr when there is none.
    static Configs* Instance();

    // Sets the scene's own prize table, and from its largest prize the most any prize may pay.
    void setAuthoredPrizes(std::vector<RewardItem> table);
    // The most coins one prize may pay: PRIZE_LIMIT_TIMES_AUTHORED times the largest authored prize; 0 until
    // setAuthoredPrizes.
    std::int32_t largestAllowedPrize() const { return largestAllowedPrize_; }
    // Whether a prize may pay this many coins: from 1 to largestAllowedPrize().
    bool isAllowedPrize(std::int32_t quantity) const { return quantity >= 1 && quantity <= largestAllowedPrize_; }
    // Why a prize may not pay this many coins, as a sentence; empty when it may.
    std::string whyNotAllowedPrize(std::int32_t quantity) const;

    // The culture every coin amount is shown in: the slot scene's, so that both scenes read play money alike on any
    // device ("12,992").
    static constexpr const char* COINS_CULTURE = "en-US";
    // The number with the culture's digit grouping and no decimals ("1,000" in English), as every coin amount of
    // the wheel scene shows; COINS_CULTURE when none is named.
    static std::string GetValueFormated(std::int32_t value, std::string_view culture = COINS_CULTURE);

    // The strings the labels show: those of the selected language, else the built-in ones.
    const std::vector<std::string>& selectedStrings() const;

protected:
    void onStarted() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    void applyLanguage();

    std::int32_t largestAllowedPrize_ = 0;
    std::int32_t largestAuthoredPrize_ = 0;
};

}  // namespace Kestrelo
