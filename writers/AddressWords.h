// The page's address read by the option table's address names into the
// words of the figure it stands for. Plain C++.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The page's address ("?azimuth=30&construction=top&step=3&lang=de") as the
// words of the figure it stands for, read by the table's address names with
// the page's own values and rules: mode=free draws the pair of m, p and q
// (each "X,Y"); construction=none and exercise=0 draw none; under exercise=1
// the step is unused, and so are the angles under a projection (axes before
// projection, view before the angles). A parameter whose words the core
// refuses beside the rest is left out (its default stands) with a note
// naming it; so is an unknown one, and a repeated one keeps its last value
// with a note. The words are RequestWords of the figure.
struct TAddressWords {
    std::vector<std::string> Words;
    std::vector<std::string> Notes; // "name: what is wrong", one line each
};
TAddressWords AddressWords(std::string_view query);

// The same as JSON: {"words":[...],"notes":[...]}.
std::string AddressWordsJson(std::string_view query);
