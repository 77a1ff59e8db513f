// MT19937 seeding, state regeneration and the draws built on its 32-bit outputs.
#include "core/mersenne_twister.h"

#include <stdexcept>
#include <string>

#include "engine/base/random.h"

namespace core {
namespace {

// The multipliers of the single-word and the two array seeding passes.
constexpr std::uint32_t SEED_MULTIPLIER = 1812433253U;
constexpr std::uint32_t KEY_MULTIPLIER = 1664525U;
constexpr std::uint32_t MIX_MULTIPLIER = 1566083941U;
// The single-word seed the array seeding starts from.
constexpr std::uint32_t KEY_BASE_SEED = 19650218U;
// 2^26, the weight of the first draw's 27 bits in a 53-bit draw.
constexpr double TWO_TO_26 = 67108864.0;
// The largest 32-bit output, as the unsigned draws scale it.
constexpr double LARGEST_OUTPUT = 4294967295.0;

// The message of a rejected bound: "<operation>: argument-out-of-range: <detail>".
[[noreturn]] void throwOutOfRange(const char* operation, const std::string& detail) {
    std::string message = operation;
    message += ": argument-out-of-range: ";
    message += detail;
    throw std::out_of_range(message);
}

[[noreturn]] void throwNull(const char* operation, const std::string& detail) {
    std::string message = operation;
    message += ": argument-null: ";
    message += detail;
    throw std::invalid_argument(message);
}

// "maxValue (5) must be greater than minValue (5)".
template <typename T>
std::string boundsText(T minValue, T maxValue) {
    std::string text = "maxValue (";
    text += std::to_string(maxValue);
    text += ") must be greater than minValue (";
    text += std::to_string(minValue);
    text += ")";
    return text;
}

}  // namespace

MersenneTwister::MersenneTwister() { init(static_cast<std::uint32_t>(engine::PseudoRandom().next())); }

MersenneTwister::MersenneTwister(std::int32_t seed) { init(static_cast<std::uint32_t>(seed)); }

MersenneTwister::MersenneTwister(std::span<const std::int32_t> initKey)
    : MersenneTwister(initKey.data(), initKey.size()) {}

MersenneTwister::MersenneTwister(const std::int32_t* initKey, std::size_t length) {
    if (initKey == nullptr) throwNull("MersenneTwister", "initKey is null");
    if (length == 0) throw std::invalid_argument("MersenneTwister: initKey is empty; it needs at least one word");
    init(KEY_BASE_SEED);
    std::size_t i = 1;
    std::size_t j = 0;
    for (std::size_t k = length > N ? length : N; k > 0; --k) {
        std::uint32_t previous = mt_[i - 1] ^ (mt_[i - 1] >> 30);
        mt_[i] = (mt_[i] ^ (previous * KEY_MULTIPLIER)) + static_cast<std::uint32_t>(initKey[j]) +
                 static_cast<std::uint32_t>(j);
        ++i;
        ++j;
        if (i >= N) {
            mt_[0] = mt_[N - 1];
            i = 1;
        }
        if (j >= length) j = 0;
    }
    for (std::size_t k = N - 1; k > 0; --k) {
        std::uint32_t previous = mt_[i - 1] ^ (mt_[i - 1] >> 30);
        mt_[i] = (mt_[i] ^ (previous * MIX_MULTIPLIER)) - static_cast<std::uint32_t>(i);
        ++i;
        if (i >= N) {
            mt_[0] = mt_[N - 1];
            i = 1;
        }
    }
    // The top bit alone makes the state nonzero whatever the key.
    mt_[0] = UpperMask;
}

void MersenneTwister::init(std::uint32_t seed) {
    mt_[0] = seed;
    for (std::size_t i = 1; i < N; ++i) {
        mt_[i] = SEED_MULTIPLIER * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    }
    mti_ = N;
}

void MersenneTwister::twist() {
    // Word k mixes the top bit of word k with the low bits of word k + 1 and
    // folds in word k + 397, all indices modulo 624. The loop is split where
    // those indices wrap, so that wrapped reads see the already regenerated
    // words, as they do when the words are regenerated in order.
    std::size_t k = 0;
    for (; k < N - M; ++k) {
        std::uint32_t y = (mt_[k] & UpperMask) | (mt_[k + 1] & LowerMask);
        mt_[k] = mt_[k + M] ^ (y >> 1) ^ mag01_[y & 1U];
    }
    for (; k < N - 1; ++k) {
        std::uint32_t y = (mt_[k] & UpperMask) | (mt_[k + 1] & LowerMask);
        mt_[k] = mt_[k + M - N] ^ (y >> 1) ^ mag01_[y & 1U];
    }
    std::uint32_t y = (mt_[N - 1] & UpperMask) | (mt_[0] & LowerMask);
    mt_[N - 1] = mt_[M - 1] ^ (y >> 1) ^ mag01_[y & 1U];
    mti_ = 0;
}

std::int32_t MersenneTwister::Next() { return Next(0x7FFFFFFF); }

std::int32_t MersenneTwister::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (maxValue <= minValue) throwOutOfRange("MersenneTwister::Next", boundsText(minValue, maxValue));
    // The width is taken in 32 bits; a range wider than 2^31 - 1 wraps negative.
    auto width = static_cast<std::int32_t>(static_cast<std::uint32_t>(maxValue) - static_cast<std::uint32_t>(minValue));
    if (width < 0) {
        std::string detail = "maxValue - minValue must fit in 31 bits (";
        detail += std::to_string(static_cast<std::int64_t>(maxValue) - minValue);
        detail += " does not)";
        throwOutOfRange("MersenneTwister::Next", detail);
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(minValue) + static_cast<std::uint32_t>(Next(width)));
}

