// The page's canvas, which is the window in the browser.
#pragma once

namespace engine::web {

// The size of the page's canvas in CSS pixels: the window's size in the browser.
void canvasCssSize(int& width, int& height);

// Device pixels to a CSS pixel (3 on many phones).
double devicePixelRatio();

}  // namespace engine::web
