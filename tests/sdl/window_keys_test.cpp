// The keys of an SDL window reach the game as the engine's own keys: each SDL key
// the game uses has its engine name, the rest have none, and the window hands on
// only named keys, once for each press, keeping F11 to itself.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/loop/key.h"

namespace sdltest {
namespace {

using engine::Key;

TEST(KeyOfSdl, EachKeyTheGameUsesHasItsEngineNameAndOthersNone) {
    const struct {
        SDL_Keycode sdl;
        std::optional<Key> expected;
    } cases[] = {
        {SDLK_SPACE, Key::space},
        {SDLK_RETURN, Key::enter},
        {SDLK_KP_ENTER, Key::enter},
        {SDLK_BACKSPACE, Key::backspace},
        {SDLK_ESCAPE, Key::escape},
        {SDLK_UP, Key::up},
        {SDLK_DOWN, Key::down},
        {SDLK_LEFT, Key::left},
        {SDLK_RIGHT, Key::right},
        {SDLK_c, Key::c},
        {SDLK_f, Key::f},
        {SDLK_h, Key::h},
        {SDLK_i, Key::i},
        {SDLK_m, Key::m},
        {SDLK_r, Key::r},
        {SDLK_s, Key::s},
        {SDLK_w, Key::w},
        {SDLK_F1, Key::f1},
        {SDLK_F11, Key::f11},
        {SDLK_a, Key::a},
        {SDLK_t, Key::t},
        {SDLK_1, Key::digit1},
        {SDLK_KP_8, Key::digit8},
        {SDLK_b, std::nullopt},
        {SDLK_9, std::nullopt},
        {SDLK_KP_9, std::nullopt},
        {SDLK_TAB, std::nullopt},
        {SDLK_F2, std::nullopt},
        {SDLK_UNKNOWN, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        EXPECT_EQ(engine::sdl::keyOf(c.sdl), c.expected);
    }
}

SDL_Event keyDown(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

TEST(WindowKeys, TheWindowHandsOnNamedKeysOnceEachAndKeepsF11ToItself) {
    auto opened = engine::sdl::SdlWindow::openOffscreen(64, 64);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    std::vector<Key> delivered;
    engine::sdl::WindowInput input;
    input.keyDown = [&delivered](Key key) { delivered.push_back(key); };
    for (SDL_Event event : {keyDown(SDLK_KP_ENTER), keyDown(SDLK_KP_ENTER, 1), keyDown(SDLK_b), keyDown(SDLK_F11),
                            keyDown(SDLK_UP), keyDown(SDLK_ESCAPE)}) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    opened.value()->pollEvents(input);
    EXPECT_EQ(delivered, (std::vector<Key>{Key::enter, Key::up, Key::escape}));
}

}  // namespace
}  // namespace sdltest
