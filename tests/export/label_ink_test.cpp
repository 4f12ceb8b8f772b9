// The construction's labels measured as a reader sees them: each label's ink
// box taken from the real glyphs of DejaVu Sans (QPainterPath over the text
// calls), the figure's points from the geometry itself, the lines from the
// drawing calls with the point markers and the leader lines told apart.
// Over well over a thousand view/face pairs, awkward ones among them: a
// label without a leader stands nearer its own point than any other marked
// point, hardly a line's centre runs through a label, no line crosses a
// caption or the picture's title, "a" and "b" stand nearer their own
// length (QV and QU on the line P'Q) than any other heavy line, and no
// leader is long.
#include "Construction.h"
#include "ConstructionDrawing.h"
#include "ConstructionLanguage.h"
#include "Exercises.h"
#include "LabelPlacement.h"
#include "NamedViews.h"
#include "Notation.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "Visibility.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainterPath>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct TP {
    double x = 0, y = 0;
};
TP operator-(TP a, TP b) { return {a.x - b.x, a.y - b.y}; }
TP operator+(TP a, TP b) { return {a.x + b.x, a.y + b.y}; }
TP operator*(double k, TP a) { return {k * a.x, k * a.y}; }
double Len(TP a) { return std::hypot(a.x, a.y); }

// A box in continuous picture coordinates: pixel (i, j) is [i, i+1] x [j, j+1].
struct TBox {
    double l = 0, t = 0, r = 0, b = 0;
};

double PointToBox(TP p, const TBox& b) {
    const double dx = std::max({b.l - p.x, 0.0, p.x - b.r});
    const double dy = std::max({b.t - p.y, 0.0, p.y - b.b});
    return std::hypot(dx, dy);
}

// Whether the segment's centre line meets the box (Liang-Barsky).
bool SegmentMeetsBox(TP p, TP q, const TBox& b) {
    double lo = 0, hi = 1;
    const double d[2] = {q.x - p.x, q.y - p.y};
    const double s[2] = {p.x, p.y};
    const double mins[2] = {b.l, b.t}, maxs[2] = {b.r, b.b};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (s[k] < mins[k] || s[k] > maxs[k])
                return false;
            continue;
        }
        double t1 = (mins[k] - s[k]) / d[k], t2 = (maxs[k] - s[k]) / d[k];
        if (t1 > t2)
            std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo > hi)
            return false;
    }
    return true;
}

double SegmentToPoint(TP p, TP q, TP x) {
    const TP d = q - p;
    const double l2 = d.x * d.x + d.y * d.y;
    double t = l2 > 0 ? ((x.x - p.x) * d.x + (x.y - p.y) * d.y) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return Len(p + t * d - x);
}

double SegmentToBox(TP p, TP q, const TBox& b) {
    if (SegmentMeetsBox(p, q, b))
        return 0;
    double d = std::min(PointToBox(p, b), PointToBox(q, b));
    for (TP c : {TP{b.l, b.t}, TP{b.r, b.t}, TP{b.r, b.b}, TP{b.l, b.b}})
        d = std::min(d, SegmentToPoint(p, q, c));
    return d;
}

struct TSeg {
    TP p, q;
    int width;
    bool construction;
    bool solid;
};

struct TText {
    std::string text;
    int x, y, size;
    bool construction;
};

// What the calls draw: segments (centres through the pixels' centres),
// the point markers (short wide strokes or small discs) and the texts.
struct TDrawn {
    std::vector<TSeg> segments;
    std::vector<TP> marks;
    std::vector<TText> texts;
};

