#include "app/scenes/slot/slot_cabinet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes/oriented_place.h"
#include "app/scenes/sorting_layers.h"
#include "app/scenes/ui_picture.h"
#include "core/slot.h"
#include "core/slot_reel.h"
#include "engine/base/log.h"
#include "engine/draw/mesh_renderer.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/sprite.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_mesh.h"
#include "engine/loop/engine.h"
#include "theme/expose_sorting_layer.h"
#include "theme/particle_share.h"
#include "theme/reset_animation_sprite.h"
#include "theme/shown_with_wins.h"
#include "theme/win_sparkle_places.h"
#include "wins/machine_build.h"

namespace sandcove {
namespace {

// The places in the effects layer.
constexpr int SIGN_ORDER = 0;
constexpr int SCATTER_SPARKLE_ORDER = 1;
constexpr int WIN_SPARKLE_ORDER = 2;
// Particles in each burst of the win sparkles.
constexpr int WIN_SPARKLE_BURST = 6;
// The scene pictures are drawn at the view's scale: 100 pixels to the world unit.
constexpr float SCENE_PIXELS_PER_UNIT = 100;
// The sign's height over the top of the reels' window, in world units, and its size per point.
constexpr float SIGN_LIFT = 0.42F;
constexpr float SIGN_CHARACTER_SIZE = 0.009F;

void drawInEffectsLayer(engine::SceneObject& object, int order) {
    auto& expose = object.addComponent<theme::ExposeSortingLayer>();
    expose.sortingLayerName = EFFECTS_LAYER;
    expose.sortingLayerOrder = order;
}

// The distinct templates of the symbols; symbols that share a picture share one.
std::vector<engine::SceneObject*> distinctTemplates(const std::vector<int>& symbols, const core::Slot& slot) {
    std::vector<engine::SceneObject*> templates;
    for (int symbol : symbols) {
        if (symbol < 0 || static_cast<std::size_t>(symbol) >= slot.symbolTemplates.size()) continue;
        engine::SceneObject* found = slot.symbolTemplates[static_cast<std::size_t>(symbol)];
        if (found != nullptr && std::find(templates.begin(), templates.end(), found) == templates.end()) {
            templates.push_back(found);
        }
    }
    return templates;
}

std::vector<int> allSymbols(const core::Slot& slot) {
    std::vector<int> symbols(slot.symbolTemplates.size());
    for (std::size_t i = 0; i < symbols.size(); ++i) symbols[i] = static_cast<int>(i);
    return symbols;
}

std::vector<int> scatterSymbols(const core::Slot& slot) {
    std::vector<int> symbols;
    for (const core::SetsWrapper& set : slot.symbolSets) {
        if (set.typeofSet != core::SetsType::scatter) continue;
        symbols.insert(symbols.end(), set.symbols.begin(), set.symbols.end());
    }
    return symbols;
}

// Runs before the machine is created: its pools copy the templates as they are then.
void dressSymbolTemplates(engine::Engine& engine, const core::Slot& slot) {
    for (engine::SceneObject* symbol : distinctTemplates(allSymbols(slot), slot)) {
        symbol->addComponent<theme::ResetAnimationSprite>();
    }
    for (engine::SceneObject* scatter : distinctTemplates(scatterSymbols(slot), slot)) {
        engine::SceneObject& sparkle = engine.createObject("ScatterSparkle", scatter);
        sparkle.addComponent<engine::ParticleSystem>();
        drawInEffectsLayer(sparkle, SCATTER_SPARKLE_ORDER);
    }
}

// A picture of the scene from the ui folder, at the view's scale; nullptr (logged) when it cannot be read.
std::shared_ptr<const engine::Sprite> scenePicture(const std::string& name) {
    return uiPicture(name, SCENE_PIXELS_PER_UNIT);
}

engine::SpriteRenderer& buildPicture(engine::Engine& engine, engine::SceneObject& cabinet, const char* objectName,
                                     const std::string& picture, engine::Vec3 position, const char* layer,
                                     int order = 0) {
    engine::SceneObject& object = engine.createObject(objectName, &cabinet);
    object.transform().setPosition(position);
    auto& renderer = object.addComponent<engine::SpriteRenderer>();
    renderer.sprite = scenePicture(picture);
    renderer.sortingLayerName = layer;
    renderer.sortingOrder = order;
    return renderer;
}

// The beach across the view, the water behind the reels and the frame over them. The frame's window is drawn for
// the machine's place and size in its file (tools/art/make_scene.py), centred on the machine.
void buildScenery(engine::Engine& engine, engine::SceneObject& cabinet, const core::Slot& slot) {
    engine::Vec3 machine = slot.object().transform().position();
    // In portrait the beach and the frame have pictures of that shape, the frame's window again on the machine.
    showInPortrait(buildPicture(engine, cabinet, "Beach", "background", {0, 0, 0}, BACKGROUND_LAYER),
                   scenePicture("background_portrait"));
    buildPicture(engine, cabinet, "ReelsWindow", "reels_window", {machine.x, machine.y, 0}, BACKGROUND_LAYER, 1);
    showInPortrait(buildPicture(engine, cabinet, "CabinetFrame", "cabinet_frame", {0, 0, 0}, FRAME_LAYER),
                   scenePicture("cabinet_frame_portrait"));
}

// The distance in world units from the machine's centre to the top of its window of visible rows.
float windowHalfHeight(const core::Slot& slot) {
    const core::SlotReel* reel = slot.reels.empty() ? nullptr : slot.reels.begin()->second;
    if (reel == nullptr) return 1;
    float pitch = reel->symbolHeight + reel->symbolPadding;
    float halfHeight = pitch * static_cast<float>(slot.reelHeight / 2 - slot.reelIndent) + reel->symbolHeight / 2;
    return halfHeight * slot.object().transform().lossyScale().y;
}

// The machine's name on the frame, just above the reels' window.
void buildSign(engine::Engine& engine, engine::SceneObject& cabinet, const core::Slot& slot) {
    engine::SceneObject& sign = engine.createObject("Sign", &cabinet);
    engine::Vec3 machine = slot.object().transform().position();
    sign.transform().setLocalPosition({machine.x, machine.y + windowHalfHeight(slot) + SIGN_LIFT, 0});
    sign.addComponent<engine::MeshRenderer>();
    auto& text = sign.addComponent<engine::TextMesh>();
    text.text = "SANDCOVE";
    text.fontSize = 64;
    text.characterSize = SIGN_CHARACTER_SIZE;
    text.color = engine::Color{1, 0.84F, 0.4F, 1};
    text.anchor = engine::TextAnchor::middleCenter;
    text.alignment = engine::TextAlignment::center;
    drawInEffectsLayer(sign, SIGN_ORDER);
}

// Sparkles while the wins are shown: one emitter per reel, bursting in turn at the corners of the win's symbols
// (WinSparklePlaces moves the places, over the middle of the window until the first win is shown). The reel
// objects move down as they spin, so the places are objects of their own.
void buildWinSparkles(engine::Engine& engine, engine::SceneObject& cabinet, core::Slot& slot) {
    engine::SceneObject& holder = engine.createObject("WinSparkles", &cabinet);
    engine::SceneObject& sparkles = engine.createObject("Sparkles", &holder);
    sparkles.setActive(false);
    auto& share = sparkles.addComponent<theme::ParticleShare>();
    share.emitAmount = WIN_SPARKLE_BURST;
    // The rows stand centred on the machine's height.
    float windowMiddle = slot.object().transform().position().y;
    for (const auto& [key, reel] : slot.reels) {
        std::string number = std::to_string(key + 1);
        engine::SceneObject& place = engine.createObject("Over" + number, &holder);
        place.transform().setPosition({reel->transform().position().x, windowMiddle, 0});
        engine::SceneObject& emitter = engine.createObject("Emitter" + number, &sparkles);
        emitter.addComponent<engine::ParticleSystem>().playOnAwake = false;
        drawInEffectsLayer(emitter, WIN_SPARKLE_ORDER);
        share.emitTransforms.push_back(&place.transform());
        share.emitters.push_back(&emitter);
    }
    auto& places = holder.addComponent<theme::WinSparklePlaces>();
    places.slot = &slot;
    places.places = share.emitTransforms;
    auto& shown = holder.addComponent<theme::ShownWithWins>();
    shown.slot = &slot;
    shown.shown = &sparkles;
}

}  // namespace

core::Slot* buildCabinet(engine::Engine& engine, const std::filesystem::path& machineFile) {
    // Inactive until the symbol templates are dressed: activating it creates the machine.
    engine::SceneObject& cabinet = engine.createObject("Cabinet");
    cabinet.setActive(false);
    auto loaded = wins::loadMachine(engine, machineFile, &cabinet);
    if (!loaded.ok()) {
        for (const core::MachineProblem& problem : loaded.error()) {
            engine::logError(machineFile.filename().string() + ": " + core::describe(problem));
        }
        return nullptr;
    }
    auto& slot = *loaded.value()->getComponent<core::Slot>();
    dressSymbolTemplates(engine, slot);
    cabinet.setActive(true);
    buildScenery(engine, cabinet, slot);
    buildSign(engine, cabinet, slot);
    buildWinSparkles(engine, cabinet, slot);
    return &slot;
}

}  // namespace sandcove
