// The faces' table.
#include "Faces.h"

// Answers questions about a cube face from one table indexed by TFace's value, so the rows must
// keep the enum's order.
const std::array<TFaceRow, kFaceCount> kFaces = {{
    {"top", {50, 50, 100}, {0, 0, 1}},
    {"x100", {100, 50, 50}, {1, 0, 0}},
    {"y100", {50, 100, 50}, {0, 1, 0}},
    {"bottom", {50, 50, 0}, {0, 0, 1}},
    {"x0", {0, 50, 50}, {1, 0, 0}},
    {"y0", {50, 0, 50}, {0, 1, 0}},
}};

const TFaceRow& FaceRow(TFace face) { return kFaces[static_cast<std::size_t>(face)]; }

const char* FaceName(TFace face) { return FaceRow(face).Name; }

// On an unknown name, face keeps its old value. The match is exact, case included.
bool ParseFace(std::string_view name, TFace& face) {
    for (std::size_t i = 0; i < kFaces.size(); ++i)
        if (name == kFaces[i].Name) {
            face = static_cast<TFace>(i);
            return true;
        }
    return false;
}

int FaceAxis(TFace face) {
    const TVec3 n = FaceRow(face).Normal;
    return n.X != 0 ? 0 : n.Y != 0 ? 1 : 2;
}

// For X100 the axis is 0, and the centre's X gives 100.
double FaceLevel(TFace face) {
    const TVec3 c = FaceRow(face).Center;
    const int axis = FaceAxis(face);
    return axis == 0 ? c.X : axis == 1 ? c.Y : c.Z;
}
