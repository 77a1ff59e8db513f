#include "engine/backend/sdl/text_textures.h"

#include "engine/backend/sdl/draw_list.h"
#include "engine/base/log.h"

namespace engine::sdl {
namespace {

constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

int wrappedAlign(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlignment::center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    // Reached only by a value outside the enumeration, which is then aligned left.
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) logError(std::string("texts cannot be drawn: ") + TTF_GetError());
}

TextTextures::~TextTextures() {
    // The fonts and textures go before the library that made them.
    states_ = {};
    fonts_.clear();
    // SDL_ttf counts its starts, so only a successful start is matched by a quit.
    if (ttfStarted_) TTF_Quit();
}

TextPicture TextTextures::get(const Component& owner, std::string_view text, std::string_view font, int pixelSize,
                              TextAlignment alignment) {
    if (text.empty() || pixelSize < 1 || !ttfStarted_) return {};
    State& state = states_.of(owner);
    bool bold = font.find("Bold") != std::string_view::npos;
    if (state.text != text || state.bold != bold || state.pixelSize != pixelSize || state.alignment != alignment) {
        state.text = text;
        state.bold = bold;
        state.pixelSize = pixelSize;
        state.alignment = alignment;
        render(state);
    }
    return {state.texture.get(), state.width, state.height, state.serial};
}

TTF_Font* TextTextures::font(bool bold, int pixelSize) {
    FontPtr& slot = fonts_[{bold, pixelSize}];
    if (slot == nullptr) {
        slot.reset(TTF_OpenFont(bold ? BOLD_FONT : REGULAR_FONT, pixelSize));
        if (slot == nullptr) logError(std::string("font cannot be opened: ") + TTF_GetError());
    }
    return slot.get();
}

void TextTextures::render(State& state) {
    ++renderCount_;
    state.texture.reset();
    state.width = state.height = 0;
    TTF_Font* face = font(state.bold, state.pixelSize);
    if (face == nullptr) return;
    TTF_SetFontWrappedAlign(face, wrappedAlign(state.alignment));
    // A wrap length of 0 breaks lines at newlines only.
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(face, state.text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    if (surface == nullptr) return;
    state.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (state.texture == nullptr) return;
    SDL_SetTextureBlendMode(state.texture.get(), SDL_BLENDMODE_BLEND);
    state.width = surface->w;
    state.height = surface->h;
    state.serial = newPictureSerial();
}

}  // namespace engine::sdl
