// The exporter's PNG series: one turn of 361 frames (azimuth 0 to 360,
// elevation 20) drawn, encoded and written on one core, as the exporter did
// before, and on every core, side by side in one run; and the PNG encoder's
// time and size at each compression level. The last line printed is the
// speed-up of every core over one.
#include "OutputFile.h"
#include "PictureExport.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<TFigureView> OneTurn() {
    std::vector<TFigureView> views;
    for (int azimuth = 0; azimuth <= 360; ++azimuth) {
        TFigureView v;
        v.Angles.Azimuth = azimuth;
        v.Angles.Elevation = 20;
        views.push_back(v);
    }
    return views;
}

// The series as the exporter writes it: a file per frame into a folder.
void BM_series(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    const std::vector<TFigureView> views = OneTurn();
    QTemporaryDir dir;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < views.size(); ++i)
        paths.push_back(QDir(dir.path()).filePath(QString("f-%1.png").arg(i)).toStdString());
    for (auto _ : state) {
        const std::size_t written =
            RenderPngSeries(views, threads, [&](std::size_t i, const QByteArray& png) {
                std::string error;
                return WriteWholeFile(paths[i], png.constData(), std::size_t(png.size()), error);
            });
        if (written != views.size())
            state.SkipWithError("the series was not written");
    }
    state.counters["threads"] = threads > 0 ? threads : QThread::idealThreadCount();
}
BENCHMARK(BM_series)
    ->Name("series")
    ->Arg(1)
    ->Arg(0)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// One picture at the start-up view encoded at a PNG quality (Qt maps 0 to
// 100 onto zlib levels 9 to 0; -1 is Qt's default, zlib's level 6).
void BM_encode(benchmark::State& state) {
    TViewAngles angles;
    angles.Azimuth = 60;
    angles.Elevation = 20;
    const QImage image = RenderBitmap(angles, TFigureOptions());
    qint64 size = 0;
    for (auto _ : state) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(static_cast<int>(state.range(0)));
        if (!writer.write(image))
            state.SkipWithError("cannot encode");
        size = png.size();
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_encode)
    ->Name("encode")
    ->ArgName("quality")
    ->Arg(-1)
    ->Arg(0)
    ->Arg(25)
    ->Arg(50)
    ->Arg(75)
    ->Arg(85)
    ->Arg(90)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

// Keeps the median real time of each series run.
class SeriesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (single || median))
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Median(const std::string& name) const {
        const auto it = medians_.find(name);
        return it == medians_.end() ? -1 : it->second;
    }

private:
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the signature's font

    // Medians of repetitions in random order, so that a burst of other load
    // hits both modes alike (later flags on the command line win).
    std::vector<char*> args{argv[0]};
    char repetitions[] = "--benchmark_repetitions=5";
    char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(repetitions);
    args.push_back(aggregatesOnly);
    args.push_back(interleave);
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    SeriesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double one = reporter.Median("series/threads:1/iterations:1/real_time");
    const double all = reporter.Median("series/threads:0/iterations:1/real_time");
    if (one > 0 && all > 0)
        std::printf("361 PNG frames: one core %.0f ms, every core (%d) %.0f ms, speed-up %.2f\n",
                    one, QThread::idealThreadCount(), all, one / all);
    return 0;
}
