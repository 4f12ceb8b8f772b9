// The cylinder and the cone the cube carries, constructed in the picture as
// a teacher continues Rytz's construction of the base: between the circles
// of two opposite faces stands a cylinder (radius 48, height 100), and on
// each face circle a cone whose apex is the centre of the opposite face.
//
// A parallel projection keeps parallels and ratios along them, so the other
// base of the cylinder is the base ellipse moved along the axis's image
// MM2, and the solid's outline is found in the picture alone: the points of
// contact of the contour generators (Umrissmantellinien) on the ellipse,
// the generators through them, and which arc of each ellipse the opaque
// solid hides. Every intermediate point is kept, so that a figure can draw
// the construction lines step by step. Plain C++, no toolkit.
#pragma once

#include "Axonometry.h"
#include "Construction.h"
#include "Faces.h"
#include "TextCatalogue.h"
#include "UnitDD1.h"

#include <array>
#include <string_view>
#include <vector>

enum class TSolidKind { Cylinder, Cone };
// Every kind, in the order the front ends offer them.
constexpr TSolidKind kSolidKinds[] = {TSolidKind::Cylinder, TSolidKind::Cone};
// "cylinder", "cone".
const char* SolidKindName(TSolidKind kind);
bool ParseSolidKind(std::string_view name, TSolidKind& kind);

// The face across the cube: top and bottom, x0 and x100, y0 and y100.
TFace OppositeFace(TFace face);

// The situation, decided once in the picture with tolerances in pixels
// (kScale pixels a unit), in doubles without library functions, a value
// exactly at a threshold counting as beyond it; in this order (the first
// that holds):
//  AlongAxis   the solid is seen along its axis: the axis's image MM2 (or
//              MS) is shorter than kAxisPixels. The outline is the base
//              ellipse (in an orthogonal view the base circle); there are
//              no contour generators, and the other base (the apex) falls
//              on it (on its centre).
//  EdgeOnBase  the base plane is seen edge-on, by the faces' rule
//              (ClassifyConstruction: MP and MQ within a pixel of one
//              line); in an orthogonal view the axis is parallel to the
//              picture. Each base is a segment, the outline a
//              parallelogram (a rectangle) or a triangle, and the contour
//              generators run through the segment's ends.
//  ApexInside  (the cone) the apex's image S lies inside the base ellipse
//              or less than kApexPixels outside it, measured in the
//              major-axis circle: |MS̄| - a < kApexPixels. No tangent from S
//              touches the ellipse; the outline is the ellipse alone.
//  General     the contour generators touch the ellipses at two points.
enum class TSolidCase { General, AlongAxis, EdgeOnBase, ApexInside };
constexpr double kAxisPixels = 1;
constexpr double kApexPixels = 1;
// "general", "along-axis", "edge-on-base", "apex-inside".
const char* SolidCaseName(TSolidCase situation);

// One base ellipse: the centre M, the ends P, Q of the conjugate
// semi-diameters (the images of two perpendicular radii), and its axes as
// the picture draws them from Rytz's construction: the unit direction of the
// major axis, the minor one a quarter turn counter-clockwise from it, and
// the semi-axes a >= b. FacesViewer: the base disc shows its outer side
// (the outer side of the cube's face it lies on).
struct TSolidEllipse {
    TVec3 M, P, Q;
    TVec3 Major, Minor;
    double a = 0, b = 0;
    bool FacesViewer = false;
};

// The point of the ellipse M + u MP + v MQ: (u, v) on the unit circle of the
// conjugate frame, the circle of the face the ellipse is the image of.
TVec3 EllipsePoint(const TSolidEllipse& ellipse, double u, double v);

// An arc of an ellipse from From through Middle to To, shorter than the
// whole ellipse; each end also by its place (u, v) on the conjugate frame's
// unit circle.
struct TEllipseArc {
    TVec3 From, Middle, To;
    double FromU = 0, FromV = 0;
    double MiddleU = 0, MiddleV = 0;
    double ToU = 0, ToV = 0;
};

// Which part of an ellipse the opaque solid shows. Whole: all of it is
// visible (Visible and Hidden are unset). Covered: none of it shows, the
// ellipse lies under another that is drawn (the far base of a cylinder seen
// along its axis). Otherwise Visible and Hidden split it at the points of
// contact.
struct TEllipseVisibility {
    bool Whole = true;
    bool Covered = false;
    TEllipseArc Visible, Hidden;
};

// A contour generator (Umrissmantellinie): from its point of contact on the
// base to the other base (cylinder) or the apex (cone). It is a line of the
// outline and always visible.
struct TGenerator {
    TVec3 From, To;
};

