#include "engine/backend/sdl/imgui_gui_backend.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cfloat>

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

// Text of the style and colour placed in the rectangle, in the current ImGui window. With a fitting width, text
// wider than that is drawn smaller until it fits, so a long label stays on its own button.
void drawText(GuiRect rect, std::string_view text, const GuiStyle& style, Color color, float fittingWidth = 0) {
    float scale = static_cast<float>(style.fontSize) / ImGui::GetFont()->FontSize;
    ImGui::SetWindowFontScale(scale);
    const char* end = text.data() + text.size();
    ImVec2 size = ImGui::CalcTextSize(text.data(), end);
    if (fittingWidth > 0 && size.x > fittingWidth) {
        ImGui::SetWindowFontScale(scale * fittingWidth / size.x);
        size = ImGui::CalcTextSize(text.data(), end);
    }
    ImGui::SetCursorScreenPos(anchoredPosition(rect, size, style.alignment));
    ImGui::PushStyleColor(ImGuiCol_Text, toImGui(color));
    ImGui::TextUnformatted(text.data(), end);
    ImGui::PopStyleColor();
    ImGui::SetWindowFontScale(1);
}

}  // namespace

ImguiGuiBackend::ImguiGuiBackend(Gui& gui, SDL_Window* window, SDL_Renderer* renderer)
    : gui_(gui), window_(window), renderer_(renderer), context_(ImGui::CreateContext()) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the GUI is kept between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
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
    gui_.setScreenSize(static_cast<float>(width), static_cast<float>(height));
}

bool ImguiGuiBackend::handleEvent(const SDL_Event& event, float x, float y) {
    if (window_ == nullptr) return false;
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
    const ImVec2 size = ImGui::GetFont()->CalcTextSizeA(static_cast<float>(style.fontSize), FLT_MAX, 0, text.data(),
                                                        text.data() + text.size());
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    return {size.x + 2 * padding.x, size.y + 2 * padding.y};
}

void ImguiGuiBackend::draw() {
    if (rendered_) {
        ImGui::SetCurrentContext(context_);
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    }
    matchOutputSize();
}

}  // namespace engine::sdl
