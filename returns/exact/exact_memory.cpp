#include "returns/exact/exact_memory.h"

#include <cstdio>
#include <iterator>

namespace wins {

std::string bytesText(double bytes) {
    const char* units[] = {"bytes", "KiB", "MiB", "GiB", "TiB", "PiB"};
    std::size_t unit = 0;
    while (bytes >= 1024 && unit + 1 < std::size(units)) {
        bytes /= 1024;
        ++unit;
    }
    char text[64];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.3g %s", bytes, units[unit]);
    return text;
}

bool ExactMemory::charge(std::size_t bytes) {
    std::size_t held = held_.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::size_t peak = peak_.load(std::memory_order_relaxed);
    while (held > peak && !peak_.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
    }
    if (held > budget_) exceeded_.store(true, std::memory_order_relaxed);
    return !exceeded();
}

void ExactMemory::release(std::size_t bytes) { held_.fetch_sub(bytes, std::memory_order_relaxed); }

bool HeldBytes::hold(std::size_t bytes) {
    if (bytes >= held_) {
        bool kept = memory_.charge(bytes - held_);
        held_ = bytes;
        return kept;
    }
    memory_.release(held_ - bytes);
    held_ = bytes;
    return !memory_.exceeded();
}

}  // namespace wins
