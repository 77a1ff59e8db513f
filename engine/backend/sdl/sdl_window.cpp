#include "engine/backend/sdl/sdl_window.h"

#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/backend/sdl/imgui_gui_backend.h"
#include "engine/store/atomic_file.h"

#ifdef __EMSCRIPTEN__
#include "engine/backend/web/animation_frames.h"
#include "engine/backend/web/page_canvas.h"
#endif

namespace engine::sdl {
namespace {

constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
#ifndef __EMSCRIPTEN__
constexpr double SECONDS_PER_FRAME_WITHOUT_VSYNC = 1.0 / 60.0;
#endif

Error sdlError(const std::string& what) { return Error{what + ": " + SDL_GetError()}; }

// Starts SDL's video and events, keeping SDL's hands off the quit signals.
Result<void> startVideo() {
    // SDL reads this hint while it starts its events, so it has to be set before the init call.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0) return sdlError("cannot start SDL's video");
    return {};
}

// The drivers that show a window on a display, unless SDL_VIDEODRIVER names others: without a display SDL would
// fall back to its offscreen driver and play in a window nobody sees. Wayland is tried only in a Wayland session,
// where its variable is set; elsewhere its client library complains on the terminal. In a page the canvas is the
// one display.
void preferDisplayDrivers() {
#ifndef __EMSCRIPTEN__
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") != nullptr ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
#endif
}

// The bytes SDL_image writes to a stream, collected in memory. Its own writing to a file reports no failed write
// or close, so on a full disk it would leave a torn picture and say it worked; the bytes are written out apart.
class PngBytes {
public:
    PngBytes() : stream_(SDL_AllocRW()) {
        if (stream_ == nullptr) return;
        stream_->type = SDL_RWOPS_UNKNOWN;
        stream_->hidden.unknown.data1 = this;
        stream_->size = [](SDL_RWops* rw) { return static_cast<Sint64>(of(rw).bytes_.size()); };
        stream_->seek = seek;
        stream_->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        stream_->write = write;
        stream_->close = [](SDL_RWops*) { return 0; };
    }
    ~PngBytes() {
        if (stream_ != nullptr) SDL_FreeRW(stream_);
    }
    PngBytes(const PngBytes&) = delete;
    PngBytes& operator=(const PngBytes&) = delete;

    SDL_RWops* stream() const { return stream_; }
    std::string take() { return std::move(bytes_); }

private:
    static PngBytes& of(SDL_RWops* rw) { return *static_cast<PngBytes*>(rw->hidden.unknown.data1); }

    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
        PngBytes& self = of(rw);
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(self.at_)
                                              : static_cast<Sint64>(self.bytes_.size());
        if (base + offset < 0) return SDL_SetError("seek before the start of a picture");
        self.at_ = static_cast<std::size_t>(base + offset);
        return base + offset;
    }

    static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        PngBytes& self = of(rw);
        const std::size_t length = size * count;
        if (self.bytes_.size() < self.at_ + length) self.bytes_.resize(self.at_ + length);
        std::memcpy(self.bytes_.data() + self.at_, data, length);
        self.at_ += length;
        return count;
    }

    SDL_RWops* stream_;
    std::string bytes_;
    std::size_t at_ = 0;
};

// The picture as a PNG file's bytes.
Result<std::string> encodePng(SDL_Surface& picture, const std::filesystem::path& file) {
    PngBytes png;
    if (png.stream() == nullptr) return sdlError("cannot make a picture for " + file.string());
    if (IMG_SavePNG_RW(&picture, png.stream(), 0) != 0) return sdlError("cannot encode " + file.string());
    return png.take();
}

}  // namespace

std::span<const AppEvent> appEventsOf(const SDL_Event& event) {
    static constexpr AppEvent FOCUS_LOST[] = {AppEvent::focusLost};
    static constexpr AppEvent FOCUS_GAINED[] = {AppEvent::focusGained};
    static constexpr AppEvent PAUSED[] = {AppEvent::paused};
    static constexpr AppEvent RESUMED[] = {AppEvent::resumed};
    static constexpr AppEvent TO_BACKGROUND[] = {AppEvent::focusLost, AppEvent::paused};
    static constexpr AppEvent TO_FOREGROUND[] = {AppEvent::resumed, AppEvent::focusGained};
    static constexpr AppEvent LOW_MEMORY[] = {AppEvent::lowMemory};
    static constexpr AppEvent QUITTING[] = {AppEvent::quitting};
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return FOCUS_LOST;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return FOCUS_GAINED;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return PAUSED;
                // A minimised window that comes back maximised may report only that.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    return RESUMED;
                default:
                    return {};
            }
        // A phone warns before the app goes to the background: what it stores must be stored then.
        case SDL_APP_WILLENTERBACKGROUND:
            return TO_BACKGROUND;
        case SDL_APP_DIDENTERFOREGROUND:
            return TO_FOREGROUND;
        case SDL_APP_LOWMEMORY:
            return LOW_MEMORY;
        case SDL_APP_TERMINATING:
            return QUITTING;
        default:
            return {};
    }
}

