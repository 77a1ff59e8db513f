#include "returns/simulator/simulation_ranks.h"

#include <mpi.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace wins {
namespace {

constexpr int ROOT = 0;
// Messages to rank 0 start with the sender's spins done so far, which the progress of the whole run adds up.
// ASK: spins done, chunks wanted. CHUNKS: spins done, then each chunk finished since the last poll and its tally.
// DONE: spins done, the chunk that stopped on a scatter beyond its pays (or NO_CHUNK), the rank's tally.
constexpr int TAG_ASK = 1;
constexpr int TAG_CHUNKS = 2;
constexpr int TAG_DONE = 3;
// From rank 0. DEAL: the first chunk of a block and the one past its end (the same when there is none left).
// STOP: take no more chunks; every other rank gets exactly one.
constexpr int TAG_DEAL = 4;
constexpr int TAG_STOP = 5;
// ALIVE: spins done, 0; sent by a rank that has sent nothing else for ALIVE_INTERVAL, so that rank 0 can tell a
// rank that works on long chunks from one that has stopped.
constexpr int TAG_ALIVE = 6;
constexpr auto ALIVE_INTERVAL = std::chrono::milliseconds(200);
constexpr std::uint64_t NO_CHUNK = ~std::uint64_t{0};
// A rank asks for a block of twice this many chunks per thread when its queue holds fewer than this many per
// thread. A question's round trip waits for a poll on each side (1 ms apart) while every thread takes a chunk
// about each half millisecond, so the queue holds some 8 ms of spins: with 2 a thread, the ranks' threads stood
// idle for a third of a run.
constexpr std::uint64_t QUEUED_PER_THREAD = 16;
constexpr auto SERVE_INTERVAL = std::chrono::milliseconds(1);
constexpr auto PROGRESS_INTERVAL = std::chrono::milliseconds(100);

// The size of SpinTally with the fields packTally knows (on x86-64): a field added to the tally must be packed too,
// or the ranks would drop it without a word.
static_assert(sizeof(SpinTally) == 272, "SpinTally changed: pack and unpack its new fields, then update this size");

void check(int code, const char* what) {
    if (code == MPI_SUCCESS) return;
    char text[MPI_MAX_ERROR_STRING] = {};
    int length = 0;
    MPI_Error_string(code, text, &length);
    throw RankFailure(std::string("MPI failed ") + what + ": " + std::string(text, static_cast<std::size_t>(length)));
}

void send(const std::vector<std::uint64_t>& words, int to, int tag) {
    check(MPI_Send(words.data(), static_cast<int>(words.size()), MPI_UINT64_T, to, tag, MPI_COMM_WORLD),
          "sending to another rank");
}

// A message waiting from any rank (from: MPI_ANY_SOURCE) with the tag (or MPI_ANY_TAG); none when none is.
std::optional<MPI_Status> waiting(int from, int tag) {
    int flag = 0;
    MPI_Status status;
    check(MPI_Iprobe(from, tag, MPI_COMM_WORLD, &flag, &status), "looking for messages");
    if (flag == 0) return std::nullopt;
    return status;
}

// Receives the message the status describes.
std::vector<std::uint64_t> receive(const MPI_Status& status) {
    int count = 0;
    check(MPI_Get_count(&status, MPI_UINT64_T, &count), "sizing a message");
    std::vector<std::uint64_t> words(static_cast<std::size_t>(std::max(count, 0)));
    MPI_Status received;
    check(MPI_Recv(words.data(), count, MPI_UINT64_T, status.MPI_SOURCE, status.MPI_TAG, MPI_COMM_WORLD, &received),
          "receiving from another rank");
    return words;
}

// Waits for a call begun without waiting (a collective of every rank) to end, or throws RankFailure once it has
// waited longer than `longest`: a rank that stopped before the run would hold the others in it for ever.
void waitFor(MPI_Request& request, std::chrono::milliseconds longest, const char* what) {
    auto started = std::chrono::steady_clock::now();
    for (;;) {
        int done = 0;
        check(MPI_Test(&request, &done, MPI_STATUS_IGNORE), what);
        if (done != 0) return;
        auto waited = std::chrono::steady_clock::now() - started;
        if (waited >= longest) {
            throw RankFailure("a rank has not answered for " +
                              std::to_string(std::chrono::duration_cast<std::chrono::seconds>(waited).count()) + " s " +
                              what + ": it is stopped, hangs or cannot reach this host; the run is given up");
        }
        std::this_thread::sleep_for(SERVE_INTERVAL);
    }
}

std::vector<std::uint64_t> receiveFrom(int from, int tag) {
    MPI_Status status;
    check(MPI_Probe(from, tag, MPI_COMM_WORLD, &status), "waiting for a message");
    return receive(status);
}

// The header of a message and the tally after it.
std::vector<std::uint64_t> withTally(std::vector<std::uint64_t> header, const SpinTally& tally) {
    std::vector<std::uint64_t> packed = packTally(tally);
    header.insert(header.end(), packed.begin(), packed.end());
    return header;
}

// The words packTally makes of a tally with this one's cells.
std::size_t packedWords(const SpinTally& tally) {
    return tally.occurrences.size() + 2 * (tally.first.size() + tally.last.size()) + 6 + WIN_BANDS + 4 + 3;
}

// Makes a clamp of the lowest chunk the one a total reports.
struct LowestClamp {
    std::uint64_t chunk = NO_CHUNK;
    int set = -1;
    int count = 0;

