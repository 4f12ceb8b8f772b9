// Sheets and exercise sets: the figures are recorded and fitted first, the
// scale chosen for all of them, then each page drawn with QPdfWriter and
// handed on before the next is drawn.
#include "SheetExport.h"

#include "FigureFrame.h"
#include "PictureExport.h"
#include "PrintLayout.h"
#include "QtCanvas.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The PDF writer's resolution: one device pixel per picture pixel at 1:1.
constexpr double kDevicePerMm = 96 / 25.4;

QFont TextFont(double points, bool bold) {
    QFont font = TQtCanvas::DefaultFont();
    font.setPixelSize(std::max(1, int(points * 96 / 72 + 0.5)));
    font.setBold(bold);
    return font;
}

QRectF Device(const TMmRect& r) {
    return QRectF(r.Left * kDevicePerMm, r.Top * kDevicePerMm, r.Width * kDevicePerMm,
                  r.Height * kDevicePerMm);
}

// The drawing of a view, picture and construction, as a sheet records it.
void Record(const TFigureView& view, std::vector<TCanvasCall>& picture,
            std::vector<TCanvasCall>& construction) {
    RecordFigureParts(view.Angles, view.Options, picture, construction);
}

TRectF Bounds(const TFigureView& view) {
    std::vector<TCanvasCall> picture, construction;
    Record(view, picture, construction);
    return Union(DrawingBounds(picture), DrawingBounds(construction));
}

} // namespace

TSheetDocument::TFigure TSheetDocument::Figure(std::size_t i) const {
    TFigure f;
    if (options_.Exercises > 0) {
        // The tasks first, then their solutions under the same numbers.
        const std::size_t n = tasks_.size();
        const TExerciseTask& task = tasks_[i % n];
        const int number = int(i % n) + 1;
        // Steps 1 to 7; the vertex circles of curvature, where the
        // construction has them as a step of its own, only when asked for.
        const int steps = options_.VertexCircles ? kConstructionSteps : kEllipseStep;
        f.View = i < n ? ExerciseTaskView(task, options_) : ExerciseSolutionView(task, options_, steps);
        f.Caption = i < n ? TaskCaption(number, task, options_.Texts)
                              : SolutionCaption(number, task, options_.Texts);
        // Drawn as a fitted figure: the task's sentence is the sheet's
        // instruction, not a line in the picture's corner that the cell
        // would have to hold too.
        f.View.Options.Print.Fitted = true;
        // As a PDF draws it: visible lines 2 pixels wide where hidden ones
        // are dashed (the scene's smooth curves are the request's).
        f.View.Options.Scene.VisibleWidth =
            FormatVisibleWidth(TExportFormat::Pdf, f.View.Options.Scene);
    } else {
        f.View = views_[i];
        f.Caption = SheetCaption(f.View, options_.ViewName, options_.Texts);
    }
    return f;
}

std::string TSheetDocument::Plan(const TExportOptions& options, std::vector<TFigureView> views) {
    options_ = options;
    views_ = std::move(views);
    const TPaper paper = PaperSize(options.Page);
    // A sheet's figures have their caption lines; the picture's own
    // caption only when a text is asked for.
    caption_ = options.Print.Caption;
    if (caption_.Mode == TCaptionMode::Own)
        caption_.Mode = TCaptionMode::None;
    margin_ = options.Print.MarginPixels();
    TFitRequest request;
    request.Margin = margin_;
    request.CaptionText = CaptionText(caption_);

    perPage_ = options.PerPage;
    bool title = false;
    frames_.clear();
    if (options.Exercises > 0) {
        if (perPage_ == 0)
            perPage_ = 2;
        title = true;
        tasks_ = PickExercises(options.Exercises, options.Seed, options);
        if (int(tasks_.size()) < options.Exercises)
            return "--exercises: only " + std::to_string(tasks_.size()) +
                   " different tasks were found for this seed";
        // One frame for task and solution: the two of a number show the
        // same view alike.
        const std::size_t n = tasks_.size();
        for (std::size_t i = 0; i < n; ++i) {
            frames_.push_back(
                FitFrame(Union(Bounds(Figure(i).View), Bounds(Figure(n + i).View)), request));
        }
        for (std::size_t i = 0; i < n; ++i)
            frames_.push_back(frames_[i]);
    } else {
        if (perPage_ == 0)
            perPage_ = 4;
        const std::size_t count = views_.size();
        frames_.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            frames_.push_back(FitFrame(Bounds(Figure(i).View), request));
    }

    geometry_ = SheetGeometry(paper.Width, paper.Height, perPage_, title);
    const double largest = SheetMillimetresPerPixel(geometry_, frames_);
    mmPerPixel_ = largest;
    if (options.Print.Scale > 0) {
        mmPerPixel_ = options.Print.MillimetresPerPixel();
        if (mmPerPixel_ > largest * (1 + 1e-9))
            return "--scale " + FormatScale(options.Print.Scale) + ": the figures do not fit " +
                   std::to_string(perPage_) + " to a page of " + PageName(options.Page) +
                   " at this scale; the largest that fits is " +
                   FormatScale(std::floor(2 * largest * 100 + 1e-9) / 100);
    }
    return {};
}

