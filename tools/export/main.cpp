// parallelprojektion-export: the window's picture at given viewing angles as
// PNG, SVG or a trace of its canvas calls, one view or a series of views.
#include "ExportOptions.h"
#include "OffscreenPlatform.h"
#include "OutputFile.h"
#include "PictureExport.h"
#include "QtCanvas.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "SvgWriter.h"
#include "TraceWriter.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kProgram = "parallelprojektion-export";

constexpr int kExitOk = 0;
constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 2;

const char* const kHelp =
    "Usage: parallelprojektion-export [OPTION]...\n"
    "Draws the picture of the window \"Parallelprojektion des Kreises\" (a cube with\n"
    "a circle on each face, in parallel projection) at the given viewing angles,\n"
    "as PNG, as SVG or as a trace of its drawing calls.\n"
    "\n"
    "  --azimuth A        azimuth in degrees, 0 to 360 (default 60)\n"
    "  --elevation E      elevation in degrees, 0 to 90 (default 20)\n"
    "                     Each takes a range A1..A2 too, in whole-degree steps with\n"
    "                     both ends included; every combination is exported,\n"
    "                     azimuth outer, elevation inner, indexed from 0.\n"
    "  --format F         png (default), svg or trace\n"
    "  -o, --output PATH  the file to write, - for standard output. A series needs\n"
    "                     a name with one index field (%d, %04d) or an existing\n"
    "                     folder; svg and trace may go to standard output as one\n"
    "                     stream, and do when --output is not given, and a trace\n"
    "                     series may go into one file.\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "Examples:\n"
    "  parallelprojektion-export --azimuth 30 --elevation 45 -o figure.png\n"
    "  parallelprojektion-export --azimuth 0..359 -o frames/frame-%03d.png\n"
    "  parallelprojektion-export --format trace --azimuth 0..360 --elevation 0..90\n"
    "\n"
    "Runs without a display. Exit status: 0 on success, 1 if writing fails,\n"
    "2 on a bad command line (nothing is written then).\n";

// Messages go to stderr because standard output may be carrying the picture or the trace.
// Returning status lets a caller report and leave in one statement.
int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return status;
}

TViewAngles Angles(double azimuth, double elevation) {
    TViewAngles angles;
    angles.Azimuth = azimuth;
    angles.Elevation = elevation;
    return angles;
}

