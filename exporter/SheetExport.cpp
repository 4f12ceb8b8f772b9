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
#include <QRegularExpression>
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

// The font at points, smaller (down to the share least of it, two thirds
// unless said) where the text would be wider than width.
QFont FittingFont(double points, bool bold, const QString& text, double width,
                  double least = 2.0 / 3) {
    double p = points;
    while (p > points * least && QFontMetricsF(TextFont(p, bold)).horizontalAdvance(text) > width)
        p -= 0.25;
    return TextFont(p, bold);
}

// The text on lines that fit width, each broken after a phrase's end: at
// "; " first, a phrase too long for a line at ": " or ", ", then between
// words; lines filled as far as the phrases go.
QStringList PhraseLines(const QString& text, const QFontMetricsF& metrics, double width,
                        int level = 0) {
    static const QRegularExpression kEnds[] = {QRegularExpression("; "),
                                               QRegularExpression("[:,] "),
                                               QRegularExpression(" ")};
    const auto fits = [&](const QString& part) { return metrics.horizontalAdvance(part) <= width; };
    if (fits(text) || level == 3)
        return {text};
    // The phrases, each with its mark ("Step 1:"), the space dropped.
    QStringList phrases;
    qsizetype from = 0;
    for (auto it = kEnds[level].globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        phrases << text.mid(from, m.capturedEnd() - 1 - from);
        from = m.capturedEnd();
    }
    phrases << text.mid(from);
    QStringList lines;
    QString line;
    for (const QString& phrase : phrases) {
        const QString joined = line.isEmpty() ? phrase : line + QStringLiteral(" ") + phrase;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (fits(phrase)) {
            if (!line.isEmpty())
                lines << line;
            line = phrase;
            continue;
        }
        // A phrase broken in its own parts, its first on the line begun
        // where it fits there.
        QStringList parts = PhraseLines(phrase, metrics, width, level + 1);
        if (!line.isEmpty()) {
            const QString first = line + QStringLiteral(" ") + parts.front();
            if (fits(first))
                parts.front() = first;
            else
                lines << line;
        }
        lines << parts.mid(0, parts.size() - 1);
        line = parts.back();
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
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
        // Drawn as a fitted figure, a special case said on a line above the
        // drawing; a task's sentence is the heading's instruction, as in an
        // exercise set.
        f.View.Options.Print.Fitted = true;
        if (!f.View.Options.Construction.Exercise)
            f.Extra = FigureExtraLine(f.View.Angles, f.View.Options);
        f.Caption = SheetCaption(f.View, options_.ViewName, TaskNumber(i), options_.Texts,
                                 solutionSheet_);
    }
    // At the sheet's scale: the standard's line widths and lettering.
    f.View.Options.Scene.LineMillimetresPerPixel = mmPerPixel_;
    return f;
}

int TSheetDocument::TaskNumber(std::size_t i) const {
    // The steps of one task drawn one after the other are that task's.
    const auto key = [this](std::size_t k) {
        TFigureView v = views_[k];
        v.Options.Construction.TaskSteps = false;
        return SheetCaption(v, options_.ViewName, 0, options_.Texts);
    };
    int number = 0;
    std::string last;
    for (std::size_t k = 0; k <= i; ++k) {
        const std::string task = key(k);
        if (k == 0 || task != last)
            ++number;
        last = task;
    }
    return number;
}

TRectF TSheetDocument::SheetBounds(std::size_t i, std::string& extra) const {
    const TFigure own = Figure(i);
    TRectF bounds = Bounds(own.View);
    extra = own.Extra;
    const TFigureOptions& o = own.View.Options;
    if (const TSolidFigure* solid = KindSolid(o.Kind)) {
        // Every step of a solid where the finished solid stands: its last
        // step draws the whole construction, faint, under the solid.
        TFigureView finished = own.View;
        finished.Options.Construction.Step = SolidLastStep(solid->Solid);
        const std::string line = FigureExtraLine(finished.Angles, finished.Options);
        extra = RoomierLines(extra, line);
        return Union(bounds, Bounds(finished));
    }
    if (KindFace(o.Kind) == nullptr && KindPair(o.Kind) == nullptr)
        return bounds;
    // The solution, as a sheet of the construction draws it, with the line
    // of its special case.
    TFigureView solution = own.View;
    solution.Options.Construction.Exercise = false;
    solution.Options.Construction.TaskSteps = false;
    solution.Options.Construction.Step = kEllipseStep;
    bounds = Union(bounds, Bounds(solution));
    const std::string line = FigureExtraLine(solution.Angles, solution.Options);
    extra = RoomierLines(extra, line);
    // The task, as a sheet of tasks draws it, where the view makes one.
    TFigureView task = solution;
    task.Options.Construction.Exercise = true;
    if (FigureExerciseRefusal(FigureProjection(task.Angles, task.Options), task.Options).empty())
        bounds = Union(bounds, Bounds(task));
    return bounds;
}

