#include "returns/simulator/simulation_sources.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "core/rng_manager.h"
#include "core/slot.h"

namespace wins {

std::uint32_t ManagerSource::point(std::uint32_t total) {
    std::uint32_t drawn = core::RNGManager::getRandomRange(source_, 1, static_cast<std::int32_t>(total + 1));
    if (drawn == total + 1) {
        if (machine_ != nullptr) machine_->log("wtf");
        return total;
    }
    // An unknown source gives 0, which the first symbol's running sum already reaches.
    return drawn == 0 ? 0 : drawn - 1;
}

namespace {

constexpr std::size_t MT_N = core::MersenneTwister::N;
constexpr std::size_t MT_M = core::MersenneTwister::M;

// One regenerated state word: the top bit of `current`, the low bits of `next`, folded into `far`.
constexpr std::uint32_t twisted(std::uint32_t current, std::uint32_t next, std::uint32_t far) {
    std::uint32_t y = (current & core::MersenneTwister::UpperMask) | (next & core::MersenneTwister::LowerMask);
    return far ^ (y >> 1) ^ ((0U - (y & 1U)) & core::MersenneTwister::MatrixA);
}

constexpr std::uint32_t tempered(std::uint32_t y) {
    y ^= core::MersenneTwister::temperingShiftU(y);
    y ^= core::MersenneTwister::temperingShiftS(y) & core::MersenneTwister::TemperingMaskB;
    y ^= core::MersenneTwister::temperingShiftT(y) & core::MersenneTwister::TemperingMaskC;
    y ^= core::MersenneTwister::temperingShiftL(y);
    return y;
}

}  // namespace

MersenneSource::MersenneSource(const core::MersenneTwister& generator) {
    core::MersenneTwister::State state = generator.state();
    state_ = state.words;
    auto index = static_cast<std::size_t>(state.index);
    for (std::size_t k = index; k < N; ++k) buffer_[k - index] = tempered(state_[k]);
    next_ = buffer_.data();
    end_ = buffer_.data() + (N - index);
}

namespace {

// The next 624 words: the state regenerated in order, as the generator regenerates it (the loop is split where
// k + M wraps, so the second part reads words already regenerated), and tempered into `out`. Built twice, and the
// wider vectors taken where the processor has them: its loops are vector code, and it costs a tenth of a spin.
[[gnu::target_clones("avx2", "default")]] void regenerateAndTemper(std::uint32_t* s, std::uint32_t* out) {
    for (std::size_t k = 0; k < MT_N - MT_M; ++k) s[k] = twisted(s[k], s[k + 1], s[k + MT_M]);
    for (std::size_t k = MT_N - MT_M; k < MT_N - 1; ++k) s[k] = twisted(s[k], s[k + 1], s[k + MT_M - MT_N]);
    s[MT_N - 1] = twisted(s[MT_N - 1], s[0], s[MT_M - 1]);
    for (std::size_t k = 0; k < MT_N; ++k) out[k] = tempered(s[k]);
}

}  // namespace

void MersenneSource::refill() {
    // Fewer than MOST_RESERVED words are left whenever a refill is asked for.
    std::uint32_t* out = std::copy(next_, end_, buffer_.data());
    regenerateAndTemper(state_.data(), out);
    next_ = buffer_.data();
    end_ = out + MT_N;
}

void CryptoSource::refill() {
    std::array<unsigned char, sizeof(words_)> bytes{};
    std::size_t filled = 0;
    // 256 bytes or less come in one read; a larger request may be cut short by a signal.
    while (filled < bytes.size()) {
        ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("the cryptographic source failed: getrandom: ") +
                                     std::strerror(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const unsigned char* word = bytes.data() + 4 * i;
        words_[i] = static_cast<std::uint32_t>(word[0]) | static_cast<std::uint32_t>(word[1]) << 8 |
                    static_cast<std::uint32_t>(word[2]) << 16 | static_cast<std::uint32_t>(word[3]) << 24;
    }
    next_ = 0;
}

}  // namespace wins
