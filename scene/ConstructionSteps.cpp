// The step table and the construction's other texts, English: the keys of
// their translations. The markers name each text's context for lupdate,
// which reads this file with the window's; here they are the text itself.
#include "ConstructionSteps.h"

#include "ConstructionFigure.h"

#ifndef QT_TRANSLATE_NOOP
// The context argument is dropped here, which is why the lookups and keys below pass
// kConstructionContext themselves.
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {

using namespace construction;

// Row i must hold step i + 1: ConstructionStep finds a row by its position and does not look at
// the number stored in it, so rows out of order would pair a step with another's texts and
// builder. The fourth entry is the sentence for a free pair, null where the general sentence
// serves both. The fifth is plain English without a translation marker, and ConstructionTextKeys
// does not list it.
const std::array<TConstructionStep, kConstructionSteps> kSteps = {{
    {1, QT_TRANSLATE_NOOP("Construction", "Conjugate semi-diameters MP and MQ"),
     QT_TRANSLATE_NOOP("Construction",
                       "Conjugate semi-diameters: the images MP and MQ of two perpendicular "
                       "radii of the circle are conjugate semi-diameters of its ellipse."),
     QT_TRANSLATE_NOOP("Construction",
                       "Conjugate semi-diameters: MP and MQ are given; the tangent at the end "
                       "of each is parallel to the other."),
     "the conjugate semi-diameters", BuildSemiDiameters},
    {2, QT_TRANSLATE_NOOP("Construction", "Turn MP through 90\u00B0 about M to MP\u2032"),
     QT_TRANSLATE_NOOP("Construction",
                       "Turn through 90\u00B0: MP is turned through 90\u00B0 about M to "
                       "MP\u2032, so that P\u2032 and Q together fix the axes."),
     nullptr, "the quarter turn", BuildQuarterTurn},
    {3, QT_TRANSLATE_NOOP("Construction", "The segment P\u2032Q and its midpoint D"),
     QT_TRANSLATE_NOOP("Construction",
                       "Segment P\u2032Q and its midpoint D: D is the centre of Rytz's circle."),
     nullptr, "the line P'Q and its midpoint D", BuildLineThroughPrimeAndQ},
    {4, QT_TRANSLATE_NOOP("Construction", "The circle about D through M"),
     QT_TRANSLATE_NOOP("Construction",
                       "Rytz's circle: the circle about D through M; each of its diameters is "
                       "seen from M at a right angle (Thales' theorem)."),
     nullptr, "the circle about D through M", BuildRytzCircle},
    {5, QT_TRANSLATE_NOOP("Construction", "U and V: the circle meets the line P\u2032Q"),
     QT_TRANSLATE_NOOP("Construction",
                       "U and V: the circle meets the line P\u2032Q in U and V, so MU and MV "
                       "are perpendicular and are the directions of the axes."),
     nullptr, "U and V", BuildUAndV},
    {6, QT_TRANSLATE_NOOP("Construction", "The axes MU and MV, semi-axes a = |QV| and b = |QU|"),
     QT_TRANSLATE_NOOP("Construction",
                       "Axes and vertices: the semi-axes |QV| on MU and |QU| on MV, laid off "
                       "from M, give the four vertices; the longer axis is the major axis, the "
                       "shorter the minor axis."),
     nullptr, "the axes and vertices", BuildAxes},
    {7, QT_TRANSLATE_NOOP("Construction", "The ellipse"),
     QT_TRANSLATE_NOOP("Construction",
                       "The ellipse: the image of the face's circle runs through the four "
                       "vertices and touches there the lines perpendicular to the axes."),
     QT_TRANSLATE_NOOP("Construction",
                       "The ellipse: it runs through the four vertices and through P and Q, "
                       "and touches at the vertices the lines perpendicular to the axes."),
     "the ellipse", BuildEllipse},
    {8, QT_TRANSLATE_NOOP("Construction", "The circles of curvature at the vertices"),
     QT_TRANSLATE_NOOP("Construction",
                       "Circles of curvature: the perpendicular from the corner of the "
                       "rectangle of the semi-axes to its diagonal meets the axes in the "
                       "centres of the circles that fit the ellipse best at its vertices, of "
                       "radii b\u00B2/a and a\u00B2/b; their arcs guide the hand drawing the "
                       "ellipse."),
     nullptr, "the circles of curvature at the vertices", BuildCurvature},
}};

} // namespace

