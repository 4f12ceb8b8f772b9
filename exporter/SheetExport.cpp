// Sheets and exercise sets: the figures are recorded and fitted first, the
// scale chosen for all of them, then each page drawn with QPdfWriter.
#include "SheetExport.h"

#include "Exercises.h"
#include "FigureFrame.h"
#include "PrintLayout.h"
#include "QtCanvas.h"
#include "Sheet.h"

#include <QBuffer>
#include <QLocale>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The PDF writer's resolution: one device pixel per picture pixel at 1:1.
constexpr double kDevicePerMm = 96 / 25.4;

struct TSheetFigure {
    std::vector<TCanvasCall> Picture;
    std::vector<TCanvasCall> Construction;
    TFrame Frame;
    std::string Caption;
};

struct TSheetPage {
    std::string Title;
    std::string Subtitle;
    std::vector<const TSheetFigure*> Figures;
};

TSheetLanguage Language(const TExportOptions& options) {
    // As the construction's texts: the language asked for, or the locale's.
    const bool german = options.Language == "de" ||
                        (options.Language.empty() && QLocale::system().language() == QLocale::German);
    return german ? TSheetLanguage::German : TSheetLanguage::English;
}

// Moves both parts into the figure's own fitted frame.
void Fit(TSheetFigure& f, const TCaption& caption, double margin) {
    TBounds b = DrawingBounds(f.Picture);
    b.Add(DrawingBounds(f.Construction));
    TFitRequest request;
    request.Margin = margin;
    request.CaptionText = CaptionText(caption);
    f.Frame = FitFrame(b, request);
    f.Picture = PlaceInFrame(f.Picture, f.Frame, caption, true, margin);
    f.Construction = PlaceInFrame(f.Construction, f.Frame, caption, true, margin);
}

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

QByteArray WritePdf(const std::vector<TSheetPage>& pages, const TSheetGeometry& geometry,
                    TPdfPage paper, double mmPerPixel) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    bool ok = true;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(paper == TPdfPage::A5 ? QPageSize::A5 : QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QStringLiteral("Parallelprojektion des Kreises"));
        writer.setCreator(QStringLiteral("parallelprojektion-export"));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        for (std::size_t p = 0; p < pages.size() && ok; ++p) {
            if (p > 0 && !writer.newPage()) {
                ok = false;
                break;
            }
            const TSheetPage& page = pages[p];
            if (geometry.Title.Height > 0) {
                QRectF band = Device(geometry.Title);
                painter.setPen(Qt::black);
                painter.setFont(TextFont(geometry.TitlePoints, true));
                painter.drawText(band, Qt::AlignLeft | Qt::AlignTop,
                                 QString::fromStdString(page.Title));
                painter.setFont(TextFont(geometry.CaptionPoints, false));
                painter.drawText(band, Qt::AlignLeft | Qt::AlignBottom,
                                 QString::fromStdString(page.Subtitle));
            }
            for (std::size_t i = 0; i < page.Figures.size(); ++i) {
                const TSheetFigure& f = *page.Figures[i];
                const TSheetCell& cell = geometry.Cells[i];
                const TMmRect at = PlaceFigure(cell, f.Frame, mmPerPixel);
                painter.save();
                painter.translate(at.Left * kDevicePerMm, at.Top * kDevicePerMm);
                painter.scale(mmPerPixel * kDevicePerMm, mmPerPixel * kDevicePerMm);
                painter.setClipRect(QRect(0, 0, f.Frame.Width, f.Frame.Height));
                {
                    TQtCanvas canvas(painter);
                    Replay(f.Picture, canvas);
                    Replay(f.Construction, canvas);
                }
                painter.restore();
                // A caption too long for its cell in a smaller size, down
                // to two thirds.
                const QRectF line = Device(cell.Caption);
                const QString caption = QString::fromStdString(f.Caption);
                double points = geometry.CaptionPoints;
                while (points > geometry.CaptionPoints * 2 / 3 &&
                       QFontMetricsF(TextFont(points, false)).horizontalAdvance(caption) >
                           line.width())
                    points -= 0.25;
                painter.setPen(Qt::black);
                painter.setFont(TextFont(points, false));
                painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                                 caption);
            }
        }
        ok = painter.end() && ok;
    }
    buffer.close();
    return ok ? bytes : QByteArray();
}

// The pages of a run of figures, perPage a page, under one title.
void AddPages(std::vector<TSheetPage>& pages, const std::vector<TSheetFigure>& figures,
              int perPage, const std::string& title, const std::string& subtitle) {
    for (std::size_t i = 0; i < figures.size(); i += std::size_t(perPage)) {
        TSheetPage page;
        page.Title = title;
        page.Subtitle = subtitle;
        for (std::size_t k = i; k < figures.size() && k < i + std::size_t(perPage); ++k)
            page.Figures.push_back(&figures[k]);
        pages.push_back(page);
    }
}

} // namespace

