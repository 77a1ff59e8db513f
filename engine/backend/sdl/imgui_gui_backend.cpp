#include "engine/backend/sdl/imgui_gui_backend.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/base/log.h"

#ifdef __EMSCRIPTEN__
#include "engine/backend/web/page_canvas.h"
#endif

namespace engine::sdl {
namespace {

// The host window: invisible, over the whole output, never in front of a Gui window and never taking focus.
constexpr ImGuiWindowFlags HOST_FLAGS = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                        ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                                        ImGuiWindowFlags_NoNav;
// A Gui window stays where and as large as its rectangle says on every pass.
constexpr ImGuiWindowFlags WINDOW_FLAGS = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
// A light window background, so that text in a dark content colour reads on it.
const ImVec4 WINDOW_BACKGROUND{0.86F, 0.86F, 0.86F, 0.94F};
// ImGui wants a time step above zero; two passes within one tick of the counter get this one.
constexpr float SHORTEST_STEP = 1e-4F;
// The GUI's text is the font the scene's texts use, rasterised at each of these pixel sizes: a style's size is drawn
// from the one that matches it, or the nearest, so letters keep their shapes. ImGui's own bitmap font, scaled to a
// size it was not drawn for, loses the thin strokes of ':' and '1'.
constexpr const char* GUI_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr std::array<int, 10> FONT_SIZES = {12, 14, 16, 18, 20, 22, 24, 28, 32, 40};
constexpr int DEFAULT_FONT_SIZE = 14;
// The box behind a row of controls: a dark, half-clear panel with a light edge.
const ImVec4 ROW_BOX_FILL{0.05F, 0.07F, 0.12F, 0.6F};
const ImVec4 ROW_BOX_EDGE{1, 1, 1, 0.35F};
constexpr float ROW_BOX_ROUNDING = 6;

ImVec4 toImGui(Color color) { return {color.r, color.g, color.b, color.a}; }

bool contains(GuiRect rect, float x, float y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// Where text of the size lies in the rectangle by the anchor.
ImVec2 anchoredPosition(GuiRect rect, ImVec2 size, TextAnchor anchor) {
    const auto index = static_cast<int>(anchor);
    const float column = static_cast<float>(index % 3) / 2;  // 0 left, 0.5 centre, 1 right
    const float row = static_cast<float>(index / 3) / 2;     // 0 upper, 0.5 middle, 1 lower
    return {rect.x + (rect.width - size.x) * column, rect.y + (rect.height - size.y) * row};
}

// The font rasterised nearest to the size; ImGui's own when the GUI font could not be read.
ImFont* fontFor(int pixelSize) {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const auto wanted = static_cast<float>(pixelSize);
    auto distance = [wanted](const ImFont* font) { return std::abs(font->FontSize - wanted); };
    ImFont* nearest = atlas.Fonts.empty() ? ImGui::GetFont() : atlas.Fonts[0];
    for (ImFont* font : atlas.Fonts) {
        if (distance(font) < distance(nearest)) nearest = font;
    }
    return nearest;
}

// The largest rasterised size below pixelSize at which the text fits the width, or the smallest there is: text
// drawn smaller keeps to a size the font was rasterised at, so no stroke falls between two pixels.
float fittingSize(std::string_view text, float pixelSize, float fittingWidth) {
    const char* end = text.data() + text.size();
    float best = static_cast<float>(FONT_SIZES.front());
    for (ImFont* font : ImGui::GetIO().Fonts->Fonts) {
        const float size = font->FontSize;
        if (size >= pixelSize || size <= best) continue;
        if (font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), end).x <= fittingWidth) best = size;
    }
    return best;
}

// Text of the style and colour placed in the rectangle, in the current ImGui window, at the style's size. With a
// fitting width, text wider than that is drawn at a smaller size until it fits, so a long label stays on its own
// button.
void drawText(GuiRect rect, std::string_view text, const GuiStyle& style, Color color, float fittingWidth = 0) {
    auto pixelSize = static_cast<float>(style.fontSize);
    const char* end = text.data() + text.size();
    if (fittingWidth > 0 &&
        fontFor(style.fontSize)->CalcTextSizeA(pixelSize, FLT_MAX, 0, text.data(), end).x > fittingWidth) {
        pixelSize = fittingSize(text, pixelSize, fittingWidth);
    }
    ImFont* font = fontFor(static_cast<int>(pixelSize));
    ImGui::PushFont(font);
    ImGui::SetWindowFontScale(pixelSize / font->FontSize);
    const ImVec2 size = ImGui::CalcTextSize(text.data(), end);
    ImGui::SetCursorScreenPos(anchoredPosition(rect, size, style.alignment));
    ImGui::PushStyleColor(ImGuiCol_Text, toImGui(color));
    ImGui::TextUnformatted(text.data(), end);
    ImGui::PopStyleColor();
    ImGui::SetWindowFontScale(1);
    ImGui::PopFont();
}

// The GUI font at every size of FONT_SIZES, the default size first, so that it is ImGui's default font too.
void loadFonts(ImGuiIO& io) {
    std::array<int, FONT_SIZES.size()> sizes = FONT_SIZES;
    std::stable_partition(sizes.begin(), sizes.end(), [](int size) { return size == DEFAULT_FONT_SIZE; });
    for (int size : sizes) {
        if (io.Fonts->AddFontFromFileTTF(GUI_FONT, static_cast<float>(size)) != nullptr) continue;
        logError(std::string("the GUI font ") + GUI_FONT + " cannot be read; the GUI draws its text in ImGui's own");
        io.Fonts->Clear();
        io.Fonts->AddFontDefault();
        return;
    }
}

}  // namespace