    void note(std::uint64_t clampedChunk, const SpinTally& tally) {
        if (tally.clampedSet < 0 || clampedChunk >= chunk) return;
        chunk = clampedChunk;
        set = tally.clampedSet;
        count = tally.clampedCount;
    }
};

// The dealer of a rank other than 0: a queue of chunks, filled by asking rank 0 for blocks.
class RankDealer : public ChunkDealer {
public:
    explicit RankDealer(std::uint64_t wanted) : wanted_(wanted) {}

    std::optional<std::uint64_t> take() override {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&] { return !queue_.empty() || ended_ || dealt_; });
        if (queue_.empty()) return std::nullopt;
        std::uint64_t chunk = queue_.front();
        queue_.pop_front();
        return chunk;
    }

    void finished(std::uint64_t chunk, const SpinTally& tally) override {
        std::vector<std::uint64_t> packed = packTally(tally);
        std::lock_guard<std::mutex> lock(mutex_);
        outbox_.push_back(chunk);
        outbox_.insert(outbox_.end(), packed.begin(), packed.end());
    }

    void poll(std::uint64_t spinsDone) override {
        spinsDone_ = spinsDone;
        sendOutbox();
        if (!stopReceived_ && waiting(ROOT, TAG_STOP)) {
            receiveFrom(ROOT, TAG_STOP);
            stopReceived_ = true;
            end();
        }
        if (asking_ && waiting(ROOT, TAG_DEAL)) takeDeal(receiveFrom(ROOT, TAG_DEAL));
        if (!asking_ && !dealtOrEnded() && queued() < wanted_ / 2) {
            sendToRoot({spinsDone_, wanted_}, TAG_ASK);
            asking_ = true;
        }
        if (std::chrono::steady_clock::now() - lastSent_ >= ALIVE_INTERVAL) sendToRoot({spinsDone_, 0}, TAG_ALIVE);
    }

    void stop() noexcept override { end(); }

    // After the run: the last chunks, the answer to a question still open, the rank's total, and rank 0's stop.
    void finish(const SimulationRun& run) {
        sendOutbox();
        if (asking_) takeDeal(receiveFrom(ROOT, TAG_DEAL));
        std::uint64_t clamped = run.tally.clampedSet >= 0 ? run.clampedChunk : NO_CHUNK;
        sendToRoot(withTally({std::max(run.tally.spins, spinsDone_), clamped}, run.tally), TAG_DONE);
        if (!stopReceived_) receiveFrom(ROOT, TAG_STOP);
    }

