// Size reading for PNG, JPEG and SVG. Each reader checks only as much of the
// format as it needs to find the size, and names the first problem it meets.
#include "engine/draw/image_size.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/decimal_text.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> PNG_SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The largest dimension either format can state that still fits an int.
constexpr std::uint32_t MAX_DIMENSION = 0x7FFFFFFF;

// The caller must have checked that four bytes exist at this offset. Each byte is widened before
// the shift, as shifting a high byte by 24 could overflow a signed int.
std::uint32_t bigEndian32(std::span<const std::uint8_t> data, std::size_t at) {
    return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) | (std::uint32_t{data[at + 2]} << 8) |
           std::uint32_t{data[at + 3]};
}

// The bytes 0x01 0x2C give 300. Two bytes must exist at the offset.
std::uint32_t bigEndian16(std::span<const std::uint8_t> data, std::size_t at) {
    return (std::uint32_t{data[at]} << 8) | std::uint32_t{data[at + 1]};
}

bool startsWith(std::span<const std::uint8_t> data, std::span<const std::uint8_t> prefix) {
    // The size test comes first, so the comparison cannot run past short data.
    return data.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), data.begin());
}

Result<ImageSize> sizeOrError(ImageFormat format, const char* label, std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0) {
        // When both are zero, the width is the one named.
        return Error{std::string(label) + " header gives a zero " + (width == 0 ? "width" : "height")};
    }
    // PNG fields have 32 bits and can exceed an int; the 16-bit JPEG fields cannot.
    if (width > MAX_DIMENSION || height > MAX_DIMENSION) {
        return Error{std::string(label) + " header gives a size too large to use"};
    }
    return ImageSize{format, static_cast<int>(width), static_cast<int>(height)};
}

// Signature, then the first chunk: length (4), type (4), width (4), height (4)
// and the rest of the 13 bytes of IHDR data.
Result<ImageSize> readPng(std::span<const std::uint8_t> data) {
    if (data.size() < PNG_SIGNATURE.size()) return Error{"truncated PNG: the file ends inside the signature"};
    // readImageSize has matched at most the first four bytes; here all eight must agree.
    if (!startsWith(data, PNG_SIGNATURE)) return Error{"damaged PNG signature"};
    // 8 bytes of signature, 8 of chunk length and type, and 13 of data make 29, which covers the
    // fixed offsets read below.
    constexpr std::size_t IHDR_END = 8 + 8 + 13;
    if (data.size() < IHDR_END) return Error{"truncated PNG: the file ends before the IHDR chunk is complete"};
    std::string_view type(reinterpret_cast<const char*>(data.data() + 12), 4);
    if (type != "IHDR") return Error{"PNG does not start with an IHDR chunk"};
    return sizeOrError(ImageFormat::png, "PNG", bigEndian32(data, 16), bigEndian32(data, 20));
}

// Walks the marker segments up to the first frame header (SOF0 to SOF15,
// leaving out DHT, JPG and DAC, which share the range).
Result<ImageSize> readJpeg(std::span<const std::uint8_t> data) {
    // Starts after the two-byte start marker, which readImageSize has already matched.
    std::size_t at = 2;
    while (at < data.size()) {
        if (data[at] != 0xFF) return Error{"damaged JPEG: no marker at byte " + std::to_string(at)};
        while (at < data.size() && data[at] == 0xFF) ++at;
        // Several 0xFF bytes may come before a marker code. Running out of data here, as at the
        // other breaks, leads to the truncation error below the loop.
        if (at >= data.size()) break;
        std::uint8_t marker = data[at++];
        // These markers stand alone with no length field, so reading one would misread the next
        // marker.
        bool standalone = marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7);
        if (standalone) continue;
        // The end of the image or the start of its scan data: a frame header has to come before
        // either.
        if (marker == 0xD9 || marker == 0xDA) return Error{"JPEG has no frame header before its image data"};
        if (at + 2 > data.size()) break;
        // The length includes its own two bytes, and the position stays on the length field. That
        // is why less than 2 is impossible and why adding it reaches the next marker.
        std::size_t length = bigEndian16(data, at);
        if (length < 2) return Error{"damaged JPEG: a segment length below 2 at byte " + std::to_string(at)};
        bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            // Length (2), sample precision (1), height (2), width (2).
            if (length < 7 || at + 7 > data.size()) break;
            // The height comes before the width in the frame header, so the later offset is passed
            // first.
            return sizeOrError(ImageFormat::jpeg, "JPEG frame", bigEndian16(data, at + 5), bigEndian16(data, at + 3));
        }
        // With the length field at byte 4 and a length of 16, the next marker is expected at byte
        // 20. A length of at least 2 guarantees progress, and one that passes the end stops the
        // loop.
        at += length;
    }
    return Error{"truncated JPEG: the file ends before the frame header"};
}