ImguiGuiBackend::ImguiGuiBackend(Gui& gui, SDL_Window* window, SDL_Renderer* renderer)
    : gui_(gui), window_(window), renderer_(renderer), context_(ImGui::CreateContext()) {
    ImGui::SetCurrentContext(context_);
#ifdef __EMSCRIPTEN__
    // Half the device's pixel ratio: the GUI's panels are laid out for a screen some 800 points across, and a
    // phone upright is 390 CSS pixels wide.
    if (window_ != nullptr) pixelsPerPoint_ = std::max(1.0F, static_cast<float>(web::devicePixelRatio()) / 2);
#endif
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the GUI is kept between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    loadFonts(io);
    if (window_ != nullptr) ImGui_ImplSDL2_InitForSDLRenderer(window_);
    ImGui_ImplSDLRenderer_Init(renderer_);
    gui_.setBackend(this);
    matchOutputSize();
}

ImguiGuiBackend::~ImguiGuiBackend() {
    gui_.setBackend(nullptr);
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDLRenderer_Shutdown();
    if (window_ != nullptr) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImguiGuiBackend::matchOutputSize() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    gui_.setScreenSize(static_cast<float>(width) / pixelsPerPoint_, static_cast<float>(height) / pixelsPerPoint_);
}

bool ImguiGuiBackend::handleEvent(const SDL_Event& event, float pixelX, float pixelY) {
    if (window_ == nullptr) return false;
    const float x = pixelX / pixelsPerPoint_;
    const float y = pixelY / pixelsPerPoint_;
    ImGui::SetCurrentContext(context_);
    // The keyboard, the wheel and text go through ImGui's own SDL handling; the mouse comes in output pixels below.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const MouseState latest = pendingMouse_.empty() ? mouse_ : pendingMouse_.back();
    switch (event.type) {
        case SDL_MOUSEMOTION:
            queueMouse({x, y, latest.down});
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            queueMouse({x, y, true});
            return onGui(x, y);
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) queueMouse({x, y, false});
            return false;
        case SDL_FINGERDOWN:
            return onGui(x, y);
        default:
            return false;
    }
}

void ImguiGuiBackend::queueMouse(MouseState state) {
    // Moves merge into the state they follow; a press or a release waits for a pass of its own.
    if (!pendingMouse_.empty() && pendingMouse_.back().down == state.down) {
        pendingMouse_.back() = state;
    } else if (pendingMouse_.empty() && mouse_.down == state.down) {
        mouse_ = state;
    } else {
        pendingMouse_.push_back(state);
    }
}

bool ImguiGuiBackend::onGui(float x, float y) const {
    return std::any_of(lastTargets_.begin(), lastTargets_.end(), [x, y](GuiRect rect) { return contains(rect, x, y); });
}

