// Where the picture decoder's decodes run: a worker thread of its own on the desktop (picture_worker_thread.cpp), the
// main loop itself in the page, which has no threads (picture_worker_main_loop.cpp). Either way the decoder hands the
// jobs over in the order they were asked for and takes back, when polled, those the worker is through with, in the
// same order. Only picture_decode.cpp uses this header.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/result.h"

namespace engine {

class Component;
class PictureDecode;

// One decode handed to the worker.
struct PictureJob {
    std::shared_ptr<PictureDecode> decode;
    const Component* owner = nullptr;
    std::vector<std::uint8_t> bytes;
    float pixelsPerUnit = 100;
    // Written by the worker before it hands the job back.
    Result<void> outcome;
};

// Decodes every pixel and throws them away: only a whole, well-formed picture decodes. Safe on any thread.
Result<void> decodeAllPixels(std::span<const std::uint8_t> bytes);

class PictureWorker {
public:
    PictureWorker();
    // Waits for the job being decoded, if any; the waiting ones are dropped.
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    void add(std::shared_ptr<PictureJob> job);
    // The jobs decoded since the last call, in the order they were added. Never waits for a thread; on the main loop,
    // decodes the next waiting job first.
    std::vector<std::shared_ptr<PictureJob>> takeDecoded();
    // Takes the jobs out of the queue if they are still waiting in it.
    void drop(const std::vector<std::shared_ptr<PictureJob>>& jobs);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
