// The exported figure in the formats that need Qt: the bitmap drawn exactly
// as the window's redraw pass draws it (a new 8-bit grey bitmap, the Qt
// canvas, the scene routine, Flush()), PNG, SVG and vector PDF. The
// exporter and the window's "Save Picture As..." both write through these.
// Everything here needs a QGuiApplication (text and fonts).
#pragma once

#include "Figure.h"
#include "FigureRequest.h"
#include "Formats.h"
#include "SvgWriter.h"
#include "UnitDD1.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// Draws the window's picture at the angles on image, a bitmap from
// NewPictureBitmap of the picture's size.
void DrawPicture(QImage& image, TViewAngles angles);

// The construction of the face up to step, as the window shows it over its
// picture: in colour and smoothed, on a transparent image (ARGB32
// premultiplied) of width x height pixels.
QImage ConstructionOverlay(int width, int height, TViewAngles angles,
                           const TConstructionOptions& options);
QImage ConstructionOverlay(int width, int height, const TProjection& projection,
                           const TConstructionOptions& options);

// The figure as a bitmap of the picture's size: the 8-bit grey picture,
// the window's bitmap pixel for pixel with default options; with a
// construction an RGB32 copy of that picture with ConstructionOverlay over
// it, which is what the window shows.
QImage RenderBitmap(TViewAngles angles, const TFigureOptions& options);

// The image as PNG file contents (Qt's default compression); false if it
// could not be encoded.
bool EncodePng(const QImage& image, QByteArray& png);

// The canvas text font as the SVG writer names it.
TSvgFont SvgFont();

// The options as a format draws them: with dashed hidden lines, the formats
// that have line widths (SVG, PDF) draw the visible lines 2 pixels wide.
TFigureOptions OptionsForFormat(TExportFormat format, const TFigureOptions& options);

// A write-only device that hands what QPdfWriter writes on to a sink, as
// it is written: a document of many pages need not gather in memory.
class TSinkDevice : public QIODevice {
public:
    explicit TSinkDevice(std::function<bool(const char*, std::size_t)> sink)
        : sink_(std::move(sink)) {}
    bool Failed() const { return failed_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (failed_ || !sink_(data, std::size_t(size))) {
            failed_ = true;
            return -1;
        }
        return size;
    }

private:
    std::function<bool(const char*, std::size_t)> sink_;
    bool failed_ = false;
};

// One view as the whole contents of a file: PNG, SVG, a one-page PDF or its
// trace (GIF: a one-frame GIF). Empty if it could not be encoded. The
// defaults of TFigureOptions give the window's picture.
QByteArray RenderView(TExportFormat format, TViewAngles angles, const TFigureOptions& options,
                      TPdfPage page = TPdfPage::Picture);

// A PDF of one page per view, true vector: lines as stroked paths, the
// signature as text. Each page of the given size. The
// bytes go to sink as each page is done, so that a long series neither
// gathers in memory nor keeps a reader waiting; sink returns false on a
// failed write.
class TPdfDocument {
public:
    TPdfDocument(TPdfPage page, std::function<bool(const char*, std::size_t)> sink);
    ~TPdfDocument();
    TPdfDocument(const TPdfDocument&) = delete;
    TPdfDocument& operator=(const TPdfDocument&) = delete;

    // False once anything has failed.
    bool AddPage(TViewAngles angles, const TFigureOptions& options);
    // Ends the document; false if it or anything before failed.
    bool Finish();
    // Whether a failure was the sink's.
    bool SinkFailed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Draws and encodes a PNG series on `threads` threads (0: one per core; 1:
// all on the calling thread, one view after the other) and hands each
// view's PNG to `write` on the calling thread in index order, whatever order
// the threads finish in; an empty PNG means it could not be encoded. Stops
// at the first view for which `write` returns false: nothing after it is
// handed on. Returns the number of views written. Fewer threads where the
// system starts fewer (or PrepareBitmapThreads kept them fewer), and none
// but the calling thread where it starts none.
std::size_t RenderPngSeries(const std::vector<TFigureView>& views, int threads,
                            const std::function<bool(std::size_t, const QByteArray&)>& write);

// Qt draws and converts a bitmap partly on threads of its own and waits
// for ever for one it could not start (a limit of processes). Before a
// bitmap is drawn: 0 if threads can be started, the pool of Qt's threads
// and the PNG series' workers then kept to what can be started together;
// else the reason none can (EAGAIN), and a bitmap cannot be drawn.
int PrepareBitmapThreads(int jobs);

// Whether a bitmap could not be had for want of memory, and its size (the
// last such one): an empty bitmap or PNG then means that, not a fault of
// the encoder.
bool BitmapShortOfMemory(int& width, int& height);
