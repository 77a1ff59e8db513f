#include "engine/backend/sdl/frame_cache.h"

#include <algorithm>
#include <cstddef>

namespace engine::sdl {
namespace {

constexpr SDL_Color BLACK{0, 0, 0, 255};
// How far ahead the comparison looks for the draw it lost step with, when draws were added or taken away.
constexpr std::size_t LOOK_AHEAD = 8;

// Takes off the rectangle the band of it the cover hides, when the cover spans it from side to side or from top to
// bottom and lies over one of its edges; a cover in its middle leaves it whole.
void cutUnder(SDL_Rect& rect, const SDL_Rect& cover) {
    if (SDL_RectEmpty(&rect) || SDL_RectEmpty(&cover)) return;
    const int right = rect.x + rect.w;
    const int bottom = rect.y + rect.h;
    const int coverRight = cover.x + cover.w;
    const int coverBottom = cover.y + cover.h;
    if (cover.x <= rect.x && coverRight >= right) {
        if (cover.y <= rect.y && coverBottom > rect.y) {
            rect.h = std::max(0, bottom - coverBottom);
            rect.y = std::min(coverBottom, bottom);
        } else if (cover.y < bottom && coverBottom >= bottom) {
            rect.h = std::max(0, cover.y - rect.y);
        }
    } else if (cover.y <= rect.y && coverBottom >= bottom) {
        if (cover.x <= rect.x && coverRight > rect.x) {
            rect.w = std::max(0, right - coverRight);
            rect.x = std::min(coverRight, right);
        } else if (cover.x < right && coverRight >= right) {
            rect.w = std::max(0, cover.x - rect.x);
        }
    }
}

}  // namespace

FrameCache::FrameCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    targets_ = renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 &&
               (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    SDL_AddEventWatch(&FrameCache::watchResets, this);
}

FrameCache::~FrameCache() { SDL_DelEventWatch(&FrameCache::watchResets, this); }

int SDLCALL FrameCache::watchResets(void* cache, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        static_cast<FrameCache*>(cache)->lost_ = true;
    }
    return 0;
}

bool FrameCache::ready(int width, int height, bool lost) {
    if (!targets_) return false;
    if (picture_ != nullptr && !lost && width == width_ && height == height_) return true;
    picture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(width, 1),
                                     std::max(height, 1)));
    width_ = width;
    height_ = height;
    last_.clear();
    base_.reset();
    baseCount_ = 0;
    steadyFrames_ = 0;
    if (picture_ == nullptr) return false;
    SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
    return true;
}

void FrameCache::noteChange(const SDL_Rect& bounds, std::size_t hiddenFrom) {
    if (!SDL_RectEmpty(&bounds)) changes_.push_back({bounds, hiddenFrom});
}

void FrameCache::compare(const DrawList& frame) {
    std::span<const DrawCommand> now = frame.commands();
    std::span<const DrawCommand> before = last_.commands();
    unchanged_.assign(now.size(), false);
    changes_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    auto same = [&](std::size_t mine, std::size_t theirs) { return frame.same(now[mine], last_, before[theirs]); };
    while (i < now.size() && j < before.size()) {
        if (same(i, j)) {
            unchanged_[i++] = true;
            ++j;
            continue;
        }
        // Draws added before now[i] lines up with before[j] again, or taken away before before[j] lines up.
        std::size_t added = 1;
        while (added <= LOOK_AHEAD && i + added < now.size() && !same(i + added, j)) ++added;
        std::size_t removed = 1;
        while (removed <= LOOK_AHEAD && j + removed < before.size() && !same(i, j + removed)) ++removed;
        const bool addedMeets = added <= LOOK_AHEAD && i + added < now.size();
        const bool removedMeets = removed <= LOOK_AHEAD && j + removed < before.size();
        if (addedMeets && (!removedMeets || added <= removed)) {
            for (std::size_t k = 0; k < added; ++k, ++i) noteChange(now[i].bounds, i + 1);
        } else if (removedMeets) {
            for (std::size_t k = 0; k < removed; ++k) noteChange(before[j++].bounds, i);
        } else {
            noteChange(before[j++].bounds, i + 1);
            noteChange(now[i].bounds, i + 1);
            ++i;
        }
    }
    for (; i < now.size(); ++i) noteChange(now[i].bounds, i + 1);
    for (; j < before.size(); ++j) noteChange(before[j].bounds, now.size());
}

