// Whole files and streams over QSaveFile: a file is written beside its target
// and replaces it only when complete.
#include "OutputFile.h"

#include <QFile>
#include <QSaveFile>

#include <atomic>
#include <cstdio>

TOutputStream::TOutputStream(const std::string& file) {
    if (!file.empty()) {
        file_ = std::make_unique<QSaveFile>(QFile::decodeName(file.c_str()));
        // Unbuffered: see WriteWholeFile.
        ok_ = file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        if (!ok_)
            error_ = file_->errorString().toStdString();
    }
}

TOutputStream::~TOutputStream() = default;

void TOutputStream::FlushIfFull() {
    if (buffer_.size() >= kFlushSize)
        Flush();
}

bool TOutputStream::Finish() {
    Flush();
    if (file_)
        return ok_ && file_->commit();
    return std::fflush(stdout) == 0 && ok_;
}

void TOutputStream::Flush() {
    if (ok_ && !buffer_.empty()) {
        const std::size_t size = buffer_.size();
        ok_ = file_ ? file_->write(buffer_.data(), qint64(size)) == qint64(size)
                    : std::fwrite(buffer_.data(), 1, size, stdout) == size;
    }
    buffer_.clear();
}

bool WriteWholeFile(const std::string& path, const char* data, std::size_t size,
                    std::string& error) {
    error.clear();
    QSaveFile file(QFile::decodeName(path.c_str()));
    // Unbuffered, so that a failing write (a full disk) shows in write():
    // with Qt's buffer it surfaced only in commit(), which then kept the
    // truncated file as the target.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {
std::atomic<std::size_t> seriesWritten{0};
std::size_t seriesTotal = 0;
} // namespace

void SeriesBegin(std::size_t total) {
    seriesTotal = total;
    seriesWritten = 0;
}

void SeriesViewWritten() { ++seriesWritten; }

std::size_t SeriesViewsWritten() { return seriesWritten; }
