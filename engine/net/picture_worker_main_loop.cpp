// The picture worker on the main loop, for the page, which has no threads: each poll decodes the next waiting job,
// one a frame, so that a list of prize pictures spreads over frames instead of stalling one.
#include <algorithm>
#include <deque>

#include "engine/net/picture_worker.h"

namespace engine {

struct PictureWorker::State {
    std::deque<std::shared_ptr<PictureJob>> waiting;
};

PictureWorker::PictureWorker() : state_(std::make_unique<State>()) {}

PictureWorker::~PictureWorker() = default;

void PictureWorker::add(std::shared_ptr<PictureJob> job) { state_->waiting.push_back(std::move(job)); }

std::vector<std::shared_ptr<PictureJob>> PictureWorker::takeDecoded() {
    if (state_->waiting.empty()) return {};
    std::shared_ptr<PictureJob> job = std::move(state_->waiting.front());
    state_->waiting.pop_front();
    job->outcome = decodeAllPixels(job->bytes);
    return {std::move(job)};
}

void PictureWorker::drop(const std::vector<std::shared_ptr<PictureJob>>& jobs) {
    std::erase_if(state_->waiting, [&jobs](const std::shared_ptr<PictureJob>& job) {
        return std::find(jobs.begin(), jobs.end(), job) != jobs.end();
    });
}

}  // namespace engine
