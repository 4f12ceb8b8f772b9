// parallelprojektion-export: the window's picture at given viewing angles as
// PNG, SVG, PDF, an animated GIF or a trace of its canvas calls, one view or
// a series of views, optionally with hidden lines dashed or left out and
// Rytz's construction of one face drawn over it.
#include "ConstructionLanguage.h"
#include "ExportOptions.h"
#include "Figure.h"
#include "FigurePipeline.h"
#include "GifWriter.h"
#include "OffscreenPlatform.h"
#include "OptionTable.h"
#include "OutputFile.h"
#include "PictureExport.h"
#include "PrintLayout.h"
#include "Progress.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "SheetExport.h"
#include "SvgWriter.h"
#include "TraceWriter.h"

#include <QGuiApplication>
#include <QHashFunctions>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Begins each message from Fail and the --version line. The help text spells the name out itself,
// so a new name has to be changed there too.
const char* const kProgram = "parallelprojektion-export";

// The three statuses are promised to scripts at the end of kHelp, so the numbers and that text
// have to change together. kExitWriteFailed also covers a picture that could not be encoded
// (EncodeFailed), and kExitUsage covers a sheet that cannot be laid out, which Export finds out
// before it opens any output.
constexpr int kExitOk = 0;
constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 2;

// Hands the status back so that a caller can report and leave in one statement, return Fail(...).
// The message is an argument of %s and never the format, so a file name such as rytz-%d.svg in it
// prints as it stands.
int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return status;
}

class TExport {
public:
    // The list is moved into views_ first, and the sizes are then read from the member, not from
    // the emptied parameter. This works because members are initialised in the order of their
    // declaration, views_ before progress_ and count_. Descriptor 2 is standard error, the stream
    // the progress line is drawn on.
    TExport(const TExportOptions& options, const TOutputPlan& plan, std::vector<TFigureView> views)
        : options_(options), plan_(plan), views_(std::move(views)),
          progress_(stderr, !options.Quiet && IsTerminal(2), views_.size()), count_(views_.size()) {
    }
    // A sheet or an exercise set, laid out: its figures count as the views.
    TExport(const TExportOptions& options, const TOutputPlan& plan, TSheetDocument& document)
        : options_(options), plan_(plan),
          progress_(stderr, !options.Quiet && IsTerminal(2), document.FigureCount()),
          count_(document.FigureCount()), document_(&document) {}

    int Run();

private:
    // "cannot write 'f.png': No space left on device (12 of 361 views written)"
    int WriteFailed(const std::string& target, const std::string& reason) {
        ClearProgress();
        return Fail(kExitWriteFailed, "cannot write " + target +
                                          (reason.empty() ? "" : ": " + reason) + SeriesProgress());
    }
    // "not enough memory for a 5384 × 4488 bitmap (12 of 361 views written)"
    int EncodeFailed(const char* format) {
        ClearProgress();
        int width = 0, height = 0;
        if (BitmapShortOfMemory(width, height))
            return Fail(kExitWriteFailed, "not enough memory for a " + std::to_string(width) +
                                              " × " + std::to_string(height) + " bitmap" +
                                              SeriesProgress());
        return Fail(kExitWriteFailed,
                    std::string("cannot encode the picture as ") + format + SeriesProgress());
    }
    bool WriteFile(std::size_t index, const QByteArray& bytes, std::string& reason) {
        // The view is counted in the step that puts its file in place.
        if (!WriteWholeFile(plan_.Files[index], bytes.constData(), std::size_t(bytes.size()),
                            reason, true, 1))
            return false;
        UpdateProgress(index + 1);
        return true;
    }
    // The line on the terminal, and whether a stop by a signal has to clear it.
    void UpdateProgress(std::size_t done) {
        progress_.Update(done);
        SeriesProgressLineShown(progress_.Shown());
    }
    void ClearProgress() {
        progress_.Clear();
        SeriesProgressLineShown(false);
    }

