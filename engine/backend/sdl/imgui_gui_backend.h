// The immediate-mode GUI (engine/gui/gui.h) drawn with Dear ImGui on an SDL renderer.
//
// Text is drawn in the scene's font, rasterised at the sizes the styles ask for. A row of laid-out controls gets a
// box behind it. A GUI pass is one ImGui frame: the pass begins it, each control becomes ImGui calls inside an
// invisible host window over the whole output (areas and rows have been laid out by Gui already; a Gui window is an
// ImGui window), and the end of the pass renders it into draw data, which draw() puts over the scene.
// Everything is in output pixels, the same as the renderer draws in.
//
// The mouse reaches ImGui from the window's events one change a frame, so a press and its release that come
// in one batch still make a click. A press on a button or a window of the last pass belongs to the GUI: the
// window hands it to the GUI instead of the game's buttons beneath (WindowInput::gui).
#pragma once

#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/gui/gui.h"

struct ImGuiContext;

namespace engine::sdl {

class ImguiGuiBackend final : public GuiBackend {
public:
    // Draws gui's passes from now on and sets its screen to the renderer's output; gui, the window and the renderer
    // outlive it. Without a window (an offscreen picture) there is no input, only drawing.
    ImguiGuiBackend(Gui& gui, SDL_Window* window, SDL_Renderer* renderer);
    // Puts gui back on the headless backend.
    ~ImguiGuiBackend() override;
    ImguiGuiBackend(const ImguiGuiBackend&) = delete;
    ImguiGuiBackend& operator=(const ImguiGuiBackend&) = delete;

    // Takes one event of the window; (x, y) is where a mouse or finger event lies, in output pixels. True when a
    // press lands on the GUI, which the game then does not get.
    bool handleEvent(const SDL_Event& event, float x, float y);
    // Draws the last pass over what the renderer holds, and follows the output's size for the next pass.
    void draw();

    void beginPass(float screenWidth, float screenHeight) override;
    void endPass() override;
    void label(GuiRect rect, std::string_view text, const GuiStyle& style, Color color) override;
    bool button(GuiRect rect, std::string_view text, const GuiStyle& style, Color color) override;
    void beginArea(GuiRect) override {}
    void endArea() override {}
    void beginRow(GuiRect rect, const GuiStyle& style) override;
    void endRow(GuiRect rect, const GuiStyle& style) override;
    void beginWindow(int id, GuiRect rect, std::string_view title, const GuiStyle& style) override;
    void endWindow() override;
    Vec2 measureButton(std::string_view text, const GuiStyle& style) const override;

private:
    struct MouseState {
        float x = -1;
        float y = -1;
        bool down = false;
    };

    void queueMouse(MouseState state);
    bool onGui(float x, float y) const;
    void matchOutputSize();

    Gui& gui_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    ImGuiContext* context_;
    // Output pixels to a GUI point: the GUI keeps its size to the eye on a dense screen (the page's device pixel
    // ratio in the browser; 1 on the desktop, where the GUI works in pixels).
    float pixelsPerPoint_ = 1;
    MouseState mouse_;
    std::deque<MouseState> pendingMouse_;
    // What the player can press: the buttons and windows of the pass under way and of the last one.
    std::vector<GuiRect> targets_;
    std::vector<GuiRect> lastTargets_;
    int controlId_ = 0;
    std::string windowName_;
    Uint64 lastFrameTicks_ = 0;
    bool rendered_ = false;
};

}  // namespace engine::sdl