void TSheetDocument::MakeFrames(const TFitRequest& request) {
    frames_.clear();
    if (options_.Exercises > 0) {
        // One frame for task and solution: the two of a number show the
        // same view alike.
        const std::size_t n = tasks_.size();
        for (std::size_t i = 0; i < n; ++i)
            frames_.push_back(
                FitFrame(Union(Bounds(Figure(i).View), Bounds(Figure(n + i).View)), request));
        for (std::size_t i = 0; i < n; ++i)
            frames_.push_back(frames_[i]);
        return;
    }
    frames_.reserve(views_.size());
    for (std::size_t i = 0; i < views_.size(); ++i) {
        TFitRequest room = request;
        const TRectF bounds = SheetBounds(i, room.ExtraLine);
        frames_.push_back(FitFrame(bounds, room));
    }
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
    taskSheet_ = false;
    solutionSheet_ = false;
    title_.clear();
    if (options.Exercises > 0) {
        if (perPage_ == 0)
            perPage_ = 2;
        tasks_ = PickExercises(options.Exercises, options.Seed, options);
        // A solid that makes no task in any view says why.
        const TSolidFigure* solid = KindSolid(options.Kind);
        if (tasks_.empty() && solid != nullptr) {
            const TProjection p = options.Crosses.empty()
                                      ? TProjection::Orthogonal(TViewAngles{})
                                      : TProjection::Axonometric(options.Crosses.front());
            return "--exercises --solid " + std::string(SolidKindName(solid->Solid)) + ": " +
                   solid->ExerciseRefusal(p);
        }
        if (int(tasks_.size()) < options.Exercises)
            return "--exercises: only " + std::to_string(tasks_.size()) +
                   " different tasks were found for this seed";
    } else {
        if (perPage_ == 0)
            perPage_ = 4;
        bool constructed = false;
        // Every figure a face's or a pair's finished construction: the
        // solutions of the task sheet of the same views, numbered as it.
        bool finished = !views_.empty();
        for (const TFigureView& v : views_) {
            const TFigureOptions& o = v.Options;
            taskSheet_ = taskSheet_ || o.Construction.Exercise;
            constructed = constructed || o.Constructed();
            finished = finished && o.Constructed() && !o.Construction.Exercise &&
                       !o.Construction.TaskSteps && o.Construction.Step == kEllipseStep &&
                       (KindFace(o.Kind) != nullptr || KindPair(o.Kind) != nullptr);
        }
        solutionSheet_ = finished;
        if (taskSheet_)
            title_ = TaskSheetTitle(options.Texts, KindSolid(options.Kind) != nullptr
                                                       ? std::optional<TSolidKind>(KindSolid(options.Kind)->Solid)
                                                       : std::nullopt);
        else if (solutionSheet_ && options.Print.Caption.Mode == TCaptionMode::Own)
            title_ = SolutionSheetTitle(options.Texts);
        else if (constructed && options.Print.Caption.Mode == TCaptionMode::Own)
            // A solid's sheet is headed by the solid, as its figures are.
            title_ = KindSolid(options.Kind) != nullptr
                         ? CatalogueText(options.Texts, kConstructionContext,
                                         SolidHeading(KindSolid(options.Kind)->Solid))
                         : ConstructionSheetTitle(options.Texts);
    }

    // Every sheet has its heading, so that a sheet of tasks and the sheet
    // of their solutions have cells of one size.
    geometry_ = SheetGeometry(paper.Width, paper.Height, perPage_, true);
    if (options.Print.Scale > 0) {
        mmPerPixel_ = options.Print.MillimetresPerPixel();
        MakeFrames(request);
        const double largest = SheetMillimetresPerPixel(geometry_, frames_);
        if (mmPerPixel_ > largest * (1 + 1e-9))
            return "--scale " + FormatScale(options.Print.Scale) + ": the figures do not fit " +
                   std::to_string(perPage_) + " to a page of " + PageName(options.Page) +
                   " at this scale; the largest that fits is " +
                   FormatScale(std::floor(2 * largest * 100 + 1e-9) / 100);
        return {};
    }
    ChooseScale(request);
    // A cube's edge below 40 mm is too small to draw on: fewer figures a
    // page, as many as keep it 40 mm or more; asked for, the fewer named.
    constexpr double kLeastEdgeMm = 40;
    if (200 * mmPerPixel_ >= kLeastEdgeMm - 1e-9)
        return {};
    const int asked = perPage_;
    const double small = 200 * mmPerPixel_;
    for (const int fewer : {4, 2}) {
        if (fewer >= asked)
            continue;
        perPage_ = fewer;
        geometry_ = SheetGeometry(paper.Width, paper.Height, perPage_, true);
        ChooseScale(request);
        if (200 * mmPerPixel_ >= kLeastEdgeMm - 1e-9)
            break;
    }
    if (options.PerPage == 0)
        return {};
    if (200 * mmPerPixel_ >= kLeastEdgeMm - 1e-9)
        return "--per-page " + std::to_string(asked) + ": the cube's edge would be " +
               FormatScale(small) + " mm on " + PageName(options.Page) +
               ", too small to draw on (40 mm or more); --per-page " + std::to_string(perPage_) +
               " gives " + FormatScale(200 * mmPerPixel_) + " mm";
    // No fewer make it 40 mm: as many as asked for.
    perPage_ = asked;
    geometry_ = SheetGeometry(paper.Width, paper.Height, perPage_, true);
    ChooseScale(request);
    return {};
}

