// RNCrypto's reads of getrandom(2) and its argument checks.
#include "core/rn_crypto.h"

#ifdef __EMSCRIPTEN__
#include <unistd.h>
#else
#include <sys/random.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

namespace core {

#ifdef __EMSCRIPTEN__
// In a page the bytes come from the browser's crypto.getRandomValues, through getentropy, 256 at most a call.
void RNCrypto::FillRawBytes(unsigned char* data, std::size_t size) {
    constexpr std::size_t MOST_A_CALL = 256;
    for (std::size_t filled = 0; filled < size; filled += MOST_A_CALL) {
        if (::getentropy(data + filled, std::min(MOST_A_CALL, size - filled)) != 0) {
            std::string message = "RNCrypto: getentropy failed: ";
            message += std::strerror(errno);
            throw std::runtime_error(message);
        }
    }
}
#else
void RNCrypto::FillRawBytes(unsigned char* data, std::size_t size) {
    std::size_t filled = 0;
    // A read interrupted by a signal is tried again; a short read (a large request) is completed.
    while (filled < size) {
        ssize_t got = ::getrandom(data + filled, size - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            std::string message = "RNCrypto: getrandom failed: ";
            message += std::strerror(errno);
            throw std::runtime_error(message);
        }
        filled += static_cast<std::size_t>(got);
    }
}
#endif

std::uint32_t RNCrypto::NextRawUInt32() {
    std::array<unsigned char, 4> bytes{};
    FillRawBytes(bytes.data(), bytes.size());
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::int32_t RNCrypto::GetRandomIntBetween(std::int32_t minValue, std::int32_t maxValue) {
    return sampleBetween(minValue, maxValue, NextRawUInt32);
}

std::uint64_t RNCrypto::checkedWidth(std::int32_t minValue, std::int32_t maxValue) {
    if (maxValue <= minValue) {
        std::string message = "RNCrypto::GetRandomIntBetween: argument error: maxValue (";
        message += std::to_string(maxValue);
        message += ") must be greater than minValue (";
        message += std::to_string(minValue);
        message += ")";
        throw std::invalid_argument(message);
    }
    auto width =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(maxValue) - static_cast<std::uint32_t>(minValue));
    // Reads are accepted below the largest multiple of the width not above
    // 2^31; a wider range has no such multiple and no read would be accepted.
    if (width > 0x80000000ULL) {
        std::string message = "RNCrypto::GetRandomIntBetween: argument error: maxValue - minValue (";
        message += std::to_string(width);
        message += ") must not exceed 2147483648";
        throw std::invalid_argument(message);
    }
    return width;
}

}  // namespace core
