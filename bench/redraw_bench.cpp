// Timings of the real window's redraw pass against the raster work that no
// redraw can avoid (the floor), of the geometry alone, and of one steering
// mouse move. The last line printed is the ratio of the pass's median to the
// floor's.
#include "Application.h"
#include "FigureArguments.h"
#include "FigureRequest.h"
#include "PrintLayout.h"
#include "QtCanvas.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "Unit1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <cmath>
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

// The whole redraw pass of the window: Button1Click at the start-up view.
void BM_pass(benchmark::State& state) {
    Form1->TrackBar1->SetPosition(kAzimuthPosition);
    Form1->TrackBar2->SetPosition(kElevationPosition);
    for (auto _ : state)
        Form1->Button1Click(Form1->Button1);
}
BENCHMARK(BM_pass)->Name("pass")->Unit(benchmark::kMicrosecond);

// Clear, signature and the 228 line segments of the same picture, replayed
// through the window bitmap's own canvas: the pixels every redraw has to set,
// with no geometry and nothing of the window.
void BM_floor(benchmark::State& state) {
    TCanvas& canvas = Form1->Image1->Bitmap().Canvas();
    const std::vector<TCanvasCall>& calls = RecordedPicture();
    for (auto _ : state) {
        Replay(calls, canvas);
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

// One drag step over the picture that changes both sliders, so two passes,
// then the repaint of the picture from its bitmap. Alternates between two
// points whose positions differ in both angles.
void DragTo(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Form1->Image1->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1->Image1, &move);
}

void BM_steer(benchmark::State& state) {
    const QPoint points[2] = {QPoint(100, 100), QPoint(500, 400)};
    DragTo(points[1]);
    int next = 0;
    for (auto _ : state) {
        DragTo(points[next]);
        Form1->Image1->repaint();
        next = 1 - next;
    }
    // 100 and 500 of 673 pixels, 100 and 400 of 561: the last move went to
    // the other point if the iteration count was odd.
    const bool even = state.iterations() % 2 == 0;
    if (Form1->TrackBar1->Position() != (even ? 267 : 53) ||
        Form1->TrackBar2->Position() != (even ? 64 : 16))
        state.SkipWithError("the moves did not steer the sliders");
}
BENCHMARK(BM_steer)->Name("steer")->Unit(benchmark::kMicrosecond);

// One move of a drag of the free pair's P at step 8, as the page asks for
// it: the exporter's words read into one figure, whose fit constructs and
// draws it once. P circles about where it began, so every move is another
// construction with its labels placed anew.
void BM_free_drag(benchmark::State& state) {
    int move = 0;
    for (auto _ : state) {
        ++move;
        const double radius = 35 + 15 * std::sin(move / 37.0), angle = move / 25.0;
        char pair[64];
        std::snprintf(pair, sizeof pair, "%.1f,%.1f:25,55", 50 + radius * std::cos(angle),
                      10 - radius * std::sin(angle));
        TFigureRequest request;
        if (!ParseFigureArguments({"--conjugate", pair, "--step", "8"}, request).empty()) {
            state.SkipWithError("the pair was refused");
            return;
        }
        std::vector<TFigureView> views{TFigureSeries(request).View(0)};
        std::vector<TCanvasCall> calls;
        if (!PreparePrint(request, TExportFormat::Trace, TPdfPage::Picture, views, nullptr, &calls)
                 .empty() ||
            calls.empty()) {
            state.SkipWithError("the figure was not drawn");
            return;
        }
        benchmark::DoNotOptimize(calls.data());
    }
}
BENCHMARK(BM_free_drag)->Name("free_drag")->Unit(benchmark::kMicrosecond);

// Collects the median real and CPU times of every benchmark while the console
// shows the usual table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    explicit MedianReporter(bool color) : ConsoleReporter(color ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (single || median)) {
                const double scale = UnitsPerMicrosecond(run.time_unit);
                medians_[name] = {run.GetAdjustedRealTime() * scale,
                                  run.GetAdjustedCPUTime() * scale};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median real time in microseconds, or a negative value if the
    // benchmark did not run.
    double Median(const std::string& name) const {
        const auto it = medians_.find(name);
        return it == medians_.end() ? -1 : it->second.real;
    }
    // The same for the time the benchmark's thread spent on a processor,
    // which other load on the machine disturbs less.
    double MedianCpu(const std::string& name) const {
        const auto it = medians_.find(name);
        return it == medians_.end() ? -1 : it->second.cpu;
    }

private:
    static double UnitsPerMicrosecond(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-3;
        case benchmark::kMicrosecond:
            return 1;
        case benchmark::kMillisecond:
            return 1e3;
        case benchmark::kSecond:
            return 1e6;
        }
        return 1;
    }

    struct Times {
        double real;
        double cpu;
    };
    std::map<std::string, Times> medians_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    // An error escaping a handler would make every figure meaningless.
    bool handlerFailed = false;
    SetErrorReporter([&](const std::string& message) {
        std::fprintf(stderr, "error in a handler: %s\n", message.c_str());
        handlerFailed = true;
    });
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->Show();
    QCoreApplication::processEvents();

    // Medians of several repetitions unless the command line says otherwise
    // (later flags win).
    std::vector<char*> args{argv[0]};
    char repetitions[] = "--benchmark_repetitions=9";
    char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    char minTime[] = "--benchmark_min_time=0.2";
    // Repetitions of different benchmarks in random order: a burst of other
    // load on the machine then hits the pass and the floor alike.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(repetitions);
    args.push_back(aggregatesOnly);
    args.push_back(minTime);
    args.push_back(interleave);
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
    if (pass > 0 && floor > 0) {
        std::printf("pass/floor in CPU time: %.2f\n",
                    reporter.MedianCpu("pass") / reporter.MedianCpu("floor"));
        std::printf("pass/floor: %.2f\n", pass / floor);
    } else
        std::printf("pass/floor: not measured (run both pass and floor)\n");
    return handlerFailed ? 1 : 0;
}