void TSheetDocument::ChooseScale(const TFitRequest& request) {
    // The largest scale at which the cube's edge (100 units, 200 pixels)
    // is a whole number of millimetres, which the heading states. The
    // names are lettered for the scale, and the frames hold them: from the
    // frames at the picture's lettering, the scale lowered until the frames
    // lettered for it fit at it (each round a millimetre or more less).
    const auto wholeEdge = [this]() {
        const double largest = SheetMillimetresPerPixel(geometry_, frames_);
        return std::max(std::floor(largest * 200 + 1e-9), 1.0) / 200;
    };
    mmPerPixel_ = 0;
    MakeFrames(request);
    double mm = wholeEdge();
    for (int round = 0; round < 50; ++round) {
        mmPerPixel_ = mm;
        MakeFrames(request);
        const double fits = std::min(mm, wholeEdge());
        if (fits == mm)
            break;
        mm = fits;
    }
}

TMmRect TSheetDocument::FigureRect(std::size_t i) const {
    const std::size_t runLength = options_.Exercises > 0 ? tasks_.size() : frames_.size();
    const std::size_t inRun = i % std::max<std::size_t>(runLength, 1);
    return PlaceFigure(geometry_.Cells[inRun % std::size_t(perPage_)], frames_[i], mmPerPixel_);
}

std::optional<TSolidKind> TSheetDocument::TaskSolid() const {
    // An exercise set's, or a sheet's of tasks.
    if (const TSolidFigure* solid = KindSolid(options_.Kind);
        solid && (options_.Exercises > 0 || taskSheet_))
        return solid->Solid;
    return std::nullopt;
}

TRectF TSheetDocument::FigureDrawing(std::size_t i) const { return Bounds(Figure(i).View); }

int TSheetDocument::PageCount() const {
    const std::size_t per = std::size_t(perPage_);
    if (options_.Exercises > 0)
        return int(2 * ((tasks_.size() + per - 1) / per));
    return int(std::max<std::size_t>((frames_.size() + per - 1) / per, 1));
}

