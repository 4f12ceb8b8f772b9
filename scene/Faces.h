// The cube's six faces, 0..100 on each axis, each with a circle of radius 48
// in its middle: one table that the picture, the construction, the hidden
// lines and the command line all read.
#pragma once

#include "UnitDD1.h"

#include <array>
#include <string_view>

// In drawing order: top (Z = 100), X = 100, Y = 100, bottom (Z = 0), X = 0,
// Y = 0.
enum class TFace { Top, X100, Y100, Bottom, X0, Y0 };
constexpr int kFaceCount = 6;

struct TFaceRow {
    const char* Name; // "top", "x100", "y100", "bottom", "x0", "y0"
    TVec3 Center;     // of the face and of its circle
    // The normal of the face's plane, in the positive sense of its axis:
    // opposite faces share it. Its one non-zero coordinate names the axis
    // that is constant on the face.
    TVec3 Normal;
};
extern const std::array<TFaceRow, kFaceCount> kFaces;

const TFaceRow& FaceRow(TFace face);
// The face's name in the table above.
const char* FaceName(TFace face);
// The face of a name above; false for anything else.
bool ParseFace(std::string_view name, TFace& face);

// The coordinate (0: X, 1: Y, 2: Z) that is constant on the face, and its
// value there.
int FaceAxis(TFace face);
double FaceLevel(TFace face);