private:
    void sendToRoot(const std::vector<std::uint64_t>& words, int tag) {
        send(words, ROOT, tag);
        lastSent_ = std::chrono::steady_clock::now();
    }
    void end() {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        queue_.clear();
        ready_.notify_all();
    }
    // Rank 0 has no more chunks to deal: the queue runs down.
    void allDealt() {
        std::lock_guard<std::mutex> lock(mutex_);
        dealt_ = true;
        ready_.notify_all();
    }
    bool dealtOrEnded() {
        std::lock_guard<std::mutex> lock(mutex_);
        return dealt_ || ended_;
    }
    std::size_t queued() {
        std::lock_guard<std::mutex> lock(mutex_);
        return queue_.size();
    }
    void takeDeal(const std::vector<std::uint64_t>& deal) {
        asking_ = false;
        if (deal.size() != 2 || deal[1] < deal[0]) throw RankFailure("rank 0 dealt a block that makes no sense");
        if (deal[0] == deal[1]) return allDealt();
        std::lock_guard<std::mutex> lock(mutex_);
        if (ended_) return;
        for (std::uint64_t chunk = deal[0]; chunk < deal[1]; ++chunk) queue_.push_back(chunk);
        ready_.notify_all();
    }
    // One message for all the chunks finished since the last poll: a message a chunk, each too large to go
    // before rank 0 takes it, held this thread up a millisecond a chunk while the queue ran dry.
    void sendOutbox() {
        std::vector<std::uint64_t> outgoing{spinsDone_};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (outbox_.empty()) return;
            outgoing.insert(outgoing.end(), outbox_.begin(), outbox_.end());
            outbox_.clear();
        }
        sendToRoot(outgoing, TAG_CHUNKS);
    }

    const std::uint64_t wanted_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::uint64_t> queue_;
    // The finished chunks not yet sent: each chunk's number and its packed tally.
    std::vector<std::uint64_t> outbox_;
    // Stopped: the queue was dropped. All dealt: no more blocks come.
    bool ended_ = false;
    bool dealt_ = false;
    // Only the polling thread reads and writes these.
    bool asking_ = false;
    bool stopReceived_ = false;
    std::uint64_t spinsDone_ = 0;
    std::chrono::steady_clock::time_point lastSent_ = std::chrono::steady_clock::now();
};

// The dealer of rank 0: the chunk numbers of the whole run, and the other ranks' questions and results.
class RootDealer : public ChunkDealer {
public:
    RootDealer(const SpinSimulator& simulator, const SimulationRequest& request, int ranks,
               std::chrono::milliseconds longestSilence)
        : simulator_(simulator),
          chunks_((request.spins + SPINS_PER_CHUNK - 1) / SPINS_PER_CHUNK),
          longestSilence_(longestSilence),
          spinsOfRank_(static_cast<std::size_t>(ranks)),
          stopSent_(static_cast<std::size_t>(ranks)),
          doneSent_(static_cast<std::size_t>(ranks)),
          lastHeard_(static_cast<std::size_t>(ranks), std::chrono::steady_clock::now()),
          total_(simulator.makeTally()) {
        if (request.enough) inOrder_.emplace(simulator.makeTally(), request.enough);
        stopSent_[ROOT] = true;
    }

    std::optional<std::uint64_t> take() override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (dealingEnded_ || nextChunk_ >= chunks_) return std::nullopt;
        return nextChunk_++;
    }

    void finished(std::uint64_t chunk, const SpinTally& tally) override {
        std::lock_guard<std::mutex> lock(mutex_);
        addInOrder(chunk, tally);
    }

    void poll(std::uint64_t spinsDone) override {
        spinsOfRank_[ROOT] = spinsDone;
        serve();
    }

    void stop() noexcept override { endDealing(); }

    // After rank 0's own run: serves the other ranks until each has sent its total, then stops them all.
    void finish(const SimulationRun& own, const std::function<void(std::uint64_t)>& onProgress) {
        spinsOfRank_[ROOT] = own.tally.spins;
        total_.merge(own.tally);
        clamp_.note(own.clampedChunk, own.tally);
        auto nextProgress = std::chrono::steady_clock::now();
        while (done_ + 1 < spinsOfRank_.size()) {
            serve();
            auto now = std::chrono::steady_clock::now();
            if (onProgress && now >= nextProgress) {
                onProgress(spinsDone());
                nextProgress = now + PROGRESS_INTERVAL;
            }
            std::this_thread::sleep_for(SERVE_INTERVAL);
        }
        endDealing();
        sendStops();
    }

    // The result of the whole run.
    SimulationRun result() {
        SimulationRun run;
        if (inOrder_) {
            run.enoughReached = inOrder_->enoughReached();
            run.tally = inOrder_->takeTotal();
            if (run.tally.clampedSet >= 0) run.clampedChunk = inOrder_->chunksAdded() - 1;
            return run;
        }
        run.tally = std::move(total_);
        if (clamp_.set >= 0) {
            run.tally.clampedSet = clamp_.set;
            run.tally.clampedCount = clamp_.count;
            run.clampedChunk = clamp_.chunk;
        }
        return run;
    }

    std::uint64_t spinsDone() const {
        std::uint64_t sum = 0;
        for (std::uint64_t spins : spinsOfRank_) sum += spins;
        return sum;
    }