void Collect(const std::vector<TCanvasCall>& calls, bool construction, TDrawn& out) {
    int x = 0, y = 0, width = 1, size = 0;
    bool solid = true;
    for (const TCanvasCall& c : calls) {
        switch (c.kind) {
        case TCanvasCall::Width:
            width = c.x;
            break;
        case TCanvasCall::TextSize:
            size = c.x;
            break;
        case TCanvasCall::Style:
            solid = c.x == int(TPenStyle::Solid);
            break;
        case TCanvasCall::Line:
            if (width >= 5 && std::abs(c.x - x) + std::abs(c.y - y) <= 2)
                out.marks.push_back({(x + c.x) / 2.0 + 0.5, (y + c.y) / 2.0 + 0.5});
            else if (c.x != x || c.y != y)
                out.segments.push_back(
                    {{x + 0.5, y + 0.5}, {c.x + 0.5, c.y + 0.5}, width, construction, solid});
            break;
        case TCanvasCall::Ellipse:
            if (std::hypot(c.ellipse.Ax, c.ellipse.Ay) <= 5 &&
                std::hypot(c.ellipse.Bx, c.ellipse.By) <= 5)
                out.marks.push_back({c.ellipse.Cx + 0.5, c.ellipse.Cy + 0.5});
            break;
        case TCanvasCall::Text:
            out.texts.push_back({c.text, c.x, c.y, size > 0 ? size : 13, construction});
            break;
        default:
            break;
        }
        if (c.kind == TCanvasCall::Move || c.kind == TCanvasCall::Line)
            x = c.x, y = c.y;
    }
}

QFont LabelFont(int size) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size);
    return font;
}

// The ink box of a text written with its box's top-left corner at (x, y).
TBox InkBox(const std::string& text, int x, int y, int size) {
    const QFont font = LabelFont(size);
    QPainterPath path;
    path.addText(QPointF(x, y + QFontMetrics(font).ascent()), font, QString::fromStdString(text));
    const QRectF r = path.boundingRect();
    return {r.left(), r.top(), r.right(), r.bottom()};
}

// A label as it reads: pieces written side by side (in different steps)
// joined, with the union of their ink boxes and their advance.
struct TShown {
    std::string text;
    int x, y;
    int right; // where the last piece's advance ends
    TBox ink;
};

