/*
 * Writes small image files or passes raw bytes, then checks the size, name, world size and error
 * text that come back. The byte arrays serve as good input and, copied and altered or cut short,
 * as damaged input, so each bad case differs from a working one in a single way. SVG sizing is
 * tested directly on the bytes, without a sprite. The last tests cover sprites built from memory
 * or from a plain size, and how the pivot and pixels per unit shape their bounds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw/image_size.h"
#include "engine/draw/sprite.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A real 260 x 3 RGBA PNG, as an encoder wrote it (IHDR, IDAT, IEND with CRCs).
const Bytes PNG_260_BY_3{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
                         0x00, 0x00, 0x01, 0x04, 0x00, 0x00, 0x00, 0x03, 0x08, 0x06, 0x00, 0x00, 0x00, 0x75, 0x7A, 0x71,
                         0x06, 0x00, 0x00, 0x00, 0x24, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0xED, 0xD4, 0x31, 0x0D, 0x00,
                         0x00, 0x0C, 0xC3, 0xB0, 0x42, 0x1F, 0xF3, 0x4E, 0xDA, 0x3B, 0x0A, 0x3E, 0x4C, 0x20, 0x47, 0x92,
                         0x69, 0x01, 0x8E, 0x08, 0x80, 0x21, 0x00, 0xCF, 0x02, 0x85, 0x79, 0x98, 0x52, 0xB9, 0xD3, 0xAA,
                         0xD8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// The header segments of a baseline JPEG of 80 x 300: an APP1 segment whose
// payload holds 0xFF bytes and a DQT stand before the frame header.
const Bytes JPEG_80_BY_300{0xFF, 0xD8,  // start of image
                           0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0x00, 0x01,
                           0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,              // APP0
                           0xFF, 0xE1, 0x00, 0x08, 0xFF, 0xC0, 0xFF, 0xD9, 0x00, 0x00,  // APP1 with marker-like bytes
                           0xFF, 0xDB, 0x00, 0x04, 0x00, 0x01,                          // a short DQT
                           0xFF, 0xFF,                                                  // fill bytes
                           0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0x2C, 0x00, 0x50, 0x03,  // SOF0: 300 high, 80 wide
                           0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01,        //
                           0xFF, 0xDA, 0x00, 0x02};                                     // start of scan

// The result has no terminating zero, so a reader has to stop at the size of the vector.
Bytes textBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The stream is closed and flushed when it goes out of scope on return, so the caller can load the
// returned path at once.
std::filesystem::path writeFile(const testsupport::TempDir& dir, const std::string& name, const Bytes& bytes) {
    std::filesystem::path file = dir.path() / name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

TEST(SpriteLoading, ReadsTheSizeOfPngJpegAndSvgFilesWithoutDecoding) {
    testsupport::TempDir dir;
    // The text before the root has a DOCTYPE with a '>' inside its brackets, so skipping to the
    // first '>' would stop too early. The root mixes both kinds of quotes, its viewBox disagrees
    // with its lengths, and the rect has a width and height of its own; only 64 by 48 is right.
    const char* svg = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a shell, drawn by hand -->
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" [ <!ENTITY sand "#e8d5a3"> ]>
<svg xmlns="http://www.w3.org/2000/svg" width="64px"
     height='48' viewBox="0 0 640 480"><rect width="10" height="10"/></svg>)";
    struct Case {
        std::string file;
        Bytes bytes;
        int width;
        int height;
    };
    const Case cases[] = {
        {"shell.png", PNG_260_BY_3, 260, 3},
        {"photo.jpg", JPEG_80_BY_300, 80, 300},
        {"shell.svg", textBytes(svg), 64, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // At 50 pixels per unit the 260 x 3 PNG is 5.2 by 0.06 units in the world.
        Result<std::shared_ptr<Sprite>> loaded = Sprite::load(writeFile(dir, c.file, c.bytes), 50);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        const Sprite& sprite = *loaded.value();
        EXPECT_EQ(sprite.width, c.width);
        EXPECT_EQ(sprite.height, c.height);
        EXPECT_EQ(sprite.name, std::filesystem::path(c.file).stem().string());
        EXPECT_EQ(sprite.path, dir.path() / c.file);
        EXPECT_EQ(sprite.worldSize(), (Vec2{c.width / 50.0F, c.height / 50.0F}));
    }
}

TEST(SpriteLoading, BadFilesGiveAnErrorNamingTheFileAndTheProblem) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder.png");
    // Bytes 12 to 15 hold the type of the first chunk, after the 8-byte signature and the 4-byte
    // chunk length. Renaming it to IDAT leaves a valid signature followed by the wrong chunk.
    Bytes notIhdr = PNG_260_BY_3;
    notIhdr[12] = 'I';
    notIhdr[13] = 'D';
    notIhdr[14] = 'A';
    notIhdr[15] = 'T';
    // The width is the big-endian number in bytes 16 to 19, here 00 00 01 04, or 260. Clearing the
    // last two bytes makes it 0.
    Bytes zeroWidth = PNG_260_BY_3;
    zeroWidth[18] = 0;
    zeroWidth[19] = 0;
    // Byte 6 lies inside the signature while the bytes before it still match, so the file is
    // reported as a damaged PNG and not as an unknown format.
    Bytes badSignature = PNG_260_BY_3;
    badSignature[6] = 0;
    struct Case {
        std::string file;
        std::optional<Bytes> bytes;  // none: the file is not written
        std::string problem;
    };
    // The cuts fall at chosen places. 20 bytes of the PNG end after the width and before the
    // height. 40 bytes of the JPEG end right after the SOF0 marker, so the frame header is found
    // but its size is gone. The "nosof.jpg" bytes go straight from the start of image to the start
    // of scan.
    const Case cases[] = {
        {"missing.png", std::nullopt, "does not exist"},
        {"folder.png", std::nullopt, "not a regular file"},
        {"empty.png", Bytes{}, "empty"},
        {"notes.png", textBytes("just some notes"), "not a PNG, JPEG or SVG image"},
        {"cut3.png", Bytes(PNG_260_BY_3.begin(), PNG_260_BY_3.begin() + 3), "truncated PNG"},
        {"cut20.png", Bytes(PNG_260_BY_3.begin(), PNG_260_BY_3.begin() + 20), "truncated PNG"},
        {"signature.png", badSignature, "damaged PNG signature"},
        {"chunk.png", notIhdr, "IHDR"},
        {"zero.png", zeroWidth, "zero width"},
        {"cut.jpg", Bytes(JPEG_80_BY_300.begin(), JPEG_80_BY_300.begin() + 40), "truncated JPEG"},
        {"nosof.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}, "no frame header"},
        {"nosize.svg", textBytes(R"(<svg width="100%" height="50%"></svg>)"), "no positive width and height"},
        {"html.svg", textBytes("<html><body/></html>"), "<html>, not <svg>"},
        {"open.svg", textBytes(R"(<svg width="10" height="10)"), "not closed"},
        {"comment.svg", textBytes("<!-- never ends <svg width='1' height='1'/>"), "comment is not closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::path file = dir.path() / c.file;
        // Nothing is written for the two cases without bytes: "missing.png" must stay absent, and
        // "folder.png" is the directory created above.
        if (c.bytes) writeFile(dir, c.file, *c.bytes);
        Result<std::shared_ptr<Sprite>> loaded = Sprite::load(file);
        ASSERT_FALSE(loaded.ok());
        EXPECT_NE(loaded.error().message.find(file.string()), std::string::npos) << loaded.error().message;
        EXPECT_NE(loaded.error().message.find(c.problem), std::string::npos) << loaded.error().message;
    }
}

TEST(SpriteLoading, SvgSizesComeFromPixelLengthsThenTheViewBox) {
    struct Case {
        const char* svg;
        int width;
        int height;
    };
    // Lengths may have spaces around them and are rounded to whole pixels: 80.4 gives 80, and 30.6
    // from a viewBox gives 31. With a viewBox of 300 by 150, a width of 60 gives a height of 60 *
    // 150 / 300 = 30, and a height of 60 gives a width of 120.
    const Case cases[] = {
        {R"(<svg width="120" height="80"/>)", 120, 80},
        {R"(<svg width=" 120px " height="80.4px"/>)", 120, 80},
        {R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" width="7" height="9"/>)", 7, 9},
        // Units other than pixels give way to the viewBox.
        {R"(<svg width="100%" height="10cm" viewBox="0,0,300,150"/>)", 300, 150},
        {R"(<svg viewBox="-5 -5 30.6 20"/>)", 31, 20},
        // One length and the viewBox's proportions give the other.
        {R"(<svg width="60" viewBox="0 0 300 150"/>)", 60, 30},
        {R"(<svg height="60" viewBox="0 0 300 150"/>)", 120, 60},
        // A size below one pixel still makes a visible sprite.
        {R"(<svg width="0.2" height="3"/>)", 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        Result<ImageSize> size = readImageSize(textBytes(c.svg));
        ASSERT_TRUE(size.ok()) << size.error().message;
        EXPECT_EQ(size.value().format, ImageFormat::svg);
        EXPECT_EQ(size.value().width, c.width);
        EXPECT_EQ(size.value().height, c.height);
    }
    // In turn: a negative length, a width with no viewBox to supply the height, a viewBox of zero
    // width, and a viewBox with a word in place of a number.
    const char* unusable[] = {
        R"(<svg width="-4" height="4"/>)",
        R"(<svg width="4"/>)",
        R"(<svg viewBox="0 0 0 10"/>)",
        R"(<svg viewBox="0 0 ten 10"/>)",
    };
    for (const char* svg : unusable) {
        SCOPED_TRACE(svg);
        EXPECT_FALSE(readImageSize(textBytes(svg)).ok());
    }
}

TEST(SpriteLoading, EncodedBytesAndScaleAreChecked) {
    Result<std::shared_ptr<Sprite>> downloaded = Sprite::fromEncoded("prize3", PNG_260_BY_3);
    ASSERT_TRUE(downloaded.ok()) << downloaded.error().message;
    EXPECT_EQ(downloaded.value()->width, 260);
    ASSERT_NE(downloaded.value()->encoded, nullptr);
    // The sprite keeps the encoded bytes unchanged next to the size read from them.
    EXPECT_EQ(*downloaded.value()->encoded, PNG_260_BY_3);

    Result<std::shared_ptr<Sprite>> garbage = Sprite::fromEncoded("prize4", textBytes("<!DOCTYPE html>"));
    ASSERT_FALSE(garbage.ok());
    // There is no path for bytes from memory, so the error carries the given name instead.
    EXPECT_NE(garbage.error().message.find("prize4"), std::string::npos);

    testsupport::TempDir dir;
    // The image itself is good; the load fails only because of the zero scale.
    Result<std::shared_ptr<Sprite>> flat = Sprite::load(writeFile(dir, "a.png", PNG_260_BY_3), 0);
    ASSERT_FALSE(flat.ok());
    EXPECT_NE(flat.error().message.find("pixels per unit"), std::string::npos);
}

TEST(Sprite, LocalBoundsAreCentredByThePivot) {
    auto sprite = Sprite::fromSize("reel", 200, 100);
    // At the default scale, 200 x 100 pixels make 2 x 1 units, which the default pivot centres on
    // the origin.
    Bounds centred = sprite->bounds();
    EXPECT_EQ(centred.center, (Vec3{0, 0, 0}));
    EXPECT_EQ(centred.size(), (Vec3{2, 1, 0}));

    // The pivot is a fraction of the size with y pointing up, so {0, 1} puts the top left corner
    // at the origin: x runs from 0 to 2 and y from -1 to 0.
    sprite->pivot = {0, 1};
    Bounds topLeft = sprite->bounds();
    EXPECT_EQ(topLeft.min(), (Vec3{0, -1, 0}));
    EXPECT_EQ(topLeft.max(), (Vec3{2, 0, 0}));

    // A scale set to zero after creation gives an empty world size and no division by zero.
    sprite->pixelsPerUnit = 0;
    EXPECT_EQ(sprite->worldSize(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace engine
