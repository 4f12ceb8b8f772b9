// The progress of a long series on standard error, for a person watching a
// terminal: one line rewritten in place with the views done of all, the
// rate and the time left, shown once the series has run for a second and
// cleared when it ends. Scripts and CI, whose standard error is no
// terminal, see nothing of it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

class TProgress {
public:
    using TClock = std::chrono::steady_clock;

    // enabled: the caller has checked that the stream is a terminal and
    // that --quiet was not given.
    TProgress(std::FILE* stream, bool enabled, std::size_t total);
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    // done views of the total are complete. Redraws the line at most ten
    // times a second, and only from a second after the start.
    void Update(std::size_t done);
    // Clears the line, if one was shown, so that a message can follow.
    void Clear();
    // Ends the series: the line becomes a summary ("361 views in 4.2 s,
    // 86 views/s") if one was shown.
    void Finish();

    // True while a line stands on the stream.
    bool Shown() const { return shown_; }

    // The line for done of total views after elapsed seconds, as shown.
    static std::string Line(std::size_t done, std::size_t total, double elapsedSeconds);

private:
    std::FILE* stream_;
    bool enabled_;
    bool shown_ = false;
    std::size_t total_;
    TClock::time_point start_;
    TClock::time_point lastDrawn_;
};

// True when the file descriptor is a terminal.
bool IsTerminal(int fd);