    // Run calls one of these four. Each returns an exit status and has already printed its message
    // when that is not kExitOk, so Run adds none.
    int PngFiles();
    int PerViewFiles();
    int OneStream();
    int Document();

    // A reference to main's object, as is plan_ below; neither is owned here.
    const TExportOptions& options_;
    const TOutputPlan& plan_;
    // Has to stay declared above progress_ and count_, whose initialisers read its size.
    const std::vector<TFigureView> views_;
    TProgress progress_;
    std::size_t count_ = 0; // views, or the document's figures
    // Not owned. Null means that the export works on views_; Run tests this before anything else.
    TSheetDocument* document_ = nullptr;
};

// The document page by page into its one file or standard output; as in a
// PDF series, a figure counts as written with the file.
int TExport::Document() {
    // Opened before the first page is drawn, so that a target that cannot be opened is reported
    // without the work of drawing.
    TOutputStream stream(plan_.StreamFile);
    const std::string name =
        plan_.ToStdout ? std::string("standard output") : QuotedValue(plan_.StreamFile);
    if (!stream.Ok())
        return WriteFailed(name, stream.Error());
    // The sink's answer is the state of the stream after the flush. Once a write has failed it
    // returns false, and TSheetDocument::Write, which checks its device after each figure, gives
    // up instead of drawing the remaining pages.
    const bool written = document_->Write(
        [&](const char* data, std::size_t size) {
            // Bytes gather in the stream's buffer and leave it when it is full, which keeps the
            // many small pieces of a PDF from each becoming a write of its own.
            stream.Buffer().append(data, size);
            stream.FlushIfFull();
            return stream.Ok();
        },
        [&](std::size_t done) { UpdateProgress(done); });
    // Write gives one bool for two kinds of failure. If the stream is still in order, the PDF
    // itself could not be made; otherwise the stream has the reason.
    if (!written)
        return stream.Ok() ? EncodeFailed("PDF") : WriteFailed(name, stream.Error());
    // A file's figures count in the step that puts it in place.
    if (!stream.Finish(plan_.ToStdout ? 0 : count_))
        return WriteFailed(name, stream.Error());
    // Standard output has no step that puts a file in place, so Finish was given 0 above and the
    // figures are counted here, after the last bytes have gone out. Counting them page by page
    // would claim figures of a PDF that is still without its end.
    if (plan_.ToStdout)
        for (std::size_t i = 0; i < count_; ++i)
            SeriesViewWritten();
    return kExitOk;
}

// A PNG file per view, drawn and encoded on every core, written in order.
int TExport::PngFiles() {
    // reason and encoded are set inside the callback and read after the series has ended; together
    // they tell which kind of failure stopped it.
    std::string reason;
    bool encoded = true;
    // The callback's false stops the series, and the return value is the number of views that were
    // stored.
    const std::size_t written =
        RenderPngSeries(views_, options_.Jobs, [&](std::size_t i, const QByteArray& png) {
            // An empty array stands for a failed encoding. The && then skips WriteFile, so no
            // empty file is put in place for that view.
            encoded = !png.isEmpty();
            return encoded && WriteFile(i, png, reason);
        });
    // Fewer than all means that the callback returned false, so one of the two failures below
    // applies.
    if (written == views_.size())
        return kExitOk;
    // Asked first, because reason is empty when the encoding failed and nothing was written.
    if (!encoded)
        return EncodeFailed("PNG");
    // The number stored is also the index of the file that failed: with 12 written, files 0 to 11
    // are in place and Files[12] is the one to name.
    return WriteFailed(QuotedValue(plan_.Files[written]), reason);
}

// SVG, PDF or trace, a file per view.
int TExport::PerViewFiles() {
    // One view after the other on this thread, and the first failure ends the series. Files
    // finished before it stay.
    for (std::size_t i = 0; i < views_.size(); ++i) {
        // The whole file is built in memory before WriteFile sees it, so a view that cannot be
        // drawn never touches the disk.
        const QByteArray bytes =
            RenderView(options_.Format, views_[i].Angles, views_[i].Options, options_.Page);
        if (bytes.isEmpty())
            return EncodeFailed(FormatExtension(options_.Format));
        std::string reason;
        if (!WriteFile(i, bytes, reason))
            return WriteFailed(QuotedValue(plan_.Files[i]), reason);
    }
    return kExitOk;
}

