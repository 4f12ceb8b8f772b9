// The page's address as words, parameter by parameter, each checked by the
// figure's own parser.
#include "AddressWords.h"

#include "FigureArguments.h"
#include "OptionTable.h"
#include "QuotedValue.h"

#include <initializer_list>
#include <map>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A parameter's name or value as a browser's address decodes it: "+" a
// blank, "%XX" a byte.
std::string Decoded(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 &&
                   HexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The words built parameter by parameter, each one kept only if the words
// so far with it still make one figure.
struct TAddressReader {
    std::map<std::string, std::string> values; // the last value of each
    TAddressWords result;

    bool Has(const char* name) const { return values.count(name) != 0; }
    const std::string& Value(const char* name) { return values[name]; }
    void Note(const std::string& name, const std::string& text) {
        result.Notes.push_back(name + ": " + text);
    }
    // Adds words for parameter name if the core takes them with the rest.
    bool Add(const std::string& name, const std::vector<std::string>& words) {
        std::vector<std::string> trial = result.Words;
        trial.insert(trial.end(), words.begin(), words.end());
        TFigureRequest request;
        const std::string error = ParseFigureArguments(trial, request);
        if (!error.empty()) {
            Note(name, error);
            return false;
        }
        result.Words = trial;
        return true;
    }
    // A parameter with a value of the page's own: one of choices, or noted.
    bool Choice(const char* name, std::initializer_list<const char*> choices) {
        for (const char* c : choices)
            if (Value(name) == c)
                return true;
        std::string list;
        for (const char* c : choices)
            list += std::string(list.empty() ? "" : ", ") + c;
        Note(name, QuotedValue(Value(name)) + " is not one of " + list);
        return false;
    }
};

// The pair M, P, Q of a free construction; false if it is none.
bool ReadFreePair(TAddressReader& a) {
    if (!a.Has("p") || !a.Has("q")) {
        a.Note(a.Has("p") ? "q" : "p", "mode=free needs p and q");
        return false;
    }
    if (!a.Add("p, q", {"--conjugate", a.Value("p") + ":" + a.Value("q")}))
        return false;
    if (a.Has("m"))
        a.Add("m", {"--centre", a.Value("m")});
    return true;
}

// The cube's view: a projection by its axes, or the orthogonal view's
// angles (which the page keeps under a projection, for the figure unused).
void ReadView(TAddressReader& a) {
    bool projected = false;
    if (a.Has("axes"))
        projected = a.Add("axes", {"--axes", a.Value("axes")});
    if (!projected && a.Has("projection") && a.Value("projection") != "orthogonal")
        projected = a.Add("projection", {"--projection", a.Value("projection")});
    if (projected)
        return;
    if (a.Has("view") && a.Add("view", {"--view", a.Value("view")}))
        return;
    for (const char* angle : {"azimuth", "elevation"})
        if (a.Has(angle))
            a.Add(angle, {std::string("--") + angle, a.Value(angle)});
}

// The construction: the task, or its step; the turn.
void ReadConstruction(TAddressReader& a, bool construction) {
    const bool exercise = a.Has("exercise") && a.Choice("exercise", {"0", "1"}) &&
                          a.Value("exercise") == "1" && construction &&
                          a.Add("exercise", {"--exercise"});
    if (a.Has("step") && construction && !exercise)
        a.Add("step", {"--step", a.Value("step")});
    if (a.Has("turn") && construction)
        a.Add("turn", {"--turn", a.Value("turn")});
}

} // namespace

TAddressWords AddressWords(std::string_view query) {
    TAddressReader a;
    if (!query.empty() && query[0] == '?')
        query.remove_prefix(1);
    std::map<std::string, int> counts;
    std::vector<std::string> repeated;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty())
            continue;
        const std::size_t eq = part.find('=');
        const std::string name = Decoded(part.substr(0, eq));
        a.values[name] = eq == std::string_view::npos ? "" : Decoded(part.substr(eq + 1));
        if (++counts[name] == 2)
            repeated.push_back(name); // noted below, with the last value
    }
    for (const std::string& name : repeated)
        a.Note(name, "given " + std::to_string(counts[name]) +
                         " times; the last value counts: " + QuotedValue(a.values[name]));
    for (const auto& [name, value] : a.values) {
        bool known = name == "mode";
        for (const TOptionSpec& row : OptionTable())
            for (std::string_view list = row.Address; !list.empty() && !known;) {
                const std::size_t comma = list.find(',');
                known = list.substr(0, comma) == name;
                list =
                    comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
            }
        if (!known)
            a.Note(name, "unknown parameter, ignored");
    }
    const bool free = a.Has("mode") && a.Choice("mode", {"cube", "free"}) &&
                      a.Value("mode") == "free" && ReadFreePair(a);
    if (!free) {
        ReadView(a);
        if (a.Has("hidden"))
            a.Add("hidden", {"--hidden", a.Value("hidden")});
    }
    bool face = !free && a.Has("construction") && a.Value("construction") != "none" &&
                a.Add("construction", {"--construction", a.Value("construction")});
    // A task shows the construction of a face, the top one unless another.
    if (!free && !face && a.Has("exercise") && a.Value("exercise") == "1")
        face = a.Add("exercise", {"--construction", "top"});
    ReadConstruction(a, free || face);
    if (a.Has("lang"))
        a.Add("lang", {"--language", a.Value("lang")});
    TFigureRequest request;
    ParseFigureArguments(a.result.Words, request);
    a.result.Words = RequestWords(request);
    return a.result;
}

std::string AddressWordsJson(std::string_view query) {
    const TAddressWords words = AddressWords(query);
    std::string out = "{\"words\":[";
    for (std::size_t i = 0; i < words.Words.size(); ++i) {
        out += i ? "," : "";
        AppendJsonString(out, words.Words[i]);
    }
    out += "],\"notes\":[";
    for (std::size_t i = 0; i < words.Notes.size(); ++i) {
        out += i ? "," : "";
        AppendJsonString(out, words.Notes[i]);
    }
    return out + "]}";
}
