// Where the exporter's bytes go: whole files written beside their target and
// put in place only when complete, and one stream for a series that goes to
// standard output or into one file. Every failure comes with its reason.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class QSaveFile;

// Writes a whole file or nothing. On failure returns false with the reason
// (may be empty when none is known) in error.
bool WriteWholeFile(const std::string& path, const char* data, std::size_t size,
                    std::string& error);

// All views as one stream, to standard output (an empty file name) or into
// one file, through one large buffer: the full grid of traces is over a
// hundred megabytes, and a write per line would dominate.
class TOutputStream {
public:
    explicit TOutputStream(const std::string& file);
    ~TOutputStream();
    TOutputStream(const TOutputStream&) = delete;
    TOutputStream& operator=(const TOutputStream&) = delete;

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    std::string& Buffer() { return buffer_; }
    void FlushIfFull();
    // Writes what is left and puts the file in place; false on any failure.
    bool Finish();

private:
    void Flush();

    static constexpr std::size_t kFlushSize = 1 << 20;
    std::unique_ptr<QSaveFile> file_;
    std::string buffer_;
    std::string error_;
    bool ok_ = true;
};

// A series of views, for a clean stop on SIGINT, SIGTERM or SIGHUP: the file
// being written goes, the files complete stay, and one line says how many of
// how many views were written. SeriesViewWritten may be called from any
// thread.
void SeriesBegin(std::size_t total);
void SeriesViewWritten();
std::size_t SeriesViewsWritten();
