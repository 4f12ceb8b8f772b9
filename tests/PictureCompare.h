// Compares two pictures and, when they differ, says where: gtest would
// print a QImage as its bytes ("24-byte object"), which says nothing.
#pragma once

#include <QImage>

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

inline ::testing::AssertionResult SamePicture(const QImage& actual, const QImage& expected) {
    // Checked first because the loop reads both pictures at the same coordinates, and because
    // pixel() converts to ARGB, which would hide a difference in format.
    if (actual.size() != expected.size() || actual.format() != expected.format())
        return ::testing::AssertionFailure()
               << "picture is " << actual.width() << " x " << actual.height() << " (format "
               << actual.format() << "), expected " << expected.width() << " x "
               << expected.height() << " (format " << expected.format() << ")";
    int count = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && count++ == 0) {
                // The count rises only at a differing pixel and was 0 only at the first, so this
                // keeps the topmost difference, the leftmost in its row.
                firstX = x;
                firstY = y;
            }
    if (count == 0)
        return ::testing::AssertionSuccess();
    // A stream of its own keeps hex and the zero fill away from the decimal count and coordinates;
    // setw holds for one value only, hence twice.
    std::ostringstream first;
    first << std::hex << std::setfill('0') << "#" << std::setw(8) << actual.pixel(firstX, firstY)
          << " instead of #" << std::setw(8) << expected.pixel(firstX, firstY);
    return ::testing::AssertionFailure() << count << " pixels differ, the first at (" << firstX
                                         << ", " << firstY << "): " << first.str();
}
