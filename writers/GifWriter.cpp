// giflib does the LZW coding; this file picks palettes and rectangles.
#include "GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

int WriteToSink(GifFileType* gif, const GifByteType* data, int length) {
    auto* writer = static_cast<std::function<bool(const char*, std::size_t)>*>(gif->UserData);
    if (length <= 0)
        return length;
    return (*writer)(reinterpret_cast<const char*>(data), std::size_t(length)) ? length : 0;
}

// The rectangle in which two images of one size and format differ; an
// empty rectangle when they are the same.
QRect ChangedRect(const QImage& a, const QImage& b) {
    const int bytesPerPixel = a.depth() / 8;
    int top = a.height();
    int bottom = -1;
    int left = a.width();
    int right = -1;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* ra = a.constScanLine(y);
        const uchar* rb = b.constScanLine(y);
        const std::size_t rowBytes = std::size_t(a.width()) * bytesPerPixel;
        if (std::memcmp(ra, rb, rowBytes) == 0)
            continue;
        top = std::min(top, y);
        bottom = y;
        int x = 0;
        while (std::memcmp(ra + x * bytesPerPixel, rb + x * bytesPerPixel, bytesPerPixel) == 0)
            ++x;
        left = std::min(left, x);
        x = a.width() - 1;
        while (std::memcmp(ra + x * bytesPerPixel, rb + x * bytesPerPixel, bytesPerPixel) == 0)
            --x;
        right = std::max(right, x);
    }
    if (bottom < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

TGifWriter::TGifWriter(std::function<bool(const char*, std::size_t)> sink, int delayMs)
    : sink_([this, sink = std::move(sink)](const char* data, std::size_t size) {
          const bool ok = sink(data, size);
          sinkFailed_ = sinkFailed_ || !ok;
          return ok;
      }),
      delayCs_(delayMs / 10) {}

namespace {

// giflib keeps a copy of a frame's own palette until the next frame, and
// neither a frame without one nor closing the file frees it: free it before
// either.
void FreeFramePalette(GifFileType* gif) {
    if (gif->Image.ColorMap != nullptr) {
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
    }
}

int CloseGif(GifFileType* gif, int* error) {
    FreeFramePalette(gif);
    return EGifCloseFile(gif, error);
}

} // namespace

TGifWriter::~TGifWriter() {
    if (gif_ != nullptr) {
        int error = 0;
        CloseGif(gif_, &error);
    }
}

bool TGifWriter::Fail(const std::string& what, int code) {
    if (error_.empty()) {
        const char* reason = GifErrorString(code);
        error_ = sinkFailed_ ? what : what + (reason != nullptr ? std::string(": ") + reason : "");
    }
    return false;
}

bool TGifWriter::Start(int width, int height) {
    int error = 0;
    gif_ = EGifOpen(&sink_, WriteToSink, &error);
    if (gif_ == nullptr)
        return Fail("cannot start the GIF", error);
    EGifSetGifVersion(gif_, true);
    // The global palette: 256 greys, exact for the grey picture.
    ColorMapObject* greys = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i)
        greys->Colors[i] = GifColorType{GifByteType(i), GifByteType(i), GifByteType(i)};
    const int put = EGifPutScreenDesc(gif_, width, height, 8, 255, greys);
    GifFreeMapObject(greys);
    if (put == GIF_ERROR)
        return Fail("cannot write the GIF header", gif_->Error);
    // NETSCAPE2.0 application extension: loop for ever (count 0).
    static const GifByteType kLoop[3] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 3, kLoop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR)
        return Fail("cannot write the GIF loop", gif_->Error);
    return true;
}

namespace {

// The rectangle's pixels as indices into a palette of its own colours, when
// there are 256 of them at most: that palette, or null.
ColorMapObject* OwnColours(const QImage& source, const QRect& rect,
                           std::vector<GifByteType>& indices) {
    const int w = rect.width(), h = rect.height();
    std::unordered_map<QRgb, int> index;
    for (int y = 0; y < h && index.size() <= 256; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(source.constScanLine(rect.top() + y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = row[rect.left() + x] & 0xFFFFFF;
            auto it = index.find(c);
            if (it == index.end()) {
                if (index.size() == 256) {
                    index.emplace(c, 256);
                    break;
                }
                it = index.emplace(c, int(index.size())).first;
            }
            indices[std::size_t(y) * w + x] = GifByteType(it->second);
        }
    }
    if (index.size() > 256)
        return nullptr;
    ColorMapObject* palette = GifMakeMapObject(256, nullptr);
    std::memset(palette->Colors, 0, sizeof(GifColorType) * 256);
    for (const auto& [c, i] : index)
        palette->Colors[i] =
            GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    return palette;
}

// The median cut keeps 5 bits of each channel, which turns white into (248,
// 248, 248): each entry of the palette becomes instead the colour that most
// of its pixels of the frame have exactly, where that is at least half of
// them (the white ground), else their mean.
void SettleEntries(const QImage& frame, const QRect& rect, const std::vector<GifByteType>& indices,
                   ColorMapObject* palette) {
    const int w = rect.width(), h = rect.height();
    std::vector<std::unordered_map<QRgb, int>> counts(256);
    std::vector<std::array<long, 4>> sums(256, {0, 0, 0, 0});
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(frame.constScanLine(rect.top() + y));
        for (int x = 0; x < w; ++x) {
            const GifByteType k = indices[std::size_t(y) * w + x];
            const QRgb colour = row[rect.left() + x] & 0xFFFFFF;
            ++counts[k][colour];
            sums[k][0] += qRed(colour);
            sums[k][1] += qGreen(colour);
            sums[k][2] += qBlue(colour);
            ++sums[k][3];
        }
    }
    for (std::size_t i = 0; i < 256; ++i) {
        const long n = sums[i][3];
        if (n == 0)
            continue;
        QRgb mode = 0;
        int most = 0;
        for (const auto& [colour, count] : counts[i])
            if (count > most || (count == most && colour < mode)) {
                mode = colour;
                most = count;
            }
        if (2 * long(most) >= n)
            palette->Colors[i] = GifColorType{GifByteType(qRed(mode)), GifByteType(qGreen(mode)),
                                              GifByteType(qBlue(mode))};
        else
            palette->Colors[i] = GifColorType{GifByteType((sums[i][0] + n / 2) / n),
                                              GifByteType((sums[i][1] + n / 2) / n),
                                              GifByteType((sums[i][2] + n / 2) / n)};
    }
}

// The rectangle's pixels as indices into a median-cut palette of 256, its
// entries settled on the frame's colours; false if the cut fails.
bool MedianCutColours(const QImage& source, const QImage& frame, const QRect& rect,
                      std::vector<GifByteType>& indices, ColorMapObject* palette) {
    const int w = rect.width(), h = rect.height();
    std::vector<GifByteType> r(indices.size()), g(indices.size()), b(indices.size());
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(source.constScanLine(rect.top() + y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = row[rect.left() + x];
            const std::size_t k = std::size_t(y) * w + x;
            r[k] = GifByteType(qRed(c));
            g[k] = GifByteType(qGreen(c));
            b[k] = GifByteType(qBlue(c));
        }
    }
    int size = 256;
    if (GifQuantizeBuffer(unsigned(w), unsigned(h), &size, r.data(), g.data(), b.data(),
                          indices.data(), palette->Colors) == GIF_ERROR)
        return false;
    SettleEntries(frame, rect, indices, palette);
    return true;
}

} // namespace

