// The picture worker on a thread of its own, started with the first job: decoding a large picture takes longer
// than a frame.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/net/picture_worker.h"

namespace engine {

struct PictureWorker::State {
    // Shared with the thread, under mutex.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<PictureJob>> waiting;
    std::vector<std::shared_ptr<PictureJob>> decoded;
    bool stopping = false;
    std::thread thread;

    void work() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || !waiting.empty(); });
            if (stopping) return;
            std::shared_ptr<PictureJob> job = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            try {
                job->outcome = decodeAllPixels(job->bytes);
            } catch (const std::exception& error) {
                job->outcome = Error{std::string("the picture could not be decoded: ") + error.what()};
            }
            lock.lock();
            decoded.push_back(std::move(job));
        }
    }
};

PictureWorker::PictureWorker() : state_(std::make_unique<State>()) {}

PictureWorker::~PictureWorker() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    if (state_->thread.joinable()) state_->thread.join();
}

void PictureWorker::add(std::shared_ptr<PictureJob> job) {
    {
        std::lock_guard lock(state_->mutex);
        state_->waiting.push_back(std::move(job));
    }
    if (!state_->thread.joinable()) state_->thread = std::thread([state = state_.get()] { state->work(); });
    state_->wake.notify_one();
}

std::vector<std::shared_ptr<PictureJob>> PictureWorker::takeDecoded() {
    std::vector<std::shared_ptr<PictureJob>> through;
    std::lock_guard lock(state_->mutex);
    through.swap(state_->decoded);
    return through;
}

void PictureWorker::drop(const std::vector<std::shared_ptr<PictureJob>>& jobs) {
    std::lock_guard lock(state_->mutex);
    std::erase_if(state_->waiting, [&jobs](const std::shared_ptr<PictureJob>& job) {
        return std::find(jobs.begin(), jobs.end(), job) != jobs.end();
    });
}

}  // namespace engine