// The table lives as long as the program, so this reference and the row pointers from
// ConstructionStep can be kept.
const std::array<TConstructionStep, kConstructionSteps>& ConstructionSteps() { return kSteps; }

const TConstructionStep* ConstructionStep(int step) {
    // Steps count from 1 and the array from 0: step 8 reads index 7, while step 0 or a negative
    // one gives null instead of an index before the array. Callers have to test for null, as the
    // two functions below do.
    if (step < 1 || step > kConstructionSteps)
        return nullptr;
    return &kSteps[static_cast<std::size_t>(step - 1)];
}

// Returns the English sentence, which is also its translation key; an unknown step gives an empty
// string, not null.
const char* StepSentence(int step, bool freePair) {
    const TConstructionStep* row = ConstructionStep(step);
    if (row == nullptr)
        return "";
    // For a free pair, steps 1 and 7 have a sentence of their own, since there MP and MQ are given
    // and no face's circle is imaged; step 2, for example, falls back to the general one.
    return freePair && row->FreeSentence != nullptr ? row->FreeSentence : row->Sentence;
}

// Step 6's title where MP and MQ already lie along the axes (or the image
// is a segment): no U and V to name.
const char* AxesAlongTitle() {
    return QT_TRANSLATE_NOOP("Construction", "The axes and the vertices");
}

// Gives the English key, still to be looked up in a catalogue; StepLineText does that for its
// caller.
const char* ConstructionStepTitle(int step, TConstructionCase situation) {
    const TConstructionStep* row = ConstructionStep(step);
    if (row == nullptr)
        return "";
    // The table's title for step 6 speaks of MU and MV, which only the general case constructs.
    // Every other case, the circle included, takes the shorter title.
    if (step == 6 && situation != TConstructionCase::General)
        return AxesAlongTitle();
    return row->Title;
}

// Only the circle and the edge-on case word the caption differently for a free pair, which has an
// ellipse but no image of a circle; the caption for vertices ignores freePair.
const char* ConstructionCaption(TConstructionCase situation, bool freePair) {
    switch (situation) {
    case TConstructionCase::Circle:
        if (freePair)
            return QT_TRANSLATE_NOOP("Construction",
                                     "MP \u27C2 MQ and |MP| = |MQ|: the ellipse is a circle");
        return QT_TRANSLATE_NOOP("Construction",
                                 "MP \u27C2 MQ and |MP| = |MQ|: the image is a circle");
    case TConstructionCase::Vertices:
        return QT_TRANSLATE_NOOP("Construction", "MP \u27C2 MQ: P and Q are already vertices");
    case TConstructionCase::EdgeOn:
        if (freePair)
            return QT_TRANSLATE_NOOP(
                "Construction", "M, P and Q lie on one line: the ellipse degenerates to a segment");
        return QT_TRANSLATE_NOOP("Construction",
                                 "The circle's plane is seen edge-on: the image is a segment");
    case TConstructionCase::General:
        // The general case needs no remark, so its caption is empty. Where the drawing cannot find
        // the axes of a nearly round ellipse, the text comes from UndeterminedCaption instead.
        break;
    }
    return "";
}

// %1 stands for the step's number and %2 for its title. A translation may put them in another
// order, since StepLineText replaces each by its digit and not by its position.
const char* StepLinePattern() { return QT_TRANSLATE_NOOP("Construction", "Step %1: %2"); }

const char* StepOmittedPattern() {
    return QT_TRANSLATE_NOOP("Construction", "Step %1: %2 (omitted)");
}

// Chooses the title by the case, then leaves translation and filling in to the overload below.
std::string StepLineText(int step, const TTextCatalogue* texts, TConstructionCase situation,
                         bool omitted) {
    return StepLineText(step, ConstructionStepTitle(step, situation), texts, omitted);
}

