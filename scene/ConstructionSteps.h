// The construction's steps as a table: each step's number, its title (the
// figure's group title, the protocol's and the page's heading), its
// sentence (what the protocol says the step does), a free pair's own
// sentence where a face's speaks of the face, the words the exporter's
// help names it by, and the builder that adds the step to the figure from
// the construction's record. The texts are English, the keys of their
// translations in the construction's context (kConstructionContext), which
// the window, the page and the help read them by.
#pragma once

#include "Construction.h"

#include <array>

namespace construction {
class TConstructionFigure;
struct TConstructionRecord;
} // namespace construction

struct TConstructionStep {
    int Id;                   // 1 to kConstructionSteps
    const char* Title;
    const char* Sentence;
    const char* FreeSentence; // a free pair's, where it differs; null: the face's
    const char* HelpName;     // the help's words for it: "the quarter turn"
    void (*Build)(construction::TConstructionFigure& figure,
                  const construction::TConstructionRecord& record);
};

// Steps 1 to kConstructionSteps, in order.
const std::array<TConstructionStep, kConstructionSteps>& ConstructionSteps();
// Step 1 to kConstructionSteps; null for a step outside.
const TConstructionStep* ConstructionStep(int step);
// The step's sentence for a face's figure or a free pair's: "" outside.
const char* StepSentence(int step, bool freePair);