std::string BuildSheetDocument(const TExportOptions& options, QByteArray& pdf) {
    const TSheetLanguage language = Language(options);
    const TPaper paper = PaperSize(options.Page);
    // A sheet's figures have their caption lines; the picture's own
    // caption only when a text is asked for.
    TCaption caption = options.Caption;
    if (caption.Mode == TCaptionMode::Own)
        caption.Mode = TCaptionMode::None;
    TSceneOptions scene;
    scene.Hidden = options.Hidden;
    scene.SmoothEllipses = options.Smooth;
    scene.VisibleWidth = options.Hidden == THiddenEdges::Dashed ? 2 : 1;

    std::vector<TSheetFigure> figures;   // a sheet's, or the tasks
    std::vector<TSheetFigure> solutions; // the exercises' solutions
    std::vector<TSheetPage> pages;
    int perPage = options.PerPage;
    bool title = false;
    if (options.Exercises > 0) {
        if (perPage == 0)
            perPage = 2;
        title = true;
        const std::vector<TExerciseTask> tasks = PickExercises(options.Exercises, options.Seed);
        if (int(tasks.size()) < options.Exercises)
            return "--exercises: only " + std::to_string(tasks.size()) +
                   " different tasks were found for this seed";
        // Steps 1 to 7; the vertex circles of curvature, where the construction
        // has them as a step of its own, only when asked for.
        const int steps = options.VertexCircles ? kConstructionSteps : std::min(kConstructionSteps, 7);
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            TSheetFigure task, solution;
            RecordExerciseTask(tasks[i], scene, task.Picture, task.Construction);
            RecordExerciseSolution(tasks[i], scene, steps, solution.Picture,
                                   solution.Construction);
            task.Caption = TaskCaption(int(i) + 1, tasks[i], language);
            solution.Caption = SolutionCaption(int(i) + 1, tasks[i], language);
            // One frame for both, the solution's drawing being the larger:
            // task and solution of a number show the same view alike.
            TBounds b = DrawingBounds(solution.Picture);
            b.Add(DrawingBounds(solution.Construction));
            b.Add(DrawingBounds(task.Construction));
            TFitRequest request;
            request.Margin = options.MarginPixels();
            request.CaptionText = CaptionText(caption);
            const TFrame frame = FitFrame(b, request);
            for (TSheetFigure* f : {&task, &solution}) {
                f->Frame = frame;
                f->Picture = PlaceInFrame(f->Picture, frame, caption, true, request.Margin);
                f->Construction =
                    PlaceInFrame(f->Construction, frame, caption, true, request.Margin);
            }
            figures.push_back(std::move(task));
            solutions.push_back(std::move(solution));
        }
    } else {
        if (perPage == 0)
            perPage = 4;
        for (double azimuth : options.Azimuths)
            for (double elevation : options.Elevations)
                for (int step : options.Steps) {
                    TViewAngles angles;
                    angles.Azimuth = azimuth;
                    angles.Elevation = elevation;
                    TSheetFigure f;
                    TFigureOptions o;
                    o.Scene = scene;
                    o.Construction = options.Construction;
                    o.Face = options.Face;
                    o.Step = step;
                    RecordFigureParts(angles, o, f.Picture, f.Construction);
                    Fit(f, caption, options.MarginPixels());
                    f.Caption = SheetCaption(angles, options.ViewName, options.Construction,
                                             options.Face, step, language);
                    figures.push_back(std::move(f));
                }
    }

    const TSheetGeometry geometry = SheetGeometry(paper.Width, paper.Height, perPage, title);
    std::vector<TFrame> frames;
    for (const auto* list : {&figures, &solutions})
        for (const TSheetFigure& f : *list)
            frames.push_back(f.Frame);
    const double largest = SheetMillimetresPerPixel(geometry, frames);
    double mmPerPixel = largest;
    if (options.Scale > 0) {
        mmPerPixel = options.MillimetresPerPixel();
        if (mmPerPixel > largest * (1 + 1e-9))
            return "--scale " + FormatScale(options.Scale) + ": the figures do not fit " +
                   std::to_string(perPage) + " to a page of " + PageName(options.Page) +
                   " at this scale; the largest that fits is " +
                   FormatScale(std::floor(2 * largest * 100 + 1e-9) / 100);
    }

    if (options.Exercises > 0) {
        const TExerciseTexts texts = ExerciseTexts(language, options.Seed, options.Address);
        AddPages(pages, figures, perPage, texts.TaskTitle, texts.Instruction);
        AddPages(pages, solutions, perPage, texts.SolutionTitle, std::string());
    } else {
        AddPages(pages, figures, perPage, std::string(), std::string());
    }
    pdf = WritePdf(pages, geometry, options.Page, mmPerPixel);
    return {};
}
