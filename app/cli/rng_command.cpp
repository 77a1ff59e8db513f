// `sandcove rng`: writes draws of a random source to standard output, for
// external statistical test suites and for certification.
//
// Two streams per source: the scaled outcomes the game uses
// (RNGManager::getRandomRange with --min and --max) and, with --raw, the
// source's unscaled 32-bit outputs. Output is decimal text, one number a
// line, or with --binary little-endian 32-bit words. Without --count the
// stream never ends; when the reader closes the pipe the command stops
// quietly with exit code 0, so `| head` works.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/cli/cli_checks.h"
#include "app/cli/commands.h"
#include "app/play/write_failure.h"
#include "core/mersenne_twister.h"
#include "core/rn_crypto.h"
#include "core/rng_manager.h"
#include "engine/base/random.h"

namespace sandcove {
namespace {

struct RngOptions {
    std::string source;
    std::optional<std::int32_t> min;
    std::optional<std::int32_t> max;
    bool raw = false;
    std::optional<long long> count;
    std::optional<long long> seed;
    bool binary = false;
};

enum class WriteResult { written, readerGone, failed };

// Collects output in a large block and writes it to a file descriptor when full.
class BlockWriter {
public:
    explicit BlockWriter(int fd) : fd_(fd) {}

    // Appends one value as a little-endian 32-bit word.
    WriteResult putWord(std::uint32_t word) {
        if (BLOCK_SIZE - used_ < ROOM_PER_VALUE && flush() != WriteResult::written) return result_;
        for (int shift = 0; shift < 32; shift += 8) block_[used_++] = static_cast<char>((word >> shift) & 0xFFU);
        return WriteResult::written;
    }

    // Appends one value as decimal text and a newline.
    template <typename Integer>
    WriteResult putText(Integer value) {
        if (BLOCK_SIZE - used_ < ROOM_PER_VALUE && flush() != WriteResult::written) return result_;
        char* end = std::to_chars(block_.data() + used_, block_.data() + BLOCK_SIZE, value).ptr;
        *end++ = '\n';
        used_ = static_cast<std::size_t>(end - block_.data());
        return WriteResult::written;
    }

    // Writes out what has been collected.
    WriteResult flush() {
        if (writeAll(block_.data(), used_) != WriteResult::written) return result_;
        used_ = 0;
        return WriteResult::written;
    }

    // Writes bytes straight through, after what has been collected.
    WriteResult writeThrough(const unsigned char* data, std::size_t size) {
        if (flush() != WriteResult::written) return result_;
        return writeAll(reinterpret_cast<const char*>(data), size);
    }

    // The errno of the failed write.
    int error() const { return error_; }

private:
    static constexpr std::size_t BLOCK_SIZE = 1 << 16;
    // The longest value: eleven characters of a signed 32-bit number and a newline.
    static constexpr std::size_t ROOM_PER_VALUE = 12;

    WriteResult writeAll(const char* data, std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            ssize_t wrote = ::write(fd_, data + done, size - done);
            if (wrote < 0) {
                if (errno == EINTR) continue;
                result_ = errno == EPIPE ? WriteResult::readerGone : WriteResult::failed;
                error_ = errno;
                return result_;
            }
            done += static_cast<std::size_t>(wrote);
        }
        return WriteResult::written;
    }