void ImguiGuiBackend::beginPass(float screenWidth, float screenHeight) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplSDLRenderer_NewFrame();
    if (window_ != nullptr) ImGui_ImplSDL2_NewFrame();
    // ImGui's SDL platform works in window points and reads the mouse from the system; the Gui works in output
    // pixels and feeds the mouse from the window's events.
    io.DisplaySize = {screenWidth, screenHeight};
    io.DisplayFramebufferScale = {1, 1};
    const Uint64 now = SDL_GetPerformanceCounter();
    const double step = lastFrameTicks_ == 0 ? 1.0 / 60
                                             : static_cast<double>(now - lastFrameTicks_) /
                                                   static_cast<double>(SDL_GetPerformanceFrequency());
    io.DeltaTime = std::max(static_cast<float>(step), SHORTEST_STEP);
    lastFrameTicks_ = now;
    if (!pendingMouse_.empty()) {
        mouse_ = pendingMouse_.front();
        pendingMouse_.pop_front();
    }
    io.MousePos = mouse_.x < 0 ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(mouse_.x, mouse_.y);
    io.MouseDown[0] = mouse_.down;
    ImGui::NewFrame();

    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({screenWidth, screenHeight});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##sandcove-gui", nullptr, HOST_FLAGS);
    ImGui::PopStyleVar(2);
    controlId_ = 0;
    targets_.clear();
}

void ImguiGuiBackend::endPass() {
    ImGui::End();
    ImGui::Render();
    rendered_ = true;
    lastTargets_.swap(targets_);
}

void ImguiGuiBackend::label(GuiRect rect, std::string_view text, const GuiStyle& style, Color color) {
    drawText(rect, text, style, color);
}

bool ImguiGuiBackend::button(GuiRect rect, std::string_view text, const GuiStyle& style, Color color) {
    // Texts repeat and may hold ImGui's "##", so a button is known by its place in the pass, its text drawn apart.
    ImGui::PushID(controlId_++);
    ImGui::SetCursorScreenPos({rect.x, rect.y});
    const bool pressed = ImGui::Button("##button", {rect.width, rect.height});
    ImGui::PopID();
    drawText(rect, text, style, color, rect.width - 2 * ImGui::GetStyle().FramePadding.x);
    targets_.push_back(rect);
    return pressed;
}

void ImguiGuiBackend::beginRow(GuiRect, const GuiStyle&) {
    // The row's controls go on the upper layer; its box, measured only at its end, goes beneath them.
    ImDrawList& drawList = *ImGui::GetWindowDrawList();
    drawList.ChannelsSplit(2);
    drawList.ChannelsSetCurrent(1);
}

void ImguiGuiBackend::endRow(GuiRect rect, const GuiStyle&) {
    ImDrawList& drawList = *ImGui::GetWindowDrawList();
    drawList.ChannelsSetCurrent(0);
    const ImVec2 min{rect.x, rect.y};
    const ImVec2 max{rect.x + rect.width, rect.y + rect.height};
    drawList.AddRectFilled(min, max, ImGui::GetColorU32(ROW_BOX_FILL), ROW_BOX_ROUNDING);
    drawList.AddRect(min, max, ImGui::GetColorU32(ROW_BOX_EDGE), ROW_BOX_ROUNDING);
    drawList.ChannelsMerge();
}

void ImguiGuiBackend::beginWindow(int id, GuiRect rect, std::string_view title, const GuiStyle&) {
    ImGui::SetNextWindowPos({rect.x, rect.y});
    ImGui::SetNextWindowSize({rect.width, rect.height});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, WINDOW_BACKGROUND);
    // "###" keys the window by its id alone, whatever its title says.
    windowName_.assign(title);
    windowName_ += "###sandcove-window-";
    windowName_ += std::to_string(id);
    ImGui::Begin(windowName_.c_str(), nullptr, WINDOW_FLAGS);
    targets_.push_back(rect);
}

void ImguiGuiBackend::endWindow() {
    ImGui::End();
    ImGui::PopStyleColor();
}

Vec2 ImguiGuiBackend::measureButton(std::string_view text, const GuiStyle& style) const {
    const ImVec2 size =
        fontFor(style.fontSize)
            ->CalcTextSizeA(static_cast<float>(style.fontSize), FLT_MAX, 0, text.data(), text.data() + text.size());
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    return {size.x + 2 * padding.x, size.y + 2 * padding.y};
}

void ImguiGuiBackend::draw() {
    if (rendered_) {
        ImGui::SetCurrentContext(context_);
        // The GUI is laid out in points; the renderer draws them at the output's pixels to a point.
        SDL_RenderSetScale(renderer_, pixelsPerPoint_, pixelsPerPoint_);
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        SDL_RenderSetScale(renderer_, 1, 1);
    }
    matchOutputSize();
}

}  // namespace engine::sdl
