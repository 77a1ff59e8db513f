// The presentation components in the assembled slot scene: the symbols put
// their first picture back when they leave the reels, the scatter symbols
// sparkle, the win sparkles burst over each reel in turn while the wins are
// shown, and the sign and all the sparkles are drawn in the effects layer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "app/scenes/scenes.h"
#include "app/scenes/sorting_layers.h"
#include "app/support/seeded_game.h"
#include "core/slot.h"
#include "core/slot_reel.h"
#include "engine/draw/mesh_renderer.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "theme/machine_lookup.h"
#include "theme/reset_animation_sprite.h"
#include "wins/slot_wins.h"

namespace sandcove {
namespace {

constexpr int SHELL = 0;
// The symbols of the machine's two scatter sets.
constexpr int PEARL = 6;
constexpr int BEACH_BALL = 7;
constexpr std::string_view EFFECTS = EFFECTS_LAYER;

// Shells in every window row, three lines of them, and a pearl at the top of the first reel's window.
const core::SuppliedResult SHELLS_AND_A_PEARL = {
    {PEARL, SHELL, SHELL}, {SHELL, SHELL, SHELL}, {SHELL, SHELL, SHELL}, {SHELL, SHELL, SHELL}, {SHELL, SHELL, SHELL}};

bool near(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < 1e-4F && std::abs(a.y - b.y) < 1e-4F && std::abs(a.z - b.z) < 1e-4F;
}

class SlotScenePresentation : public testing::Test {
protected:
    SlotScenePresentation() {
        apptest::startSeededGame(engine_, 3);
        slot_ = theme::findMachine(engine_);
        engine_.runFrame();
    }

    void SetUp() override { ASSERT_NE(slot_, nullptr); }

    void spinOnto(const core::SuppliedResult& result) {
        slot_->spinWithResult(result, false);
        for (int frame = 0; frame < 1000 && isTurning(); ++frame) engine_.runFrame();
    }
    bool isTurning() const {
        return slot_->state == core::SlotState::spinning || slot_->state == core::SlotState::snapping;
    }
    core::SlotReel& reel(int key) const { return *slot_->reels.at(key); }
    // The symbol standing on the reel at the row, 0 the top.
    engine::SceneObject& symbolAt(int reelKey, std::size_t row) const { return *reel(reelKey).symbols.at(row); }

    template <typename T>
    std::vector<T*> below(const engine::SceneObject& object) const {
        std::vector<T*> found;
        object.getComponentsInChildren(found);
        return found;
    }

    engine::Engine engine_;
    core::Slot* slot_ = nullptr;
};

TEST_F(SlotScenePresentation, ASymbolPutsItsFirstPictureBackWhenItLeavesTheReels) {
    engine::SceneObject& bottom = symbolAt(0, static_cast<std::size_t>(slot_->reelHeight - 1));
    ASSERT_NE(bottom.getComponent<theme::ResetAnimationSprite>(), nullptr);
    auto& renderer = *bottom.getComponent<engine::SpriteRenderer>();
    const std::shared_ptr<const engine::Sprite> first = renderer.sprite;
    // What a win animation leaves behind.
    renderer.sprite = engine::Sprite::fromSize("animation frame", 10, 10);

    // The bottom symbol goes back to its pool at the first step of the spin.
    spinOnto(SHELLS_AND_A_PEARL);
    EXPECT_EQ(renderer.sprite, first);
}

TEST_F(SlotScenePresentation, TheScatterSymbolsSparkleAndTheyAndTheSignAreDrawnInTheEffectsLayer) {
    for (std::size_t symbol = 0; symbol < slot_->symbolTemplates.size(); ++symbol) {
        bool scatter = symbol == PEARL || symbol == BEACH_BALL;
        bool sparkles = slot_->symbolTemplates[symbol]->findChild("ScatterSparkle") != nullptr;
        EXPECT_EQ(sparkles, scatter) << "symbol " << symbol;
    }

    spinOnto(SHELLS_AND_A_PEARL);
    engine_.runFrame();
    // While the reel rests, what the symbols carry stands beside them, where it was.
    engine::Vec3 pearl = symbolAt(0, 1).transform().position();
    engine::ParticleSystem* sparkle = nullptr;
    for (engine::ParticleSystem* particles : below<engine::ParticleSystem>(reel(0).object())) {
        if (near(particles->transform().position(), pearl)) sparkle = particles;
    }
    ASSERT_NE(sparkle, nullptr);
    EXPECT_TRUE(sparkle->isPlaying());

    EXPECT_EQ(sparkle->sortingLayerName, EFFECTS);
    engine::SceneObject* sign = engine_.findObject("Sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getComponent<engine::MeshRenderer>()->sortingLayerName, EFFECTS);
}

TEST_F(SlotScenePresentation, WinSparklesBurstAroundTheWinningSymbolsInTurnWhileTheWinsAreShown) {
    spinOnto(SHELLS_AND_A_PEARL);
    ASSERT_EQ(slot_->state, core::SlotState::playingwins);
    // The sparkles start with the frame after the wins begin; then one reel a frame.
    engine_.runFrames(static_cast<long long>(slot_->reels.size()) + 1);

    engine::SceneObject* sparkles = engine_.findObject("WinSparkles");
    ASSERT_NE(sparkles, nullptr);
    std::vector<engine::ParticleSystem*> emitters = below<engine::ParticleSystem>(*sparkles);
    ASSERT_EQ(emitters.size(), slot_->reels.size());
    for (std::size_t key = 0; key < emitters.size(); ++key) {
        EXPECT_GT(emitters[key]->particleCount(), 0) << "reel " << key;
        EXPECT_EQ(emitters[key]->sortingLayerName, EFFECTS) << "reel " << key;
        // At a corner of one of the win's symbols: on its tile, off its face.
        const core::SlotWinData* win = slot_->getComponent<wins::SlotWins>()->currentWin;
        ASSERT_NE(win, nullptr);
        const engine::Vec3 at = emitters[key]->transform().position();
        const float half = reel(0).symbolWidth * slot_->object().transform().lossyScale().x / 2;
        bool ringsAWinningSymbol = false;
        for (const engine::SceneObject* symbol : win->symbols) {
            const engine::Vec3 centre = symbol->transform().position();
            const float dx = std::abs(at.x - centre.x);
            const float dy = std::abs(at.y - centre.y);
            ringsAWinningSymbol = ringsAWinningSymbol || (dx <= half && dy <= half && dx > half / 2 && dy > half / 2);
        }
        EXPECT_TRUE(ringsAWinningSymbol) << "emitter " << key;
    }

    // The next spin ends the wins and, with them, the sparkles.
    slot_->spin(false);
    engine_.runFrame();
    EXPECT_EQ(slot_->state, core::SlotState::spinning);
    for (const engine::ParticleSystem* emitter : emitters) {
        EXPECT_EQ(emitter->particleCount(), 0);
        EXPECT_FALSE(emitter->isActiveAndEnabled());
    }
}

}  // namespace
}  // namespace sandcove
