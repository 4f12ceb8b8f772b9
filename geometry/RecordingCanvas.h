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

    bool operator==(const TCanvasCall& o) const {
        return kind == o.kind && x == o.x && y == o.y && x2 == o.x2 && y2 == o.y2 &&
               color == o.color && text == o.text && title == o.title &&
               ellipse == o.ellipse;
    }
};

class TRecordingCanvas : public TCanvas {
public:
    void MoveTo(int x, int y) override { push(TCanvasCall::Move, x, y); }
    void LineTo(int x, int y) override { push(TCanvasCall::Line, x, y); }

    TColor PenColor() const override { return pen_; }
    void SetPenColor(TColor color) override {
        pen_ = color;
        TCanvasCall c;
        c.kind = TCanvasCall::Pen;
        c.color = color;
        calls_.push_back(std::move(c));
    }

    void FillRect(const TRect& r) override {
        TCanvasCall c;
        c.kind = TCanvasCall::Fill;
        c.x = r.Left;
        c.y = r.Top;
        c.x2 = r.Right;
        c.y2 = r.Bottom;
        calls_.push_back(std::move(c));
    }
    void TextOut(int x, int y, const std::string& text) override {
        TCanvasCall c;
        c.kind = TCanvasCall::Text;
        c.x = x;
        c.y = y;
        c.text = text;
        calls_.push_back(std::move(c));
    }

    void SetPenStyle(TPenStyle style) override { push(TCanvasCall::Style, int(style), 0); }
    void SetPenWidth(int width) override { push(TCanvasCall::Width, width, 0); }
    void SetTextSize(int pixels) override { push(TCanvasCall::TextSize, pixels, 0); }
    void SetTextColor(TColor color) override {
        TCanvasCall c;
        c.kind = TCanvasCall::TextColor;
        c.color = color;
        calls_.push_back(std::move(c));
    }
    void BeginGroup(const std::string& id, const std::string& title) override {
        TCanvasCall c;
        c.kind = TCanvasCall::Group;
        c.text = id;
        c.title = title;
        calls_.push_back(std::move(c));
    }
    void EndGroup() override { push(TCanvasCall::EndGroup, 0, 0); }
    void EllipseHint(const TEllipseShape& shape) override {
        TCanvasCall c;
        c.kind = TCanvasCall::Ellipse;
        c.ellipse = shape;
        calls_.push_back(std::move(c));
    }

    void Dot(int x, int y, int diameter) override {
        push(TCanvasCall::Dot, x, y);
        calls_.back().x2 = diameter;
    }

    const std::vector<TCanvasCall>& Calls() const { return calls_; }
    // The calls recorded, handed over; the canvas is left empty.
    std::vector<TCanvasCall> TakeCalls() { return std::exchange(calls_, {}); }
    void Clear() { calls_.clear(); }

private:
    void push(TCanvasCall::Kind kind, int x, int y) {
        TCanvasCall c;
        c.kind = kind;
        c.x = x;
        c.y = y;
        calls_.push_back(std::move(c));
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