std::vector<TShown> Join(const std::vector<TText>& texts, int size) {
    const QFontMetrics metrics(LabelFont(size));
    std::vector<TShown> shown;
    std::vector<TText> pieces;
    for (const TText& t : texts)
        if (t.construction && t.size == size)
            pieces.push_back(t);
    std::sort(pieces.begin(), pieces.end(),
              [](const TText& a, const TText& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    for (const TText& t : pieces) {
        const int advance = metrics.horizontalAdvance(QString::fromStdString(t.text));
        const TBox ink = InkBox(t.text, t.x, t.y, size);
        if (!shown.empty() && shown.back().y == t.y && std::abs(shown.back().right - t.x) <= 2) {
            TShown& s = shown.back();
            s.text += t.text;
            s.right = t.x + advance;
            s.ink = {std::min(s.ink.l, ink.l), std::min(s.ink.t, ink.t), std::max(s.ink.r, ink.r),
                     std::max(s.ink.b, ink.b)};
        } else {
            shown.push_back({t.text, t.x, t.y, t.x + advance, ink});
        }
    }
    return shown;
}

std::vector<std::string> Names(const std::string& text) {
    std::vector<std::string> names;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(" = ", from);
        names.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return names;
        from = at + 3;
    }
}

// The figure's named points and semi-axes from the geometry, in pixels.
struct TGeometry {
    std::map<std::string, TP> points;
    // The lengths named a and b: QV and QU on the line P'Q, or, where MP
    // and MQ are the axes, the semi-axes MA1 and MB1.
    TP aFrom, aTo, bFrom, bTo;
};

TP Pixel(TVec3 p) {
    return {kOriginX + kScale * p.X + 0.5, kPictureHeight - (kOriginY + kScale * p.Y) + 0.5};
}

TGeometry Geometry(TFace face, const TProjection& projection) {
    const TRytzConstruction c = FaceConstruction(face, projection, TTurnChoice::Larger);
    const TConstructionCase situation = ClassifyConstruction(c.M, c.P, c.Q, kScale);
    TGeometry g;
    const TP M = Pixel(c.M), P = Pixel(c.P), Q = Pixel(c.Q);
    g.points["M"] = M;
    g.points["P"] = P;
    g.points["Q"] = Q;
    std::array<TP, 4> v;
    if (situation == TConstructionCase::General || situation == TConstructionCase::EdgeOn) {
        const std::array<TVec3, 4> w = c.Vertices();
        v = {Pixel(w[0]), Pixel(w[1]), Pixel(w[2]), Pixel(w[3])};
    } else {
        const bool pMajor = situation == TConstructionCase::Circle || Len(P - M) >= Len(Q - M);
        const TP A = pMajor ? P : Q, B = pMajor ? Q : P;
        v = {A, M + (M - A), B, M + (M - B)};
    }
    if (situation == TConstructionCase::General) {
        g.points["P\u2032"] = Pixel(c.Pr);
        g.points["D"] = Pixel(c.D);
        g.points["U"] = Pixel(c.U);
        g.points["V"] = Pixel(c.V);
    }
    if (situation == TConstructionCase::Circle)
        g.points["P\u2032"] = Pixel(c.Pr);
    const char* const names[4] = {"A\u2081", "A\u2082", "B\u2081", "B\u2082"};
    for (int i = 0; i < 4; ++i)
        g.points[names[i]] = v[std::size_t(i)];
    const double a = Len(v[0] - M), b = Len(v[2] - M);
    if (a > 0 && b > 0) {
        const TP u = (1 / a) * (v[0] - M), w = (1 / b) * (v[2] - M);
        const TP KA = v[0] - (b * b / a) * u, KB = v[2] - (a * a / b) * w;
        g.points["K\u2081"] = KA;
        g.points["K\u2082"] = M + (M - KA);
        g.points["K\u2083"] = KB;
        g.points["K\u2084"] = M + (M - KB);
    }
    if (situation == TConstructionCase::General) {
        g.aFrom = g.bFrom = Q;
        g.aTo = Pixel(c.V);
        g.bTo = Pixel(c.U);
    } else {
        g.aFrom = g.bFrom = M;
        g.aTo = v[0];
        g.bTo = v[2];
    }
    return g;
}

struct TTally {
    int figures = 0, labels = 0, pointLabels = 0, nearer = 0, crossed = 0, figuresCrossed = 0;
    int captions = 0, captionsCrossed = 0, semiAxisLabels = 0, semiAxisAstray = 0;
    int leaders = 0, longLeaders = 0, crossedByPicture = 0, captionsCrossedByPicture = 0;
    double longestLeader = 0;
    std::string examples;
    void Example(const std::string& s) {
        if (examples.size() < 1500)
            examples += "\n  " + s;
    }
};

std::string Where(TFace face, const std::string& view) {
    return std::string(FaceName(face)) + " at " + view;
}

void Measure(TFace face, const TProjection& projection, const std::string& view, TTally& t) {
    TRecordingCanvas picture, figure;
    DrawScene(picture, kPictureWidth, kPictureHeight, projection);
    TConstructionOptions options;
    options.Face = face;
    options.Step = kConstructionSteps;
    DrawConstruction(figure, kPictureWidth, kPictureHeight, projection, options);
    TDrawn drawn;
    Collect(picture.Calls(), false, drawn);
    Collect(figure.Calls(), true, drawn);
    const TGeometry g = Geometry(face, projection);
    ++t.figures;

    // The title: the picture's own text.
    std::vector<std::pair<std::string, TBox>> captions;
    for (const TText& text : drawn.texts)
        if (!text.construction)
            captions.push_back({text.text, InkBox(text.text, text.x, text.y, text.size)});
    std::vector<TShown> labels;
    for (const TShown& s : Join(drawn.texts, 17)) {
        if (s.text.find(':') != std::string::npos)
            captions.push_back({s.text, s.ink});
        else
            labels.push_back(s);
    }
    for (const auto& [text, box] : captions) {
        ++t.captions;
        for (const TSeg& s : drawn.segments)
            if (SegmentMeetsBox(s.p, s.q, box)) {
                ++t.captionsCrossed;
                if (!s.construction)
                    ++t.captionsCrossedByPicture;
                t.Example(Where(face, view) + ": \"" + text + "\" crossed");
                break;
            }
    }

    // Leader lines: thin lines of the figure from near a label's point to
    // near its box.
    bool anyCrossed = false;
    for (const TShown& label : labels) {
        ++t.labels;
        const std::vector<std::string> names = Names(label.text);
        const TBox ink = label.ink;
        const TBox textBox{double(label.x), double(label.y), double(label.right),
                           double(label.y + 20)};
        std::vector<TP> own;
        for (const std::string& n : names) {
            const auto it = g.points.find(n);
            if (it != g.points.end())
                own.push_back(it->second);
        }
        // A leader interrupted where it passes a text: its pieces on one
        // line, each beginning a little beyond the last one's end.
        const auto thin = [](const TSeg& s) { return s.construction && s.width == 1 && s.solid; };
        std::vector<const TSeg*> leader;
        TP leaderStart, leaderEnd;
        for (const TSeg& s : drawn.segments) {
            if (!thin(s))
                continue;
            for (const TP& o : own)
                for (int e = 0; e < 2; ++e) {
                    const TP nearEnd = e == 0 ? s.p : s.q;
                    TP farEnd = e == 0 ? s.q : s.p;
                    if (Len(nearEnd - o) > 7)
                        continue;
                    std::vector<const TSeg*> chain = {&s};
                    const TP along = farEnd - nearEnd;
                    const double l = Len(along);
                    for (bool grown = l > 0; grown;) {
                        grown = false;
                        for (const TSeg& u : drawn.segments) {
                            if (!thin(u) || std::find(chain.begin(), chain.end(), &u) != chain.end())
                                continue;
                            const auto off = [&](TP p) {
                                return std::fabs(along.x * (p.y - nearEnd.y) -
                                                 along.y * (p.x - nearEnd.x)) / l;
                            };
                            const TP begin = Len(u.p - farEnd) <= Len(u.q - farEnd) ? u.p : u.q;
                            const TP end = begin.x == u.p.x && begin.y == u.p.y ? u.q : u.p;
                            // The gap is where a text interrupts it.
                            bool atText = false;
                            for (const auto& [text, box] : captions)
                                atText = atText ||
                                         SegmentMeetsBox(farEnd, begin,
                                                         TBox{box.l - 4, box.t - 4, box.r + 4,
                                                              box.b + 4});
                            if (atText && off(u.p) <= 1.5 && off(u.q) <= 1.5 &&
                                Len(begin - farEnd) <= 30 &&
                                (begin - farEnd).x * along.x + (begin - farEnd).y * along.y > 0) {
                                chain.push_back(&u);
                                farEnd = end;
                                grown = true;
                                break;
                            }
                        }
                    }
                    // Of the lines that qualify, the shortest.
                    if (PointToBox(farEnd, textBox) <= 7 &&
                        (leader.empty() || Len(farEnd - nearEnd) < Len(leaderEnd - leaderStart))) {
                        leader = chain;
                        leaderEnd = farEnd;
                        leaderStart = nearEnd;
                    }
                }
        }
        if (!leader.empty()) {
            ++t.leaders;
            const double length = Len(leaderEnd - leaderStart);
            t.longestLeader = std::max(t.longestLeader, length);
            if (length > kLongestLeader + 2) {
                ++t.longLeaders;
                t.Example(Where(face, view) + ": \"" + label.text + "\" leader " +
                          std::to_string(int(length)) + " px");
            }
        }
        for (const TSeg& s : drawn.segments)
            if (std::find(leader.begin(), leader.end(), &s) == leader.end() &&
                SegmentMeetsBox(s.p, s.q, ink)) {
                ++t.crossed;
                if (!s.construction)
                    ++t.crossedByPicture;
                anyCrossed = true;
                break;
            }
        if (names.size() == 1 && (names[0] == "a" || names[0] == "b")) {
            // A length's name: nearer its own length than any other heavy
            // line of the figure that does not run along it.
            ++t.semiAxisLabels;
            const bool isA = names[0] == "a";
            const TP from = isA ? g.aFrom : g.bFrom, end = isA ? g.aTo : g.bTo;
            const double mine = SegmentToBox(from, end, ink);
            const TP along = end - from;
            const double l = Len(along);
            for (const TSeg& s : drawn.segments) {
                if (!s.construction || s.width < 2)
                    continue;
                const auto off = [&](TP p) {
                    return std::fabs(along.x * (p.y - from.y) - along.y * (p.x - from.x)) / l;
                };
                if (off(s.p) < 2 && off(s.q) < 2)
                    continue; // on the length's own line
                if (SegmentToBox(s.p, s.q, ink) < mine) {
                    ++t.semiAxisAstray;
                    break;
                }
            }
            continue;
        }
        if (own.empty()) {
            ADD_FAILURE() << Where(face, view) << ": \"" << label.text << "\" names no point";
            continue;
        }
        ++t.pointLabels;
        if (!leader.empty())
            continue;
        double mine = 1e300;
        for (const TP& o : own)
            mine = std::min(mine, PointToBox(o, ink));
        for (const TP& m : drawn.marks) {
            bool isOwn = false;
            for (const TP& o : own)
                isOwn = isOwn || Len(m - o) <= 3;
            if (!isOwn && PointToBox(m, ink) < mine) {
                ++t.nearer;
                t.Example(Where(face, view) + ": \"" + label.text + "\" nearer another point");
                break;
            }
        }
    }
    if (anyCrossed)
        ++t.figuresCrossed;
}

void Report(const char* what, const TTally& t) {
    std::printf("%s: %d figures, %d labels (%d of points, %d leaders, longest %.0f px)\n"
                "  nearer another point %d (%.2f %%), a line's centre through the ink %d "
                "(%.2f %%, %d figures, %d by the picture's lines), a or b astray %d of %d, "
                "captions crossed %d of %d (%d by the picture's lines), "
                "leaders over 46 px %d\n",
                what, t.figures, t.labels, t.pointLabels, t.leaders, t.longestLeader, t.nearer,
                100.0 * t.nearer / std::max(1, t.pointLabels), t.crossed,
                100.0 * t.crossed / std::max(1, t.labels), t.figuresCrossed, t.crossedByPicture,
                t.semiAxisAstray, t.semiAxisLabels, t.captionsCrossed, t.captions, t.captionsCrossedByPicture,
                t.longLeaders);
}

// The bounds this placement keeps: no label nearer another point than its
// own, few labels with a line's centre through their ink (nearly all of
// those the picture's own lines, which the figure cannot interrupt), no
// long leader, no caption crossed by a line of the figure (a leader that
// must pass the title stops short of it, as every line does; the picture's
// own cube edges reach the title in a few views, which an exercise never
// picks), and "a" and "b" nearer their own length than any other heavy
// line in four figures of five: the rest are flat ellipses, whose own
// outline runs closer beside the semi-axis than any name can stand, and
// short semi-axes where the conjugate diameters leave M at a narrow angle.
void Check(const TTally& t) {
    EXPECT_EQ(t.nearer, 0) << t.examples;
    EXPECT_LT(t.crossed * 1000, 10 * t.labels) << t.examples;
    EXPECT_EQ(t.captionsCrossed, t.captionsCrossedByPicture) << t.examples;
    EXPECT_LT(t.longLeaders * 1000, t.leaders) << t.examples;
    EXPECT_LT(t.semiAxisAstray * 100, 21 * t.semiAxisLabels) << t.examples;
}

} // namespace

