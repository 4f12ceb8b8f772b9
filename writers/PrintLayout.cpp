// Frames and scales for print.
#include "PrintLayout.h"

#include "TraceWriter.h"

#include <algorithm>
#include <cmath>

// Turns the print options of a request into drawing options for each view, then checks that the
// result fits its page. PreparePrint works in a fixed order: shared settings are copied into the
// views, frames are chosen from those settings, and the size of the framed figure is measured
// against the paper or the PDF limit. PaperSize, LargestScale and FormatScale supply the limits
// and numbers for that last step and its messages.
TPaper PaperSize(TPdfPage page) {
    switch (page) {
    case TPdfPage::A4:
        return {210, 297};
    case TPdfPage::A5:
        return {148, 210};
    case TPdfPage::Picture:
        break;
    }
    return {};
}

const char* PageName(TPdfPage page) {
    return page == TPdfPage::A5 ? "A5" : page == TPdfPage::A4 ? "A4" : "the picture's page";
}

// The tighter direction decides. On A4 less its margins, 180 x 267 mm, a figure of 673 x 400
// pixels gives 2 * min(0.2675, 0.6675) = 0.5349, so 0.53. A size of zero counts as one pixel,
// which avoids a division by zero.
double LargestScale(double areaWidthMm, double areaHeightMm, int width, int height) {
    // A model unit is 2 pixels.
    const double scale =
        2 * std::min(areaWidthMm / std::max(width, 1), areaHeightMm / std::max(height, 1));
    // Rounds down, since rounding up would name a scale that no longer fits. The small addend
    // keeps a product that lands just under a whole hundredth from losing that hundredth.
    return std::floor(scale * 100 + 1e-9) / 100;
}

std::string FormatScale(double scale) { return FormatAngle(scale); }

bool ScaleInRange(double scale) { return scale >= kMinScale && scale <= kMaxScale; }

std::string ScaleRange() { return FormatScale(kMinScale) + " to " + FormatScale(kMaxScale); }

TPrintOptions PrintOptionsOf(const TPrintRequest& print, const TFigureOptions& options) {
    TPrintOptions o;
    o.Caption = print.Caption;
    // A fitted figure of the cube alone is a worksheet's figure, not the
    // construction's: its title only when one is asked for.
    if (print.Fit && !options.Constructed() && o.Caption.Mode == TCaptionMode::Own)
        o.Caption.Mode = TCaptionMode::None;
    o.Antialias = print.Antialias;
    o.StepLine = true;
    o.PixelScale = print.PixelsPerUnit > 0 ? print.PixelsPerUnit / 2 : 1;
    o.MillimetresPerPixel = print.MillimetresPerPixel();
    o.Margin = print.MarginPixels();
    return o;
}

int FormatVisibleWidth(TExportFormat format, const TSceneOptions& scene) {
    return FormatRow(format).LineWidths && scene.Hidden == THiddenEdges::Dashed ? 2 : 1;
}

namespace {

// One frame for every view of a fitted request, or the frame of its one
// view; the figure's own captions on lines above its drawing.
void FitViews(const TPrintRequest& print, std::vector<TFigureView>& views) {
    std::vector<TRectF> drawings;
    std::vector<TPixel> anchors;
    std::string extra;
    for (const TFigureView& v : views) {
        // The drawing alone, as fitted: the captions go on lines above.
        TFigureOptions o = v.Options;
        o.Print.Fitted = true;
        o.Print.Framed = false;
        o.Print.Caption = TCaption();
        std::vector<TCanvasCall> picture, construction;
        RecordFigureParts(v.Angles, o, picture, construction);
        const std::string line = FigureExtraLine(v.Angles, o);
        extra = RoomierLines(extra, line);
        drawings.push_back(Union(DrawingBounds(picture), DrawingBounds(construction)));
        anchors.push_back(FigureAnchor(FigureProjection(v.Angles, v.Options), v.Options));
    }
    TFitRequest request;
    request.Margin = print.MarginPixels();
    request.CaptionText =
        CaptionText(views.empty() ? print.Caption : views.front().Options.Print.Caption);
    request.ExtraLine = extra;
    std::vector<TRect> frames;
    if (views.size() == 1)
        frames.push_back(FitFrame(drawings.front(), request));
    else
        frames = CommonFrames(drawings, anchors, request);
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i].Options.Print.Framed = true;
        views[i].Options.Print.Fitted = true;
        views[i].Options.Print.Frame = frames[i];
    }
}

} // namespace

std::string PreparePrint(const TFigureRequest& request, TExportFormat format, TPdfPage page,
                         std::vector<TFigureView>& views, double* largest,
                         std::vector<TCanvasCall>* freeDrawn) {
    const TPrintRequest& options = request.Print;
    for (TFigureView& v : views) {
        v.Options.Print = PrintOptionsOf(options, v.Options);
        // As the format draws it: wider visible lines where hidden ones
        // are dashed in a format with line widths.
        if (FormatVisibleWidth(format, v.Options.Scene) == 2)
            v.Options.Scene.VisibleWidth = 2;
        // At a scale, a format with line widths draws the standard's.
        if (FormatRow(format).LineWidths && v.Options.Print.MillimetresPerPixel > 0)
            v.Options.Scene.LineMillimetresPerPixel = v.Options.Print.MillimetresPerPixel;
    }
    if (!views.empty() && KindFitsItself(views.front().Options.Kind)) {
        // A free pair is always fitted, into the frame of its whole
        // construction: the same for each of its steps.
        for (TFigureView& v : views) {
            v.Options.Print.Framed = false;
            if (freeDrawn != nullptr && views.size() == 1) {
                TFigureOptions fitted;
                *freeDrawn = RecordFreeFigure(v.Angles, v.Options, fitted);
                v.Options = fitted;
            } else {
                v.Options = FittedFreeFigure(v.Options);
            }
        }
    } else if (options.Fit) {
        FitViews(options, views);
    }
    if (options.Scale > 0 && page != TPdfPage::Picture && !views.empty()) {
        const TPaper paper = PaperSize(page);
        const TFigureOptions& o = views.front().Options;
        const int width = FigureWidth(o), height = FigureHeight(o);
        const double w = paper.Width - 2 * kPaperMarginMm, h = paper.Height - 2 * kPaperMarginMm;
        if (width * o.Print.MillimetresPerPixel > w + 1e-9 ||
            height * o.Print.MillimetresPerPixel > h + 1e-9) {
            if (largest != nullptr)
                *largest = LargestScale(w, h, width, height);
            return "--scale " + FormatScale(options.Scale) + ": the figure does not fit on " +
                   PageName(page) + " at this scale; the largest that fits is " +
                   FormatScale(LargestScale(w, h, width, height));
        }
    }
    if (options.Scale > 0 && page == TPdfPage::Picture && format == TExportFormat::Pdf &&
        !views.empty()) {
        // The page is the figure's own size: a wide margin or caption can
        // make it outgrow what a PDF can hold. An SVG has no such page.
        const TFigureOptions& o = views.front().Options;
        const int width = FigureWidth(o), height = FigureHeight(o);
        if (std::max(width, height) * o.Print.MillimetresPerPixel > kLargestPageMm + 1e-9) {
            const double fits = LargestScale(kLargestPageMm, kLargestPageMm, width, height);
            if (largest != nullptr)
                *largest = fits;
            return "--scale " + FormatScale(options.Scale) + ": the figure would be larger than " +
                   FormatScale(kLargestPageMm) +
                   " mm, the largest page a PDF allows; the largest scale that fits is " +
                   FormatScale(fits);
        }
    }
    return {};
}