std::int32_t MersenneTwister::Next(std::int32_t maxValue) {
    if (maxValue < 0) {
        std::string detail = "maxValue (";
        detail += std::to_string(maxValue);
        detail += ") must be 0 or more";
        throwOutOfRange("MersenneTwister::Next", detail);
    }
    if (maxValue <= 1) return 0;
    return static_cast<std::int32_t>(NextDouble() * maxValue);
}

double MersenneTwister::NextDouble() { return compute53BitRandom(0.0, InverseOnePlus53BitsOf1s); }

void MersenneTwister::NextBytes(std::uint8_t* buffer, std::size_t size) {
    // A missing buffer is refused whatever its size; an empty one that exists draws nothing.
    if (buffer == nullptr) {
        std::string detail = "buffer is null (";
        detail += std::to_string(size);
        detail += " bytes asked)";
        throwNull("MersenneTwister::NextBytes", detail);
    }
    for (std::size_t i = 0; i < size; ++i) buffer[i] = static_cast<std::uint8_t>(Next(256));
}

void MersenneTwister::NextBytes(std::span<std::uint8_t> buffer) {
    // A span always stands for a buffer; an empty one may carry no pointer at all.
    if (buffer.empty()) return;
    NextBytes(buffer.data(), buffer.size());
}

std::uint32_t MersenneTwister::NextUInt32() { return GenerateUInt32(); }

std::uint32_t MersenneTwister::NextUInt32(std::uint32_t maxValue) {
    std::uint32_t draw = GenerateUInt32();
    // The scale would be infinite; the quotient is 0 either way.
    if (maxValue == 0) return 0;
    return static_cast<std::uint32_t>(draw / (LARGEST_OUTPUT / maxValue));
}

std::uint32_t MersenneTwister::NextUInt32(std::uint32_t minValue, std::uint32_t maxValue) {
    if (maxValue <= minValue) throwOutOfRange("MersenneTwister::NextUInt32", boundsText(minValue, maxValue));
    std::uint32_t draw = GenerateUInt32();
    return static_cast<std::uint32_t>(draw / (LARGEST_OUTPUT / (maxValue - minValue)) + minValue);
}

double MersenneTwister::NextDouble(bool includeOne) {
    return includeOne ? compute53BitRandom(0.0, Inverse53BitsOf1s) : NextDouble();
}

double MersenneTwister::NextDoublePositive() { return compute53BitRandom(0.5, Inverse53BitsOf1s); }

float MersenneTwister::NextSingle() { return static_cast<float>(NextDouble()); }

float MersenneTwister::NextSingle(bool includeOne) { return static_cast<float>(NextDouble(includeOne)); }

float MersenneTwister::NextSinglePositive() { return static_cast<float>(NextDoublePositive()); }

double MersenneTwister::compute53BitRandom(double translate, double scale) {
    // The two outputs are read in order: the first gives the high 27 bits.
    double high = GenerateUInt32() >> 5;
    double low = GenerateUInt32() >> 6;
    return (high * TWO_TO_26 + low + translate) * scale;
}

MersenneTwister::State MersenneTwister::state() const { return State{mt_, mti_}; }

void MersenneTwister::setState(const State& state) {
    if (state.index < 0 || state.index > N) {
        std::string detail = "state index (";
        detail += std::to_string(state.index);
        detail += ") must be 0 to 624";
        throwOutOfRange("MersenneTwister::setState", detail);
    }
    mt_ = state.words;
    mti_ = state.index;
}

}  // namespace core