// The cylinder's points of contact, found with the conjugate pair: the axis
// image MM2 = alpha MP + beta MQ meets the base ellipse in E = M + x MP + y
// MQ, (x, y) = (alpha, beta) / Norm, Norm = sqrt(alpha^2 + beta^2); ME split
// along MP and MQ gives AlongP = M + x MP and AlongQ = M + y MQ. In the
// face's circle the radius perpendicular to the axis direction is the
// quarter turn of (x, y), so the ratios swapped, one reversed, give
// TurnedP = M - y MP and TurnedQ = M + x MQ, which span the parallelogram
// whose fourth corner Conjugate = M - y MP + x MQ is an end of the diameter
// conjugate to MM2. Its ends T1, T2 = M -+ (Conjugate - M) are where the
// tangents parallel to MM2 touch. Everything lies within the face's
// parallelogram, however long the axis.
struct TCylinderContact {
    double Alpha = 0, Beta = 0;
    TVec3 OnEllipse, AlongP, AlongQ, TurnedP, TurnedQ, Conjugate;
    double Norm = 0;
};

// The cone's points of contact, found with the affinity between the
// ellipse and one of its vertex circles (centre M): the major-axis circle
// (Hauptscheitelkreis, radius a), or, where that would carry S more than
// twice as far from M as it is (S near the minor axis of a flat ellipse),
// the minor-axis circle (Nebenscheitelkreis, radius b), which keeps S̄ near
// the cube. The affinity keeps the axis Kept (the major one, or the minor)
// and stretches every distance from it along the perpendiculars Across
// (the affinity rays) by Radius over the ellipse's semi-axis across, B1
// (the vertex on the rays' axis: B1, or A1 for the minor-axis circle)
// going to B1Bar = M + Radius Across. S goes to SBar on its ray through
// SFoot; the tangents from SBar touch the circle where Thales' circle over
// M SBar (centre ThalesCentre, radius ThalesRadius) meets it, at T1Bar and
// T2Bar; their rays, through T1Foot and T2Foot, take them back to T1 and
// T2 on the ellipse. Without points of contact only the circle, B1, B1Bar,
// SFoot and SBar are set.
struct TConeContact {
    bool MinorCircle = false;
    TVec3 Kept, Across;
    double Radius = 0;
    TVec3 B1, B1Bar;
    TVec3 SFoot, SBar;
    TVec3 ThalesCentre;
    double ThalesRadius = 0;
    TVec3 T1Bar, T2Bar, T1Foot, T2Foot;
};

// The whole construction of one solid at one projection.
struct TSolidConstruction {
    TSolidKind Kind = TSolidKind::Cylinder;
    TFace Face = TFace::Top;      // the base whose ellipse is constructed
    TFace OtherFace = TFace::Top; // the other base, or the apex's face
    TSolidCase Case = TSolidCase::General;
    // Rytz's construction of the base, with the quarter turn chosen, and for
    // the cylinder the other base's: the same construction moved by Axis.
    TRytzConstruction Base, Other;
    TSolidEllipse BaseEllipse, OtherEllipse; // OtherEllipse: the cylinder only
    TVec3 M;                                 // the base's centre
    TVec3 Apex;                              // M2, the other base's centre (cylinder), or S (cone)
    TVec3 Axis;                              // Apex - M
    TCylinderContact CylinderContact;
    TConeContact ConeContact;
    // The points of contact: T1, T2 on the base; the cylinder's T1', T2' on
    // the other base (T + Axis). Count 2, or 0 where there are none.
    int ContactCount = 0;
    TVec3 T1, T2, T1Other, T2Other;
    std::array<TGenerator, 2> Generators;
    TEllipseVisibility BaseVisibility, OtherVisibility;
    // The cone's apex is a point of the visible outline, unless the base
    // disc in front of it hides it.
    bool ApexVisible = true;
};

// The construction of the solid on the face's circle: the cylinder from it
// to the opposite face's circle, the cone with its apex at the opposite
// face's centre. The base is the face's construction (FaceConstruction with
// the turn); the case is decided in pixels of the picture's scale.
TSolidConstruction SolidConstruction(TFace face, const TProjection& projection, TTurnChoice turn,
                                     TSolidKind kind);

// Points along an arc, From first and To last, 2^(halvings + 1) pieces: the
// arc is halved at its middle and each half halved again, the halving point
// of two places on the unit circle being their normalised sum (square roots
// only), so that the points are the same on every C library.
std::vector<TVec3> EllipseArcPoints(const TSolidEllipse& ellipse, const TEllipseArc& arc,
                                    int halvings);

// --- The steps, continuing Rytz's -----------------------------------------

