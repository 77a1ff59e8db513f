#include "engine/backend/web/page_canvas.h"

#include <emscripten/html5.h>

#include <cmath>

namespace engine::web {

void canvasCssSize(int& width, int& height) {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    width = static_cast<int>(std::lround(cssWidth));
    height = static_cast<int>(std::lround(cssHeight));
}

double devicePixelRatio() { return emscripten_get_device_pixel_ratio(); }

}  // namespace engine::web