bool TSheetDocument::Write(const std::function<bool(const char*, std::size_t)>& sink,
                           const std::function<void(std::size_t)>& done) {
    sinkFailed_ = false;
    TSinkDevice device(sink);
    if (!device.open(QIODevice::WriteOnly))
        return false;
    bool ok = true;
    {
        QPdfWriter writer(&device);
        writer.setResolution(96);
        writer.setPageSize(
            QPageSize(options_.Page == TPdfPage::A5 ? QPageSize::A5 : QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QStringLiteral("Parallelprojektion des Kreises"));
        writer.setCreator(QStringLiteral("parallelprojektion-export"));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        const TExerciseTexts texts =
            ExerciseTexts(options_.Seed, options_.Construction.Address, options_.Texts);
        // The pages of a run of figures: the tasks and the solutions each
        // begin a page of their own.
        const std::size_t count = frames_.size();
        const std::size_t runLength = options_.Exercises > 0 ? tasks_.size() : count;
        bool first = true;
        for (std::size_t run = 0; run < count && ok; run += runLength) {
            for (std::size_t start = run; start < run + runLength && ok;
                 start += std::size_t(perPage_)) {
                if (!first && !writer.newPage()) {
                    ok = false;
                    break;
                }
                first = false;
                if (geometry_.Title.Height > 0) {
                    const bool tasks = run == 0;
                    const QRectF band = Device(geometry_.Title);
                    painter.setPen(Qt::black);
                    painter.setFont(TextFont(geometry_.TitlePoints, true));
                    painter.drawText(band, Qt::AlignLeft | Qt::AlignTop,
                                     QString::fromStdString(tasks ? texts.TaskTitle
                                                                  : texts.SolutionTitle));
                    painter.setFont(TextFont(geometry_.CaptionPoints, false));
                    painter.drawText(band, Qt::AlignLeft | Qt::AlignBottom,
                                     QString::fromStdString(tasks ? texts.Instruction
                                                                  : std::string()));
                }
                for (std::size_t k = start; k < run + runLength && k < start + std::size_t(perPage_);
                     ++k) {
                    TFigure f = Figure(k);
                    // At the sheet's scale: the standard's line widths.
                    f.View.Options.Scene.LineMillimetresPerPixel = mmPerPixel_;
                    const TRect& frame = frames_[k];
                    std::vector<TCanvasCall> picture, construction;
                    Record(f.View, picture, construction);
                    picture = PlaceInFrame(picture, frame, caption_, true, margin_);
                    construction = PlaceInFrame(construction, frame, caption_, true, margin_);
                    const TSheetCell& cell = geometry_.Cells[k - start];
                    const TMmRect at = PlaceFigure(cell, frame, mmPerPixel_);
                    painter.save();
                    painter.translate(at.Left * kDevicePerMm, at.Top * kDevicePerMm);
                    painter.scale(mmPerPixel_ * kDevicePerMm, mmPerPixel_ * kDevicePerMm);
                    painter.setClipRect(QRect(0, 0, frame.Width(), frame.Height()));
                    {
                        TQtCanvas canvas(painter);
                        Replay(picture, canvas);
                        Replay(construction, canvas);
                    }
                    painter.restore();
                    // A caption too long for its cell in a smaller size, down
                    // to two thirds.
                    const QRectF line = Device(cell.Caption);
                    const QString caption = QString::fromStdString(f.Caption);
                    double points = geometry_.CaptionPoints;
                    while (points > geometry_.CaptionPoints * 2 / 3 &&
                           QFontMetricsF(TextFont(points, false)).horizontalAdvance(caption) >
                               line.width())
                        points -= 0.25;
                    painter.setPen(Qt::black);
                    painter.setFont(TextFont(points, false));
                    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                                     caption);
                    if (device.Failed()) {
                        ok = false;
                        break;
                    }
                    done(k + 1);
                }
            }
        }
        ok = painter.end() && ok;
    }
    device.close();
    sinkFailed_ = device.Failed();
    return ok && !sinkFailed_;
}
