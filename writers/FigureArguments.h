// The figure's command-line options read without a toolkit: the value
// parsers (angles, ranges, steps, faces, hidden-line modes, views,
// projections, axis crosses, turn, language, margin, scale, caption) and
// their combinations, filling one TFigureRequest. The exporter splits its
// command line with Qt's parser and hands the values here; the node entry
// and the page split theirs with SplitArguments. Every message is one line
// naming the option and the bad value.
#pragma once

#include "FigureRequest.h"
#include "Formats.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// An option of a command line: its long name (without "--"), a one-letter
// short name or 0, and whether it takes a value.
struct TOptionRow {
    const char* Name;
    char Short;
    bool TakesValue;
};

// The figure's options: the view (azimuth, elevation, view, projection,
// axes), the scene (hidden), the construction (construction, step, turn,
// exercise, address; conjugate and centre for a free pair instead of the
// cube), the print options (fit, margin, scale, caption, smooth,
// antialias) and language.
const std::vector<TOptionRow>& FigureOptionRows();

// The options given, by long name: the value of each (the last one given
// counts), "" for a flag.
struct TFigureArguments {
    std::map<std::string, std::string> Values;
    bool Has(const std::string& name) const { return Values.count(name) != 0; }
    std::string Value(const std::string& name) const {
        const auto it = Values.find(name);
        return it == Values.end() ? std::string() : it->second;
    }
};

// Splits a command line by the table: "--name value", "--name=value", a
// short "-o value", flags, and "--" ending the options. Returns "" or one
// line: an unknown option, a value forgotten ("--azimuth needs a value",
// also when the next word is an option), a flag with a value, an argument
// that is no option.
std::string SplitArguments(const std::vector<std::string>& args,
                           const std::vector<TOptionRow>& rows, TFigureArguments& given);

// Reads the figure's options of given into request (which keeps its
// defaults for what is not given) and checks their combinations. given may
// hold other options of the front end too; "sheet" and "exercises" there
// take the margin and the turn without --fit and --construction. Returns ""
// or one line.
std::string ApplyFigureArguments(const TFigureArguments& given, TFigureRequest& request);

// "--step '9' needs --construction FACE": name given without what its row
// says it needs (its value quoted, if it takes one).
std::string NeedsRefusal(const TFigureArguments& given, const char* name);

// The first option given beside name that name's row refuses (its
// NotWith), or "".
std::string RefusedBeside(const TFigureArguments& given, const char* name);

// The options that only some formats can show: --scale and --smooth (pdf
// and svg), --antialias (png and gif). Returns "" or one line naming the
// option and the formats.
std::string CheckFigureFormat(const TFigureArguments& given, TExportFormat format);

// The whole of it for a front end that takes only the figure's options
// and draws no bitmap (the page): split by FigureOptionRows, then
// ApplyFigureArguments; --antialias and the options the page does not show
// (its row without kPage) are refused. request is reset to its
// defaults first.
std::string ParseFigureArguments(const std::vector<std::string>& args, TFigureRequest& request);

// --- The value parsers ---------------------------------------------------------
// Each returns "" or the reason, without the option's name.

// One angle ("60", "22.5") or a range "A1..A2": A1, A1 + 1, ... up to A2,
// both ends included. Decimal numbers within [lo, hi].
std::string ParseAngles(std::string_view text, double lo, double hi, std::vector<double>& angles);

// An axis cross "AX:KX,AY:KY,AZ:KZ" (angles in degrees, ratios): each angle
// may be a range A1..A2 as in ParseAngles, which makes a series of crosses,
// x outer, z inner. Every cross is checked (CheckAxisCross).
std::string ParseAxisCrosses(std::string_view text, std::vector<TAxisCross>& crosses);
constexpr std::size_t kMaxAxisCrosses = 100000;

// A step of the construction ("3") or a range "K1..K2" of steps, each 1 to
// kConstructionSteps.
std::string ParseSteps(std::string_view text, std::vector<int>& steps,
                       int lastStep = kConstructionSteps);

// A free pair's semi-diameters "PX,PY:QX,QY" (P and Q relative to M, model
// units) into pair, whose M stays; checked by CheckConjugatePair.
std::string ParseConjugatePair(std::string_view text, TConjugatePair& pair);

// A decimal number above 0 and at most hi; false for anything else.
bool ParsePositiveNumber(std::string_view text, double hi, double& value);

// A whole number from lo to hi, digits only; false for anything else.
bool ParseWholeNumber(std::string_view text, int lo, int hi, int& value);
