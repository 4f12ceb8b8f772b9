// A canvas that paints nothing and keeps every call in order: the drawing of
// a picture as data, for tests and for the exporter's trace and SVG output.
#pragma once

#include "Canvas.h"

#include <string>
#include <utility>
#include <vector>

struct TCanvasCall {
    enum Kind { Move, Line, Pen, Fill, Text };
    Kind kind = Move;
    int x = 0;              // Move, Line, Text: the point; Fill: Left
    int y = 0;              // Move, Line, Text: the point; Fill: Top
    int x2 = 0;             // Fill: Right (exclusive)
    int y2 = 0;             // Fill: Bottom (exclusive)
    TColor color = clBlack; // Pen
    std::string text;       // Text

    bool operator==(const TCanvasCall& o) const {
        return kind == o.kind && x == o.x && y == o.y && x2 == o.x2 && y2 == o.y2 &&
               color == o.color && text == o.text;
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

    const std::vector<TCanvasCall>& Calls() const { return calls_; }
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
