// Turns a downloaded picture into a sprite.
//
// The bytes are decoded in full, not only their header read, so a body cut short
// or damaged on the way is refused here rather than drawn as a broken picture.
// Only PNG and JPEG are taken, at most MAX_PICTURE_SIDE pixels a side and
// MAX_PICTURE_PIXELS pixels in all; the header says the size, so a larger picture
// is refused before any of its pixels are decoded. The sprite keeps the encoded
// bytes for the drawing backend and has its pivot at the centre.
//
// Decoding a large picture takes longer than a frame, so on the desktop the engine
// decodes on a worker thread of its own (Engine::pictures()); the page, which has no
// threads, decodes one waiting picture in each poll instead. Either way the sprite is
// handed back on the main loop, in the frame step that polls it, just before the
// routines resume, and the decodes finish in the order they were asked for:
//
//   std::shared_ptr<const PictureDecode> picture = engine().pictures().decode(name, bytes, this);
//   co_await waitFor(*picture);
//   if (picture->succeeded()) use(picture->sprite()); else logError(picture->error());
//
// A decode is done at the earliest in the frame after it was asked for. The worker
// touches only the bytes it was given; the sprite is made on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/draw/sprite.h"

namespace engine {

class Component;
class PictureWorker;
struct PictureJob;

inline constexpr int MAX_PICTURE_SIDE = 4096;
// Far more than a picture drawn on part of a phone's screen needs; a picture's decoded pixels take four bytes each.
inline constexpr long long MAX_PICTURE_PIXELS = 1024 * 1024;

// A sprite of the PNG or JPEG picture in bytes, decoded on the calling thread; the error says why the bytes are not
// a whole picture or one too large.
Result<std::shared_ptr<Sprite>> decodePicture(std::string name, std::span<const std::uint8_t> bytes,
                                              float pixelsPerUnit = 100);

// One decode on the worker, under way or finished. Shared between the requester and the decoder.
class PictureDecode {
public:
    const std::string& name() const { return name_; }
    // Decoded, refused or cancelled.
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_.empty(); }
    // Empty on success; otherwise why there is no sprite, as decodePicture says it, or "cancelled".
    const std::string& error() const { return error_; }
    // The picture, its pivot at the centre; nullptr unless it succeeded.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }

private:
    friend class PictureDecoder;
    explicit PictureDecode(std::string name) : name_(std::move(name)) {}
    void finish(Result<std::shared_ptr<Sprite>> result);

    std::string name_;
    std::string error_;
    std::shared_ptr<Sprite> sprite_;
    bool done_ = false;
};

// The engine's picture decoder: one worker (a thread started with the first decode on the desktop, the poll itself in
// the page) takes the decodes in the order they were asked for; each finishes on the main loop, in the frame step
// that polls the decoder.
class PictureDecoder {
public:
    PictureDecoder();
    // Unfinished decodes end as "cancelled"; the one the worker is decoding, if any, is waited for.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Starts decoding the bytes. A picture that is no PNG or JPEG, or too large by its header, is refused at once:
    // the decode is done on return, and the worker never sees it. The owner, when given, is the component whose
    // destruction cancels the decode.
    std::shared_ptr<const PictureDecode> decode(std::string name, std::vector<std::uint8_t> bytes,
                                                const Component* owner = nullptr, float pixelsPerUnit = 100);
    // Finishes the decodes the worker is through with, making their sprites. Never waits for a thread.
    void poll();
    // The owner's unfinished decodes end as "cancelled".
    void cancelAll(const Component* owner);
    // Every unfinished decode ends as "cancelled".
    void cancelEverything();
    // Decodes under way.
    std::size_t activeCount() const { return active_.size(); }

private:
    template <typename Match>
    void cancelWhere(Match&& match);

    // The decodes not yet finished.
    std::vector<std::shared_ptr<PictureJob>> active_;
    std::unique_ptr<PictureWorker> worker_;
};

}  // namespace engine