void FrameCache::findChangedPart(const DrawList& frame, int width, int height) {
    damage_.clear();
    std::span<const DrawCommand> now = frame.commands();
    wholeFrame_ = last_.commands().empty();
    if (wholeFrame_) {
        damage_.add({0, 0, width, height});
        return;
    }
    compare(frame);
    // A change beneath the opaque part of a later draw that did not change does not show.
    for (Change& change : changes_) {
        for (std::size_t k = change.hiddenFrom; k < now.size() && !SDL_RectEmpty(&change.bounds); ++k) {
            if (!unchanged_[k]) continue;
            for (int c = 0; c < now[k].coverCount; ++c)
                cutUnder(change.bounds, now[k].covers[static_cast<std::size_t>(c)]);
        }
        damage_.add(change.bounds);
    }
    // A draw SDL samples differently when cut is drawn whole, which may widen the part over other such draws.
    bool widened = true;
    while (widened) {
        widened = false;
        for (const DrawCommand& command : now) {
            if (!command.sameWhenCut && damage_.takeInWhole(command.bounds)) widened = true;
        }
    }
    damage_.clipTo({0, 0, width, height});
}

void FrameCache::redraw(const DrawList& frame) {
    SDL_SetRenderTarget(renderer_, picture_.get());
    std::span<const DrawCommand> commands = frame.commands();
    for (const SDL_Rect& part : damage_.parts()) {
        SDL_RenderSetClipRect(renderer_, &part);
        if (baseCount_ > 0) {
            SDL_RenderCopy(renderer_, base_.get(), &part, &part);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, BLACK.r, BLACK.g, BLACK.b, BLACK.a);
            SDL_RenderFillRect(renderer_, &part);
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (std::size_t k = baseCount_; k < commands.size(); ++k) {
            if (SDL_HasIntersection(&part, &commands[k].bounds)) {
                frame.replay(renderer_, commands[k], &part);
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
}

bool FrameCache::baseMatches(const DrawList& frame) const {
    std::span<const DrawCommand> now = frame.commands();
    std::span<const DrawCommand> base = baseDraws_.commands();
    if (now.size() < base.size()) return false;
    for (std::size_t k = 0; k < base.size(); ++k) {
        if (!frame.same(now[k], baseDraws_, base[k])) return false;
    }
    return true;
}

void FrameCache::keepBase(const DrawList& frame) {
    if (baseCount_ > 0 && !baseMatches(frame)) baseCount_ = 0;
    // A whole frame has nothing to compare with: the count of still frames starts after it.
    if (wholeFrame_) {
        steadyFrames_ = 0;
        return;
    }
    std::size_t still = 0;
    while (still < unchanged_.size() && unchanged_[still]) ++still;
    steadyFirst_ = steadyFrames_ == 0 ? still : std::min(steadyFirst_, still);
    if (++steadyFrames_ < BASE_STEADY_FRAMES) return;
    steadyFrames_ = 0;
    if (steadyFirst_ > baseCount_) makeBase(frame, steadyFirst_);
}

void FrameCache::makeBase(const DrawList& frame, std::size_t count) {
    if (base_ == nullptr) {
        base_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      std::max(width_, 1), std::max(height_, 1)));
        if (base_ == nullptr) return;
        SDL_SetTextureBlendMode(base_.get(), SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, base_.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, BLACK.r, BLACK.g, BLACK.b, BLACK.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    std::span<const DrawCommand> commands = frame.commands();
    for (std::size_t k = 0; k < count; ++k) frame.replay(renderer_, commands[k], nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    baseDraws_.assignFirst(frame, count);
    baseCount_ = count;
}

void FrameCache::drawWhole(const DrawList& frame, int width, int height) {
    SDL_SetRenderDrawColor(renderer_, BLACK.r, BLACK.g, BLACK.b, BLACK.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& command : frame.commands()) frame.replay(renderer_, command, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    damage_.clear();
    damage_.add({0, 0, width, height});
}

void FrameCache::draw(DrawList& frame, int width, int height) {
    if (!ready(width, height, lost_.exchange(false))) {
        drawWhole(frame, width, height);
        return;
    }
    findChangedPart(frame, width, height);
    keepBase(frame);
    if (!damage_.empty()) redraw(frame);
    SDL_RenderCopy(renderer_, picture_.get(), nullptr, nullptr);
    std::swap(last_, frame);
}

}  // namespace engine::sdl
