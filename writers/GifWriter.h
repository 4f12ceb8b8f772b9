// A series of pictures as one looping animated GIF, encoded by giflib. Every
// frame after the first stores only the rectangle in which it differs from
// the frame before, drawn over it.
#pragma once

#include <QImage>

#include <functional>
#include <string>

struct GifFileType;

class TGifWriter {
public:
    // The encoded bytes go to sink as they come; sink returns false on a
    // failed write. delayMs between frames, a multiple of 10.
    TGifWriter(std::function<bool(const char*, std::size_t)> sink, int delayMs);
    ~TGifWriter();
    TGifWriter(const TGifWriter&) = delete;
    TGifWriter& operator=(const TGifWriter&) = delete;

    // Frames of one size: 8-bit grey (exact, with a grey palette) or RGB32
    // (exact up to 256 colours in the changed rectangle, else quantised).
    bool AddFrame(const QImage& frame);
    // Writes the trailer; false if any step failed.
    bool Finish();
    const std::string& Error() const { return error_; }

private:
    bool Fail(const std::string& what, int code);
    bool Start(int width, int height);

    std::function<bool(const char*, std::size_t)> sink_;
    int delayCs_;
    GifFileType* gif_ = nullptr;
    QImage previous_;      // what the viewer shows after the last frame
    QImage previousInput_; // the last colour frame as given
    std::string error_;
    bool sinkFailed_ = false;
};
