// The trace: the canvas calls of one redraw pass as plain text, one line per
// call, so a drawing can be checked and compared call by call.
#pragma once

#include "RecordingCanvas.h"
#include "UnitDD1.h"

#include <string>
#include <vector>

// Appends "view A E" and then one line per call: "fill X1 Y1 X2 Y2",
// "text X Y TEXT", "moveto X Y", "lineto X Y", "pen #RRGGBB"; figures beyond
// the window's picture add "style solid|dash|dot|dashdot", "width N",
// "textcolor #RRGGBB", "textsize N", "group ID TITLE" and "endgroup".
void AppendTrace(std::string& out, TViewAngles angles, const std::vector<TCanvasCall>& calls);

// An angle in the shortest decimal form that reads back as the same double:
// 60 -> "60", 22.5 -> "22.5".
std::string FormatAngle(double degrees);

// "solid", "dash", "dot" or "dashdot".
const char* PenStyleName(TPenStyle style);
