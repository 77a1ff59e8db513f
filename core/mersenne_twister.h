// MT19937, the 32-bit Mersenne Twister of Matsumoto and Nishimura, with the
// integer, real-valued and byte draws the slot machine's random sources use.
//
// For a given seed or key the 32-bit outputs are those of the published
// reference generator. A generator is a plain value: copying it copies the
// whole state, and state()/setState() save and restore it, so a run can be
// repeated exactly.
//
// Which draw goes through which: Next(), Next(minValue, maxValue) and
// NextBytes call the overridable Next(maxValue), which calls the overridable
// NextDouble(); NextSingle() calls NextDouble() as well. The unsigned draws
// and the other real-valued draws read the 32-bit generator directly, so a
// subclass that replaces NextDouble() does not change them.
//
// Bad arguments throw: std::out_of_range for a bound the draw does not accept,
// std::invalid_argument for a missing buffer or key. Not thread-safe.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace core {

class MersenneTwister {
public:
    // The generator's constants.
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr std::uint32_t MatrixA = 0x9908B0DFU;
    static constexpr std::uint32_t UpperMask = 0x80000000U;
    static constexpr std::uint32_t LowerMask = 0x7FFFFFFFU;
    static constexpr std::uint32_t TemperingMaskB = 0x9D2C5680U;
    static constexpr std::uint32_t TemperingMaskC = 0xEFC60000U;
    // Scales of the 53-bit real-valued draws: 2^53 - 1, 2^53 and their reciprocals.
    static constexpr double FiftyThreeBitsOf1s = 9007199254740991.0;
    static constexpr double Inverse53BitsOf1s = 1.0 / FiftyThreeBitsOf1s;
    static constexpr double OnePlus53BitsOf1s = 9007199254740992.0;
    static constexpr double InverseOnePlus53BitsOf1s = 1.0 / OnePlus53BitsOf1s;

    // Everything a generator holds: the 624 state words and the index of the next one to hand out.
    struct State {
        std::array<std::uint32_t, N> words{};
        std::int16_t index = N;
        bool operator==(const State&) const = default;
    };

    // Seeded from the millisecond tick count: generators made in the same millisecond share a sequence.
    MersenneTwister();
    // Seeded with one word, its 32-bit pattern taken as unsigned.
    explicit MersenneTwister(std::int32_t seed);
    // Seeded with a key of one or more words; a null key throws std::invalid_argument naming initKey.
    MersenneTwister(const std::int32_t* initKey, std::size_t length);
    // Seeded with the words of a span; an empty span is refused like a null key.
    explicit MersenneTwister(std::span<const std::int32_t> initKey);
    virtual ~MersenneTwister() = default;
    MersenneTwister(const MersenneTwister&) = default;
    MersenneTwister& operator=(const MersenneTwister&) = default;
    MersenneTwister(MersenneTwister&&) = default;
    MersenneTwister& operator=(MersenneTwister&&) = default;

    // 0 to 2147483646: Next(2147483647).
    virtual std::int32_t Next();
    // minValue to maxValue - 1; throws std::out_of_range unless maxValue > minValue and the difference fits in 31 bits.
    virtual std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // 0 to maxValue - 1 from NextDouble(); 0 without drawing for 0 and 1; throws std::out_of_range below 0.
    virtual std::int32_t Next(std::int32_t maxValue);
    // 0 <= x < 1 with 53-bit resolution.
    virtual double NextDouble();
    // Fills size bytes, each Next(256); a null buffer throws std::invalid_argument, also for size 0.
    virtual void NextBytes(std::uint8_t* buffer, std::size_t size);
    // Fills every byte of the span, each Next(256); an empty span draws nothing.
    void NextBytes(std::span<std::uint8_t> buffer);
    // One output of the 32-bit generator: 0 to 2^32 - 1.
    virtual std::uint32_t NextUInt32();
    // 0 to maxValue, maxValue only for the largest output; 0 for maxValue 0.
    virtual std::uint32_t NextUInt32(std::uint32_t maxValue);
    // minValue to maxValue, maxValue only for the largest output; throws std::out_of_range unless maxValue > minValue.
    virtual std::uint32_t NextUInt32(std::uint32_t minValue, std::uint32_t maxValue);

    // includeOne: 0 <= x <= 1, exactly 1 when both draws are at their maximum; otherwise NextDouble().
    double NextDouble(bool includeOne);
    // 0 < x, never 0: the 53-bit draw plus one half, over 2^53 - 1.
    double NextDoublePositive();
    // NextDouble() rounded to single precision, so 1 is possible.
    float NextSingle();
    // NextDouble(includeOne) rounded to single precision.
    float NextSingle(bool includeOne);
    // NextDoublePositive() rounded to single precision.
    float NextSinglePositive();
    // (a * 2^26 + b + translate) * scale, from two outputs a >> 5 and b >> 6 (27 and 26 bits).
    double compute53BitRandom(double translate, double scale);

    // The whole state, to restore later with setState.
    State state() const;
    // Puts back a saved state; throws std::out_of_range for an index outside 0 to 624.
    void setState(const State& state);

    // The four tempering shifts of an output.
    static constexpr std::uint32_t temperingShiftU(std::uint32_t y) { return y >> 11; }
    static constexpr std::uint32_t temperingShiftS(std::uint32_t y) { return y << 7; }
    static constexpr std::uint32_t temperingShiftT(std::uint32_t y) { return y << 15; }
    static constexpr std::uint32_t temperingShiftL(std::uint32_t y) { return y >> 18; }

protected:
    // One output of the 32-bit generator, regenerating the state every 624 outputs.
    std::uint32_t GenerateUInt32();

private:
    // The single-word seeding.
    void init(std::uint32_t seed);
    // Regenerates all 624 state words.
    void twist();

    static constexpr std::array<std::uint32_t, 2> mag01_{0U, MatrixA};

    std::array<std::uint32_t, N> mt_{};
    std::int16_t mti_ = N;
};

inline std::uint32_t MersenneTwister::GenerateUInt32() {
    if (mti_ >= N) twist();
    std::uint32_t y = mt_[static_cast<std::size_t>(mti_)];
    mti_ = static_cast<std::int16_t>(mti_ + 1);
    y ^= temperingShiftU(y);
    y ^= temperingShiftS(y) & TemperingMaskB;
    y ^= temperingShiftT(y) & TemperingMaskC;
    y ^= temperingShiftL(y);
    return y;
}

}  // namespace core
