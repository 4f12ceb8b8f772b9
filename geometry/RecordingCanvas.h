// A canvas that paints nothing and keeps every call in order: the drawing of
// a picture as data, for tests and for the exporter's trace and SVG output.
#pragma once

#include "Canvas.h"

#include <string>
#include <utility>
#include <vector>

struct TCanvasCall {
    enum Kind { Move, Line, Pen, Fill, Text, Style, Width, TextColor, TextSize, Group,
                EndGroup, Ellipse, Dot };
    Kind kind = Move;
    int x = 0;              // Move, Line, Text, Dot: the point; Fill: Left; Style: the
                            // TPenStyle; Width: the width; TextSize: the size
    int y = 0;              // Move, Line, Text, Dot: the point; Fill: Top
    int x2 = 0;             // Fill: Right (exclusive); Dot: the diameter
    int y2 = 0;             // Fill: Bottom (exclusive)
    TColor color = clBlack; // Pen, TextColor
    std::string text;       // Text; Group: the id
    std::string title;      // Group
    TEllipseShape ellipse;  // Ellipse: the hint for the path that follows
    double exact = 0;       // Width: the unrounded width (SetPenWidthExact), else 0

    bool operator==(const TCanvasCall& o) const {
        return kind == o.kind && x == o.x && y == o.y && x2 == o.x2 && y2 == o.y2 &&
               color == o.color && text == o.text && title == o.title &&
               ellipse == o.ellipse && exact == o.exact;
    }
};

class TRecordingCanvas : public TCanvas {
public:
    void MoveTo(int x, int y) override { push(TCanvasCall::Move, x, y); }
    void LineTo(int x, int y) override { push(TCanvasCall::Line, x, y); }

    TColor PenColor() const override { return pen_; }
    void SetPenColor(TColor color) override {
        pen_ = color;
        push(TCanvasCall::Pen, 0, 0).color = color;
    }

    void FillRect(const TRect& r) override {
        TCanvasCall& c = push(TCanvasCall::Fill, r.Left, r.Top);
        c.x2 = r.Right;
        c.y2 = r.Bottom;
    }
    void TextOut(int x, int y, const std::string& text) override {
        push(TCanvasCall::Text, x, y).text = text;
    }

    void SetPenStyle(TPenStyle style) override { push(TCanvasCall::Style, int(style), 0); }
    void SetPenWidth(int width) override { push(TCanvasCall::Width, width, 0); }
    void SetPenWidthExact(double pixels) override {
        push(TCanvasCall::Width, pixels < 1.5 ? 1 : int(pixels + 0.5), 0).exact = pixels;
    }
    void SetTextSize(int pixels) override { push(TCanvasCall::TextSize, pixels, 0); }
    void SetTextColor(TColor color) override { push(TCanvasCall::TextColor, 0, 0).color = color; }
    void BeginGroup(const std::string& id, const std::string& title) override {
        TCanvasCall& c = push(TCanvasCall::Group, 0, 0);
        c.text = id;
        c.title = title;
    }
    void EndGroup() override { push(TCanvasCall::EndGroup, 0, 0); }
    void EllipseHint(const TEllipseShape& shape) override {
        push(TCanvasCall::Ellipse, 0, 0).ellipse = shape;
    }

    void Dot(int x, int y, int diameter) override { push(TCanvasCall::Dot, x, y).x2 = diameter; }

    // Room for this many calls in all, made at once.
    void Reserve(std::size_t calls) { calls_.reserve(calls); }
    const std::vector<TCanvasCall>& Calls() const { return calls_; }
    // The calls recorded, handed over; the canvas is left empty.
    std::vector<TCanvasCall> TakeCalls() { return std::exchange(calls_, {}); }
    void Clear() { calls_.clear(); }

private:
    // A new call at the end, made in place; the rest of it as a call
    // begins.
    TCanvasCall& push(TCanvasCall::Kind kind, int x, int y) {
        TCanvasCall& c = calls_.emplace_back();
        c.kind = kind;
        c.x = x;
        c.y = y;
        return c;
    }

    std::vector<TCanvasCall> calls_;
    TColor pen_ = clBlack;
};

// Makes the recorded calls again on another canvas, in order.
inline void Replay(const std::vector<TCanvasCall>& calls, TCanvas& canvas) {
    for (const TCanvasCall& c : calls) {
        switch (c.kind) {
        case TCanvasCall::Move:
            canvas.MoveTo(c.x, c.y);
            break;
        case TCanvasCall::Line:
            canvas.LineTo(c.x, c.y);
            break;
        case TCanvasCall::Pen:
            canvas.SetPenColor(c.color);
            break;
        case TCanvasCall::Fill:
            canvas.FillRect(TRect{c.x, c.y, c.x2, c.y2});
            break;
        case TCanvasCall::Text:
            canvas.TextOut(c.x, c.y, c.text);
            break;
        case TCanvasCall::Style:
            canvas.SetPenStyle(TPenStyle(c.x));
            break;
        case TCanvasCall::Width:
            if (c.exact > 0)
                canvas.SetPenWidthExact(c.exact);
            else
                canvas.SetPenWidth(c.x);
            break;
        case TCanvasCall::TextColor:
            canvas.SetTextColor(c.color);
            break;
        case TCanvasCall::TextSize:
            canvas.SetTextSize(c.x);
            break;
        case TCanvasCall::Group:
            canvas.BeginGroup(c.text, c.title);
            break;
        case TCanvasCall::EndGroup:
            canvas.EndGroup();
            break;
        case TCanvasCall::Ellipse:
            canvas.EllipseHint(c.ellipse);
            break;
        case TCanvasCall::Dot:
            canvas.Dot(c.x, c.y, c.x2);
            break;
        }
    }
}