std::optional<Key> keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE:
            return Key::space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::enter;
        case SDLK_BACKSPACE:
            return Key::backspace;
        case SDLK_ESCAPE:
            return Key::escape;
        case SDLK_UP:
            return Key::up;
        case SDLK_DOWN:
            return Key::down;
        case SDLK_LEFT:
            return Key::left;
        case SDLK_RIGHT:
            return Key::right;
        case SDLK_a:
            return Key::a;
        case SDLK_c:
            return Key::c;
        case SDLK_f:
            return Key::f;
        case SDLK_h:
            return Key::h;
        case SDLK_i:
            return Key::i;
        case SDLK_m:
            return Key::m;
        case SDLK_r:
            return Key::r;
        case SDLK_s:
            return Key::s;
        case SDLK_t:
            return Key::t;
        case SDLK_w:
            return Key::w;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::digit3;
        case SDLK_4:
        case SDLK_KP_4:
            return Key::digit4;
        case SDLK_5:
        case SDLK_KP_5:
            return Key::digit5;
        case SDLK_6:
        case SDLK_KP_6:
            return Key::digit6;
        case SDLK_7:
        case SDLK_KP_7:
            return Key::digit7;
        case SDLK_8:
        case SDLK_KP_8:
            return Key::digit8;
        case SDLK_F1:
            return Key::f1;
        case SDLK_F11:
            return Key::f11;
        default:
            return std::nullopt;
    }
}

Result<std::unique_ptr<SdlWindow>> SdlWindow::open(const Options& options) {
    preferDisplayDrivers();
    if (Result<void> started = startVideo(); !started) return started.error();
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    int width = options.width;
    int height = options.height;
#ifdef __EMSCRIPTEN__
    // In a page the window is the canvas, sized by the page to the viewport: SDL keeps its pixels at the device's
    // pixel ratio when the page resizes it.
    web::canvasCssSize(width, height);
    if (width <= 0 || height <= 0) {
        width = options.width;
        height = options.height;
    }
#endif
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window->window_ == nullptr) return sdlError("cannot open a window");
    window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (window->renderer_ == nullptr) {
        window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (window->renderer_ == nullptr) return sdlError("cannot make a renderer for the window");
    SDL_RendererInfo info;
    window->vsync_ = SDL_GetRendererInfo(window->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    return window;
}

std::string SdlWindow::rendererDescription() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "an unknown renderer";
    std::string description = info.name;
    if (vsync_) description += " with vsync";
    return description;
}

Result<std::unique_ptr<SdlWindow>> SdlWindow::openOffscreen(int width, int height) {
    // The offscreen driver needs no display, whatever SDL_VIDEODRIVER says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (Result<void> started = startVideo(); !started) return started.error();
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (window->surface_ == nullptr) {
        return sdlError("cannot make a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels");
    }
    // The renderer draws straight into the surface's pixels and does not own it, so the surface is
    // kept as a member and must outlive the renderer.
    window->renderer_ = SDL_CreateSoftwareRenderer(window->surface_);
    if (window->renderer_ == nullptr) return sdlError("cannot make a software renderer");
    return window;
}

SdlWindow::~SdlWindow() {
    // The renderer goes first because it draws into the window or the surface, and the subsystems
    // go last because all of these depend on them. The null checks cover objects whose opening
    // stopped halfway.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    SDL_QuitSubSystem(SUBSYSTEMS);
}

void SdlWindow::outputSize(int& width, int& height) const {
    // A failed query gives 0 x 0 instead of leaving the arguments as they were.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
}

void SdlWindow::pollEvents(const WindowInput& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event, input);
    if (touches_.twoFingerHoldDue(SDL_GetTicks()) && input.twoFingerHold) input.twoFingerHold();
}

void SdlWindow::eventPosition(const SDL_Event& event, float& x, float& y) const {
    x = 0;
    y = 0;
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        x = static_cast<float>(event.button.x);
        y = static_cast<float>(event.button.y);
        windowToOutput(x, y);
    } else if (event.type == SDL_MOUSEMOTION) {
        x = static_cast<float>(event.motion.x);
        y = static_cast<float>(event.motion.y);
        windowToOutput(x, y);
    } else if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP) {
        // Fingers come as fractions of the window.
        int width = 0;
        int height = 0;
        outputSize(width, height);
        x = event.tfinger.x * static_cast<float>(width);
        y = event.tfinger.y * static_cast<float>(height);
    }
}

