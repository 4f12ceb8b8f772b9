// Bitmap, PNG, SVG and PDF of a figure, and the PNG series on every core.
#include "PictureExport.h"

#include "ConstructionDrawing.h"
#include "GifWriter.h"
#include "PrintLayout.h"
#include "QtCanvas.h"
#include "Scene.h"
#include "TraceWriter.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// The size of the last bitmap that could not be had for want of memory.
std::atomic<std::uint64_t> bitmapShortOfMemory{0};

// Remembers a bitmap that could not be made; returns it (null) so that the
// caller gives up.
QImage ShortOfMemory(int width, int height) {
    bitmapShortOfMemory = (std::uint64_t(std::uint32_t(width)) << 32) | std::uint32_t(height);
    return QImage();
}

// A new bitmap, or a null one with its size remembered.
QImage NewBitmap(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    return image.isNull() ? ShortOfMemory(width, height) : image;
}

QImage NewGreyBitmap(int width, int height) {
    QImage image = NewPictureBitmap(width, height);
    return image.isNull() ? ShortOfMemory(width, height) : image;
}

// The image in another format, or a null one with its size remembered.
QImage Converted(const QImage& image, QImage::Format format) {
    QImage out = image.convertToFormat(format);
    return out.isNull() ? ShortOfMemory(image.width(), image.height()) : out;
}

// Millimetres per pixel at the PDF writer's 96 pixels per inch.
constexpr double kMillimetresPerPixel = 25.4 / 96;

// The picture's own size at 96 pixels per inch, in points.
QPageSize PageSize(TPdfPage page) {
    switch (page) {
    case TPdfPage::A4:
        return QPageSize(QPageSize::A4);
    case TPdfPage::A5:
        return QPageSize(QPageSize::A5);
    case TPdfPage::Picture:
        break;
    }
    // A point is 1/72 inch, so 400 pixels would become 300 points. ExactMatch keeps Qt from
    // replacing the size with a standard one that is nearly the same.
    return QPageSize(QSizeF(kPictureWidth * 72.0 / 96, kPictureHeight * 72.0 / 96),
                     QPageSize::Point, QStringLiteral("Picture"), QPageSize::ExactMatch);
}

// A page of the figure's own size: its frame, at its millimetres per pixel.
QPageSize PageSize(TPdfPage page, const TFigureOptions& options) {
    const double mmPerPixel = options.Print.MillimetresPerPixel;
    if (page != TPdfPage::Picture || (!FigurePlaced(options) && mmPerPixel <= 0))
        return PageSize(page);
    const double mm = mmPerPixel > 0 ? mmPerPixel : kMillimetresPerPixel;
    return QPageSize(QSizeF(FigureWidth(options) * mm, FigureHeight(options) * mm),
                     QPageSize::Millimeter, QStringLiteral("Figure"), QPageSize::ExactMatch);
}

// A margin of 15 mm around a picture scaled onto a paper page.
constexpr double kPaperMarginPixels = 15 / 25.4 * 96;

// The figure's bitmap drawn from its recorded calls, moved into its frame:
// the picture in grey (smoothed if asked), the construction in colour over
// it, as RenderBitmap draws them in the picture itself.
QImage RenderPlacedBitmap(TViewAngles angles, const TFigureOptions& options) {
    std::vector<TCanvasCall> pictureCalls, constructionCalls;
    RecordFigureParts(angles, options, pictureCalls, constructionCalls);
    const int width = FigureWidth(options), height = FigureHeight(options);
    QImage picture = NewGreyBitmap(width, height);
    // Every bitmap may fail for want of memory: then no image at all, which
    // the encoders refuse, rather than a picture half drawn.
    if (picture.isNull())
        return QImage();
    {
        TQtCanvas canvas(picture);
        canvas.SetAntialiasing(options.Print.Antialias);
        Replay(pictureCalls, canvas);
        canvas.Flush();
    }
    if (!options.Constructed())
        return picture;
    QImage colour = Converted(picture, QImage::Format_RGB32);
    QImage overlay = NewBitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    if (colour.isNull() || overlay.isNull())
        return QImage();
    overlay.fill(Qt::transparent);
    {
        TQtCanvas canvas(overlay);
        canvas.SetAntialiasing(true);
        Replay(constructionCalls, canvas);
        canvas.Flush();
    }
    QPainter painter(&colour);
    painter.drawImage(0, 0, overlay);
    return colour;
}

