// The exporter's command line from arbitrary bytes: split at NUL bytes into
// an argument vector, parsed, and planned into a scratch folder (planning
// only looks at the file system, it never writes). Whatever the bytes, no
// crash, no exception, no sanitizer report, and every refusal one line.
#include "ExportOptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void Require(bool condition, const char* what, const std::string& detail) {
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_export_options: %s: %s\n", what, detail.c_str());
    std::abort();
}

// A refusal is one line of text: no line break, and no other control byte
// that a terminal would act on.
void RequireOneLine(const std::string& error) {
    for (const char c : error)
        Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "control byte in message",
                error);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Relative output paths land in a folder of our own.
    char scratch[] = "/tmp/fuzz-export-options-XXXXXX";
    if (::mkdtemp(scratch) == nullptr || ::chdir(scratch) != 0)
        std::abort();
    ::mkdir("folder", 0755);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size && args.size() <= 64; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    TExportOptions options;
    const std::string error = ParseExportOptions(args, options);
    RequireOneLine(error);
    if (!error.empty() || options.Help || options.Version)
        return 0;
    Require(!options.Azimuths.empty() && !options.Elevations.empty(), "no views", "");
    // Large grids plan one file per view; a few thousand show every path.
    if (options.ViewCount() > 5000)
        return 0;
    TOutputPlan plan;
    const std::string planError = PlanOutput(options, plan);
    RequireOneLine(planError);
    if (planError.empty())
        Require(plan.ToStdout || !plan.StreamFile.empty() ||
                    plan.Files.size() == options.ViewCount(),
                "plan does not cover every view", options.Output);
    return 0;
}