// Every view into one stream: standard output or one file.
int TExport::OneStream() {
    TOutputStream stream(plan_.StreamFile);
    const std::string name =
        plan_.ToStdout ? std::string("standard output") : QuotedValue(plan_.StreamFile);
    if (!stream.Ok())
        return WriteFailed(name, stream.Error());
    // On standard output a view is written once it is out of the buffer, so
    // there every view is flushed (a stop must not count views it loses); a
    // file is put in place only when complete.
    const auto viewDone = [&](std::size_t i) {
        if (plan_.ToStdout)
            SeriesViewWritten();
        UpdateProgress(i + 1);
    };
    const auto flush = [&] {
        return plan_.ToStdout ? stream.FlushNow() : (stream.FlushIfFull(), stream.Ok());
    };

    switch (options_.Format) {
    case TExportFormat::Png:
    case TExportFormat::Svg:
    case TExportFormat::Trace: {
        const TSvgFont svgFont = options_.Format == TExportFormat::Svg ? SvgFont() : TSvgFont();
        for (std::size_t i = 0; i < views_.size(); ++i) {
            const TFigureView& v = views_[i];
            if (options_.Format == TExportFormat::Png) {
                const QByteArray png = RenderView(TExportFormat::Png, v.Angles, v.Options);
                if (png.isEmpty())
                    return EncodeFailed("PNG");
                stream.Buffer().append(png.constData(), std::size_t(png.size()));
            } else {
                const TFigureOptions o = OptionsForFormat(options_.Format, v.Options);
                const std::vector<TCanvasCall> calls = RecordFigure(v.Angles, o);
                if (options_.Format == TExportFormat::Svg)
                    AppendSvg(stream.Buffer(), FigureWidth(o), FigureHeight(o), calls, svgFont,
                              o.Print.MillimetresPerPixel);
                else
                    AppendFigureTrace(stream.Buffer(), v.Angles, o, calls);
            }
            if (!flush())
                return WriteFailed(name, stream.Error());
            viewDone(i);
        }
        break;
    }
    case TExportFormat::Pdf: {
        // Each page goes out as it is done; a reader of standard output
        // gets the document whole only at the end (its cross-reference
        // table comes last), so a page counts as written with the file.
        TPdfDocument pdf(options_.Page, [&](const char* data, std::size_t size) {
            stream.Buffer().append(data, size);
            stream.FlushIfFull();
            return stream.Ok();
        });
        for (std::size_t i = 0; i < views_.size(); ++i) {
            if (!pdf.AddPage(views_[i].Angles, views_[i].Options))
                break;
            UpdateProgress(i + 1);
        }
        if (!pdf.Finish())
            return stream.Ok() ? EncodeFailed("PDF") : WriteFailed(name, stream.Error());
        break;
    }
    case TExportFormat::Gif: {
        TGifWriter gif(
            [&](const char* data, std::size_t size) {
                stream.Buffer().append(data, size);
                return flush();
            },
            options_.DelayMs);
        for (std::size_t i = 0; i < views_.size(); ++i) {
            if (!gif.AddFrame(RenderBitmap(views_[i].Angles, views_[i].Options)))
                break;
            viewDone(i);
        }
        if (!gif.Finish())
            return stream.Ok() ? EncodeFailed("GIF") : WriteFailed(name, stream.Error());
        break;
    }
    }
    // A file's views count once it is in place, in the same step.
    if (!stream.Finish(plan_.ToStdout ? 0 : views_.size()))
        return WriteFailed(name, stream.Error());
    return kExitOk;
}

