// Fitting a figure to its drawing: the bounding box of what its canvas calls
// draw, a frame around it with a margin (one frame shared by every figure of
// a series, centred on the cube's centre), and the calls moved into that
// frame with the caption kept, replaced or left out. Works on the recorded
// calls alone, so it fits whatever projection drew them. Plain C++.
#pragma once

#include "Axonometry.h"
#include "RecordingCanvas.h"
#include "UnitDD1.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The size of a text's box in the canvas font at a pixel size (0: the
// canvas font's own 13 pixels), generously estimated from its characters
// rather than measured, so that a frame does not depend on the fonts
// installed.
struct TTextExtent {
    double Width = 0;
    double Height = 0;
};
TTextExtent EstimateTextExtent(const std::string& text, int pixelSize);

// The index of the picture's own caption (the signature written at (10,
// 10)) among the calls, or -1.
int FindPictureCaption(const std::vector<TCanvasCall>& calls);

// Everything the calls draw, strokes with their width (and the caps and
// joins around their ends), texts, exact ellipses; not the ground fill nor
// the picture's caption. kNoBox for nothing drawn.
TRectF DrawingBounds(const std::vector<TCanvasCall>& calls);

// What becomes of the picture's caption.
enum class TCaptionMode { Own, None, Text };
struct TCaption {
    TCaptionMode Mode = TCaptionMode::Own;
    std::string Text; // TCaptionMode::Text: UTF-8
};
// The caption's text, or "" when there is none.
std::string CaptionText(const TCaption& caption);

// The longest caption in characters: a line over a figure, not a page (at
// the canvas font's 13 pixels some 1,800 pixels wide; a fitted frame
// widens to it).
constexpr std::size_t kMaxCaptionCharacters = 200;

// "" if text can stand as a caption, else one phrase naming the first
// fault ("character 3 is the control character U+001B"). A caption is one
// line of UTF-8 (no overlong forms, no encoded surrogates), at most
// kMaxCaptionCharacters long, of characters that XML 1.0 allows and does not
// discourage, so that every format writes it: no control characters (C0,
// DEL, C1; a tab neither, which a bitmap cannot show) and no noncharacters
// (U+FDD0 to U+FDEF, U+FFFE and U+FFFF of every plane).
std::string CheckCaption(std::string_view text);

// How a figure is fitted: the margin around the drawing in pixels, and the
// caption, which stands on a line of its own above the drawing, and the
// construction's lines under it (the step; the notes: a special case, the
// points off the picture; or the task), one a line, split at '\n'.
struct TFitRequest {
    double Margin = 16;
    std::string CaptionText; // "": no caption line
    std::string ExtraLine;   // "": none
};

// The height of a caption line above a fitted drawing, and the width of a
// caption's text in the canvas font (DejaVu Sans, 13 pixels): of its widest
// line, where it has several.
constexpr int kCaptionLineHeight = 17;
int CaptionTextWidth(const std::string& text);
// The lines of a caption text, split at '\n' ("" has none).
std::vector<std::string> CaptionLines(const std::string& text);
// Lines that take the room of both texts: as many lines as the one with
// more, each as wide as the wider of the two at its place. A frame fitted
// to it holds either.
std::string RoomierLines(const std::string& a, const std::string& b);
// Writes the text's lines from (x, y) down, kCaptionLineHeight apart.
void WriteCaptionLines(TCanvas& canvas, int x, int y, const std::string& text);

// A frame is a part of a view's picture plane in whole pixels, a TRect (it
// may reach outside the window's 673 x 561 picture). The frame of one
// figure: its drawing's box plus the margin on each side, the caption's
// lines above.
TRect FitFrame(const TRectF& drawing, const TFitRequest& request);

// One frame size for a whole series, each frame centred on its view's
// anchor (the pixel of the cube's centre), large enough for every drawing.
std::vector<TRect> CommonFrames(const std::vector<TRectF>& drawings,
                                const std::vector<TPixel>& anchors, const TFitRequest& request);

// The pixel of the cube's centre in the window's picture at these angles.
TPixel CubeCentrePixel(TViewAngles angles);
// The same under any projection (an axis cross).
TPixel CubeCentrePixel(const TProjection& projection);

// The calls moved into the frame: every point shifted by the frame's
// top-left corner, the ground fill made the frame's, the caption as asked
// (fitted: at the top-left of the frame, inside the margin; otherwise where
// the picture writes it).
std::vector<TCanvasCall> PlaceInFrame(std::vector<TCanvasCall> calls, const TRect& frame,
                                      const TCaption& caption, bool fitted, double margin);
