// parallelprojektion-trace: the exporter's trace of any views, from the core
// compiled to WebAssembly and run by node, so that the browser's core can be
// compared with the desktop's call for call.
#include "Figure.h"
#include "FigurePipeline.h"
#include "FigureRequest.h"
#include "NamePattern.h"
#include "OptionTable.h"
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
        std::fputs(NodeEntryHelp().c_str(), stdout);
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
    // The exporter's names: an index field (%d, %04d) gives a file per view,
    // numbered by the step in a series of one view's steps; %% is a percent
    // sign.
    TNamePattern pattern;
    if (!toStdout) {
        struct stat st;
        if (os::stat(options.Output.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return Fail(2, "--output: " + QuotedValue(options.Output) + " is a folder");
        if (const std::string refused = ParseNamePattern(options.Output, pattern);
            !refused.empty())
            return Fail(2, refused);
    }
    const std::string file = toStdout ? std::string() : pattern.Expand(0);
    const std::size_t total = views.size();
    SeriesBegin(total);
    if (pattern.HasField) {
        const TFigureSeries series(options);
        const bool bySteps =
            options.Constructed() && !options.Construction.Exercise && series.StepsOnly();
        for (std::size_t i = 0; i < total; ++i) {
            const TFigureView& view = views[i];
            std::string trace;
            AppendFigureTrace(trace, view.Angles, view.Options,
                              RecordFigure(view.Angles, view.Options));
            const std::string name = pattern.Expand(bySteps ? std::size_t(series.Step(i)) : i);
            std::string reason;
            if (!WriteWholeFile(name, trace.data(), trace.size(), reason, true, 1))
                return Fail(1, "cannot write " + QuotedValue(name) + ": " + reason +
                                   SeriesProgress());
        }
        return 0;
    }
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
