// Which parts of the cube an opaque cube would hide. The cube is convex, so
// a face is visible exactly when its outer normal points toward the viewer;
// an edge is hidden when both faces that meet in it are, and a face's circle
// when its face is. Shared by the exporter and the window.
#pragma once

#include "Axonometry.h"
#include "Faces.h"
#include "UnitDD1.h"

// The unit vector from the scene toward the viewer:
// (cos E cos A, cos E sin A, sin E).
TVec3 ViewerDirection(TViewAngles angles);

// The outer normal of a face of the cube 0..100: top (0, 0, 1), X = 100
// (1, 0, 0), ..., Y = 0 (0, -1, 0).
TVec3 FaceOuterNormal(TFace face);

// True when the face turns toward the viewer. A face seen exactly edge-on
// counts as visible: at whole-degree views such as elevation 0 or 90 its
// normal is perpendicular to the line of sight, and the cosines of 90
// degrees come out as about 1e-20 instead of 0, so the test allows 1e-9.
bool FaceVisible(TFace face, TViewAngles angles);

// True unless every face of the cube that holds both end points (world
// units, corners of the cube) is hidden: a cube edge is hidden when both
// its faces are.
bool EdgeVisible(TVec3 start, TVec3 end, TViewAngles angles);

// The same under an axonometric projection: a face is visible when its
// image keeps the orientation of its outer side (FaceImageOrientation not
// below 0, up to the same 1e-9 for edge-on faces). Under the orthogonal
// projection both are the functions above at its angles.
bool FaceVisible(TFace face, const TProjection& projection);
bool EdgeVisible(TVec3 start, TVec3 end, const TProjection& projection);
