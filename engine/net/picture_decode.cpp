#include "engine/net/picture_decode.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/draw/image_size.h"
#include "engine/net/picture_worker.h"

namespace engine {
namespace {

std::string sizeText(long long width, long long height) {
    return std::to_string(width) + "x" + std::to_string(height) + " pixels";
}

Result<void> checkSize(long long width, long long height) {
    if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) {
        return Error{"the picture is " + sizeText(width, height) + ", more than " + std::to_string(MAX_PICTURE_SIDE) +
                     " a side"};
    }
    if (width * height > MAX_PICTURE_PIXELS) {
        return Error{"the picture is " + sizeText(width, height) + ", more than " + std::to_string(MAX_PICTURE_PIXELS) +
                     " in all"};
    }
    return {};
}

// The picture's size as its header gives it, both as read here and as the decoder reads it, so that the decoder can
// never be handed more pixels than were checked.
Result<void> checkHeader(std::span<const std::uint8_t> bytes) {
    Result<ImageSize> size = readImageSize(bytes);
    if (!size || size.value().format == ImageFormat::svg) return Error{"not a PNG or JPEG picture"};
    if (Result<void> fits = checkSize(size.value().width, size.value().height); !fits) return fits;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Error{"the picture is too large to decode"};
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) == 1) {
        return checkSize(width, height);
    }
    return {};
}

// The decoder's reason, which for a chunk it does not know is the chunk's name: of a body cut short, that can
// be empty or bytes that are no text.
std::string failureReason() {
    const char* reason = stbi_failure_reason();
    std::string text = reason == nullptr ? "" : reason;
    bool readable = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
    return readable ? text : "damaged or cut short";
}

}  // namespace

// Safe on any thread: the decoder keeps its failure reason per thread.
Result<void> decodeAllPixels(std::span<const std::uint8_t> bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 0);
    if (pixels == nullptr) return Error{"the picture does not decode: " + failureReason()};
    stbi_image_free(pixels);
    return {};
}

namespace {

std::string label(const std::string& name) { return name.empty() ? "picture" : "picture '" + name + "'"; }

Error named(const std::string& name, const Error& error) { return Error{label(name) + ": " + error.message}; }

// A sprite of bytes that decoded.
Result<std::shared_ptr<Sprite>> makeSprite(std::string name, std::vector<std::uint8_t> bytes, float pixelsPerUnit) {
    Result<std::shared_ptr<Sprite>> sprite = Sprite::fromEncoded(std::move(name), std::move(bytes), pixelsPerUnit);
    if (sprite) sprite.value()->pivot = {0.5F, 0.5F};
    return sprite;
}

}  // namespace

Result<std::shared_ptr<Sprite>> decodePicture(std::string name, std::span<const std::uint8_t> bytes,
                                              float pixelsPerUnit) {
    if (Result<void> header = checkHeader(bytes); !header) return named(name, header.error());
    if (Result<void> decoded = decodeAllPixels(bytes); !decoded) return named(name, decoded.error());
    return makeSprite(std::move(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end()), pixelsPerUnit);
}

void PictureDecode::finish(Result<std::shared_ptr<Sprite>> result) {
    if (result) {
        sprite_ = std::move(result.value());
    } else {
        error_ = result.error().message;
    }
    done_ = true;
}

PictureDecoder::PictureDecoder() : worker_(std::make_unique<PictureWorker>()) {}

PictureDecoder::~PictureDecoder() { cancelEverything(); }

std::shared_ptr<const PictureDecode> PictureDecoder::decode(std::string name, std::vector<std::uint8_t> bytes,
                                                            const Component* owner, float pixelsPerUnit) {
    std::shared_ptr<PictureDecode> decode(new PictureDecode(std::move(name)));
    if (Result<void> header = checkHeader(bytes); !header) {
        decode->finish(named(decode->name_, header.error()));
        return decode;
    }
    auto job = std::make_shared<PictureJob>();
    job->decode = decode;
    job->owner = owner;
    job->bytes = std::move(bytes);
    job->pixelsPerUnit = pixelsPerUnit;
    active_.push_back(job);
    worker_->add(std::move(job));
    return decode;
}

void PictureDecoder::poll() {
    if (active_.empty()) return;
    for (const std::shared_ptr<PictureJob>& job : worker_->takeDecoded()) {
        // A job cancelled while the worker had it is already finished and no longer active.
        if (job->decode->isDone()) continue;
        PictureDecode& decode = *job->decode;
        if (job->outcome) {
            decode.finish(makeSprite(decode.name_, std::move(job->bytes), job->pixelsPerUnit));
        } else {
            decode.finish(named(decode.name_, job->outcome.error()));
        }
        std::erase(active_, job);
    }
}

template <typename Match>
void PictureDecoder::cancelWhere(Match&& match) {
    std::vector<std::shared_ptr<PictureJob>> cancelled;
    for (const std::shared_ptr<PictureJob>& job : active_) {
        if (match(*job)) cancelled.push_back(job);
    }
    if (cancelled.empty()) return;
    worker_->drop(cancelled);
    for (const std::shared_ptr<PictureJob>& job : cancelled) {
        job->decode->finish(Error{"cancelled"});
        std::erase(active_, job);
    }
}

void PictureDecoder::cancelAll(const Component* owner) {
    if (owner == nullptr) return;
    cancelWhere([owner](const PictureJob& job) { return job.owner == owner; });
}

void PictureDecoder::cancelEverything() {
    cancelWhere([](const PictureJob&) { return true; });
}

}  // namespace engine