// The English texts are the keys of their translations; the markers name
// their context for lupdate, which reads this file with the step table's.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// A step of the solid's construction after the base's kConstructionSteps:
// its id, title and sentence (English: the keys of their translations).
struct TSolidStep {
    int Number;
    const char* Id;
    const char* Title;
    const char* Sentence;
};

constexpr TSolidStep kCylinderSteps[] = {
    {kConstructionSteps + 1, "cylinder-axis",
     QT_TRANSLATE_NOOP("Construction", "Axis and second base ellipse by translation"),
     QT_TRANSLATE_NOOP(
         "Construction",
         "Draw the axis MM₂. Move the ellipse along MM₂: M₂, P₂ and Q₂ give the conjugate "
         "semi-diameters of the other base.")},
    {kConstructionSteps + 2, "cylinder-contact",
     QT_TRANSLATE_NOOP("Construction", "Points of contact of the contour generators"),
     QT_TRANSLATE_NOOP(
         "Construction",
         "The axis meets the ellipse in E; split ME along MP and MQ. The same ratios, swapped "
         "and one reversed, give the diameter conjugate to the axis, which touches the "
         "tangents parallel to MM₂ in T₁ and T₂; move them along MM₂ to T₁′ and T₂′.")},
    {kConstructionSteps + 3, "cylinder-generators",
     QT_TRANSLATE_NOOP("Construction", "Contour generators"),
     QT_TRANSLATE_NOOP("Construction", "Draw the contour generators T₁T₁′ and T₂T₂′.")},
    {kConstructionSteps + 4, "cylinder-visibility", QT_TRANSLATE_NOOP("Construction", "Visibility"),
     QT_TRANSLATE_NOOP(
         "Construction",
         "The ellipse of the base that faces you is visible whole. Of the other, the arc between "
         "T₁ and T₂ that faces away from the first base is visible, the arc towards it hidden.")},
};

constexpr TSolidStep kConeSteps[] = {
    {kConstructionSteps + 1, "cone-axis", QT_TRANSLATE_NOOP("Construction", "Axis and apex"),
     QT_TRANSLATE_NOOP("Construction", "Draw the axis MS to the apex S.")},
    {kConstructionSteps + 2, "cone-affinity",
     QT_TRANSLATE_NOOP("Construction", "The apex in the major-axis circle"),
     QT_TRANSLATE_NOOP(
         "Construction",
         "The ellipse is the affine image of the circle on its major axis. Carry S along its "
         "affinity ray, perpendicular to the major axis, to S̄.")},
    {kConstructionSteps + 3, "cone-tangents",
     QT_TRANSLATE_NOOP("Construction", "Tangents from S̄ to the circle"),
     QT_TRANSLATE_NOOP("Construction",
                       "Thales' circle over MS̄ meets the major-axis circle in T̄₁ and T̄₂, where the "
                       "tangents from S̄ touch it.")},
    {kConstructionSteps + 4, "cone-contact",
     QT_TRANSLATE_NOOP("Construction", "Points of contact of the contour generators"),
     QT_TRANSLATE_NOOP(
         "Construction",
         "Carry T̄₁ and T̄₂ back along their affinity rays to T₁ and T₂ on the ellipse.")},
    {kConstructionSteps + 5, "cone-generators",
     QT_TRANSLATE_NOOP("Construction", "Contour generators"),
     QT_TRANSLATE_NOOP("Construction", "Draw the contour generators ST₁ and ST₂.")},
    {kConstructionSteps + 6, "cone-visibility", QT_TRANSLATE_NOOP("Construction", "Visibility"),
     QT_TRANSLATE_NOOP(
         "Construction",
         "If the base faces you, its ellipse is visible whole. If not, the arc between T₁ and T₂ "
         "on the apex's side is hidden.")},
};

// The cone's step 10 and 11 where the minor-axis circle carries the apex
// (TConeContact): its title and the two sentences (English, the keys).
constexpr const char* kConeMinorCircleTitle =
    QT_TRANSLATE_NOOP("Construction", "The apex in the minor-axis circle");
constexpr const char* kConeMinorCircleSentences[2] = {
    QT_TRANSLATE_NOOP("Construction",
                      "The ellipse is the affine image of the circle on its minor axis. Carry S "
                      "along its affinity ray, parallel to the major axis, to S̄."),
    QT_TRANSLATE_NOOP("Construction",
                      "Thales' circle over MS̄ meets the minor-axis circle in T̄₁ and T̄₂, where "
                      "the tangents from S̄ touch it.")};