// Draws the views in order and stops at the first failure with kExitWriteFailed. Either every view
// goes through the one stream, or each is written whole to its own entry of plan.Files, so files
// finished before a failure stay.
int Export(const TExportOptions& options, const TOutputPlan& plan, int argc, char** argv) {
    // Text needs fonts and so a QGuiApplication; the offscreen platform lets
    // it run from a plain terminal or a script. The trace needs neither.
    std::unique_ptr<QGuiApplication> app;
    QImage bitmap;
    TSvgFont svgFont;
    if (options.Format != TExportFormat::Trace) {
        UseOffscreenPlatform();
        // QGuiApplication keeps a reference to argc, which must outlive it; as a local of this
        // function the application is destroyed before the parameter.
        app = std::make_unique<QGuiApplication>(argc, argv);
        const QFont font = TQtCanvas::DefaultFont();
        svgFont.Family = font.family().toStdString();
        svgFont.PixelSize = font.pixelSize();
        svgFont.Ascent = QFontMetrics(font).ascent();
    }
    // Only PNG needs pixels; SVG and trace are written from recorded calls. This one bitmap is
    // drawn on again for each view.
    if (options.Format == TExportFormat::Png)
        bitmap = NewPictureBitmap(kPictureWidth, kPictureHeight);

    // Without ToStdout or a StreamFile each view has its own file. The stream below then gets an
    // empty name, opens no file and stays empty to the end.
    const bool oneStream = plan.ToStdout || !plan.StreamFile.empty();
    TOutputStream stream(plan.StreamFile);
    const std::string streamName =
        plan.ToStdout ? std::string("standard output") : QuotedValue(plan.StreamFile);
    if (!stream.Ok())
        return Fail(kExitWriteFailed, "cannot write " + streamName + ": " + stream.Error());

    TRecordingCanvas recording;
    std::string text;
    std::size_t index = 0;
    SeriesBegin(options.ViewCount());
    for (double azimuth : options.Azimuths) {
        for (double elevation : options.Elevations) {
            const TViewAngles angles = Angles(azimuth, elevation);
            // The stream's buffer may still hold earlier views not yet written, so only text is
            // cleared between views.
            std::string& sink = oneStream ? stream.Buffer() : text;
            text.clear();
            QByteArray png;
            switch (options.Format) {
            case TExportFormat::Png:
                DrawPicture(bitmap, angles);
                if (!EncodePng(bitmap, png))
                    return Fail(kExitWriteFailed, "cannot encode the picture as PNG");
                break;
            case TExportFormat::Svg:
            case TExportFormat::Trace:
                // The recorder is shared by the series: without this, a view's output would repeat
                // the calls of the views before it.
                recording.Clear();
                DrawScene(recording, kPictureWidth, kPictureHeight, angles);
                if (options.Format == TExportFormat::Svg)
                    AppendSvg(sink, kPictureWidth, kPictureHeight, recording.Calls(), svgFont);
                else
                    AppendTrace(sink, angles, recording.Calls());
                break;
            }

            // A PNG is one view's file; text has gone into its sink already.
            if (oneStream) {
                // For SVG and trace png is empty and this adds nothing. FlushIfFull writes once
                // the buffer holds 1 << 20 (1048576) bytes, so small views go out several at a
                // time.
                sink.append(png.constData(), static_cast<std::size_t>(png.size()));
                stream.FlushIfFull();
                // Flush drops the buffer even when a write fails, so going on would only draw
                // views that are lost. Returning without Finish() leaves a stream's target file as
                // it was, since QSaveFile discards what was not committed.
                if (!stream.Ok())
                    return Fail(kExitWriteFailed,
                                "cannot write " + streamName + ": " + stream.Error());
            } else {
                // The index follows the loops, elevation fastest: with azimuths 0..1 and
                // elevations 0..2, azimuth 1 with elevation 0 takes Files[3]. The plan must hold
                // its names in this order, one for each view.
                const std::string& path = plan.Files[index];
                std::string reason;
                const bool written =
                    options.Format == TExportFormat::Png
                        ? WriteWholeFile(path, png.constData(), std::size_t(png.size()), reason)
                        : WriteWholeFile(path, text.data(), text.size(), reason);
                if (!written)
                    return Fail(kExitWriteFailed, "cannot write " + QuotedValue(path) +
                                                      (reason.empty() ? "" : ": " + reason) +
                                                      SeriesProgress());
                SeriesViewWritten();
            }
            ++index;
        }
    }
    // Runs in every mode: the rest of the buffer goes out, and a stream's file replaces its target
    // only here. With separate files nothing is buffered and just stdout is flushed.
    if (!stream.Finish())
        return Fail(kExitWriteFailed, "cannot write " + streamName + ": " + stream.Error());
    return kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    TExportOptions options;
    std::string error = ParseExportOptions(args, options);
    if (!error.empty())
        return Fail(kExitUsage, error);
    if (options.Help) {
        std::fputs(kHelp, stdout);
        return kExitOk;
    }
    if (options.Version) {
        std::printf("%s %s\n", kProgram, PARALLELPROJEKTION_VERSION);
        return kExitOk;
    }

    TOutputPlan plan;
    // Planned before Export opens any output, so a refused plan ends with status 2 and no view
    // drawn. An empty string means the plan was accepted.
    error = PlanOutput(options, plan);
    if (!error.empty())
        return Fail(kExitUsage, error);
    return Export(options, plan, argc, argv);
}