TEST(LabelInk, TheFontIsTheLabelsFont) {
    EXPECT_EQ(QFontInfo(LabelFont(17)).family(), QStringLiteral("DejaVu Sans"));
    // The placer's own widths agree with the font's advances for every
    // name of every language's notation, and for names joined.
    TTextCatalogue german;
    ASSERT_TRUE(LoadCoreTexts(QLocale(QLocale::German, QLocale::Germany), german));
    std::vector<std::string> names = {"D = M", "A = P", "P* = Q"};
    for (const TNotationEntry& entry : Notation())
        for (const TTextCatalogue* texts : {static_cast<const TTextCatalogue*>(nullptr),
                                            static_cast<const TTextCatalogue*>(&german)})
            names.push_back(PointName(entry.Name, texts));
    for (const std::string& name : names) {
        const int advance =
            QFontMetrics(LabelFont(17)).horizontalAdvance(QString::fromStdString(name));
        EXPECT_NEAR(LabelTextWidth(name) - 2, advance, 1) << name;
        // The placer's ink holds the glyphs' and is no pixel larger.
        const TRect ink = LabelTextInk(name);
        const TBox real = InkBox(name, 0, 0, 17);
        EXPECT_LE(ink.Left, real.l) << name;
        EXPECT_LE(ink.Top, real.t) << name;
        EXPECT_GE(ink.Right, real.r) << name;
        EXPECT_GE(ink.Bottom, real.b) << name;
        EXPECT_GT(ink.Left + 1, real.l) << name;
        EXPECT_GT(ink.Top + 1, real.t) << name;
        EXPECT_LT(ink.Right - 1, real.r) << name;
        EXPECT_LT(ink.Bottom - 1, real.b) << name;
    }
}

