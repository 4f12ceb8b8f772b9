// The request's figures: series, refusals, print layout, line widths.
#include "FigurePipeline.h"

#include "PrintLayout.h"

#include <cmath>
#include <string>

void BitmapSize(const TFigureOptions& options, int& width, int& height) {
    const double k = options.Print.PixelScale;
    width = FigureWidth(options);
    height = FigureHeight(options);
    if (k != 1) {
        width = int(std::ceil(width * k - 1e-9));
        height = int(std::ceil(height * k - 1e-9));
    }
}

namespace {

// A bitmap format's figures: "" if each fits the budget, else one line
// naming the first that does not, its size and how to make it fit.
std::string CheckBitmapSizes(TExportFormat format, TPreparedFigures& figures) {
    if (format != TExportFormat::Png && format != TExportFormat::Gif)
        return {};
    for (const TFigureView& v : figures.Views) {
        int width = 0, height = 0;
        BitmapSize(v.Options, width, height);
        const double pixels = double(width) * double(height);
        if (pixels <= kMaxBitmapPixels)
            continue;
        figures.BitmapWidth = width;
        figures.BitmapHeight = height;
        // The most pixels per unit at which it fits, to two decimals (the
        // picture draws two a unit).
        TFigureOptions smaller = v.Options;
        int hundredths =
            int(std::floor(200 * v.Options.Print.PixelScale * std::sqrt(kMaxBitmapPixels / pixels)));
        for (; hundredths > 1; --hundredths) {
            smaller.Print.PixelScale = hundredths / 200.0;
            int w = 0, h = 0;
            BitmapSize(smaller, w, h);
            if (double(w) * double(h) <= kMaxBitmapPixels)
                break;
        }
        const double fits = hundredths / 100.0;
        const std::string name = format == TExportFormat::Png ? "PNG" : "GIF";
        return "the " + name + " would be a " + std::to_string(width) + " × " +
               std::to_string(height) + " bitmap (" + FormatScale(std::ceil(pixels / 1e5) / 10) +
               " million pixels), more than the " + std::to_string(int(kMaxBitmapPixels / 1e6)) +
               " million a bitmap may have: at most " + FormatScale(fits) +
               " pixels per unit fit, or write SVG or PDF";
    }
    return {};
}

} // namespace

std::string PrepareFigures(const TFigureRequest& request, const TFigureTarget& target,
                           TPreparedFigures& figures) {
    figures = TPreparedFigures();
    const TFigureSeries series(request);
    figures.Views = series.Views();
    // An exported construction names its step on the figure; a sheet's
    // caption names it.
    if (!target.Sheet)
        for (TFigureView& v : figures.Views)
            v.Options.Print.StepLine = true;
    if (target.RefuseBadExercise && request.Construction.Exercise) {
        for (const TFigureView& v : figures.Views) {
            const std::string why =
                FigureExerciseRefusal(FigureProjection(v.Angles, v.Options), v.Options);
            if (!why.empty())
                return "--exercise: " + why;
        }
    }
    // The visible lines as wide as the format draws them; a sheet is a PDF.
    const TExportFormat format = target.Sheet ? TExportFormat::Pdf : target.Format;
    for (TFigureView& v : figures.Views)
        v.Options.Scene.VisibleWidth = FormatVisibleWidth(format, v.Options.Scene);
    // The sheet fits and places its figures itself.
    if (!target.Sheet && request.Printing()) {
        const std::string error =
            PreparePrint(request, target.Format, target.Page, figures.Views, &figures.LargestScale,
                         figures.Views.size() == 1 ? &figures.Drawn : nullptr);
        if (!error.empty())
            return error;
    }
    if (!target.Sheet)
        return CheckBitmapSizes(target.Format, figures);
    return {};
}
