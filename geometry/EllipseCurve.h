// The exact ellipse behind a traced one, for formats that draw curves: its
// shape in picture pixels, as the picture's 36-segment trace samples it, and
// cubic Bezier arcs that follow it to a small fraction of a pixel.
#pragma once

#include "Canvas.h"
#include "UnitDD1.h"

#include <vector>

// The ellipse that EllipseSamples samples, unrounded: the same centre, axes
// and starting point (the end of the first axis), running the same way.
TEllipseShape EllipseShapeInPicture(const TPictureView& view, TVec3 centre, TVec3 direction,
                                    TVec3 axes);

// A point of the shape at parameter t (radians).
TPointF EllipsePoint(const TEllipseShape& shape, double t);

// One cubic Bezier arc: start, two control points, end.
struct TCubicArc {
    TPointF P0, P1, P2, P3;
};

// The ellipse as `arcs` cubic arcs of equal parameter span, from t = 0 round
// to t = 2 pi (a shape with a Span: its arc, in pieces no longer than those): each the affine image of the circle's arc with handles
// 4/3 tan(span / 4). With 8 arcs the curve stays within 5e-6 of the larger
// semi-axis of the ellipse (0.002 pixels on a 400-pixel ellipse).
std::vector<TCubicArc> EllipseArcs(const TEllipseShape& shape, int arcs = 8);

// The distance of a point from the ellipse (by its nearest point), for
// checking curves against it.
double DistanceToEllipse(const TEllipseShape& shape, TPointF p);