    int fd_;
    std::array<char, BLOCK_SIZE> block_{};
    std::size_t used_ = 0;
    WriteResult result_ = WriteResult::written;
    int error_ = 0;
};

int writeFailure(const BlockWriter& writer) {
    std::cerr << "sandcove rng: " << cannotWrite("standard output", writer.error()) << "\n";
    return EXIT_FAILURE_FOUND;
}

enum class Shown { asSigned, asUnsigned };

// Writes count draws (all of them without a count) until the reader goes away.
template <typename Draw>
int pump(const RngOptions& options, Shown shown, Draw draw) {
    BlockWriter writer(STDOUT_FILENO);
    WriteResult result = WriteResult::written;
    for (long long i = 0; result == WriteResult::written && (!options.count || i < *options.count); ++i) {
        std::uint32_t word = draw();
        if (options.binary) {
            result = writer.putWord(word);
        } else if (shown == Shown::asSigned) {
            result = writer.putText(static_cast<std::int32_t>(word));
        } else {
            result = writer.putText(word);
        }
    }
    if (result == WriteResult::written) result = writer.flush();
    return result == WriteResult::failed ? writeFailure(writer) : EXIT_OK;
}

// The kernel source is read in blocks: one getrandom call per word would spend the time in system calls.
constexpr std::size_t CRYPTO_BLOCK_BYTES = 1 << 16;

// The crypto source's raw words, read a block at a time and handed out in order.
class CryptoWords {
public:
    std::uint32_t operator()() {
        if (next_ == bytes_.size()) {
            core::RNCrypto::FillRawBytes(bytes_.data(), bytes_.size());
            next_ = 0;
        }
        std::uint32_t word = 0;
        for (int shift = 0; shift < 32; shift += 8) word |= static_cast<std::uint32_t>(bytes_[next_++]) << shift;
        return word;
    }

private:
    std::vector<unsigned char> bytes_ = std::vector<unsigned char>(CRYPTO_BLOCK_BYTES);
    std::size_t next_ = CRYPTO_BLOCK_BYTES;
};

// The crypto source's raw words in binary: the kernel's bytes are its little-endian words already, so each block
// goes out as it was read; with --count the last block is cut to the words still due.
int pumpCryptoBlocks(const RngOptions& options) {
    BlockWriter writer(STDOUT_FILENO);
    std::vector<unsigned char> block(CRYPTO_BLOCK_BYTES);
    auto bytesDue = options.count ? static_cast<std::uint64_t>(*options.count) * 4 : UINT64_MAX;
    WriteResult result = WriteResult::written;
    while (result == WriteResult::written && bytesDue > 0) {
        std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(bytesDue, block.size()));
        core::RNCrypto::FillRawBytes(block.data(), size);
        result = writer.writeThrough(block.data(), size);
        if (options.count) bytesDue -= size;
    }
    return result == WriteResult::failed ? writeFailure(writer) : EXIT_OK;
}

int usageError(const std::string& message) { return reportCommandError("sandcove rng: ", message, EXIT_USAGE); }

// The seed of a repeatable source: --seed, or a fresh one that is reported so the stream can be repeated.
std::uint32_t chooseSeed(const RngOptions& options) {
    if (options.seed) return static_cast<std::uint32_t>(*options.seed);
    auto seed = static_cast<std::uint32_t>(engine::PseudoRandom().next());
    std::cerr << "sandcove rng: seed " << seed << " (repeat this stream with --seed " << seed << ")\n";
    return seed;
}

// The engine generator's 64-bit outputs, as two 32-bit words each: low half first.
class NativeWords {
public:
    std::uint32_t operator()() {
        if (!high_) {
            bits_ = engine::Random::generator().nextBits();
            high_ = true;
            return static_cast<std::uint32_t>(bits_);
        }
        high_ = false;
        return static_cast<std::uint32_t>(bits_ >> 32);
    }

private:
    std::uint64_t bits_ = 0;
    bool high_ = false;
};

int runRawStream(const RngOptions& options) {
    if (options.source == "native") {
        engine::Random::initState(static_cast<std::int32_t>(chooseSeed(options)));
        return pump(options, Shown::asUnsigned, NativeWords());
    }
    if (options.source == "mt") {
        core::MersenneTwister generator(static_cast<std::int32_t>(chooseSeed(options)));
        return pump(options, Shown::asUnsigned, [&generator] { return generator.NextUInt32(); });
    }
    if (options.binary) return pumpCryptoBlocks(options);
    return pump(options, Shown::asUnsigned, CryptoWords());
}