// A grid of whole-degree views with the awkward ones in it (edge-on faces
// at elevation 0 and 90, flat ellipses at 5 and 10, nearly edge-on at 88),
// the standard views and an axonometric one.
TEST(LabelInk, LabelsBelongToTheirPointsOverAGridOfViews) {
    TTally all;
    for (int azimuth = 0; azimuth < 360; azimuth += 15)
        for (int elevation : {0, 5, 10, 20, 35, 50, 65, 80, 88, 90}) {
            TViewAngles angles;
            angles.Azimuth = azimuth;
            angles.Elevation = elevation;
            for (int f = 0; f < kFaceCount; ++f)
                Measure(static_cast<TFace>(f), TProjection::Orthogonal(angles),
                        std::to_string(azimuth) + "/" + std::to_string(elevation), all);
        }
    for (const TNamedView& v : NamedViews())
        for (int f = 0; f < kFaceCount; ++f)
            Measure(static_cast<TFace>(f), TProjection::Orthogonal(v.Angles), v.Name, all);
    Report("grid", all);
    EXPECT_GE(all.figures, 1000);
    Check(all);
}

// Views of the kind the exercise sets use.
TEST(LabelInk, LabelsBelongToTheirPointsInExerciseViews) {
    TTally t;
    for (const TExerciseTask& task : PickExercises(400, 7))
        Measure(task.Face, TProjection::Orthogonal(task.Angles),
                std::to_string(task.Angles.Azimuth) + "/" + std::to_string(task.Angles.Elevation),
                t);
    Report("exercise views", t);
    Check(t);
    EXPECT_EQ(t.captionsCrossed, 0) << t.examples;
}