void TSheetDocument::DrawHeading(QPainter& painter, std::size_t start, int page) const {
    const TTextCatalogue* texts = options_.Texts;
    const bool exercises = options_.Exercises > 0;
    const bool tasks = exercises ? start < tasks_.size() : taskSheet_;
    std::string title = title_, instruction;
    const TExerciseTexts set =
        ExerciseTexts(options_.Seed, options_.Construction.Address, texts, TaskSolid());
    if (exercises)
        title = tasks ? set.TaskTitle : set.SolutionTitle;
    if (tasks)
        instruction = set.Instruction;
    painter.setPen(Qt::black);
    // The title, and the scale the figures are drawn at beside it.
    const QRectF titleLine = Device(geometry_.Title);
    // Free pairs have no cube: what a unit is on the paper.
    const bool pairs = exercises ? !tasks_.empty() && tasks_.front().Pair.has_value()
                                 : !views_.empty() && KindPair(views_.front().Options.Kind);
    const QString scale = QString::fromStdString(pairs ? UnitLengthText(2 * mmPerPixel_, texts)
                                                       : CubeEdgeText(200 * mmPerPixel_, texts));
    const QFont scaleFont = TextFont(geometry_.CaptionPoints + 1, false);
    painter.setFont(scaleFont);
    painter.drawText(titleLine, Qt::AlignRight | Qt::AlignVCenter, scale);
    const double room = titleLine.width() - QFontMetricsF(scaleFont).horizontalAdvance(scale) -
                        4 * kDevicePerMm;
    const QString titleText = QString::fromStdString(title);
    painter.setFont(FittingFont(geometry_.TitlePoints, true, titleText, room));
    painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter, titleText);
    // A pupil's page: name, class and date to fill in on lines.
    if (tasks) {
        // The lines to write on stand clear of the instruction under them.
        const QRectF fields = Device(geometry_.Fields).adjusted(0, 0, 0, -1.5 * kDevicePerMm);
        const QFont font = TextFont(geometry_.CaptionPoints + 1, false);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const std::vector<std::string> names = SheetFieldNames(texts);
        const double shares[] = {0.5, 0.2, 0.3};
        const double gap = 4 * kDevicePerMm;
        double left = fields.left();
        QPen rule(Qt::black);
        rule.setWidthF(0.25 * kDevicePerMm);
        for (std::size_t k = 0; k < names.size() && k < 3; ++k) {
            const double width = fields.width() * shares[k];
            const QString label = QString::fromStdString(names[k]) + QStringLiteral(":");
            painter.setPen(Qt::black);
            painter.drawText(QRectF(left, fields.top(), width, fields.height()),
                             Qt::AlignLeft | Qt::AlignBottom, label);
            const double from = left + metrics.horizontalAdvance(label) + 1.5 * kDevicePerMm;
            const double to = left + width - (k + 1 < names.size() ? gap : 0);
            const double y = fields.bottom() - metrics.descent();
            painter.setPen(rule);
            painter.drawLine(QPointF(from, y), QPointF(to, y));
            left += width;
        }
        painter.setPen(Qt::black);
    }
    if (!instruction.empty()) {
        const QRectF line = Device(geometry_.Instruction);
        const QString text = QString::fromStdString(instruction);
        painter.setFont(FittingFont(geometry_.CaptionPoints, false, text, line.width()));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    }
    painter.setFont(TextFont(geometry_.CaptionPoints, false));
    painter.drawText(Device(geometry_.Footer), Qt::AlignHCenter | Qt::AlignVCenter,
                     QString::fromStdString(PageNumberText(page, PageCount(), texts)));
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
        // The pages of a run of figures: the tasks and the solutions each
        // begin a page of their own.
        const std::size_t count = frames_.size();
        const std::size_t runLength = options_.Exercises > 0 ? tasks_.size() : count;
        bool first = true;
        int page = 0;
        for (std::size_t run = 0; run < count && ok; run += runLength) {
            for (std::size_t start = run; start < run + runLength && ok;
                 start += std::size_t(perPage_)) {
                if (!first && !writer.newPage()) {
                    ok = false;
                    break;
                }
                first = false;
                DrawHeading(painter, start, ++page);
                for (std::size_t k = start; k < run + runLength && k < start + std::size_t(perPage_);
                     ++k) {
                    TFigure f = Figure(k);
                    const TRect& frame = frames_[k];
                    std::vector<TCanvasCall> picture, construction;
                    Record(f.View, picture, construction);
                    picture = PlaceInFrame(picture, frame, caption_, true, margin_);
                    construction = PlaceInFrame(construction, frame, caption_, true, margin_);
                    if (!f.Extra.empty()) {
                        // The special case on its line above the drawing,
                        // under the caption if there is one.
                        TRecordingCanvas line;
                        line.SetTextSize(0);
                        line.SetTextColor(clBlack);
                        const int m = int(std::lround(margin_));
                        const bool title = !CaptionText(caption_).empty();
                        WriteCaptionLines(line, m, m + (title ? kCaptionLineHeight : 0),
                                          f.Extra);
                        construction.insert(construction.end(), line.Calls().begin(),
                                            line.Calls().end());
                    }
                    const TSheetCell& cell = geometry_.Cells[k - start];
                    const TMmRect at = PlaceFigure(cell, frame, mmPerPixel_);
                    // The figure's own drawing in its frame, which may be a
                    // whole series' frame.
                    const TRectF drawn = Union(DrawingBounds(picture), DrawingBounds(construction));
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
                    // The caption close under its figure, at its one size,
                    // a line too long broken where a phrase ends.
                    const double bottom =
                        at.Top + (IsNoBox(drawn) ? frame.Height() : std::min(double(frame.Height()), drawn.Bottom + margin_ / 2)) *
                                     mmPerPixel_;
                    const TMmRect under{cell.Figure.Left, bottom, cell.Figure.Width,
                                        cell.Caption.Top + cell.Caption.Height - bottom};
                    const QRectF line = Device(under);
                    const QFont font = TextFont(geometry_.FigureCaptionPoints, false);
                    painter.setPen(Qt::black);
                    painter.setFont(font);
                    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                                     PhraseLines(QString::fromStdString(f.Caption),
                                                 QFontMetricsF(font), line.width())
                                         .join(QStringLiteral("\n")));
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
