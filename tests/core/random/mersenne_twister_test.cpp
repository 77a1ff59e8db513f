/*
 * Checks the generator against fixed reference sequences, against a twin with the same state, and
 * against outputs chosen in advance. Tests of exact arithmetic build a generator with
 * withNextOutputs, so that the expected result can be worked out by hand from the 32-bit words it
 * consumes. Tests of refusals and of draws that need no randomness compare the saved state before
 * and after, which shows whether any output was used. A subclass that replaces NextDouble() shows
 * which draws are built on that virtual call and which read the state themselves. The seeds are
 * constants, so the statistical checks give the same result on every run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/mersenne_twister.h"
#include "core/random/crafted_outputs.h"

namespace core {
namespace {

using testsupport::withNextOutputs;

// All 32 bits set: the top of the output range, where the bounded unsigned draws return their
// inclusive maximum.
constexpr std::uint32_t LARGEST = 0xFFFFFFFFU;

// 5489 is the customary default seed of MT19937, and 4123659995 is the value the C++ standard
// requires as the 10000th output of a default-constructed std::mt19937.
TEST(MersenneTwister, SeedGivesTheReferenceSequence) {
    MersenneTwister generator(5489);
    const std::array<std::uint32_t, 5> expected = {3499211612U, 581869302U, 3890346734U, 3586334585U, 545404204U};
    for (std::uint32_t value : expected) EXPECT_EQ(generator.NextUInt32(), value);
    // Discards outputs 6 to 9999, which is 9994 of them; with the five checked above, the next
    // draw is the 10000th. Changing either bound compares the wrong output.
    for (int i = 6; i < 10000; ++i) generator.NextUInt32();
    EXPECT_EQ(generator.NextUInt32(), 4123659995U);
}

// Seeding from an array has two entry points, a span and a pointer with a length. Both must mix
// the same four words into the same state, so they are read in step.
TEST(MersenneTwister, InitKeyGivesTheReferenceSequence) {
    const std::array<std::int32_t, 4> key = {0x123, 0x234, 0x345, 0x456};
    const std::array<std::uint32_t, 5> expected = {1067595299U, 955945823U, 477289528U, 4107218783U, 4228976476U};
    // The braces matter: with parentheses this line would declare a function named fromSpan that
    // takes a parameter called key.
    MersenneTwister fromSpan{std::span<const std::int32_t>(key)};
    MersenneTwister fromPointer(key.data(), key.size());
    for (std::uint32_t value : expected) {
        EXPECT_EQ(fromSpan.NextUInt32(), value);
        EXPECT_EQ(fromPointer.NextUInt32(), value);
    }
}

// A null pointer with a nonzero length, a valid pointer with length 0, and an empty span are all
// refused with the same exception type.
TEST(MersenneTwister, AMissingOrEmptyKeyIsRefused) {
    const std::int32_t word = 1;
    EXPECT_THROW(MersenneTwister(nullptr, 4), std::invalid_argument);
    EXPECT_THROW(MersenneTwister(&word, 0), std::invalid_argument);
    EXPECT_THROW(MersenneTwister(std::span<const std::int32_t>()), std::invalid_argument);
    // EXPECT_THROW checks only the type, so the message is examined by catching by hand. It must
    // carry both the error kind and the parameter name.
    try {
        MersenneTwister(nullptr, 1);
        FAIL() << "a null key was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("argument-null"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("initKey"), std::string::npos) << error.what();
    }
}

// Every operation, in one fixed order, so two generators can be compared draw for draw.
std::vector<double> drawEveryOperation(MersenneTwister& generator) {
    std::array<std::uint8_t, 7> bytes{};
    generator.NextBytes(bytes);
    // A double holds every byte, 32-bit integer and float exactly, so gathering all results in one
    // vector loses nothing and comparing two vectors with == compares the draws themselves.
    std::vector<double> draws(bytes.begin(), bytes.end());
    for (int round = 0; round < 50; ++round) {
        draws.push_back(generator.Next());
        draws.push_back(generator.Next(1000));
        draws.push_back(generator.Next(-20, 20));
        draws.push_back(generator.NextDouble());
        draws.push_back(generator.NextUInt32());
        draws.push_back(generator.NextUInt32(1000));
        draws.push_back(generator.NextUInt32(5, 10));
        draws.push_back(generator.NextDouble(true));
        draws.push_back(generator.NextDoublePositive());
        draws.push_back(generator.NextSingle());
        draws.push_back(generator.NextSingle(true));
        draws.push_back(generator.NextSinglePositive());
    }
    return draws;
}

// After the first comparison both generators stand at the same point; only the first is then moved
// on. The second therefore matches later because of setState alone, not because of its seed.
TEST(MersenneTwister, SameSeedCopiesAndSavedStatesRepeatEveryOperation) {
    MersenneTwister first(20240607);
    MersenneTwister second(20240607);
    EXPECT_EQ(drawEveryOperation(first), drawEveryOperation(second));

    // Across a regeneration of the state too: 700 outputs pass the 624th.
    for (int i = 0; i < 700; ++i) first.NextUInt32();
    // The copy and the saved state must both be taken before the original draws, since drawing
    // moves the first generator on.
    MersenneTwister copy = first;
    MersenneTwister::State saved = first.state();
    std::vector<double> original = drawEveryOperation(first);
    EXPECT_EQ(drawEveryOperation(copy), original);
    second.setState(saved);
    EXPECT_EQ(drawEveryOperation(second), original);

    // A neighbouring seed must give different draws; otherwise the equalities above would also
    // hold for a generator that ignored its seed.
    MersenneTwister other(20240608);
    EXPECT_NE(drawEveryOperation(other), original);
}

// The valid index runs from 0 to 624 inclusive. 624 is one past the last word and stands for a
// block that is used up, so it must be accepted, while 625 and -1 lie just outside.
TEST(MersenneTwister, ASavedStateWithAnIndexOutsideTheWordsIsRefused) {
    MersenneTwister generator(1);
    MersenneTwister::State state = generator.state();
    for (std::int16_t index : {std::int16_t{-1}, std::int16_t{625}}) {
        state.index = index;
        EXPECT_THROW(generator.setState(state), std::out_of_range) << index;
    }
    state.index = 624;
    EXPECT_NO_THROW(generator.setState(state));
}

// Selects both the exception type and the message text expected: outOfRange means
// std::out_of_range with "argument-out-of-range", null means std::invalid_argument with
// "argument-null".
enum class Refusal { outOfRange, null };

// One row of the refusal table. The call takes the generator by reference so that the test can
// inspect its state after the throw.
struct RefusedCall {
    const char* name;
    std::function<void(MersenneTwister&)> call;
    Refusal refusal;
    // A word the message must contain.
    const char* named;
};

TEST(MersenneTwister, BadArgumentsThrowBeforeDrawing) {
    // The two-bound draws need minValue strictly below maxValue, so equal bounds are refused.
    // Next(-1, INT32_MAX) has the smallest width that is too large: 2147483647 + 1 = 2^31. A null
    // buffer is refused even with length 0.
    const std::vector<RefusedCall> cases = {
        {"Next(-1)", [](MersenneTwister& g) { g.Next(-1); }, Refusal::outOfRange, "maxValue"},
        {"Next(INT32_MIN)", [](MersenneTwister& g) { g.Next(std::numeric_limits<std::int32_t>::min()); },
         Refusal::outOfRange, "maxValue"},
        {"Next(5, 5)", [](MersenneTwister& g) { g.Next(5, 5); }, Refusal::outOfRange, "minValue"},
        {"Next(6, 5)", [](MersenneTwister& g) { g.Next(6, 5); }, Refusal::outOfRange, "minValue"},
        // The width is taken in 32 bits: wider than 2^31 - 1 it is refused.
        {"Next(INT32_MIN, INT32_MAX)",
         [](MersenneTwister& g) {
             g.Next(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
         },
         Refusal::outOfRange, "maxValue - minValue"},
        {"Next(-1, INT32_MAX)", [](MersenneTwister& g) { g.Next(-1, std::numeric_limits<std::int32_t>::max()); },
         Refusal::outOfRange, "maxValue - minValue"},
        {"NextUInt32(5, 5)", [](MersenneTwister& g) { g.NextUInt32(5, 5); }, Refusal::outOfRange, "minValue"},
        {"NextUInt32(6, 5)", [](MersenneTwister& g) { g.NextUInt32(6, 5); }, Refusal::outOfRange, "minValue"},
        {"NextUInt32(LARGEST, 0)", [](MersenneTwister& g) { g.NextUInt32(LARGEST, 0); }, Refusal::outOfRange,
         "minValue"},
        {"NextBytes(nullptr, 4)", [](MersenneTwister& g) { g.NextBytes(nullptr, 4); }, Refusal::null, "buffer"},
        {"NextBytes(nullptr, 0)", [](MersenneTwister& g) { g.NextBytes(nullptr, 0); }, Refusal::null, "buffer"},
    };
    for (const RefusedCall& row : cases) {
        // Each row gets its own generator, so a call that wrongly drew could not disturb the rows
        // after it.
        MersenneTwister generator(99);
        MersenneTwister::State before = generator.state();
        std::string message;
        bool outOfRange = false;
        bool null = false;
        try {
            // The two exception types are siblings under std::logic_error, so neither handler can
            // catch the other's exception and their order is free.
            row.call(generator);
        } catch (const std::out_of_range& error) {
            outOfRange = true;
            message = error.what();
        } catch (const std::invalid_argument& error) {
            null = true;
            message = error.what();
        }
        // If nothing was thrown, both flags are still false and the message is empty, so the row
        // fails here and in the message checks.
        EXPECT_EQ(outOfRange, row.refusal == Refusal::outOfRange) << row.name;
        EXPECT_EQ(null, row.refusal == Refusal::null) << row.name;
        EXPECT_NE(message.find(row.refusal == Refusal::null ? "argument-null" : "argument-out-of-range"),
                  std::string::npos)
            << row.name << ": " << message;
        EXPECT_NE(message.find(row.named), std::string::npos) << row.name << ": " << message;
        // An unchanged state proves that the arguments were checked before any output was
        // consumed.
        EXPECT_EQ(generator.state(), before) << row.name;
    }
}

// With a bound of 0 or 1, or a width of 1, only one result is possible, so the signed draws return
// it without touching the state.
TEST(MersenneTwister, DegenerateDrawsReturnAtOnceWithoutDrawing) {
    MersenneTwister generator(7);
    MersenneTwister::State before = generator.state();
    EXPECT_EQ(generator.Next(0), 0);
    EXPECT_EQ(generator.Next(1), 0);
    EXPECT_EQ(generator.Next(41, 42), 41);
    // An empty vector carries no pointer, yet it is a buffer: it draws nothing and is not refused.
    std::vector<std::uint8_t> empty;
    generator.NextBytes(empty);
    // The comparison comes before NextUInt32(0), so the test claims nothing about whether that
    // call consumes an output.
    EXPECT_EQ(generator.state(), before);
    EXPECT_EQ(generator.NextUInt32(0), 0U);
}

// One row of the range table. Results come back as double, which represents the integer and float
// results exactly, and both lowest and highest are inclusive limits.
struct RangeCase {
    const char* name;
    std::function<double(MersenneTwister&)> draw;
    double lowest;
    double highest;
    // Whether every whole number from lowest to the top that is reached must turn up.
    bool everyValue;
    // The unsigned draws reach their maximum only for the largest output; here the top is one less.
    double reachedTop = std::numeric_limits<double>::quiet_NaN();
};

TEST(MersenneTwister, EveryDrawStaysInItsRange) {
    constexpr double INT_MAX_D = 2147483647.0;
    // Next(INT32_MIN, -1) has the widest permitted width: -1 + 2147483648 = 2147483647.
    // NextDoublePositive() may land one step above 1, and NextSingle() may return 1 because
    // narrowing to float can round up.
    const std::vector<RangeCase> cases = {
        {"Next()", [](MersenneTwister& g) { return g.Next(); }, 0, INT_MAX_D - 1, false},
        {"Next(10)", [](MersenneTwister& g) { return g.Next(10); }, 0, 9, true},
        {"Next(2)", [](MersenneTwister& g) { return g.Next(2); }, 0, 1, true},
        {"Next(-5, 5)", [](MersenneTwister& g) { return g.Next(-5, 5); }, -5, 4, true},
        {"Next(INT32_MIN, -1)", [](MersenneTwister& g) { return g.Next(std::numeric_limits<std::int32_t>::min(), -1); },
         -INT_MAX_D - 1, -2, false},
        {"NextUInt32(3)", [](MersenneTwister& g) { return g.NextUInt32(3); }, 0, 3, true, 2},
        {"NextUInt32(10, 13)", [](MersenneTwister& g) { return g.NextUInt32(10, 13); }, 10, 13, true, 12},
        {"NextDouble()", [](MersenneTwister& g) { return g.NextDouble(); }, 0, std::nextafter(1.0, 0.0), false},
        {"NextDouble(false)", [](MersenneTwister& g) { return g.NextDouble(false); }, 0, std::nextafter(1.0, 0.0),
         false},
        {"NextDouble(true)", [](MersenneTwister& g) { return g.NextDouble(true); }, 0, 1, false},
        {"NextDoublePositive()", [](MersenneTwister& g) { return g.NextDoublePositive(); },
         std::numeric_limits<double>::min(), std::nextafter(1.0, 2.0), false},
        {"NextSingle()", [](MersenneTwister& g) { return g.NextSingle(); }, 0, 1, false},
        {"NextSingle(true)", [](MersenneTwister& g) { return g.NextSingle(true); }, 0, 1, false},
        {"NextSinglePositive()", [](MersenneTwister& g) { return g.NextSinglePositive(); },
         std::numeric_limits<float>::min(), 1, false},
    };
    for (const RangeCase& row : cases) {
        MersenneTwister generator(31337);
        // NaN marks a row with no separate top. It is detected with isnan because NaN compares
        // unequal even to itself.
        const double top = std::isnan(row.reachedTop) ? row.highest : row.reachedTop;
        // One counter per whole number that must appear. NextUInt32(10, 13) has a top of 12, so 12
        // - 10 + 1 = 3 counters stand for 10, 11 and 12.
        std::vector<int> seen(row.everyValue ? static_cast<std::size_t>(top - row.lowest + 1) : 0);
        // Each extreme starts at the opposite end of the range, so the first draw replaces it.
        double smallest = row.highest;
        double largest = row.lowest;
        for (int i = 0; i < 20000; ++i) {
            double value = row.draw(generator);
            // ASSERT rather than EXPECT: a value below lowest would make the index into seen
            // negative, so the test has to stop here.
            ASSERT_GE(value, row.lowest) << row.name;
            ASSERT_LE(value, row.highest) << row.name;
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
            // A draw of the true maximum, such as 13 from NextUInt32(10, 13), is legal but has no
            // counter, hence the comparison with top.
            if (row.everyValue && value <= top) ++seen[static_cast<std::size_t>(value - row.lowest)];
        }
        for (int count : seen) EXPECT_GT(count, 0) << row.name;
        // The draws spread over the range rather than sticking to one end.
        EXPECT_LT(smallest, row.lowest + (top - row.lowest) * 0.01) << row.name;
        // Measured from top, not highest: NextUInt32(3) must exceed 2 - 0.02 = 1.98, whereas a
        // limit close to 3 would demand the one output that reaches the maximum.
        EXPECT_GT(largest, top - (top - row.lowest) * 0.01) << row.name;
    }
}

struct UnsignedCase {
    std::uint32_t minValue;
    std::uint32_t maxValue;
    std::uint32_t output;
    std::uint32_t expected;
};

// The results follow from scaling the output by (max - min) / (2^32 - 1), adding the minimum and
// truncating. For 10..20, 2147483648 gives just over 5, hence 15; for 0..100, the second-largest
// output gives 99.99999998, hence 99.
TEST(MersenneTwister, UnsignedBoundsReachTheMaximumOnlyForTheLargestOutput) {
    const std::vector<UnsignedCase> cases = {
        {1, 2, LARGEST, 2},
        {1, 2, LARGEST - 1, 1},
        {1, 2, 0, 1},
        {0, 100, LARGEST, 100},
        {0, 100, LARGEST - 1, 99},
        {0, 100, 0, 0},
        {10, 20, 2147483648U, 15},
        {0, LARGEST, 123456789U, 123456789U},
        {0, LARGEST, LARGEST, LARGEST},
        {LARGEST - 1, LARGEST, LARGEST, LARGEST},
        {LARGEST - 1, LARGEST, 0, LARGEST - 1},
        // The sum is formed in double precision, whose step near 2^32 is 2^-20:
        // 0.9999999998 + 4294967294 rounds up, so here the second-largest output reaches the top too.
        {LARGEST - 1, LARGEST, LARGEST - 1, LARGEST},
    };
    for (const UnsignedCase& row : cases) {
        MersenneTwister twoBounds = withNextOutputs({row.output});
        EXPECT_EQ(twoBounds.NextUInt32(row.minValue, row.maxValue), row.expected)
            << row.minValue << ".." << row.maxValue << " from " << row.output;
        // Rows starting at 0 also run through the one-bound overload, which must agree. It needs
        // its own generator because the first has already consumed the crafted output.
        if (row.minValue == 0) {
            MersenneTwister oneBound = withNextOutputs({row.output});
            EXPECT_EQ(oneBound.NextUInt32(row.maxValue), row.expected) << row.maxValue << " from " << row.output;
        }
    }
    MersenneTwister zero = withNextOutputs({LARGEST});
    EXPECT_EQ(zero.NextUInt32(0), 0U);
}

// The first output loses its low 5 bits and the second its low 6, and the result is (a * 2^26 + b)
// / 2^53. So 1 << 5 gives a = 1 and 2^26 / 2^53 = 2^-27, while 1 << 6 gives b = 1 and 2^-53. These
// values are exact in a double, so plain equality is right.
TEST(MersenneTwister, RealDrawsTakeTwentySevenThenTwentySixBits) {
    struct Case {
        std::uint32_t first;
        std::uint32_t second;
        double expected;
    };
    const std::vector<Case> cases = {
        {0, 0, 0.0},
        {LARGEST, LARGEST, 1.0 - 0x1.0p-53},
        {1U << 5, 0, 0x1.0p-27},
        {0, 1U << 6, 0x1.0p-53},
        // The low bits the shifts drop count for nothing.
        {31, 63, 0.0},
        {0x80000000U, 0, 0.5},
    };
    for (const Case& row : cases) {
        MersenneTwister generator = withNextOutputs({row.first, row.second});
        EXPECT_EQ(generator.NextDouble(), row.expected) << row.first << ", " << row.second;
    }
}

TEST(MersenneTwister, RealDrawsAtTheirExtremes) {
    // Two outputs are listed for each of the six draws below. Adding a draw means extending the
    // list, because after it the words left by seed 1 would be used.
    MersenneTwister top = withNextOutputs(
        {LARGEST, LARGEST, LARGEST, LARGEST, LARGEST, LARGEST, LARGEST, LARGEST, LARGEST, LARGEST, LARGEST, LARGEST});
    EXPECT_LT(top.NextDouble(), 1.0);
    // The closed form divides by 2^53 - 1 instead of 2^53, so the largest 53-bit value gives
    // exactly 1.
    EXPECT_EQ(top.NextDouble(true), 1.0);
    EXPECT_EQ(top.NextSingle(), 1.0F);
    EXPECT_EQ(top.NextSingle(true), 1.0F);
    // Adding 0.5 to 2^53 - 1 is a tie that rounds to the even 2^53, so the result can pass 1
    // slightly; only the lower limit is asserted.
    EXPECT_GE(top.NextDoublePositive(), 1.0);
    EXPECT_EQ(top.NextSinglePositive(), 1.0F);

    MersenneTwister bottom = withNextOutputs({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(bottom.NextDouble(), 0.0);
    EXPECT_EQ(bottom.NextDouble(true), 0.0);
    EXPECT_EQ(bottom.NextSingle(), 0.0F);
    // Half a step above 0 over 2^53 - 1: the smallest positive draw.
    EXPECT_EQ(bottom.NextDoublePositive(), 0.5 / 9007199254740991.0);
    EXPECT_GT(bottom.NextSinglePositive(), 0.0F);

    // The pair is listed twice because each compute53BitRandom call takes two outputs, and both
    // calls should see the same bits.
    MersenneTwister same = withNextOutputs({0xDEADBEEFU, 0x12345678U, 0xDEADBEEFU, 0x12345678U});
    const double bits = static_cast<double>(0xDEADBEEFU >> 5) * 0x1.0p26 + (0x12345678U >> 6);
    // The first argument is added to the 53-bit integer and the second multiplies the sum; 0 and 1
    // therefore return the integer itself.
    EXPECT_EQ(same.compute53BitRandom(0.5, 0.25), (bits + 0.5) * 0.25);
    EXPECT_EQ(same.compute53BitRandom(0.0, 1.0), bits);
}

// Replaces NextDouble() by a chosen value and records the bound of every Next(maxValue).
class ScriptedDouble : public MersenneTwister {
public:
    using MersenneTwister::Next;
    using MersenneTwister::NextDouble;

    // Seed 5 must match the plain generator in the test that compares direct draws one by one.
    ScriptedDouble() : MersenneTwister(5) {}

    // Leaves the state alone, so a draw built on this call depends only on value, and the counter
    // shows that the call was made.
    double NextDouble() override {
        ++doubleCalls;
        return value;
    }
    // The qualified call runs the base version without coming back here; that version in turn gets
    // its fraction from the overridden NextDouble().
    std::int32_t Next(std::int32_t maxValue) override {
        maxValues.push_back(maxValue);
        return MersenneTwister::Next(maxValue);
    }

    double value = 0.5;
    int doubleCalls = 0;
    std::vector<std::int32_t> maxValues;
};

// Each signed draw goes through Next(maxValue), which truncates NextDouble() * maxValue. Next(5,
// 15) asks for a bound of 10 and gets 5 + 5 = 10; Next(-7, 7) asks for 14 and gets 7 - 7 = 0. Each
// byte is Next(256): 0.999 * 256 = 255.744, hence 255.
TEST(MersenneTwister, SignedAndByteDrawsGoThroughTheOverridableDraws) {
    ScriptedDouble generator;
    generator.value = 1.0 - 0x1.0p-53;
    EXPECT_EQ(generator.Next(), 2147483646);
    EXPECT_EQ(generator.Next(10), 9);
    generator.value = 0.5;
    EXPECT_EQ(generator.Next(5, 15), 10);
    EXPECT_EQ(generator.Next(-7, 7), 0);
    generator.value = 0.999;
    std::array<std::uint8_t, 3> bytes{};
    generator.NextBytes(bytes);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 3>{255, 255, 255}));
    // Next() without arguments shows up as a bound of 2147483647, and the seven recorded bounds
    // match the seven NextDouble() calls.
    EXPECT_EQ(generator.maxValues, (std::vector<std::int32_t>{2147483647, 10, 10, 14, 256, 256, 256}));
    EXPECT_EQ(generator.doubleCalls, 7);

    generator.value = 0.0;
    // These also pass through the override, but the base returns 0 before asking for a double, so
    // the count stays at 7.
    EXPECT_EQ(generator.Next(0), 0);
    EXPECT_EQ(generator.Next(1), 0);
    EXPECT_EQ(generator.doubleCalls, 7);
}

// Floats just below 1 are 2^-24 apart, so 1 - 2^-25 lies halfway between 1 - 2^-24 and 1, and the
// tie goes to the even neighbour, 1. The next double below the threshold rounds down instead.
TEST(MersenneTwister, NextSingleRoundsNextDoubleToOneFromOneMinusTwoToTheMinus25) {
    ScriptedDouble generator;
    const double threshold = 1.0 - 0x1.0p-25;
    const std::vector<std::pair<double, float>> cases = {
        {threshold, 1.0F},
        {1.0 - 0x1.0p-26, 1.0F},
        {std::nextafter(threshold, 0.0), 1.0F - 0x1.0p-24F},
        {0.25, 0.25F},
    };
    for (const auto& [value, expected] : cases) {
        generator.value = value;
        EXPECT_EQ(generator.NextSingle(), expected) << value;
        EXPECT_EQ(generator.NextSingle(false), expected) << value;
    }
}

// Both generators start from seed 5 and must stay in step, so a draw that consumed a different
// number of outputs would also upset the pairs after it. A zero call count confirms that the
// scripted value was not used.
TEST(MersenneTwister, UnsignedAndOtherRealDrawsReadTheGeneratorDirectly) {
    ScriptedDouble scripted;
    MersenneTwister plain(5);
    EXPECT_EQ(scripted.NextUInt32(), plain.NextUInt32());
    EXPECT_EQ(scripted.NextUInt32(1000), plain.NextUInt32(1000));
    EXPECT_EQ(scripted.NextUInt32(3, 9), plain.NextUInt32(3, 9));
    EXPECT_EQ(scripted.NextDouble(true), plain.NextDouble(true));
    EXPECT_EQ(scripted.NextDoublePositive(), plain.NextDoublePositive());
    EXPECT_EQ(scripted.NextSingle(true), plain.NextSingle(true));
    EXPECT_EQ(scripted.NextSinglePositive(), plain.NextSinglePositive());
    EXPECT_EQ(scripted.doubleCalls, 0);
}

TEST(MersenneTwister, NextBytesIsOneNextOf256PerByte) {
    MersenneTwister filler(424242);
    MersenneTwister twin(424242);
    std::vector<std::uint8_t> bytes(1000);
    // The buffer is filled in two parts, 600 bytes through the pointer overload and 400 through
    // the span overload, to show that both continue the same stream.
    filler.NextBytes(bytes.data(), 600);
    filler.NextBytes(std::span<std::uint8_t>(bytes).subspan(600));
    // Counts how often each value occurs. With 1000 even draws about 251 of the 256 values are
    // expected, so the limit of 200 leaves ample room.
    std::array<int, 256> seen{};
    for (std::uint8_t byte : bytes) {
        ASSERT_EQ(byte, twin.Next(256));
        ++seen[byte];
    }
    // Equal states show that filling used exactly as many outputs as 1000 calls of Next(256), with
    // none drawn ahead or thrown away.
    EXPECT_EQ(filler.state(), twin.state());
    // 1000 bytes over 256 values: far more than half the values turn up.
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int count) { return count > 0; }), 200);
}

}  // namespace
}  // namespace core