// The pattern and the title are translated separately and then joined: without a translation, step
// 7 gives "Step 7: The ellipse", and "Step 7: The ellipse (omitted)" when omitted.
std::string StepLineText(int step, const char* title, const TTextCatalogue* texts, bool omitted) {
    const std::string pattern = CatalogueText(texts, kConstructionContext,
                                              omitted ? StepOmittedPattern() : StepLinePattern());
    const std::string values[2] = {std::to_string(step),
                                   CatalogueText(texts, kConstructionContext, title)};
    std::string out;
    // One pass over the pattern alone: inserted text is not scanned again, so a "%1" inside a
    // title would stay as it is.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The length is tested before the next character is read, so a percent sign at the very
        // end, or one before anything but 1 or 2, is copied unchanged.
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            // '1' - '1' is 0, the number, and '2' - '1' is 1, the title. The extra ++i skips the
            // digit, the loop's own the percent sign.
            out += values[pattern[i + 1] - '1'];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// None gives an empty string, so a caller can tell from the text alone that there is nothing to
// explain.
const char* UndeterminedCaption(TUndetermined undetermined) {
    switch (undetermined) {
    case TUndetermined::LineOfPrimeAndQ:
        return QT_TRANSLATE_NOOP(
            "Construction", "P\u2032 falls on Q: the line P\u2032Q is not determined (nearly a circle)");
    case TUndetermined::RytzCircle:
        return QT_TRANSLATE_NOOP(
            "Construction", "D falls on M: the circle, U and V are not determined (nearly a circle)");
    case TUndetermined::None:
        break;
    }
    return "";
}

const char* ConstructionSignature() {
    return QT_TRANSLATE_NOOP("Construction", "Rytz's construction");
}

const char* ExerciseTitle() { return QT_TRANSLATE_NOOP("Construction", "Task"); }

const char* OutsideNote() { return QT_TRANSLATE_NOOP("Construction", "Off the picture:"); }

// The task's one sentence, the figure's caption and the sheets' and
// exercise sets' instruction alike; short enough for the figure's
// caption line in either form of address.
const char* ExerciseTask() {
    return QT_TRANSLATE_NOOP("Construction",
                             "From M, P and Q construct the axes, vertices and ellipse.");
}

// A key only, not a text to show: the prefix keeps it distinct from ExerciseTask, whose English
// wording is otherwise the same, so that a catalogue can hold both forms of address.
const char* ExerciseTaskFormalKey() {
    return QT_TRANSLATE_NOOP(
        "Construction",
        "(formal address) From M, P and Q construct the axes, vertices and ellipse.");
}

std::string ExerciseTaskText(const TTextCatalogue* texts, TAddress address) {
    // The null test must come first, as Has is called through the pointer. Has is asked before the
    // formal key is used, so that its "(formal address)" prefix does not stand in for a
    // translation the catalogue lacks; such a language gets the plain task instead.
    if (address == TAddress::Formal && texts != nullptr &&
        texts->Has(kConstructionContext, ExerciseTaskFormalKey()))
        return texts->Text(kConstructionContext, ExerciseTaskFormalKey());
    return CatalogueText(texts, kConstructionContext, ExerciseTask());
}

// Gathers the keys of the texts above, with the step rows read from the table itself, so a changed
// title or sentence is picked up without an edit here.
std::vector<TTextKey> ConstructionTextKeys() {
    std::vector<TTextKey> keys;
    for (const TConstructionStep& step : kSteps) {
        keys.push_back({kConstructionContext, step.Title});
        keys.push_back({kConstructionContext, step.Sentence});
        if (step.FreeSentence != nullptr)
            keys.push_back({kConstructionContext, step.FreeSentence});
    }
    // General is left out because its caption is empty. The three cases with both values of
    // freePair give six entries, the caption for vertices twice, so the list is not free of
    // duplicates.
    for (const TConstructionCase situation :
         {TConstructionCase::Circle, TConstructionCase::Vertices, TConstructionCase::EdgeOn})
        for (const bool freePair : {false, true})
            keys.push_back({kConstructionContext, ConstructionCaption(situation, freePair)});
    for (const TUndetermined undetermined :
         {TUndetermined::LineOfPrimeAndQ, TUndetermined::RytzCircle})
        keys.push_back({kConstructionContext, UndeterminedCaption(undetermined)});
    // These texts stand in no table, so a new one has to be added to this list by hand.
    // AxesAlongTitle is among them because the rows carry only the general title of step 6.
    for (const char* text : {ExerciseTitle(), OutsideNote(), ExerciseTask(), ExerciseTaskFormalKey(),
                             StepLinePattern(), StepOmittedPattern(), AxesAlongTitle(),
                             ConstructionSignature()})
        keys.push_back({kConstructionContext, text});
    return keys;
}
