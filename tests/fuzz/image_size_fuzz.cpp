// Fuzz target: the picture header reader (PNG, JPEG and SVG sizes), which reads every picture a
// machine file names.
#include <span>

#include "engine/draw/image_size.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::silenceLogs();
    auto image = engine::readImageSize(std::span<const uint8_t>(data, size));
    if (image) fuzzsupport::require(image.value().width > 0 && image.value().height > 0, "a read picture has a size");
    return 0;
}