private:
    // Called with the mutex held.
    void addInOrder(std::uint64_t chunk, const SpinTally& tally) {
        if (inOrder_->add(chunk, tally)) dealingEnded_ = true;
    }
    void endDealing() {
        std::lock_guard<std::mutex> lock(mutex_);
        dealingEnded_ = true;
    }
    bool dealingEnded() {
        std::lock_guard<std::mutex> lock(mutex_);
        return dealingEnded_;
    }

    void serve() {
        while (std::optional<MPI_Status> status = waiting(MPI_ANY_SOURCE, MPI_ANY_TAG)) {
            int from = status->MPI_SOURCE;
            std::vector<std::uint64_t> words = receive(*status);
            if (from <= ROOT || static_cast<std::size_t>(from) >= spinsOfRank_.size() || words.size() < 2) {
                throw RankFailure("a message from rank " + std::to_string(from) + " makes no sense");
            }
            spinsOfRank_[static_cast<std::size_t>(from)] = words[0];
            lastHeard_[static_cast<std::size_t>(from)] = std::chrono::steady_clock::now();
            switch (status->MPI_TAG) {
                case TAG_ASK:
                    deal(from, words[1]);
                    break;
                case TAG_CHUNKS:
                    addChunks(from, words);
                    break;
                case TAG_DONE:
                    addDone(from, words);
                    break;
                case TAG_ALIVE:
                    break;
                default:
                    throw RankFailure("rank " + std::to_string(from) + " sent a message of an unknown kind");
            }
        }
        if (dealingEnded()) sendStops();
        checkSilence();
    }

    // A rank still running that has sent nothing, not even that it is alive, for longestSilence has stopped or
    // lost its way to this host: the run would wait for it for ever.
    void checkSilence() const {
        auto now = std::chrono::steady_clock::now();
        for (std::size_t rank = ROOT + 1; rank < lastHeard_.size(); ++rank) {
            if (doneSent_[rank] || now - lastHeard_[rank] < longestSilence_) continue;
            auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - lastHeard_[rank]).count();
            throw RankFailure("rank " + std::to_string(rank) + " has sent nothing for " + std::to_string(seconds) +
                              " s: it is stopped, hangs or cannot reach this host; the run is given up");
        }
    }

    void deal(int to, std::uint64_t wanted) {
        std::uint64_t first = 0;
        std::uint64_t end = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!dealingEnded_) {
                first = nextChunk_;
                end = std::min(chunks_, first + std::max<std::uint64_t>(wanted, 1));
                nextChunk_ = end;
            }
        }
        send({first, end}, to, TAG_DEAL);
    }

    void addChunks(int from, const std::vector<std::uint64_t>& words) {
        if (!inOrder_) throw RankFailure("rank " + std::to_string(from) + " sent a chunk to a run without a stop rule");
        std::size_t stride = 1 + packedWords(total_);
        if ((words.size() - 1) % stride != 0) {
            throw RankFailure("rank " + std::to_string(from) + " sent chunks that do not fit this machine's tally");
        }
        for (std::size_t at = 1; at < words.size(); at += stride) {
            SpinTally tally = unpackTally(simulator_, words.data() + at + 1, stride - 1);
            std::lock_guard<std::mutex> lock(mutex_);
            addInOrder(words[at], tally);
        }
    }

    void addDone(int from, const std::vector<std::uint64_t>& words) {
        SpinTally tally = unpackTally(simulator_, words.data() + 2, words.size() - 2);
        ++done_;
        doneSent_[static_cast<std::size_t>(from)] = true;
        if (tally.clampedSet >= 0) endDealing();
        clamp_.note(words[1], tally);
        total_.merge(tally);
    }

    void sendStops() {
        for (std::size_t rank = 0; rank < stopSent_.size(); ++rank) {
            if (stopSent_[rank]) continue;
            send({}, static_cast<int>(rank), TAG_STOP);
            stopSent_[rank] = true;
        }
    }

    const SpinSimulator& simulator_;
    const std::uint64_t chunks_;
    const std::chrono::milliseconds longestSilence_;
    std::mutex mutex_;
    std::uint64_t nextChunk_ = 0;
    bool dealingEnded_ = false;
    std::optional<ChunksInOrder> inOrder_;
    // Only the polling thread reads and writes these.
    std::vector<std::uint64_t> spinsOfRank_;
    std::vector<bool> stopSent_;
    std::vector<bool> doneSent_;
    // When each rank was last heard from.
    std::vector<std::chrono::steady_clock::time_point> lastHeard_;
    std::size_t done_ = 0;
    SpinTally total_;
    LowestClamp clamp_;
};

}  // namespace

