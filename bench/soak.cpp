// Soak test: many redraw passes of the real window (offscreen) at random
// angles, watching the resident memory. Once the first 1,000 passes have
// filled every cache, the memory may not grow by 1 MB or more until the last
// pass. Usage: soak [passes [seed]].
#include "Application.h"
#include "Unit1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace {

// VmRSS of this process in kB, or -1 if /proc cannot tell.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);

    const long passes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
    constexpr long kWarmUp = 1000;
    constexpr long kLimitKilobytes = 1024;
    if (passes <= kWarmUp) {
        std::fprintf(stderr, "soak: needs more than %ld passes\n", kWarmUp);
        return 2;
    }

    bool handlerFailed = false;
    SetErrorReporter([&](const std::string& message) {
        std::fprintf(stderr, "soak: error in a handler: %s\n", message.c_str());
        handlerFailed = true;
    });
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->Show();
    QCoreApplication::processEvents();

    // Each slider change runs one pass; count them where they start.
    long pass = 0;
    long baseline = -1;
    long peak = -1;
    for (TTrackBar* slider : {Form1->TrackBar1, Form1->TrackBar2}) {
        slider->OnChange = [&, original = slider->OnChange](TObject* sender) {
            original(sender);
            ++pass;
            if (pass == kWarmUp) {
                baseline = ResidentKilobytes();
                peak = baseline;
                std::printf("after %6ld passes: VmRSS %ld kB (baseline)\n", pass, baseline);
            } else if (pass > kWarmUp && pass % 100 == 0) {
                // Reading /proc costs more than a pass: sample it.
                const long now = ResidentKilobytes();
                if (now > peak)
                    peak = now;
                if (pass % 10000 == 0)
                    std::printf("after %6ld passes: VmRSS %ld kB\n", pass, now);
            }
        };
    }

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> azimuth(0, 360);
    std::uniform_int_distribution<int> elevation(0, 90);
    std::printf("soak: %ld redraw passes of the window at random angles, seed %lu\n", passes, seed);
    while (pass < passes) {
        // One or two passes as the steering makes them, then the repaint.
        Form1->TrackBar1->SetPosition(azimuth(random));
        if (pass < passes)
            Form1->TrackBar2->SetPosition(elevation(random));
        QCoreApplication::processEvents();
    }

    const long last = ResidentKilobytes();
    if (baseline < 0 || last < 0) {
        std::fprintf(stderr, "soak: cannot read VmRSS from /proc/self/status\n");
        return 2;
    }
    std::printf("growth after the first %ld passes: %ld kB at the end, %ld kB at the peak "
                "(limit: under %ld kB)\n",
                kWarmUp, last - baseline, peak - baseline, kLimitKilobytes);
    if (peak - baseline >= kLimitKilobytes) {
        std::printf("soak: FAILED, the resident memory grew by 1 MB or more\n");
        return 1;
    }
    if (handlerFailed) {
        std::printf("soak: FAILED, a handler reported an error\n");
        return 1;
    }
    std::printf("soak: passed\n");
    return 0;
}