bool TGifWriter::AddFrame(const QImage& input) {
    if (!error_.empty())
        return false;
    const bool grey = input.format() == QImage::Format_Grayscale8;
    const QImage frame = grey ? input : input.convertToFormat(QImage::Format_RGB32);
    // A frame that could not be drawn (no memory for its bitmap) is a
    // failure, not an empty picture.
    if (frame.isNull()) {
        error_ = "cannot draw the frame";
        return false;
    }
    if (gif_ == nullptr && !Start(frame.width(), frame.height()))
        return false;
    if (!previous_.isNull() &&
        (previous_.size() != frame.size() || previous_.format() != frame.format()))
        previous_ = QImage(); // a frame of another kind is stored whole

    // A colour frame is compared with the frame given before, not with its
    // reduced colours: where it is the same, the viewer shows the same
    // reduction already, and a repeated frame is not stored whole again.
    QRect rect =
        previous_.isNull() ? frame.rect() : ChangedRect(grey ? previous_ : previousInput_, frame);
    // The same picture again: one pixel, as shown already, keeps the timing.
    const bool again = rect.isEmpty();
    if (again)
        rect = QRect(0, 0, 1, 1);
    const QImage& source = again ? previous_ : frame;

    GraphicsControlBlock control;
    control.DisposalMode = DISPOSE_DO_NOT; // each frame is drawn over the one before
    control.UserInputFlag = false;
    control.DelayTime = delayCs_;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR)
        return Fail("cannot write a GIF frame", gif_->Error);

    const int w = rect.width();
    const int h = rect.height();
    std::vector<GifByteType> indices(std::size_t(w) * h);
    ColorMapObject* palette = nullptr;
    if (grey) {
        for (int y = 0; y < h; ++y)
            std::memcpy(&indices[std::size_t(y) * w],
                        source.constScanLine(rect.top() + y) + rect.left(), std::size_t(w));
    } else {
        // A palette of the rectangle's own colours when they fit, else a
        // median-cut palette of 256.
        palette = OwnColours(source, rect, indices);
        if (palette == nullptr) {
            palette = GifMakeMapObject(256, nullptr);
            if (!MedianCutColours(source, frame, rect, indices, palette)) {
                GifFreeMapObject(palette);
                return Fail("cannot reduce a GIF frame to 256 colours", D_GIF_ERR_NOT_ENOUGH_MEM);
            }
        }
    }
    // What the viewer shows from now on, which the next frame is compared
    // with: the frame itself, or where its colours were reduced, those.
    if (grey || previous_.isNull())
        previous_ = frame.copy();
    previousInput_ = grey ? QImage() : frame;
    if (!grey) {
        for (int y = 0; y < h; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(previous_.scanLine(rect.top() + y));
            for (int x = 0; x < w; ++x) {
                const GifColorType& c = palette->Colors[indices[std::size_t(y) * w + x]];
                row[rect.left() + x] = qRgb(c.Red, c.Green, c.Blue);
            }
        }
    }
    FreeFramePalette(gif_);
    const int put = EGifPutImageDesc(gif_, rect.left(), rect.top(), w, h, false, palette);
    if (palette != nullptr)
        GifFreeMapObject(palette);
    if (put == GIF_ERROR)
        return Fail("cannot write a GIF frame", gif_->Error);
    for (int y = 0; y < h; ++y)
        if (EGifPutLine(gif_, &indices[std::size_t(y) * w], w) == GIF_ERROR)
            return Fail("cannot write a GIF frame", gif_->Error);
    return true;
}

bool TGifWriter::Finish() {
    if (gif_ == nullptr)
        return error_.empty() ? Fail("a GIF needs at least one frame", 0) : false;
    int error = 0;
    const int closed = CloseGif(gif_, &error);
    gif_ = nullptr;
    if (closed == GIF_ERROR)
        return Fail("cannot finish the GIF", error);
    return error_.empty();
}
