// The trace: the canvas calls of one redraw pass as plain text, one line per
// call, so a drawing can be checked and compared call by call.
#pragma once

#include "Axonometry.h"
#include "Figure.h"
#include "RecordingCanvas.h"
#include "UnitDD1.h"

#include <string>
#include <vector>

// Appends "view A E" and then one line per call: "fill X1 Y1 X2 Y2",
// "text X Y TEXT", "moveto X Y", "lineto X Y", "pen #RRGGBB"; figures beyond
// the window's picture add "style solid|dash|dot|dashdot", "width N",
// "textcolor #RRGGBB", "textsize N", "group ID TITLE", "endgroup" and
// "dot X Y D" (a point of a figure, a disc D pixels across).
void AppendTrace(std::string& out, TViewAngles angles, const std::vector<TCanvasCall>& calls);
// The same, the view line "view axes AX:KX,AY:KY,AZ:KZ" for a projection by
// axis images.
void AppendTrace(std::string& out, const TProjection& projection,
                 const std::vector<TCanvasCall>& calls);
// A figure's trace: its view line says what the figure is drawn from, the
// projection, or for a free pair "view conjugate PX,PY:QX,QY" (and
// " centre MX,MY" when M is moved), in the numbers --conjugate takes.
void AppendFigureTrace(std::string& out, TViewAngles angles, const TFigureOptions& options,
                       const std::vector<TCanvasCall>& calls);

// A canvas that appends a trace line for each call it gets (without the
// view line).
class TTraceCanvas : public TCanvas {
public:
    explicit TTraceCanvas(std::string& out) : out_(out) {}

    void MoveTo(int x, int y) override { Point("moveto", x, y); }
    void LineTo(int x, int y) override { Point("lineto", x, y); }
    TColor PenColor() const override { return pen_; }
    void SetPenColor(TColor color) override;
    void FillRect(const TRect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;
    void SetPenStyle(TPenStyle style) override;
    void SetPenWidth(int width) override;
    void SetPenWidthExact(double pixels) override;
    void SetTextColor(TColor color) override;
    void SetTextSize(int pixels) override;
    void BeginGroup(const std::string& id, const std::string& title) override;
    void EndGroup() override;
    void Dot(int x, int y, int diameter) override;

private:
    void Point(const char* word, int x, int y);

    std::string& out_;
    TColor pen_ = clBlack;
};

// An angle in the shortest decimal form that reads back as the same double:
// 60 -> "60", 22.5 -> "22.5".
std::string FormatAngle(double degrees);

// "solid", "dash", "dot" or "dashdot".
const char* PenStyleName(TPenStyle style);