std::optional<RankLaunch> launchedRank() {
    const char* size = std::getenv("OMPI_COMM_WORLD_SIZE");
    const char* rank = std::getenv("OMPI_COMM_WORLD_RANK");
    if (size == nullptr || rank == nullptr) return std::nullopt;
    const char* onHost = std::getenv("OMPI_COMM_WORLD_LOCAL_SIZE");
    return RankLaunch{std::atoi(rank), std::max(1, onHost ? std::atoi(onHost) : 1)};
}

std::vector<std::uint64_t> packTally(const SpinTally& tally) {
    std::vector<std::uint64_t> words;
    words.reserve(packedWords(tally));
    words.insert(words.end(), tally.occurrences.begin(), tally.occurrences.end());
    for (const std::vector<SpinTally::Rank>* ranks : {&tally.first, &tally.last}) {
        for (const SpinTally::Rank& rank : *ranks) {
            words.push_back(rank.chunk);
            words.push_back(rank.sequence);
        }
    }
    words.insert(words.end(), {tally.spins, tally.totalWon, static_cast<std::uint64_t>(tally.sumOfSquares),
                               static_cast<std::uint64_t>(tally.sumOfSquares >> 64), tally.largestWin, tally.hits});
    words.insert(words.end(), tally.bands.begin(), tally.bands.end());
    words.insert(words.end(), {tally.totalWonWithJackpots, static_cast<std::uint64_t>(tally.sumOfSquaresWithJackpots),
                               static_cast<std::uint64_t>(tally.sumOfSquaresWithJackpots >> 64), tally.potsWon});
    words.push_back(tally.drawsAboveTotal);
    words.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(tally.clampedSet)));
    words.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(tally.clampedCount)));
    return words;
}

SpinTally unpackTally(const SpinSimulator& simulator, const std::uint64_t* words, std::size_t count) {
    SpinTally tally = simulator.makeTally();
    std::size_t cells = tally.occurrences.size();
    std::size_t expected = packedWords(tally);
    if (count != expected) {
        throw RankFailure("a tally of " + std::to_string(count) + " words came where " + std::to_string(expected) +
                          " were due: do all ranks run the same program on the same machine file?");
    }
    const std::uint64_t* next = words;
    std::copy(next, next + cells, tally.occurrences.begin());
    next += cells;
    for (std::vector<SpinTally::Rank>* ranks : {&tally.first, &tally.last}) {
        for (SpinTally::Rank& rank : *ranks) {
            rank = {next[0], next[1]};
            next += 2;
        }
    }
    tally.spins = *next++;
    tally.totalWon = *next++;
    tally.sumOfSquares = static_cast<WideCount>(next[0]) | static_cast<WideCount>(next[1]) << 64;
    next += 2;
    tally.largestWin = *next++;
    tally.hits = *next++;
    std::copy(next, next + WIN_BANDS, tally.bands.begin());
    next += WIN_BANDS;
    tally.totalWonWithJackpots = *next++;
    tally.sumOfSquaresWithJackpots = static_cast<WideCount>(next[0]) | static_cast<WideCount>(next[1]) << 64;
    next += 2;
    tally.potsWon = *next++;
    tally.drawsAboveTotal = *next++;
    tally.clampedSet = static_cast<int>(static_cast<std::int64_t>(*next++));
    tally.clampedCount = static_cast<int>(static_cast<std::int64_t>(*next++));
    return tally;
}