int runScaledStream(const RngOptions& options) {
    if (!options.min || !options.max) return usageError("--min and --max are required unless --raw is given");
    std::int32_t min = *options.min;
    std::int32_t max = *options.max;
    std::string bounds = "--min " + std::to_string(min);
    bounds += " and --max ";
    bounds += std::to_string(max);
    if (min >= max) return usageError(bounds + ": --min must be less than --max");
    core::pRNGs source = core::pRNGs::RngNative;
    if (options.source == "native") {
        engine::Random::initState(static_cast<std::int32_t>(chooseSeed(options)));
    } else if (options.source == "mt") {
        // The Mersenne source compares its bounds as unsigned numbers.
        if (static_cast<std::uint32_t>(min) >= static_cast<std::uint32_t>(max)) {
            return usageError(bounds +
                              ": the mt source takes both bounds as unsigned 32-bit numbers, and then "
                              "--min is not less than --max; use bounds of the same sign");
        }
        core::RNGManager::seed(chooseSeed(options));
        source = core::pRNGs::RngMersenneTwister;
    } else {
        source = core::pRNGs::RngCrypto;
        if (static_cast<std::int64_t>(max) - min > 0x80000000LL) {
            return usageError(bounds + ": the crypto source draws from ranges of at most 2147483648 values");
        }
    }
    return pump(options, Shown::asSigned,
                [source, min, max] { return core::RNGManager::getRandomRange(source, min, max); });
}

int runRng(const RngOptions& options) {
    if (options.source == "crypto" && options.seed) {
        std::cerr
            << "sandcove rng: --seed is ignored for crypto: its draws come from the kernel and cannot be repeated\n";
    }
    // A closed pipe then shows as EPIPE from write, and the command ends quietly.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return options.raw ? runRawStream(options) : runScaledStream(options);
    } catch (const std::exception& error) {
        std::cerr << "sandcove rng: " << error.what() << "\n";
        return EXIT_FAILURE_FOUND;
    }
}

constexpr const char* FOOTER = R"(Sources:
  native  the engine's integer range draw; --raw gives its generator's 64-bit
          outputs as two words each, low half first
  mt      the Mersenne Twister (MT19937): scaled draws come from the game's
          shared generator reseeded with the seed; --raw gives NextUInt32() of
          a generator made with that seed (seed 5489 starts 3499211612)
  crypto  the kernel's cryptographic source (getrandom); --raw gives its
          bytes as 4-byte words, read in blocks of 64 KiB; it cannot be seeded

Scaled draws are RNGManager::getRandomRange(source, min, max), as a reel draws
its symbols: native and crypto give min to max - 1; mt gives min to max, max
itself only for the largest 32-bit output (about once in 2^32 draws). Text
prints scaled draws as signed and raw words as unsigned numbers.

Without --seed, native and mt pick a seed and print it on standard error.
Without --count the stream is endless; closing the pipe ends it with exit 0.

Examples:
  sandcove rng --source mt --raw --seed 5489 --count 5
  sandcove rng --source mt --min 1 --max 101 --seed 7 --count 1000000 | sort -n | uniq -c
  sandcove rng --source crypto --raw --binary | <statistical test suite reading standard input>
  sandcove rng --source native --min 0 --max 6 --binary --count 60000 > native-dice.bin)";

}  // namespace

void addRngCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<RngOptions>();
    CLI::App* command = app.add_subcommand("rng", "Write draws of a random source, for statistical test suites");
    command->add_option("--source", options->source, "The random source: native, mt or crypto")
        ->required()
        ->check(CLI::IsMember({"native", "mt", "crypto"}));
    CLI::Option* min = command->add_option("--min", options->min, "Smallest value of a scaled draw (32-bit integer)")
                           ->check(int32Number());
    CLI::Option* max = command->add_option("--max", options->max, "Bound above the scaled draws (32-bit integer)")
                           ->check(int32Number());
    command->add_flag("--raw", options->raw, "Write the source's unscaled 32-bit outputs instead of a range")
        ->excludes(min)
        ->excludes(max);
    command->add_option("--count", options->count, "Number of values to write (default: endless)")
        ->check(nonNegativeCount());
    command
        ->add_option("--seed", options->seed,
                     "Seed of native or mt: 0 to 4294967295 (a negative number stands for its 32-bit pattern)")
        ->check(CLI::Range(-2147483648LL, 4294967295LL));
    command->add_flag("--binary", options->binary, "Write little-endian 32-bit words instead of decimal lines");
    command->footer(FOOTER);
    command->callback([options, &exitCode] { exitCode = runRng(*options); });
}

}  // namespace sandcove