// A solid's figure's heading, in place of Rytz's construction's: the
// solid's name (English, the key of its translation).
constexpr const char* kSolidHeadings[2] = {QT_TRANSLATE_NOOP("Construction", "Cylinder"),
                                           QT_TRANSLATE_NOOP("Construction", "Cone")};
inline const char* SolidHeading(TSolidKind kind) {
    return kSolidHeadings[kind == TSolidKind::Cone ? 1 : 0];
}

// The caption of a special case in an oblique view and, where it is worded
// otherwise, in an orthogonal one (null: the same); English, the keys of
// their translations.
struct TSolidCaption {
    TSolidKind Kind;
    TSolidCase Case;
    const char* Caption;
    const char* Orthogonal;
};
constexpr TSolidCaption kSolidCaptions[] = {
    {TSolidKind::Cylinder, TSolidCase::AlongAxis,
     QT_TRANSLATE_NOOP(
         "Construction",
         "Seen along the axis: the outline is the base ellipse, there are no contour generators"),
     QT_TRANSLATE_NOOP(
         "Construction",
         "Seen along the axis: the outline is the base circle, there are no contour generators")},
    {TSolidKind::Cylinder, TSolidCase::EdgeOnBase,
     QT_TRANSLATE_NOOP(
         "Construction",
         "The base plane is projecting: the bases are segments, the outline a parallelogram"),
     QT_TRANSLATE_NOOP(
         "Construction",
         "The axis is parallel to the picture: the bases are segments, the outline a rectangle")},
    {TSolidKind::Cone, TSolidCase::AlongAxis,
     QT_TRANSLATE_NOOP("Construction",
                       "Seen along the axis: S falls on M, the outline is the base ellipse"),
     QT_TRANSLATE_NOOP("Construction",
                       "Seen along the axis: S falls on M, the outline is the base circle")},
    {TSolidKind::Cone, TSolidCase::EdgeOnBase,
     QT_TRANSLATE_NOOP(
         "Construction",
         "The base plane is projecting: the base is a segment, the outline a triangle"),
     QT_TRANSLATE_NOOP(
         "Construction",
         "The axis is parallel to the picture: the base is a segment, the outline a triangle")},
    {TSolidKind::Cone, TSolidCase::ApexInside,
     QT_TRANSLATE_NOOP(
         "Construction",
         "S lies inside the base ellipse: no tangent from S, the outline is the ellipse"),
     nullptr},
};
// The caption for the kind and case, or null for the general case.
const TSolidCaption* SolidCaption(TSolidKind kind, TSolidCase situation);

// The most steps a solid adds after the base's, and the kind's own: its
// steps kConstructionSteps + 1 to SolidLastStep(kind), the last of which
// shows the finished solid.
constexpr int kMaxSolidSteps = 6;
int SolidLastStep(TSolidKind kind);
// The kind's step by its number (kConstructionSteps + 1 onwards), or null.
const TSolidStep* SolidStep(TSolidKind kind, int step);
// The last step of a construction: the solid's, or kConstructionSteps.
int ConstructionLastStep(const TConstructionOptions& options);
// The title of a step of the options' construction (the English key): the
// base's in the situation given, or past it the solid's; "" outside.
const char* ConstructionStepTitle(const TConstructionOptions& options, int step,
                                  TConstructionCase situation, const TProjection& projection);
// The English caption of the solid's case under the projection (its
// orthogonal wording where it has one), the key of its translation; null
// for the general case.
const char* SolidCaptionKey(TSolidKind kind, TSolidCase situation, const TProjection& projection);
// The solids' texts as a catalogue names them (context Construction): the
// steps' titles and sentences and the captions.
std::vector<TTextKey> SolidTextKeys();
// The task of a solid's exercise (the base's conjugate semi-diameters and
// the axis given), each kind informal and formal, English.
constexpr const char* kSolidTasks[2][2] = {
    {QT_TRANSLATE_NOOP("Construction", "Task: construct the cylinder's outline, visible and hidden"),
     QT_TRANSLATE_NOOP("Construction",
                       "Task (formal address): construct the cylinder's outline, visible and hidden")},
    {QT_TRANSLATE_NOOP("Construction", "Task: construct the cone's outline, visible and hidden"),
     QT_TRANSLATE_NOOP("Construction",
                       "Task (formal address): construct the cone's outline, visible and hidden")},
};
// The task in the catalogue's language and the form of address asked for
// (English has one).
std::string SolidTaskText(TSolidKind kind, const TTextCatalogue* texts, TAddress address);
// The caption of a figure of the construction, as a fitted figure writes
// it above the drawing: the solid's special case where the options have a
// solid in one, else ConstructionCaptionText's.
std::string SolidFigureCaptionText(const TProjection& projection,
                                   const TConstructionOptions& options);