SimulationRanks::SimulationRanks(std::chrono::milliseconds longestSilence) : longestSilence_(longestSilence) {
    int provided = 0;
    if (MPI_Init_thread(nullptr, nullptr, MPI_THREAD_FUNNELED, &provided) != MPI_SUCCESS) {
        throw RankFailure("MPI did not start");
    }
    // Failures come back as codes, which check() turns into RankFailure, instead of ending the process unexplained.
    check(MPI_Comm_set_errhandler(MPI_COMM_WORLD, MPI_ERRORS_RETURN), "setting its error handler");
    if (provided < MPI_THREAD_FUNNELED) throw RankFailure("MPI offers no threads beside the one that calls it");
    check(MPI_Comm_rank(MPI_COMM_WORLD, &rank_), "naming this rank");
    check(MPI_Comm_size(MPI_COMM_WORLD, &size_), "counting the ranks");
}

SimulationRanks::~SimulationRanks() { MPI_Finalize(); }

std::chrono::milliseconds SimulationRanks::patience() const {
    // The others wait longer, so that rank 0 is the one to say that a rank is missing.
    return rank_ == ROOT ? longestSilence_ : 2 * longestSilence_;
}

int SimulationRanks::highestCode(int code) const {
    int highest = 0;
    MPI_Request request;
    check(MPI_Iallreduce(&code, &highest, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD, &request),
          "comparing the ranks' results");
    waitFor(request, patience(), "comparing the ranks' results");
    return highest;
}

std::string SimulationRanks::rootText(const std::string& text) const {
    int length = static_cast<int>(text.size());
    MPI_Request request;
    check(MPI_Ibcast(&length, 1, MPI_INT, ROOT, MPI_COMM_WORLD, &request), "sharing a text");
    waitFor(request, patience(), "sharing a text");
    std::string shared = rank_ == ROOT ? text : std::string(static_cast<std::size_t>(length), '\0');
    check(MPI_Ibcast(shared.data(), length, MPI_CHAR, ROOT, MPI_COMM_WORLD, &request), "sharing a text");
    waitFor(request, patience(), "sharing a text");
    return shared;
}

SimulationRun SimulationRanks::run(const SpinSimulator& simulator, const SimulationRequest& request,
                                   const std::function<void(std::uint64_t)>& onProgress) const {
    auto started = std::chrono::steady_clock::now();
    SimulationRequest local = request;
    if (rank_ == ROOT) {
        RootDealer dealer(simulator, request, size_, longestSilence_);
        local.dealer = &dealer;
        auto progress = [&](std::uint64_t) {
            if (onProgress) onProgress(dealer.spinsDone());
        };
        SimulationRun own = runSimulation(simulator, local, progress);
        dealer.finish(own, onProgress);
        SimulationRun run = dealer.result();
        run.threads = own.threads;
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (onProgress) onProgress(run.tally.spins);
        return run;
    }
    auto wanted = QUEUED_PER_THREAD * 2 * static_cast<std::uint64_t>(std::max(request.threads, 1));
    RankDealer dealer(wanted);
    local.dealer = &dealer;
    SimulationRun own = runSimulation(simulator, local);
    dealer.finish(own);
    SimulationRun run;
    run.tally = simulator.makeTally();
    run.threads = own.threads;
    return run;
}

void SimulationRanks::abort(int code) const {
    MPI_Abort(MPI_COMM_WORLD, code);
    std::_Exit(code);
}

}  // namespace wins
