// The request's figures: series, refusals, print layout, line widths.
#include "FigurePipeline.h"

#include "PrintLayout.h"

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
    return {};
}
