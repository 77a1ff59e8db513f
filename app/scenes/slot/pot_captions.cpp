#include "app/scenes/slot/pot_captions.h"

#include <string>

#include "core/jackpot_pots.h"
#include "core/slot.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace sandcove {
namespace {

// Smaller than the other captions: the pearls and the lines share the panel's width.
constexpr int POT_CAPTION_SIZE = 20;

}  // namespace

void captionPotsWithLines(engine::Engine& engine, const core::Slot& slot) {
    const std::string lines = "ALL " + std::to_string(slot.lines.size()) + " LINES";
    for (int pot = 0; pot < core::JACKPOT_POT_COUNT; ++pot) {
        const std::string matches = std::to_string(core::FIRST_JACKPOT_MATCHES + pot);
        engine::SceneObject* object = engine.findObject("Pot" + matches + "Caption");
        auto* caption = object != nullptr ? object->getComponent<engine::Text>() : nullptr;
        if (caption == nullptr) continue;
        caption->text = matches + " PEARLS \u00B7 " + lines;
        caption->fontSize = POT_CAPTION_SIZE;
    }
}

}  // namespace sandcove
