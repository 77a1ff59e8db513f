#include "engine/net/picture_decode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/loop/routine.h"
#include "support/png_writer.h"
#include "support/test_pictures.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testsupport::PNG_2_BY_2;
using testsupport::pngOfSize;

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
        {"4096 x 256", withPngSize(4096, 256), "the picture does not decode"},
        {"one row more than 1024 x 1024", withPngSize(1024, 1025),
         "the picture is 1024x1025 pixels, more than 1048576 in all"},
        // Whole and valid, but refused by its header before a pixel is decoded.
        {"2048 x 2048", pngOfSize(2048, 2048), "the picture is 2048x2048 pixels, more than 1048576 in all"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        Result<std::shared_ptr<Sprite>> sprite = decodePicture("prize", bad.bytes);
        ASSERT_FALSE(sprite);
        const std::string expected = "picture 'prize': " + bad.reason;
        EXPECT_EQ(sprite.error().message.substr(0, expected.size()), expected);
    }
}

// Runs frames until the decode is done; a hang fails the test after a while instead of blocking the run.
void runUntilDone(Engine& engine, const PictureDecode& decode) {
    auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!decode.isDone() && std::chrono::steady_clock::now() < giveUpAt) {
        engine.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(decode.isDone()) << decode.name() << " did not finish";
}

// Decodes through a routine and notes the frames it asked and resumed in, and the thread it resumed on.
struct Decoder : Component {
    std::shared_ptr<const PictureDecode> picture;
    long long askedInFrame = -1;
    long long resumedInFrame = -1;
    std::thread::id resumedOn;

    Routine decode(std::vector<std::uint8_t> bytes) {
        askedInFrame = engine().time().frameCount;
        picture = engine().pictures().decode("big", std::move(bytes), this);
        co_await waitFor(*picture);
        resumedInFrame = engine().time().frameCount;
        resumedOn = std::this_thread::get_id();
    }
};

struct PictureDecoderTest : testing::Test {
    Engine engine;

    Decoder& startDecoder(std::vector<std::uint8_t> bytes) {
        Decoder& decoder = engine.createObject("decoder").addComponent<Decoder>();
        decoder.startRoutine(decoder.decode(std::move(bytes)));
        return decoder;
    }
};

TEST_F(PictureDecoderTest, ALargeAllowedPictureIsHandedBackInALaterFrameOnTheMainLoop) {
    engine.runFrames(2);
    Decoder& decoder = startDecoder(pngOfSize(1024, 1024));
    ASSERT_NE(decoder.picture, nullptr);
    // Asking returns before the pixels are decoded; the frame loop goes on meanwhile.
    EXPECT_FALSE(decoder.picture->isDone());
    EXPECT_EQ(engine.pictures().activeCount(), 1U);
    runUntilDone(engine, *decoder.picture);

    ASSERT_TRUE(decoder.picture->succeeded()) << decoder.picture->error();
    EXPECT_GT(decoder.resumedInFrame, decoder.askedInFrame);
    EXPECT_EQ(decoder.resumedInFrame, engine.time().frameCount);
    EXPECT_EQ(decoder.resumedOn, std::this_thread::get_id());
    const Sprite& sprite = *decoder.picture->sprite();
    EXPECT_EQ(sprite.name, "big");
    EXPECT_EQ(sprite.width, 1024);
    EXPECT_EQ(sprite.height, 1024);
    EXPECT_EQ(sprite.pivot.x, 0.5F);
    EXPECT_EQ(sprite.pivot.y, 0.5F);
    ASSERT_NE(sprite.encoded, nullptr);
    EXPECT_EQ(*sprite.encoded, pngOfSize(1024, 1024));
    EXPECT_EQ(engine.pictures().activeCount(), 0U);
}

TEST_F(PictureDecoderTest, WhatTheHeaderRefusesIsDoneAtOnceAndNeverQueued) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string error;
    };
    const Case cases[] = {
        {"oversize", pngOfSize(2048, 2048),
         "picture 'oversize': the picture is 2048x2048 pixels, more than 1048576 in all"},
        {"", textBytes("<html>Not Found</html>"), "picture: not a PNG or JPEG picture"},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        auto decode = engine.pictures().decode(refused.name, refused.bytes);
        EXPECT_TRUE(decode->isDone());
        EXPECT_FALSE(decode->succeeded());
        EXPECT_EQ(decode->error(), refused.error);
        EXPECT_EQ(decode->sprite(), nullptr);
        EXPECT_EQ(engine.pictures().activeCount(), 0U);
    }
}

TEST_F(PictureDecoderTest, EachDecodeEndsWithItsOwnOutcome) {
    auto damaged = engine.pictures().decode("damaged", first(PNG_2_BY_2, 50));
    auto whole = engine.pictures().decode("whole", PNG_2_BY_2);
    auto jpeg = engine.pictures().decode("jpeg", jpeg8By8());
    for (const auto& decode : {damaged, whole, jpeg}) runUntilDone(engine, *decode);
    EXPECT_EQ(damaged->error(), "picture 'damaged': the picture does not decode: outofdata");
    ASSERT_TRUE(whole->succeeded()) << whole->error();
    EXPECT_EQ(whole->sprite()->width, 2);
    ASSERT_TRUE(jpeg->succeeded()) << jpeg->error();
    EXPECT_EQ(jpeg->sprite()->width, 8);
}

TEST_F(PictureDecoderTest, CancellingAnOwnersDecodesLeavesTheOthers) {
    Decoder& decoder = startDecoder(pngOfSize(1024, 1024));
    auto unowned = engine.pictures().decode("unowned", pngOfSize(512, 512));
    std::shared_ptr<const PictureDecode> owned = decoder.picture;
    // As the engine does when the owner is destroyed; no frame has polled the decoder yet.
    engine.pictures().cancelAll(&decoder);
    EXPECT_TRUE(owned->isDone());
    EXPECT_EQ(owned->error(), "cancelled");
    EXPECT_EQ(owned->sprite(), nullptr);
    EXPECT_EQ(engine.pictures().activeCount(), 1U);
    runUntilDone(engine, *unowned);
    EXPECT_TRUE(unowned->succeeded()) << unowned->error();
    // The cancelled decode stays cancelled once the worker is through with it.
    engine.runFrames(3);
    EXPECT_EQ(owned->error(), "cancelled");
    EXPECT_EQ(engine.pictures().activeCount(), 0U);
}

TEST(PictureDecoderLifetime, TheEngineGoingCancelsWhatIsUnderWay) {
    std::vector<std::shared_ptr<const PictureDecode>> decodes;
    {
        Engine shortLived;
        for (int i = 0; i < 4; ++i) decodes.push_back(shortLived.pictures().decode("big", pngOfSize(1024, 1024)));
    }
    for (const auto& decode : decodes) {
        EXPECT_TRUE(decode->isDone());
        EXPECT_EQ(decode->error(), "cancelled");
    }
}

}  // namespace
}  // namespace engine