// --- SVG: just enough XML to reach the root element's attributes.

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A number at the start of text; the rest of text is left after it.
std::optional<double> takeNumber(std::string_view& text) {
    double value = 0;
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') ++first;
    auto [end, error] = readDecimal(first, text.data() + text.size(), value);
    if (error != std::errc{} || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// A positive length in pixels: "120", "120.5", "120px". Other units give none.
std::optional<double> pixelLength(std::string_view text) {
    text = trim(text);
    std::optional<double> value = takeNumber(text);
    if (!value || *value <= 0) return std::nullopt;
    text = trim(text);
    // "50%" and "10cm" are turned down here, so sizeFrom can fall back on the viewBox.
    if (!text.empty() && text != "px") return std::nullopt;
    return value;
}

// Holds just the size; the box's origin has no effect on the picture's dimensions.
struct ViewBox {
    double width = 0;
    double height = 0;
};

// "min-x min-y width height", separated by spaces and/or commas.
std::optional<ViewBox> parseViewBox(std::string_view text) {
    std::array<double, 4> values{};
    // "0 0 24 12" and "0,0,24,12" both give 24 by 12. Text after the fourth number is not looked
    // at.
    for (double& value : values) {
        while (!text.empty() && (isSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
        std::optional<double> number = takeNumber(text);
        if (!number) return std::nullopt;
        value = *number;
    }
    if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return ViewBox{values[2], values[3]};
}

// Holds the result at 1 or more, so a positive length such as 0.3 does not become an empty image.
int wholePixels(double length) { return std::max(1, static_cast<int>(std::lround(length))); }

// Reads by cutting what it has handled off the front of text_, which is thus the unread rest. The
// names and values it takes are views into the caller's bytes, so those must outlive the read.
class SvgReader {
public:
    explicit SvgReader(std::string_view text) : text_(text) {}

    Result<ImageSize> read() {
        // A byte order mark is not white space, so skipProlog would take it for text before the
        // root.
        if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
        Result<void> prolog = skipProlog();
        if (!prolog) return prolog.error();
        std::string_view name = takeWhile([](char c) { return !isSpace(c) && c != '/' && c != '>'; });
        // Drops a namespace prefix: "svg:svg" gives "svg".
        std::string_view localName = name.substr(name.find(':') == std::string_view::npos ? 0 : name.find(':') + 1);
        if (localName != "svg") return Error{"root element is <" + std::string(name) + ">, not <svg>"};
        std::optional<std::string_view> width, height, viewBox;
        // Takes one attribute per pass up to the end of the start tag; the element's content is
        // not read.
        for (;;) {
            skipSpaces();
            if (text_.empty()) return Error{"truncated SVG: the root element's start tag is not closed"};
            if (text_.front() == '>' || text_.starts_with("/>")) break;
            std::string_view attribute = takeWhile([](char c) { return !isSpace(c) && c != '=' && c != '>'; });
            skipSpaces();
            // An empty name means a stray '=' or '>' where a name should be. A name without '=' is
            // refused too, even at the end of the text.
            if (attribute.empty() || !text_.starts_with('=')) return Error{"malformed attribute in the <svg> tag"};
            text_.remove_prefix(1);
            skipSpaces();
            if (text_.empty() || (text_.front() != '"' && text_.front() != '\'')) {
                return Error{"attribute " + std::string(attribute) + " of <svg> has no quoted value"};
            }
            // The value ends at the same kind of quote that opened it, so the other kind may occur
            // inside, as may '>'.
            char quote = text_.front();
            text_.remove_prefix(1);
            std::size_t close = text_.find(quote);
            if (close == std::string_view::npos) return Error{"truncated SVG: an attribute value is not closed"};
            std::string_view value = text_.substr(0, close);
            text_.remove_prefix(close + 1);
            // Names are matched with exact case, and a repeated attribute replaces the earlier
            // value.
            if (attribute == "width") width = value;
            if (attribute == "height") height = value;
            if (attribute == "viewBox") viewBox = value;
        }
        return sizeFrom(width, height, viewBox);
    }

private:
    // Explicit lengths win over the viewBox. Width "200" with viewBox "0 0 100 50" gives a height
    // of 200 * 50 / 100 = 100, while without any usable length the size is 100 by 50.
    static Result<ImageSize> sizeFrom(std::optional<std::string_view> widthText,
                                      std::optional<std::string_view> heightText,
                                      std::optional<std::string_view> viewBoxText) {
        // 0 stands for a length that is absent or unusable; real lengths are positive.
        double width = widthText ? pixelLength(*widthText).value_or(0) : 0;
        double height = heightText ? pixelLength(*heightText).value_or(0) : 0;
        std::optional<ViewBox> box = viewBoxText ? parseViewBox(*viewBoxText) : std::nullopt;
        // One given length and the viewBox's aspect ratio fix the other.
        if (box && width > 0 && height <= 0) height = width * box->height / box->width;
        // Cannot undo the line above: once that has filled in the height, both lengths are
        // positive.
        if (box && height > 0 && width <= 0) width = height * box->width / box->height;
        if (width <= 0 && box) width = box->width;
        if (height <= 0 && box) height = box->height;
        if (width <= 0 || height <= 0) {
            return Error{"SVG root element gives no positive width and height in pixels and no usable viewBox"};
        }
        return ImageSize{ImageFormat::svg, wholePixels(width), wholePixels(height)};
    }

    // Skips the XML declaration, processing instructions, comments and a
    // doctype, and stops just after the '<' of the root element.
    Result<void> skipProlog() {
        for (;;) {
            skipSpaces();
            if (text_.empty()) return Error{"the SVG text has no root element"};
            // The longer openings must be tested first, since a comment also starts with "<!" and
            // all of them start with '<'.
            if (text_.starts_with("<?")) {
                if (!skipPast("?>")) return Error{"truncated SVG: a processing instruction is not closed"};
            } else if (text_.starts_with("<!--")) {
                if (!skipPast("-->")) return Error{"truncated SVG: a comment is not closed"};
            } else if (text_.starts_with("<!")) {
                if (!skipDoctype()) return Error{"truncated SVG: the doctype is not closed"};
            } else if (text_.front() == '<') {
                text_.remove_prefix(1);
                return {};
            } else {
                return Error{"text before the root element; not an SVG image"};
            }
        }
    }

    // Moves past the closing text, or returns false and leaves text_ untouched when it is not
    // found.
    bool skipPast(std::string_view end) {
        std::size_t found = text_.find(end);
        if (found == std::string_view::npos) return false;
        text_.remove_prefix(found + end.size());
        return true;
    }

    // A doctype may hold an internal subset in brackets, with '>' inside it.
    bool skipDoctype() {
        int depth = 0;
        // Starts behind the "<!". In <!DOCTYPE svg [<!ENTITY a "b">]> the first '>' is met at
        // depth 1 and passed over; the last one, at depth 0, ends the doctype.
        for (std::size_t i = 2; i < text_.size(); ++i) {
            if (text_[i] == '[') ++depth;
            if (text_[i] == ']') --depth;
            if (text_[i] == '>' && depth <= 0) {
                text_.remove_prefix(i + 1);
                return true;
            }
        }
        return false;
    }

    void skipSpaces() {
        while (!text_.empty() && isSpace(text_.front())) text_.remove_prefix(1);
    }

    // Takes the longest run of characters that keep accepts. The run may be empty, so a caller
    // that needs a name must check for it.
    template <typename Predicate>
    std::string_view takeWhile(Predicate keep) {
        std::size_t length = 0;
        while (length < text_.size() && keep(text_[length])) ++length;
        std::string_view taken = text_.substr(0, length);
        text_.remove_prefix(length);
        return taken;
    }

    std::string_view text_;
};

// A loose test: other XML passes as well and is turned down later by the name of its root element.
bool looksLikeXml(std::span<const std::uint8_t> data) {
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    text = trim(text);
    return text.starts_with('<');
}

}  // namespace

Result<ImageSize> readImageSize(std::span<const std::uint8_t> data) {
    if (data.empty()) return Error{"the image data is empty"};
    // Four bytes are enough to choose the PNG reader, so a file damaged further on gets a PNG
    // error instead of being called unknown.
    constexpr std::array<std::uint8_t, 4> PNG_START{0x89, 'P', 'N', 'G'};
    constexpr std::array<std::uint8_t, 3> JPEG_START{0xFF, 0xD8, 0xFF};
    // A file cut inside the first four bytes of the signature still reads as a truncated PNG.
    bool pngPrefix = data.size() < PNG_START.size() && std::equal(data.begin(), data.end(), PNG_START.begin());
    if (startsWith(data, PNG_START) || pngPrefix) return readPng(data);
    if (startsWith(data, JPEG_START)) return readJpeg(data);
    // Tried after the binary formats because it accepts anything whose first visible character is
    // '<'.
    if (looksLikeXml(data)) {
        return SvgReader(std::string_view(reinterpret_cast<const char*>(data.data()), data.size())).read();
    }
    return Error{"not a PNG, JPEG or SVG image"};
}

}  // namespace engine
