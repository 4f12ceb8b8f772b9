// The standard views of technical drawing, by name, with their exact
// (not whole-degree) angles.
#pragma once

#include "UnitDD1.h"

#include <string_view>
#include <vector>

struct TNamedView {
    const char* Name;        // "isometric", "dimetric", "front", "side", "top"
    TViewAngles Angles;      // azimuth and elevation in degrees
    const char* Description; // one line for --help and the window's help
};

// isometric, dimetric, front, side, top, in this order.
const std::vector<TNamedView>& NamedViews();
// The view of that name, or nullptr.
const TNamedView* FindNamedView(std::string_view name);