// A finer bitmap: the figure drawn as on a PDF page, every curve exact and
// every line as wide as on the picture, smoothed.
QImage RenderScaledBitmap(TViewAngles angles, const TFigureOptions& options) {
    const double k = options.Print.PixelScale;
    const int width = FigureWidth(options), height = FigureHeight(options);
    QImage image = NewBitmap(int(std::ceil(width * k - 1e-9)), int(std::ceil(height * k - 1e-9)),
                             QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    TFigureOptions smooth = options;
    smooth.Scene.SmoothEllipses = true;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(k, k);
        painter.setClipRect(QRect(0, 0, width, height));
        TQtCanvas canvas(painter);
        DrawFigure(canvas, angles, smooth);
    }
    // The picture alone stays grey, as at its own size.
    return options.Constructed() ? image : Converted(image, QImage::Format_Grayscale8);
}

} // namespace

// The scene alone, filling the given image at its own size; options and construction play no part
// here.
void DrawPicture(QImage& image, TViewAngles angles) {
    TQtCanvas canvas(image);
    DrawScene(canvas, image.width(), image.height(), angles);
    canvas.Flush();
}

QImage RenderBitmap(TViewAngles angles, const TFigureOptions& options) {
    if (KindFitsItself(options.Kind) && !options.Print.Framed)
        return RenderBitmap(angles, FittedFreeFigure(options));
    if (options.Print.PixelScale != 1)
        return RenderScaledBitmap(angles, options);
    if (FigurePlaced(options) || options.Print.Antialias)
        return RenderPlacedBitmap(angles, options);
    QImage picture = NewGreyBitmap(kPictureWidth, kPictureHeight);
    if (picture.isNull())
        return QImage();
    {
        TQtCanvas canvas(picture);
        DrawScene(canvas, kPictureWidth, kPictureHeight, FigureProjection(angles, options),
                  FigureDrawnSceneOptions(options));
        canvas.Flush();
    }
    if (!options.Constructed())
        return picture;
    // The grey picture as it is, in colour, and the construction over it.
    QImage colour = Converted(picture, QImage::Format_RGB32);
    const QImage overlay =
        ConstructionOverlay(kPictureWidth, kPictureHeight, FigureProjection(angles, options),
                            FigureConstructionOptions(options));
    if (colour.isNull() || overlay.isNull())
        return QImage();
    QPainter painter(&colour);
    painter.drawImage(0, 0, overlay);
    return colour;
}

QImage ConstructionOverlay(int width, int height, TViewAngles angles,
                           const TConstructionOptions& options) {
    // Angles alone mean an orthogonal projection; the drawing is done by the other overload.
    return ConstructionOverlay(width, height, TProjection::Orthogonal(angles), options);
}

QImage ConstructionOverlay(int width, int height, const TProjection& projection,
                           const TConstructionOptions& options) {
    QImage overlay = NewBitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    if (overlay.isNull())
        return overlay;
    overlay.fill(Qt::transparent);
    // Smoothed: coloured lines two pixels wide read better so.
    TQtCanvas canvas(overlay);
    canvas.SetAntialiasing(true);
    DrawConstruction(canvas, width, height, projection, options);
    canvas.Flush();
    return overlay;
}

// False for a null image, a failed encoding or an empty result. RenderView and RenderPngSeries do
// not look at the result; for a null image they pass on the empty array left by the clear.
bool EncodePng(const QImage& image, QByteArray& png) {
    png.clear();
    if (image.isNull())
        return false;
    QBuffer buffer(&png);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") && !png.isEmpty();
}

// Describes the canvas's default font, so that SVG text is set like the bitmap's. SVG places text
// by its baseline, and the ascent is the distance to it from the top of the line. QFont gives a
// pixel size of -1 for a font sized in points, so the default font has to be sized in pixels.
TSvgFont SvgFont() {
    const QFont font = TQtCanvas::DefaultFont();
    TSvgFont svgFont;
    svgFont.Family = font.family().toStdString();
    svgFont.PixelSize = font.pixelSize();
    svgFont.Ascent = QFontMetrics(font).ascent();
    return svgFont;
}

TFigureOptions OptionsForFormat(TExportFormat format, const TFigureOptions& options) {
    TFigureOptions o = options;
    o.Scene.VisibleWidth = FormatVisibleWidth(format, o.Scene);
    return o;
}

