// Where the exporter's bytes go: whole files written beside their target and
// put in place only when complete, and one stream for a series that goes to
// standard output or into one file. Every failure comes with its reason.
//
// A target that exists and is not a regular file (a character device, a
// FIFO, a terminal) is written in place, as any other tool writes it; a
// name for a descriptor the program holds (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N) is written through that descriptor, so that a file the
// shell opened for appending is appended to; only a regular file, or a new
// one, is written beside and renamed over. A file that can be written but
// not replaced (another user's, in a sticky folder) is overwritten in place
// in one short step, from memory or from a private temporary that holds the
// whole output first. File names are byte strings and are used as given.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

// Writes a whole file or nothing. On failure returns false with the reason
// (strerror's text) in error. Without waitForReader, a FIFO that nobody
// reads is not waited for: the reason is "No reader". The file holds views
// views of a series: they are counted (SeriesViewWritten) in the same step
// that puts it in place. With cancel, a reader that does not read is waited
// for only until the flag is set (the reason is then strerror(ECANCELED)).
bool WriteWholeFile(const std::string& path, const char* data, std::size_t size, std::string& error,
                    bool waitForReader = true, std::size_t views = 0,
                    const std::atomic<bool>* cancel = nullptr);

// All views as one stream, to standard output (an empty file name) or into
// one file, through one large buffer: the full grid of traces is over a
// hundred megabytes, and a write per line would dominate.
class TOutputStream {
public:
    explicit TOutputStream(const std::string& file);
    // A stream that was not finished leaves nothing behind.
    ~TOutputStream();
    TOutputStream(const TOutputStream&) = delete;
    TOutputStream& operator=(const TOutputStream&) = delete;

    bool Ok() const { return ok_; }
    // The reason of the first failure (strerror's text).
    const std::string& Error() const { return error_; }
    std::string& Buffer() { return buffer_; }
    void FlushIfFull();
    // Writes the buffer now; false on any failure so far.
    bool FlushNow() {
        Flush();
        return ok_;
    }
    // Writes what is left and puts the file in place, counting views views
    // of the series in the same step; false on any failure.
    bool Finish(std::size_t views = 0);

private:
    void Flush();
    void Failed(int error);

    static constexpr std::size_t kFlushSize = 1 << 20;
    int fd_ = -1;
    bool toStdout_ = false; // the descriptor is standard output, not ours to close
    int slot_ = -1;         // the temporary's entry in the table of those in flight
    std::string target_;    // where the temporary goes when finished; empty: in place
    std::string copyTo_;    // the file the private temporary is copied over when finished
    bool inPlace_ = false;  // written straight into the file, no copy of its own
    unsigned mode_ = 0;     // the replaced file's permission bits
    bool keepMode_ = false;
    std::string buffer_;
    std::string error_;
    bool ok_ = true;
    bool finished_ = false;
};

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, before
// anything else is opened: a file opened later must not become standard
// output and be written as such (or closed with it). A descriptor that was
// closed stays closed for writing: standard output (an empty file name,
// /dev/stdout, /dev/fd/1) then fails with "Bad file descriptor".
void KeepStandardDescriptorsOpen();
bool StandardOutputClosedAtStart();

// A series of views, for a clean stop on SIGINT, SIGTERM or SIGHUP: the file
// being written goes (its temporary is removed), the files complete stay, one
// line says how many of how many views were written, and the program ends
// by the signal (status 128 + its number). SeriesBegin installs the
// handlers; SeriesViewWritten may be called from any thread.
void SeriesBegin(std::size_t total);
void SeriesViewWritten();
std::size_t SeriesViewsWritten();
// For a message about a series that stops: " (K of N views written)", or
// nothing when the series is a single view.
std::string SeriesProgress();
// Whether a progress line stands on standard error (a terminal) just now:
// a stop by a signal clears it before its own line.
void SeriesProgressLineShown(bool shown);
