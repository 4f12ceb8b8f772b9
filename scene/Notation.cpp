// The notation's table. The markers name each name's context for lupdate.
#include "Notation.h"

#ifndef QT_TRANSLATE_NOOP
// Without Qt the marker shrinks to its literal, so the table builds without Qt's headers; lupdate
// reads the source text and still finds it.
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {

using N = TPointName;

// The context is spelt out in each row because lupdate doesn't evaluate constants; it must equal
// kNotationContext, under which PointName looks the names up.
constexpr std::array<TNotationEntry, kPointNameCount> kNotation = {{
    {N::M, QT_TRANSLATE_NOOP("Notation", "M"), "the centre"},
    {N::P, QT_TRANSLATE_NOOP("Notation", "P"), "the end of the first semi-diameter"},
    {N::Q, QT_TRANSLATE_NOOP("Notation", "Q"), "the end of the second semi-diameter"},
    {N::TurnedP, QT_TRANSLATE_NOOP("Notation", "P\u2032"), "P turned through 90 degrees about M"},
    {N::Midpoint, QT_TRANSLATE_NOOP("Notation", "D"), "the midpoint of the segment P'Q"},
    {N::U, QT_TRANSLATE_NOOP("Notation", "U"), "the first point where Rytz's circle meets P'Q"},
    {N::V, QT_TRANSLATE_NOOP("Notation", "V"), "the second point where Rytz's circle meets P'Q"},
    {N::MajorVertex1, QT_TRANSLATE_NOOP("Notation", "A\u2081"), "a vertex on the major axis"},
    {N::MajorVertex2, QT_TRANSLATE_NOOP("Notation", "A\u2082"), "the other vertex on the major axis"},
    {N::MinorVertex1, QT_TRANSLATE_NOOP("Notation", "B\u2081"), "a vertex on the minor axis"},
    {N::MinorVertex2, QT_TRANSLATE_NOOP("Notation", "B\u2082"), "the other vertex on the minor axis"},
    {N::Centre1, QT_TRANSLATE_NOOP("Notation", "K\u2081"), "the centre of curvature at A1"},
    {N::Centre2, QT_TRANSLATE_NOOP("Notation", "K\u2082"), "the centre of curvature at A2"},
    {N::Centre3, QT_TRANSLATE_NOOP("Notation", "K\u2083"), "the centre of curvature at B1"},
    {N::Centre4, QT_TRANSLATE_NOOP("Notation", "K\u2084"), "the centre of curvature at B2"},
    {N::SemiMajor, QT_TRANSLATE_NOOP("Notation", "a"), "the semi-major axis"},
    {N::SemiMinor, QT_TRANSLATE_NOOP("Notation", "b"), "the semi-minor axis"},
}};

// True if each row's index equals its enumerator's value. A forgotten row fails too: the array's
// tail is zero-filled, so its last entry would carry M (0) at index 16.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < kPointNameCount; ++i)
        if (static_cast<std::size_t>(kNotation[i].Name) != i)
            return false;
    return true;
}

} // namespace

const std::array<TNotationEntry, kPointNameCount>& Notation() {
    // Ties the hand-written count to the enumeration: SemiMinor, the last enumerator, is 16, so
    // the count must be 17.
    static_assert(static_cast<std::size_t>(TPointName::SemiMinor) + 1 == kPointNameCount);
    return kNotation;
}

std::string PointName(TPointName name, const TTextCatalogue* texts) {
    static_assert(InOrder(), "the table is in the order of TPointName");
    // The enumerator is the index, unchecked: Midpoint is 4 and gives "D". The English name is
    // also the lookup key, so rewording it orphans its translations.
    return CatalogueText(texts, kNotationContext,
                         kNotation[static_cast<std::size_t>(name)].English);
}

// Builds the same context and English pairs that PointName looks up, in table order.
std::vector<TTextKey> NotationTextKeys() {
    std::vector<TTextKey> keys;
    for (const TNotationEntry& entry : kNotation)
        keys.push_back({kNotationContext, entry.English});
    return keys;
}
