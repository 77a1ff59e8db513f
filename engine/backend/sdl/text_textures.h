// The textures of texts, one per text component, rebuilt only when its
// string, font or pixel size changes; glyphs are rendered white and tinted
// when drawn. Fonts are DejaVu Sans, the bold face for a font name that
// contains "Bold", opened once per pixel size.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/backend/sdl/component_states.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/draw/text_layout.h"

namespace engine::sdl {

// A text's picture and its size in output pixels.
struct TextPicture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // Its serial (newPictureSerial): a picture rendered again gets a new one.
    std::uint64_t serial = 0;
};

class TextTextures {
public:
    explicit TextTextures(SDL_Renderer* renderer);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The picture of the component's text at the pixel size, its lines lined up by alignment; none for an empty
    // text or a size under one pixel.
    TextPicture get(const Component& owner, std::string_view text, std::string_view font, int pixelSize,
                    TextAlignment alignment);
    // Frees the pictures of destroyed components.
    void prune() { states_.prune(); }
    // How many times a text was rendered, for tests of the cache.
    int renderCount() const { return renderCount_; }

private:
    struct State {
        std::string text;
        bool bold = false;
        int pixelSize = 0;
        TextAlignment alignment = TextAlignment::left;
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t serial = 0;
    };

    TTF_Font* font(bool bold, int pixelSize);
    void render(State& state);

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    std::map<std::pair<bool, int>, FontPtr> fonts_;
    ComponentStates<State> states_;
    int renderCount_ = 0;
};

}  // namespace engine::sdl
