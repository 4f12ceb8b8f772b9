// The progress line: a carriage return and an erase-to-end-of-line
// sequence rewrite it in place.
#include "Progress.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The line waits a second, so that a short series says nothing; the
// environment's PARALLELPROJEKTION_PROGRESS_AFTER_MS may set another wait
// in whole milliseconds (0: from the first view), which a test of the line
// needs on a machine that writes a series within a second.
double ShowAfterSeconds() {
    static const double seconds = [] {
        const char* text = std::getenv("PARALLELPROJEKTION_PROGRESS_AFTER_MS");
        if (text == nullptr)
            return 1.0;
        long ms = -1;
        const char* end = text + std::strlen(text);
        const auto [at, error] = std::from_chars(text, end, ms);
        return error == std::errc() && at == end && ms >= 0 ? double(ms) / 1000 : 1.0;
    }();
    return seconds;
}
constexpr double kRedrawEverySeconds = 0.1;

std::string Seconds(double s) {
    char buffer[32];
    if (s < 60)
        std::snprintf(buffer, sizeof buffer, "%.0f s", std::ceil(s));
    else
        std::snprintf(buffer, sizeof buffer, "%d min %02d s", int(s) / 60, int(s) % 60);
    return buffer;
}

double Since(TProgress::TClock::time_point t) {
    return std::chrono::duration<double>(TProgress::TClock::now() - t).count();
}

// The line cut to the terminal's width, less one column: a line that
// reaches the last column wraps on some terminals, and a wrapped line is no
// longer rewritten by a carriage return but repeated line under line.
std::string FitToTerminal(std::FILE* stream, std::string line) {
    struct winsize size {};
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 1 &&
        line.size() >= size.ws_col)
        line.resize(size.ws_col - 1u);
    return line;
}

} // namespace

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

TProgress::TProgress(std::FILE* stream, bool enabled, std::size_t total)
    : stream_(stream), enabled_(enabled && total > 1), total_(total), start_(TClock::now()),
      lastDrawn_(start_) {}

TProgress::~TProgress() { Clear(); }

std::string TProgress::Line(std::size_t done, std::size_t total, double elapsedSeconds) {
    const double rate = elapsedSeconds > 0 ? double(done) / elapsedSeconds : 0;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%zu of %zu views, %.0f views/s", done, total, rate);
    std::string line = buffer;
    if (rate > 0 && done < total)
        line += ", " + Seconds(double(total - done) / rate) + " left";
    return line;
}

void TProgress::Update(std::size_t done) {
    if (!enabled_)
        return;
    const double elapsed = Since(start_);
    if (elapsed < ShowAfterSeconds() || (shown_ && Since(lastDrawn_) < kRedrawEverySeconds))
        return;
    lastDrawn_ = TClock::now();
    shown_ = true;
    std::fprintf(stream_, "\r%s\033[K",
                 FitToTerminal(stream_, Line(done, total_, elapsed)).c_str());
    std::fflush(stream_);
}

void TProgress::Clear() {
    if (!shown_)
        return;
    std::fputs("\r\033[K", stream_);
    std::fflush(stream_);
    shown_ = false;
}

void TProgress::Finish() {
    if (!shown_)
        return;
    const double elapsed = Since(start_);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%zu views in %.1f s, %.0f views/s", total_, elapsed,
                  elapsed > 0 ? double(total_) / elapsed : 0.0);
    std::fprintf(stream_, "\r%s\033[K\n", FitToTerminal(stream_, buffer).c_str());
    std::fflush(stream_);
    shown_ = false;
}
