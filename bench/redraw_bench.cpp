// Timings of the redraw pass against the raster work that no redraw can avoid
// (the floor), of the geometry alone, and of one steering mouse move. The last
// line printed is the ratio of the pass's median to the floor's.
#include "QtCanvas.h"
#include "RecordingCanvas.h"
#include "Scene.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The view of the window at start-up: azimuth 60, elevation 20.
constexpr int kAzimuthPosition = 60;
constexpr int kElevationPosition = 70;

// The calls of one whole picture at the start-up view, recorded once.
const std::vector<TCanvasCall>& RecordedPicture() {
    static const std::vector<TCanvasCall> calls = [] {
        TRecordingCanvas recorder;
        DrawScene(recorder, kPictureWidth, kPictureHeight,
                  AnglesFromSliders(kAzimuthPosition, kElevationPosition));
        return recorder.Calls();
    }();
    return calls;
}

// Clear, signature and the 228 line segments, replayed on an 8-bit bitmap of
// the picture's size: the pixels every redraw has to set, with no geometry.
void BM_floor(benchmark::State& state) {
    QImage bitmap = NewPictureBitmap(kPictureWidth, kPictureHeight);
    TQtCanvas canvas(bitmap);
    const std::vector<TCanvasCall>& calls = RecordedPicture();
    for (auto _ : state) {
        for (const TCanvasCall& c : calls) {
            switch (c.kind) {
            case TCanvasCall::Move: canvas.MoveTo(c.x, c.y); break;
            case TCanvasCall::Line: canvas.LineTo(c.x, c.y); break;
            case TCanvasCall::Pen: canvas.SetPenColor(c.color); break;
            case TCanvasCall::Fill: canvas.FillRect(TRect{c.x, c.y, c.x2, c.y2}); break;
            case TCanvasCall::Text: canvas.TextOut(c.x, c.y, c.text); break;
            }
        }
        // A pass leaves the bitmap ready to be shown.
        canvas.Flush();
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
BENCHMARK(BM_floor)->Name("floor")->Unit(benchmark::kMicrosecond);

// Projection, Rytz's construction and tracing, with no raster work.
void BM_geometry(benchmark::State& state) {
    TRecordingCanvas recorder;
    const TViewAngles angles = AnglesFromSliders(kAzimuthPosition, kElevationPosition);
    for (auto _ : state) {
        recorder.Clear(); // keeps the vector's storage: no allocation dominates
        DrawScene(recorder, kPictureWidth, kPictureHeight, angles);
        benchmark::DoNotOptimize(recorder.Calls().data());
    }
}
BENCHMARK(BM_geometry)->Name("geometry")->Unit(benchmark::kMicrosecond);

// Collects the median real time of every benchmark while the console shows
// the usual table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    explicit MedianReporter(bool color) : ConsoleReporter(color ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (single || median))
                medians_[name] = run.GetAdjustedRealTime() * UnitsPerMicrosecond(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median in microseconds, or a negative value if the benchmark did
    // not run.
    double Median(const std::string& name) const {
        const auto it = medians_.find(name);
        return it == medians_.end() ? -1 : it->second;
    }

private:
    static double UnitsPerMicrosecond(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-3;
        case benchmark::kMicrosecond: return 1;
        case benchmark::kMillisecond: return 1e3;
        case benchmark::kSecond: return 1e6;
        }
        return 1;
    }

    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Medians of several repetitions unless the command line says otherwise
    // (later flags win).
    std::vector<char*> args{argv[0]};
    char repetitions[] = "--benchmark_repetitions=9";
    char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    char minTime[] = "--benchmark_min_time=0.2";
    args.push_back(repetitions);
    args.push_back(aggregatesOnly);
    args.push_back(minTime);
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    MedianReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double pass = reporter.Median("pass");
    const double floor = reporter.Median("floor");
    const double steer = reporter.Median("steer");
    if (steer >= 0)
        std::printf("steer median: %.0f us\n", steer);
    if (pass > 0 && floor > 0)
        std::printf("pass/floor: %.2f\n", pass / floor);
    else
        std::printf("pass/floor: not measured (run both pass and floor)\n");
    return 0;
}
