// The configuration of a slot machine: reel geometry, timing, symbols and
// their weights, symbol sets and pay tables, paylines, valid bets. Plain data,
// authored in a machine file; the controller Slot carries it.
#pragma once

#include <string>
#include <vector>

#include "core/slot_types.h"
#include "engine/tween/ease.h"

namespace engine {
class SceneObject;
}

namespace core {

// Field order and names follow the authored machine files; times in seconds.
struct SlotConfig {
    bool debugMode = true;
    pRNGs activeRNG = pRNGs::RngNative;
    int reelHeight = 5;
    int reelIndent = 1;
    int numberOfReels = 3;
    float horizontalReelPaddingPercent = 0;
    float verticalSymbolPaddingPercent = 0;
    float spinTime = 1.0F;
    float spinTimeIncPerReel = 0.5F;
    float spinTimeScatterAnticipation = 0.5F;
    float spinningSpeed = 0.033F;
    float easeOutTime = 0.5F;
    engine::Ease reelEase = engine::Ease::outElastic;
    engine::SceneObject* reelCenter = nullptr;
    bool usePool = true;
    std::vector<engine::SceneObject*> symbolBgTemplates;
    std::vector<engine::SceneObject*> symbolTemplates;
    std::vector<SlotSymbolInfo> symbolInfo;
    int displayLineBoxes = 0;
    engine::SceneObject* lineboxTemplate = nullptr;
    std::vector<engine::SceneObject*> winboxTemplates;
    std::vector<FrequencyWrapper> reelFrequencies;
    std::vector<int> symbolFrequencies;
    std::vector<std::string> symbolSetNames;
    std::vector<BetsWrapper> betsPerLine;
    std::vector<SetsWrapper> symbolSets;
    std::vector<PaysWrapper> setPays;
    std::vector<LinesWrapper> lines;
    int percision = 0;
};

}  // namespace core