QByteArray RenderView(TExportFormat format, TViewAngles angles, const TFigureOptions& options,
                      TPdfPage page) {
    const TFigureOptions o = OptionsForFormat(format, options);
    QByteArray bytes;
    switch (format) {
    case TExportFormat::Png:
        EncodePng(RenderBitmap(angles, o), bytes);
        break;
    case TExportFormat::Svg: {
        std::string svg;
        AppendSvg(svg, FigureWidth(o), FigureHeight(o), RecordFigure(angles, o), SvgFont(),
                  o.Print.MillimetresPerPixel);
        bytes = QByteArray::fromStdString(svg);
        break;
    }
    case TExportFormat::Trace: {
        std::string trace;
        AppendFigureTrace(trace, angles, o, RecordFigure(angles, o));
        bytes = QByteArray::fromStdString(trace);
        break;
    }
    case TExportFormat::Pdf: {
        TPdfDocument pdf(page, [&](const char* data, std::size_t size) {
            bytes.append(data, qsizetype(size));
            return true;
        });
        if (!pdf.AddPage(angles, o) || !pdf.Finish())
            bytes.clear();
        break;
    }
    case TExportFormat::Gif: {
        TGifWriter gif(
            [&](const char* data, std::size_t size) {
                bytes.append(data, qsizetype(size));
                return true;
            },
            40);
        if (!gif.AddFrame(RenderBitmap(angles, o)) || !gif.Finish())
            bytes.clear();
        break;
    }
    }
    return bytes;
}

// The order of the members matters, since they are destroyed from last to first: the painter draws
// on the writer, and the writer writes into the device. ok stays false once a step has failed, and
// AddPage then refuses further pages.
struct TPdfDocument::Impl {
    Impl(TPdfPage p, std::function<bool(const char*, std::size_t)> sink)
        : page(p), device(std::move(sink)) {}
    TPdfPage page = TPdfPage::Picture;
    TSinkDevice device;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    bool ok = true;
};

TPdfDocument::TPdfDocument(TPdfPage page, std::function<bool(const char*, std::size_t)> sink)
    : impl_(std::make_unique<Impl>(page, std::move(sink))) {}

// Lets a caller tell a failure to write the bytes from a failure to make the PDF.
bool TPdfDocument::SinkFailed() const { return impl_->device.Failed(); }

// Needed when Finish was not called: the painter must end while its writer still exists. Ending it
// can still send bytes to the sink, so what the sink refers to has to outlive the document.
TPdfDocument::~TPdfDocument() {
    if (impl_->painter.isActive())
        impl_->painter.end();
}

bool TPdfDocument::AddPage(TViewAngles angles, const TFigureOptions& options) {
    Impl& d = *impl_;
    if (!d.ok || d.device.Failed())
        return false;
    if (!d.writer) {
        d.ok = d.device.open(QIODevice::WriteOnly);
        if (!d.ok)
            return false;
        d.writer = std::make_unique<QPdfWriter>(&d.device);
        d.writer->setResolution(96); // one picture pixel per device pixel
        d.writer->setPageSize(PageSize(d.page, options));
        d.writer->setPageMargins(QMarginsF(0, 0, 0, 0));
        d.writer->setTitle(QStringLiteral("Parallelprojektion des Kreises"));
        d.writer->setCreator(QStringLiteral("parallelprojektion-export"));
        d.ok = d.painter.begin(d.writer.get());
        if (!d.ok)
            return false;
    } else if (!d.writer->newPage()) {
        d.ok = false;
        return false;
    }

    d.painter.save();
    const int figureWidth = FigureWidth(options), figureHeight = FigureHeight(options);
    const double mmPerPixel = options.Print.MillimetresPerPixel;
    if (d.page != TPdfPage::Picture && mmPerPixel > 0) {
        // Centred on the paper at the scale asked for.
        const double scale = mmPerPixel / kMillimetresPerPixel;
        d.painter.translate((d.writer->width() - scale * figureWidth) / 2,
                            (d.writer->height() - scale * figureHeight) / 2);
        d.painter.scale(scale, scale);
    } else if (d.page == TPdfPage::Picture && mmPerPixel > 0) {
        const double scale = mmPerPixel / kMillimetresPerPixel;
        d.painter.scale(scale, scale);
    } else if (FigurePlaced(options) && d.page != TPdfPage::Picture) {
        const double width = d.writer->width();
        const double height = d.writer->height();
        const double scale = std::min((width - 2 * kPaperMarginPixels) / figureWidth,
                                      (height - 2 * kPaperMarginPixels) / figureHeight);
        d.painter.translate((width - scale * figureWidth) / 2, (height - scale * figureHeight) / 2);
        d.painter.scale(scale, scale);
    } else if (d.page != TPdfPage::Picture) {
        // Centred on the paper, scaled to fit inside the margins.
        const double width = d.writer->width();
        const double height = d.writer->height();
        const double scale = std::min((width - 2 * kPaperMarginPixels) / kPictureWidth,
                                      (height - 2 * kPaperMarginPixels) / kPictureHeight);
        d.painter.translate((width - scale * kPictureWidth) / 2,
                            (height - scale * kPictureHeight) / 2);
        d.painter.scale(scale, scale);
    }
    d.painter.setClipRect(QRect(0, 0, figureWidth, figureHeight));
    {
        TQtCanvas canvas(d.painter);
        DrawFigure(canvas, angles, OptionsForFormat(TExportFormat::Pdf, options));
    }
    d.painter.restore();
    return d.ok && !d.device.Failed();
}

