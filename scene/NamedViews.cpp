// The standard views. Isometric: the three axes equally foreshortened.
// Dimetric (ISO 5456-3): the vertical and one horizontal axis equally
// foreshortened, the other horizontal axis to half of that, its image about
// 42 degrees below the horizontal and the other's about 7 degrees. Both seen
// from the side of the faces X = 100, Y = 100 and the top.
#include "NamedViews.h"

#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 180 / static_cast<double>(kPi);

} // namespace

const std::vector<TNamedView>& NamedViews() {
    static const std::vector<TNamedView> views = {
        {"isometric", TViewAngles{45, std::atan(1 / std::sqrt(2.0)) * kDegreesPerRadian},
         "the three axes equally foreshortened"},
        {"dimetric",
         TViewAngles{std::atan(1 / std::sqrt(7.0)) * kDegreesPerRadian,
                     std::asin(1 / 3.0) * kDegreesPerRadian},
         "ISO 5456-3: X to half of Y and Z"},
        {"front", TViewAngles{0, 0}, "along the X axis"},
        {"side", TViewAngles{90, 0}, "along the Y axis"},
        {"top", TViewAngles{0, 90}, "from straight above"},
    };
    return views;
}

const TNamedView* FindNamedView(std::string_view name) {
    for (const TNamedView& view : NamedViews())
        if (name == view.Name)
            return &view;
    return nullptr;
}
