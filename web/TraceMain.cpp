// parallelprojektion-trace: the exporter's trace of any views, from the core
// compiled to WebAssembly and run by node, so that the browser's core can be
// compared with the desktop's call for call.
#include "Figure.h"
#include "FigurePipeline.h"
#include "FigureRequest.h"
#include "OutputFile.h"
#include "OutputSystem.h"
#include "QuotedValue.h"
#include "TraceOptions.h"
#include "TraceWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kProgram = "parallelprojektion-trace";

const char* const kHelp =
    "Usage: node parallelprojektion-trace.mjs [OPTION]...\n"
    "Writes the drawing calls of the picture of \"Parallelprojektion des Kreises\" at\n"
    "the given views as the exporter's trace, computed by the page's WebAssembly.\n"
    "\n"
    "Options (as parallelprojektion-export --format trace):\n"
    "  --azimuth A        0 to 360 (default 60), or a range A1..A2 in whole degrees\n"
    "  --elevation E      0 to 90 (default 20), or a range E1..E2\n"
    "  --view NAME        isometric, dimetric, front, side or top\n"
    "  --projection NAME  orthogonal, cavalier, cabinet or military\n"
    "  --axes AX:KX,AY:KY,AZ:KZ\n"
    "                     any axis cross; each angle may be a range\n"
    "  --hidden MODE      shown (default), dashed or omitted\n"
    "  --construction FACE  top, bottom, x0, x100, y0 or y100\n"
    "  --step K           1 to 8 (default 7), or a range K1..K2\n"
    "  --turn WAY         larger (default), left or right\n"
    "  --exercise         the task instead of the solution\n"
    "  --conjugate PX,PY:QX,QY, --centre MX,MY\n"
    "                     a free pair of conjugate semi-diameters instead of the\n"
    "                     cube (P and Q relative to M, model units)\n"
    "  --fit, --margin M, --caption none|TEXT\n"
    "                     the figure fitted to its drawing, as for print\n"
    "  --language en      the texts (English only here)\n"
    "  -o, --output PATH  a file; - or none: standard output\n"
    "  -h, --help         this help\n"
    "      --version      the version\n"
    "\n"
    "Exit status: 0 success, 1 writing failed, 2 bad command line.\n";

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // As the exporter: a standard output that was closed is not written
    // into, whatever stands on descriptor 1 now.
    KeepStandardDescriptorsOpen();
    const std::vector<std::string> args(argv + 1, argv + argc);
    TTraceOptions options;
    const std::string error = ParseTraceOptions(args, options);
    if (!error.empty())
        return Fail(2, error);
    if (options.Help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("%s %s\n", kProgram, PARALLELPROJEKTION_VERSION);
        return 0;
    }

    // The views as the exporter's trace draws them: framed for print where
    // asked, one frame for a whole series.
    TFigureTarget target;
    target.Format = TExportFormat::Trace;
    TPreparedFigures figures;
    const std::string problem = PrepareFigures(options, target, figures);
    if (!problem.empty())
        return Fail(2, problem);
    const std::vector<TFigureView>& views = figures.Views;
    // The exporter's own output code: devices, FIFOs and held descriptors
    // written in place, a regular file beside its place and renamed when
    // complete, its owner, group and mode kept.
    const bool toStdout = options.Output.empty() || options.Output == "-";
    const std::string file = toStdout ? std::string() : options.Output;
    if (!toStdout) {
        struct stat st;
        if (os::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return Fail(2, "--output: " + QuotedValue(file) + " is a folder");
    }
    const std::size_t total = views.size();
    SeriesBegin(total);
    TOutputStream stream(file);
    const std::string name = toStdout ? std::string("standard output") : QuotedValue(file);
    if (!stream.Ok()) {
        // Nothing was written: as the exporter's check of the name before
        // it starts, a name that cannot be opened is a bad command line.
        if (toStdout || stream.Error() == std::strerror(EBADF))
            return Fail(1, "cannot write " + name + ": " + stream.Error());
        return Fail(2, "--output: cannot write " + name + ": " + stream.Error());
    }

    // On standard output a view counts once it is out of the buffer; a file
    // counts its views when it is put in place.
    for (const TFigureView& view : views) {
        AppendFigureTrace(stream.Buffer(), view.Angles, view.Options,
                          RecordFigure(view.Angles, view.Options));
        if (toStdout) {
            if (!stream.FlushNow())
                return Fail(1, "cannot write " + name + ": " + stream.Error() + SeriesProgress());
            SeriesViewWritten();
        } else {
            stream.FlushIfFull();
            if (!stream.Ok())
                return Fail(1, "cannot write " + name + ": " + stream.Error() + SeriesProgress());
        }
    }
    if (!stream.Finish(toStdout ? 0 : total))
        return Fail(1, "cannot write " + name + ": " + stream.Error() + SeriesProgress());
    return 0;
}
