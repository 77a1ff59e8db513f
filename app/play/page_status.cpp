#include "app/play/page_status.h"

#include <emscripten.h>

#include <iostream>

#include <nlohmann/json.hpp>

#include "app/scenes/named_controls.h"
#include "app/scenes/scenes.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/web/page_canvas.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "theme/level_reward.h"
#include "theme/machine_lookup.h"
#include "theme/sandcove_gui.h"

namespace sandcove {
namespace {

PageStatusSources published;

const char* sceneName(int index) {
    switch (index) {
        case SLOT_SCENE:
            return "slot";
        case WHEEL_SCENE:
            return "wheel";
        case DEMO_SCENE:
            return "demo";
        default:
            return "none";
    }
}

// The button's rectangle in CSS pixels of the page, through the letterbox of the frame drawn last; nothing for a
// button that is not on show.
std::optional<nlohmann::json> pageRectOf(const engine::Button& button, int outputWidth, int outputHeight,
                                         double cssPerPixel) {
    const engine::SceneObject& object = button.object();
    const auto* rect = object.getComponent<engine::UIRect>();
    const engine::Canvas* canvas = engine::Canvas::of(object);
    if (!object.activeInHierarchy() || rect == nullptr || canvas == nullptr) return std::nullopt;
    const engine::CanvasRect area = rect->rect();
    const engine::Letterbox box = canvas->letterboxIn(outputWidth, outputHeight);
    const double left = box.offsetX + area.x * box.scale;
    const double top = box.offsetY + (canvas->resolution().y - area.y - area.height) * box.scale;
    return nlohmann::json{{"x", left * cssPerPixel},
                          {"y", top * cssPerPixel},
                          {"w", area.width * box.scale * cssPerPixel},
                          {"h", area.height * box.scale * cssPerPixel}};
}

nlohmann::json buttonsOnShow(const PageStatusSources& sources) {
    nlohmann::json buttons = nlohmann::json::object();
    auto* controls = sources.engine->findFirst<NamedControls>();
    if (controls == nullptr) return buttons;
    int cssWidth = 0;
    int cssHeight = 0;
    engine::web::canvasCssSize(cssWidth, cssHeight);
    int width = 0;
    int height = 0;
    sources.window->outputSize(width, height);
    const double cssPerPixel = width > 0 && cssWidth > 0 ? static_cast<double>(cssWidth) / width : 1.0;
    for (const NamedControls::Control& control : controls->all()) {
        if (control.button == nullptr) continue;
        if (auto rect = pageRectOf(*control.button, width, height, cssPerPixel)) buttons[control.name] = *rect;
    }
    return buttons;
}

}  // namespace

std::string pageStatusJson(const PageStatusSources& sources) {
    if (sources.engine == nullptr) return "{}";
    engine::Engine& engine = *sources.engine;
    nlohmann::json status = {{"frame", engine.time().frameCount},
                             {"scene", sceneName(engine.activeSceneIndex())},
                             {"paused", engine.paused()},
                             {"storedCredits", engine.settings().getInt("_credits")}};
    status["frameMs"] = sources.frameMs != nullptr ? *sources.frameMs : 0.0;
    if (const core::Slot* slot = theme::findMachine(engine); slot != nullptr && slot->refs.credits != nullptr) {
        status["credits"] = slot->refs.credits->totalCredits();
        status["bet"] = slot->refs.credits->betPerLine;
        status["lines"] = slot->refs.credits->linesPlayed;
        if (const auto* hud = theme::SandcoveGUI::Instance; hud != nullptr && hud->credits != nullptr) {
            status["creditsText"] = hud->credits->text;
        }
        // The last level whose coin reward is paid, so a test can tell the rewards from the spins' own pays.
        status["levelRewarded"] = engine.settings().getInt(theme::LevelReward::REWARDED_KEY, 0);
        status["state"] = core::toString(slot->state);
        status["spinning"] = slot->state == core::SlotState::spinning || slot->state == core::SlotState::snapping;
    }
    int width = 0;
    int height = 0;
    sources.window->outputSize(width, height);
    status["orientation"] = height > width ? "portrait" : "landscape";
    status["buttons"] = buttonsOnShow(sources);
    return status.dump();
}

void notePageEvent(engine::AppEvent event) { std::cout << "sandcove: " << engine::toString(event) << std::endl; }

void publishPageStatus(const PageStatusSources& sources) { published = sources; }

}  // namespace sandcove

// The page's view of the game: the text lasts until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sandcove_status() {
    static std::string text;
    text = sandcove::pageStatusJson(sandcove::published);
    return text.c_str();
}
