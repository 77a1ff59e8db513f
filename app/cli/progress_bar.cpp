#include "app/cli/progress_bar.h"

#include <unistd.h>

#include <algorithm>

#include "app/cli/text_format.h"

namespace sandcove {
namespace {

// Characters of the bar: steps of about 3 %, leaving room on the line for the counts, the rate and the time left.
constexpr int BAR_WIDTH = 30;

}  // namespace

std::string progressLine(std::uint64_t done, std::uint64_t total, double seconds) {
    double fraction = total == 0 ? 1.0 : std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
    auto filled = static_cast<int>(fraction * BAR_WIDTH);
    std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(BAR_WIDTH - filled), '.') + "] ";
    // "100%" and the terminating zero.
    char percent[8];
    std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(fraction * 100));
    line += percent;
    line += "  " + groupedCount(done) + " / " + groupedCount(total) + " spins";
    if (seconds > 0 && done > 0) {
        double rate = static_cast<double>(done) / seconds;
        line += "  " + shortRate(rate) + "/s";
        line += "  " + shortDuration(static_cast<double>(total - std::min(done, total)) / rate) + " left";
    }
    return line;
}

ProgressBar::ProgressBar(std::FILE* out, std::uint64_t total, bool shown)
    : out_(out), total_(total), shown_(shown), started_(std::chrono::steady_clock::now()) {}

void ProgressBar::update(std::uint64_t done) {
    if (!shown_) return;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    // Carriage return and erase-line redraw the bar in place.
    std::fprintf(out_, "\r%s\033[K", progressLine(done, total_, seconds).c_str());
    std::fflush(out_);
}

void ProgressBar::finish() {
    if (!shown_) return;
    std::fprintf(out_, "\r\033[K");
    std::fflush(out_);
    shown_ = false;
}

bool ProgressBar::standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace sandcove
