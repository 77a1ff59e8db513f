#include "engine/net/picture_decode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_pictures.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testsupport::PNG_2_BY_2;

// An 8 x 8 grey baseline JPEG: one block whose coefficients are all zero, coded with one-symbol Huffman tables.
Bytes jpeg8By8() {
    Bytes jpeg{0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};  // start of image, quantisation table 0 ...
    for (int i = 0; i < 64; ++i) jpeg.push_back(0x01);     // ... of ones
    const Bytes rest{
        0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00,  // frame: 8 x 8, one component
        0xFF, 0xC4, 0x00, 0x14, 0x00, 1,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0,    0,    0,    0x00,  // DC table: category 0
        0xFF, 0xC4, 0x00, 0x14, 0x10, 1,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0,    0,    0,    0x00,        // AC table: end of block
        0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,  // start of scan
        0x3F,                                                        // two zero bits, padding
        0xFF, 0xD9};                                                 // end of image
    // Appended byte by byte: g++ 12 at -O3 warns falsely about inserting one vector into another.
    for (std::uint8_t byte : rest) jpeg.push_back(byte);
    return jpeg;
}

Bytes first(const Bytes& bytes, std::size_t count) { return Bytes(bytes.begin(), bytes.begin() + count); }

Bytes withPngSize(std::uint32_t width, std::uint32_t height) {
    Bytes png = PNG_2_BY_2;
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return png;
}

Bytes textBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(DecodePicture, MakesACentredSpriteThatKeepsTheBytes) {
    struct Case {
        const char* name;
        Bytes bytes;
        int width;
        int height;
    };
    const Case cases[] = {{"png", PNG_2_BY_2, 2, 2}, {"jpeg", jpeg8By8(), 8, 8}};
    for (const Case& picture : cases) {
        SCOPED_TRACE(picture.name);
        Result<std::shared_ptr<Sprite>> sprite = decodePicture(picture.name, picture.bytes, 50);
        ASSERT_TRUE(sprite) << sprite.error().message;
        EXPECT_EQ(sprite.value()->name, picture.name);
        EXPECT_EQ(sprite.value()->width, picture.width);
        EXPECT_EQ(sprite.value()->height, picture.height);
        EXPECT_EQ(sprite.value()->pixelsPerUnit, 50);
        EXPECT_EQ(sprite.value()->pivot.x, 0.5F);
        EXPECT_EQ(sprite.value()->pivot.y, 0.5F);
        ASSERT_NE(sprite.value()->encoded, nullptr);
        EXPECT_EQ(*sprite.value()->encoded, picture.bytes);
    }
}

TEST(DecodePicture, RefusesWhatIsNotAWholePngOrJpegAndSaysWhy) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string reason;
    };
    const Bytes jpeg = jpeg8By8();
    const Case cases[] = {
        {"text", textBytes("<html>Not Found</html>"), "not a PNG or JPEG picture"},
        {"svg", textBytes("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"),
         "not a PNG or JPEG picture"},
        {"empty", {}, "not a PNG or JPEG picture"},
        // The header is whole, so the size reads; the pixels are not.
        {"png cut inside its data", first(PNG_2_BY_2, 50), "the picture does not decode: outofdata"},
        {"png cut after its data", first(PNG_2_BY_2, 60), "the picture does not decode: damaged or cut short"},
        {"jpeg cut before its end", first(jpeg, jpeg.size() - 2), "the picture does not decode: expected marker"},
        {"wider than 4096", withPngSize(4097, 2), "the picture is 4097x2 pixels, more than 4096 a side"},
        {"taller than 4096", withPngSize(2, 100000), "the picture is 2x100000 pixels, more than 4096 a side"},
        // At the limit the size passes, and the mismatched data is what fails.
        {"4096 wide", withPngSize(4096, 2), "the picture does not decode"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        Result<std::shared_ptr<Sprite>> sprite = decodePicture("prize", bad.bytes);
        ASSERT_FALSE(sprite);
        const std::string expected = "picture 'prize': " + bad.reason;
        EXPECT_EQ(sprite.error().message.substr(0, expected.size()), expected);
    }
}

}  // namespace
}  // namespace engine
