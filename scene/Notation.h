// The names of the construction's points and segments: one table, one
// entry for each notation. The English names are the table's own; another
// language's are the translations of these names in the notation's context
// (kNotationContext), so that a language's notation is one table in its
// translation file: German textbooks, for instance, name the vertices A, B
// (on the major axis) and C, D (on the minor one), the midpoint of the
// segment of Rytz's construction H, and the turned P P*, since a prime
// there means a point's plan. Figures, captions, the step texts and the
// notes all name the points by this table.
#pragma once

#include "TextCatalogue.h"

#include <array>
#include <string>
#include <vector>

enum class TPointName {
    M,        // the centre
    P,        // the ends of the conjugate semi-diameters
    Q,
    TurnedP,  // P turned a quarter turn about M
    Midpoint, // the midpoint of the segment from the turned P to Q
    U,        // where Rytz's circle meets that line
    V,
    MajorVertex1, // the vertices on the major axis (the end of a first)
    MajorVertex2,
    MinorVertex1, // and on the minor axis (the end of b first)
    MinorVertex2,
    Centre1, // the centres of curvature, after the four vertices in order
    Centre2,
    Centre3,
    Centre4,
    SemiMajor, // the semi-axes' names
    SemiMinor,
};
constexpr std::size_t kPointNameCount = 17;

constexpr const char* kNotationContext = "Notation";

struct TNotationEntry {
    TPointName Name;
    const char* English; // the name in the figures and texts, English
    const char* Meaning; // what it names, for a translator
};

// The table, in the order of TPointName.
const std::array<TNotationEntry, kPointNameCount>& Notation();
// The name in the catalogue's language; English without one.
std::string PointName(TPointName name, const TTextCatalogue* texts);
// Every name as a catalogue names it.
std::vector<TTextKey> NotationTextKeys();
