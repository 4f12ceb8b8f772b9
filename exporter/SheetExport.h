// Sheets for class as one PDF: several fitted figures a page at one scale,
// each with its caption line (--sheet), or a set of tasks followed by
// their solutions (--exercises). Laid out first (every figure's frame, the
// one scale), then written page by page, so that memory stays flat however
// many figures there are. Needs a QGuiApplication (text).
#pragma once

#include "Exercises.h"
#include "ExportOptions.h"
#include "Sheet.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;

class TSheetDocument {
public:
    // Lays out the document the options ask for, a sheet of the views
    // (PrepareFigures for a sheet) or an exercise set. Returns "" or one
    // line saying why it cannot be laid out (a scale too large for the
    // cells, too few tasks), before anything is drawn.
    std::string Plan(const TExportOptions& options, std::vector<TFigureView> views);

    // The figures of the document (tasks and solutions count apart).
    std::size_t FigureCount() const { return frames_.size(); }
    // Where the i-th figure's frame lands on its page, in millimetres from
    // the page's top-left corner, and the part of the picture plane it shows.
    TMmRect FigureRect(std::size_t i) const;
    const TRect& FigureFrame(std::size_t i) const { return frames_[i]; }
    // What the i-th figure draws, in the picture plane, as it is written
    // (lettered at the sheet's scale).
    TRectF FigureDrawing(std::size_t i) const;
    // The i-th figure's caption line.
    std::string FigureCaption(std::size_t i) const { return Figure(i).Caption; }
    // The scale of every figure, millimetres on paper per picture pixel, and
    // the document's number of pages.
    double MillimetresPerPixel() const { return mmPerPixel_; }
    int PerPage() const { return perPage_; }
    int PageCount() const;

    // Draws the pages one after the other, handing the PDF's bytes to sink
    // as they are made and calling done(k) after the k-th figure. False if
    // the PDF could not be made or sink failed (SinkFailed says which).
    bool Write(const std::function<bool(const char*, std::size_t)>& sink,
               const std::function<void(std::size_t)>& done);
    bool SinkFailed() const { return sinkFailed_; }

private:
    struct TFigure {
        TFigureView View;
        std::string Caption;
        std::string Extra; // a special case's line above the drawing, or ""
    };
    // The figure at index i of the document, unplaced.
    TFigure Figure(std::size_t i) const;
    // The solid of the tasks (an exercise set's, a sheet's), if they are of one.
    std::optional<TSolidKind> TaskSolid() const;
    // Every figure's frame, lettered at the present scale.
    void MakeFrames(const TFitRequest& request);
    // The largest scale with a whole millimetre of cube edge at which the
    // frames, lettered for it, fit the cells.
    void ChooseScale(const TFitRequest& request);
    // The number of a sheet's task i: one more than the figure before,
    // unless it draws the same task (a task's steps, one after the other).
    int TaskNumber(std::size_t i) const;
    // What a sheet's figure i needs room for: itself, and for a
    // construction its task and its solution, so that a sheet of tasks and
    // the sheet of their solutions draw them alike; and the longest line
    // above the drawing among them, into extra.
    TRectF SheetBounds(std::size_t i, std::string& extra) const;
    // The heading of the page that begins with figure `start`.
    void DrawHeading(QPainter& painter, std::size_t start, int page) const;

    TExportOptions options_;
    std::vector<TFigureView> views_; // a sheet's
    std::vector<TExerciseTask> tasks_;
    bool taskSheet_ = false; // a sheet of tasks (--sheet --exercise)
    bool solutionSheet_ = false; // a sheet of finished constructions: their solutions
    std::string title_;      // a sheet's title ("" for none)
    std::vector<TRect> frames_;
    TCaption caption_; // the pictures' own caption, inside the frames
    double margin_ = 16;
    int perPage_ = 4;
    TSheetGeometry geometry_;
    double mmPerPixel_ = 0;
    bool sinkFailed_ = false;
};