// Chooses the path by these questions in turn: a document, then a plan without a list of files
// (everything into one stream), then PNG files, which are drawn on several threads, then the other
// formats file by file. The document has to come first, because views_ is empty then and the other
// paths would have nothing to draw.
int TExport::Run() {
    // Before any path starts, because the views written are counted against this total, in the
    // messages of WriteFailed as well.
    SeriesBegin(count_);
    int status = kExitOk;
    if (document_ != nullptr)
        status = Document();
    else if (plan_.Files.empty())
        status = OneStream();
    else if (options_.Format == TExportFormat::Png)
        status = PngFiles();
    else
        status = PerViewFiles();
    // The summary is for a series that succeeded. A failed one has already cleared its line in
    // WriteFailed or EncodeFailed.
    if (status == kExitOk)
        progress_.Finish();
    // After a success the summary may be standing on the terminal. It is meant to stay, so a
    // signal from here on has no line to clear.
    SeriesProgressLineShown(false);
    return status;
}

int Export(const TExportOptions& options, const TOutputPlan& plan, std::vector<TFigureView> views,
           int argc, char** argv) {
    // Text needs fonts and so a QGuiApplication; the offscreen platform lets
    // it run from a plain terminal or a script. The trace needs neither.
    std::unique_ptr<QGuiApplication> app;
    // A PDF that embeds several fonts (a sheet, a caption in another
    // script, a series) lists them in hash order: a fixed seed keeps the
    // same command the same bytes, whatever QT_HASH_SEED says.
    QHashSeed::setDeterministicGlobalSeed();
    // Qt draws a bitmap partly on threads of its own and waits for ever for
    // one it could not start (a process limit): kept to the threads that
    // can be started, or refused before anything is written.
    if (options.Format == TExportFormat::Png || options.Format == TExportFormat::Gif)
        if (const int code = PrepareBitmapThreads(options.Jobs); code != 0)
            return Fail(kExitWriteFailed,
                        std::string("cannot start a thread to draw the bitmap: ") +
                            std::strerror(code));
    if (options.Format != TExportFormat::Trace) {
        UseOffscreenPlatform();
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    if (options.Document()) {
        // Laid out before anything is written.
        TSheetDocument document;
        const std::string error = document.Plan(options, std::move(views));
        if (!error.empty())
            return Fail(kExitUsage, error);
        TExport run(options, plan, document);
        return run.Run();
    }
    TExport run(options, plan, std::move(views));
    return run.Run();
}

} // namespace

int main(int argc, char** argv) {
    KeepStandardDescriptorsOpen();
    const std::vector<std::string> args(argv + 1, argv + argc);
    TExportOptions options;
    std::string error = ParseExportOptions(args, options);
    if (!error.empty())
        return Fail(kExitUsage, error);
    if (options.Help) {
        std::fputs(ExporterHelp().c_str(), stdout);
        return kExitOk;
    }
    if (options.Version) {
        std::printf("%s %s\n", kProgram, PARALLELPROJEKTION_VERSION);
        return kExitOk;
    }

    // The core's texts in the window's language: the locale's, or the one
    // asked for; with the request, before its figures and frames (which
    // make room for them) are made.
    TTextCatalogue texts;
    if (options.Language == "de")
        LoadCoreTexts(QLocale(QLocale::German, QLocale::Germany), texts);
    else if (options.Language.empty())
        LoadCoreTexts(QLocale::system(), texts);
    options.Texts = &texts;
    TFigureTarget target;
    target.Format = options.Format;
    target.Page = options.Page;
    // A sheet or an exercise set lays out its views itself, page by page.
    target.Sheet = options.Document();
    // A circle or a segment has no axes to find: no task.
    target.RefuseBadExercise = true;
    TPreparedFigures figures;
    error = PrepareFigures(options, target, figures);
    if (!error.empty())
        return Fail(kExitUsage, error);
    TOutputPlan plan;
    error = PlanOutput(options, plan);
    if (!error.empty())
        return Fail(kExitUsage, error);
    return Export(options, plan, std::move(figures.Views), argc, argv);
}