// The figures a teacher complained of.
TEST(LabelInk, TheKnownBadFigures) {
    struct TCase {
        const char* view;
        double azimuth, elevation;
        TFace face;
    };
    const TNamedView* iso = FindNamedView("isometric");
    const TNamedView* di = FindNamedView("dimetric");
    ASSERT_NE(iso, nullptr);
    ASSERT_NE(di, nullptr);
    const TCase cases[] = {
        {"isometric", iso->Angles.Azimuth, iso->Angles.Elevation, TFace::Y100},
        {"dimetric", di->Angles.Azimuth, di->Angles.Elevation, TFace::Top},
        {"135/10", 135, 10, TFace::Top},
        // A point in the title's band, whose leader must pass the title.
        {"165/50", 165, 50, TFace::X100},
        {"165/65", 165, 65, TFace::X100},
        {"225/50", 225, 50, TFace::Y100},
        {"240/50", 240, 50, TFace::Y100},
    };
    for (const TCase& c : cases) {
        TTally t;
        TViewAngles angles;
        angles.Azimuth = c.azimuth;
        angles.Elevation = c.elevation;
        Measure(c.face, TProjection::Orthogonal(angles), c.view, t);
        Report(c.view, t);
        EXPECT_EQ(t.nearer, 0) << t.examples;
        EXPECT_EQ(t.longLeaders, 0) << t.examples;
        EXPECT_EQ(t.captionsCrossed, 0) << t.examples;
    }
}