void SdlWindow::handle(const SDL_Event& event, const WindowInput& input) {
    float x = 0;
    float y = 0;
    eventPosition(event, x, y);
    // A press the GUI takes does not also press what lies beneath it.
    const bool guiTookIt = takenByGui(event, x, y, input);
    if (input.appEvent) {
        for (AppEvent happened : appEventsOf(event)) input.appEvent(happened);
    }
    switch (event.type) {
        case SDL_QUIT:
            if (input.quit) input.quit();
            break;
        case SDL_KEYDOWN:
            keyDown(event, input);
            break;
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) break;
            const bool copiedFromTouch = event.button.which == SDL_TOUCH_MOUSEID;
            if (touches_.mouseDown(copiedFromTouch, event.button.timestamp) && !guiTookIt && input.press) {
                input.press(x, y);
            }
            break;
        }
        case SDL_FINGERDOWN:
            if (touches_.fingerDown(event.tfinger.fingerId, event.tfinger.timestamp) && !guiTookIt) {
                swipes_.fingerDown(event.tfinger.fingerId, x, y);
                if (input.press) input.press(x, y);
            }
            break;
        case SDL_FINGERUP: {
            touches_.fingerUp(event.tfinger.fingerId, event.tfinger.timestamp);
            int width = 0;
            int height = 0;
            outputSize(width, height);
            const int direction = swipes_.fingerUp(event.tfinger.fingerId, x, y, static_cast<float>(width));
            if (direction != 0 && input.swipe) input.swipe(direction);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && input.resize) {
                int width = 0;
                int height = 0;
                outputSize(width, height);
                input.resize(width, height);
            }
            break;
        default:
            break;
    }
}

bool SdlWindow::takenByGui(const SDL_Event& event, float x, float y, const WindowInput& input) {
    if (input.gui == nullptr) return false;
    const bool press = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN;
    if (press && input.pressesSkipGui && input.pressesSkipGui()) return false;
    return input.gui->handleEvent(event, x, y);
}

void SdlWindow::keyDown(const SDL_Event& event, const WindowInput& input) {
    if (event.key.repeat != 0) return;
    const std::optional<Key> key = keyOf(event.key.keysym.sym);
    if (key == Key::f11) {
        toggleFullScreen();
    } else if (key && input.keyDown) {
        input.keyDown(*key);
    }
}

void SdlWindow::windowToOutput(float& x, float& y) const {
    if (window_ == nullptr) return;
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    int width = 0;
    int height = 0;
    outputSize(width, height);
    // A window without area would divide by zero; the point then stays unscaled.
    if (windowWidth <= 0 || windowHeight <= 0) return;
    // A 1280x720 window with a 2560x1440 output has a factor of 2, so the point (100, 50) becomes
    // the pixel (200, 100).
    x *= static_cast<float>(width) / static_cast<float>(windowWidth);
    y *= static_cast<float>(height) / static_cast<float>(windowHeight);
}

void SdlWindow::present() {
    SDL_RenderPresent(renderer_);
    if (window_ == nullptr) return;
#ifdef __EMSCRIPTEN__
    // The browser paces the frames.
    web::waitForAnimationFrame();
#else
    const bool outOfSight = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    if (vsync_ && !outOfSight) return;
    const auto frameTicks =
        static_cast<Uint64>(SECONDS_PER_FRAME_WITHOUT_VSYNC * static_cast<double>(SDL_GetPerformanceFrequency()));
    const Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent_ != 0 && now - lastPresent_ < frameTicks) {
        SDL_Delay(static_cast<Uint32>((frameTicks - (now - lastPresent_)) * 1000 / SDL_GetPerformanceFrequency()));
    }
    lastPresent_ = SDL_GetPerformanceCounter();
#endif
}

void SdlWindow::toggleFullScreen() {
    if (window_ == nullptr) return;
    // The desktop flag contains the bit of ordinary full screen, so either mode counts as full
    // screen here.
    const bool fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Result<void> SdlWindow::savePng(const std::filesystem::path& file) const {
    int width = 0;
    int height = 0;
    outputSize(width, height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) return sdlError("cannot make a picture for " + file.string());
    Result<std::string> png = std::string();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        png = sdlError("cannot read the output for " + file.string());
    } else {
        png = encodePng(*shot, file);
    }
    SDL_FreeSurface(shot);
    if (!png) return png.error();
    if (auto written = writeOutputFile(file, png.value()); !written) {
        return Error{"cannot write " + file.string() + ": " + written.error().message};
    }
    return {};
}

}  // namespace engine::sdl
