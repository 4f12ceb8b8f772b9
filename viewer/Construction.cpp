// Rytz's construction as a figure.
#include "Construction.h"

#include <array>

namespace {

// Translates faces to their names and back through one table, whose order must follow TFace
// because the enum value is the index.
constexpr std::array<const char*, kFaceCount> kFaceNames = {"top",    "x100", "y100",
                                                            "bottom", "x0",   "y0"};

} // namespace

const char* FaceName(TFace face) { return kFaceNames[static_cast<std::size_t>(face)]; }

bool ParseFace(std::string_view name, TFace& face) {
    for (std::size_t i = 0; i < kFaceNames.size(); ++i)
        if (name == kFaceNames[i]) {
            face = static_cast<TFace>(i);
            return true;
        }
    // An unknown name leaves face as the caller set it.
    return false;
}

void DrawConstruction(TCanvas& /*canvas*/, int /*width*/, int /*height*/, TViewAngles /*angles*/,
                      TFace /*face*/, int /*step*/) {}
