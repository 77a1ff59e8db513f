#include "engine/backend/web/animation_frames.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace engine::web {
namespace {

// The script is JavaScript: clang-format would split its "=>" and "===".
// clang-format off
EM_ASYNC_JS(void, nextAnimationFrameOrPageChange, (), {
    await new Promise((resolve) => {
        let waiting = true;
        const wake = () => {
            if (!waiting) return;
            waiting = false;
            document.removeEventListener("visibilitychange", wake);
            window.removeEventListener("pagehide", wake);
            resolve();
        };
        document.addEventListener("visibilitychange", wake);
        window.addEventListener("pagehide", wake);
        requestAnimationFrame(wake);
    });
});
// clang-format on

}  // namespace

void waitForAnimationFrame() { nextAnimationFrameOrPageChange(); }

void canvasCssSize(int& width, int& height) {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    width = static_cast<int>(std::lround(cssWidth));
    height = static_cast<int>(std::lround(cssHeight));
}

}  // namespace engine::web