// The order is fixed: ending the painter writes the rest of the PDF, then the writer goes, and
// only then can the device below it close.
bool TPdfDocument::Finish() {
    Impl& d = *impl_;
    // end() stands first so that it runs even after an earlier failure; the other way round, &&
    // would skip it.
    if (d.painter.isActive())
        d.ok = d.painter.end() && d.ok;
    d.writer.reset();
    d.device.close();
    // The device is asked last, because the final bytes may be the ones the sink refused.
    return d.ok && !d.device.Failed();
}

namespace {

// At most this many worker threads in a PNG series (0: no limit).
std::atomic<int> workerLimit{0};

// How many threads can be started now, up to wanted: each is started and
// held until the last, then all are let go.
int StartableThreads(int wanted) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::vector<std::thread> held;
    for (int i = 0; i < wanted; ++i) {
        try {
            held.emplace_back([&] {
                std::unique_lock<std::mutex> lock(mutex);
                released.wait(lock, [&] { return release; });
            });
        } catch (const std::system_error&) {
            break;
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
    for (std::thread& thread : held)
        thread.join();
    return static_cast<int>(held.size());
}

} // namespace

int PrepareBitmapThreads(int jobs) {
    const int ideal = std::max(QThread::idealThreadCount(), 1);
    const int wanted = (jobs > 0 ? jobs : ideal) + ideal;
    const int startable = StartableThreads(wanted);
    if (startable == 0) {
        try {
            std::thread([] {}).join();
        } catch (const std::system_error& e) {
            return e.code().value() != 0 ? e.code().value() : EAGAIN;
        }
    }
    if (startable >= wanted)
        return 0; // room for all: Qt's pool and the series as they are
    // Under a limit: Qt's pool gets threads it can start, half of them at
    // most; the series' workers the rest.
    const int pool = std::clamp(startable / 2, 1, ideal);
    QThreadPool::globalInstance()->setMaxThreadCount(pool);
    workerLimit = std::max(startable - pool, 1);
    return 0;
}

bool BitmapShortOfMemory(int& width, int& height) {
    const std::uint64_t size = bitmapShortOfMemory;
    width = int(size >> 32);
    height = int(size & 0xffffffffu);
    return size != 0;
}

std::size_t RenderPngSeries(const std::vector<TFigureView>& views, int threads,
                            const std::function<bool(std::size_t, const QByteArray&)>& write) {
    const auto render = [&](std::size_t i) {
        QByteArray png;
        EncodePng(RenderBitmap(views[i].Angles, views[i].Options), png);
        return png;
    };
    if (threads <= 0)
        threads = std::max(QThread::idealThreadCount(), 1);
    if (workerLimit > 0)
        threads = std::min(threads, workerLimit.load());
    threads = static_cast<int>(std::min<std::size_t>(std::size_t(threads), views.size()));
    const auto oneByOne = [&] {
        for (std::size_t i = 0; i < views.size(); ++i)
            if (!write(i, render(i)))
                return i;
        return views.size();
    };
    if (threads <= 1)
        return oneByOne();

    // Workers take the next index and may run ahead of the writer by a few
    // views; the calling thread writes in index order.
    const std::size_t window = std::size_t(threads) * 4;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::size_t, QByteArray> done;
    std::size_t next = 0;
    std::size_t written = 0;
    bool stop = false;

    const auto work = [&] {
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return stop || next < written + window; });
                if (stop || next >= views.size())
                    return;
                i = next++;
            }
            QByteArray png = render(i);
            std::lock_guard<std::mutex> lock(mutex);
            done.emplace(i, std::move(png));
            changed.notify_all();
        }
    };
    // As many workers as the system lets us start (a process limit may allow
    // none): with none, the calling thread draws every view itself.
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    if (workers.empty())
        return oneByOne();

    for (; written < views.size();) {
        QByteArray png;
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return done.count(written) != 0; });
            png = std::move(done[written]);
            done.erase(written);
        }
        const bool ok = write(written, png);
        std::lock_guard<std::mutex> lock(mutex);
        if (!ok) {
            stop = true;
            changed.notify_all();
            break;
        }
        ++written;
        changed.notify_all();
    }
    for (std::thread& worker : workers)
        worker.join();
    return written;
}
