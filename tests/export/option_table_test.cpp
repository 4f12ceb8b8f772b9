// The table of options against everything that reads it: the exporter's and
// the node entry's --help, the front ends that take each option (or refuse
// it in one line naming it), what an option needs and refuses beside it,
// the page's address names, and the words a request is written back as.
#include "ExportOptions.h"
#include "OptionTable.h"
#include "TraceOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each option with a value it takes, the options that give what it needs
// (its row's Needs), and the exporter's format that shows it.
struct TExample {
    const char* Name;
    std::vector<std::string> Args;
    std::vector<std::string> Needs;
    std::vector<std::string> Format;
};

const TExample kExamples[] = {
    {"azimuth", {"--azimuth", "30"}, {}, {}},
    {"elevation", {"--elevation", "45"}, {}, {}},
    {"view", {"--view", "isometric"}, {}, {}},
    {"projection", {"--projection", "cabinet"}, {}, {}},
    {"axes", {"--axes", "210:0.5,0:1,90:1"}, {}, {}},
    {"hidden", {"--hidden", "dashed"}, {}, {}},
    {"construction", {"--construction", "top"}, {}, {}},
    {"solid", {"--solid", "cone"}, {"--construction", "top"}, {}},
    {"step", {"--step", "3"}, {"--construction", "top"}, {}},
    {"turn", {"--turn", "left"}, {"--construction", "top"}, {}},
    {"exercise", {"--exercise"}, {"--construction", "top"}, {}},
    {"conjugate", {"--conjugate", "80,10:-20,50"}, {}, {}},
    {"centre", {"--centre", "1,1"}, {"--conjugate", "80,10:-20,50"}, {}},
    {"address", {"--address", "Sie"}, {"--construction", "top", "--exercise"}, {}},
    {"language", {"--language", "en"}, {}, {}},
    {"format", {"--format", "trace"}, {}, {}},
    {"page", {"--page", "a4"}, {}, {"--format", "pdf"}},
    {"delay", {"--delay", "50"}, {}, {"--format", "gif"}},
    {"fit", {"--fit"}, {}, {}},
    {"margin", {"--margin", "5"}, {"--fit"}, {}},
    {"scale", {"--scale", "0.5"}, {}, {"--format", "svg"}},
    {"caption", {"--caption", "Hallo"}, {}, {}},
    {"smooth", {"--smooth"}, {}, {"--format", "svg"}},
    {"pixels-per-unit", {"--pixels-per-unit", "4"}, {}, {}},
    {"dpi", {"--dpi", "300"}, {"--scale", "0.5"}, {}},
    {"antialias", {"--antialias"}, {}, {}},
    {"sheet", {"--sheet"}, {}, {}},
    {"exercises", {"--exercises", "2"}, {}, {}},
    {"seed", {"--seed", "3"}, {"--exercises", "2"}, {}},
    {"per-page", {"--per-page", "4"}, {"--sheet"}, {}},
    {"vertex-circles", {"--vertex-circles"}, {"--exercises", "2"}, {}},
    {"output", {"--output", "x.svg"}, {}, {}},
    {"jobs", {"--jobs", "2"}, {}, {}},
    {"quiet", {"--quiet"}, {}, {}},
    {"help", {"--help"}, {}, {}},
    {"version", {"--version"}, {}, {}},
};

const TExample& ExampleOf(const std::string& name) {
    for (const TExample& e : kExamples)
        if (name == e.Name)
            return e;
    ADD_FAILURE() << "no example of --" << name;
    return kExamples[0];
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Collapsed(const std::string& text) {
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

bool OneLineNaming(const std::string& error, const std::string& name) {
    return !error.empty() && error.find('\n') == std::string::npos &&
           error.find("--" + name) != std::string::npos;
}

std::vector<std::string> SplitCommas(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        names.push_back(name);
    return names;
}

// The page's address code (web/page/address.js), which reads the names of
// its parameters from the table.
std::string PageAddressSource() {
    std::ifstream in(PROJECT_SOURCE_DIR "/web/page/address.js");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The options the page names, in one place, as not offered by its address.
std::set<std::string> PageNotOffered(const std::string& source) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(source, m, std::regex("const NOT_OFFERED = \\[([^\\]]*)\\]")))
        << "no list of the options the address does not offer in web/page/address.js";
    std::set<std::string> names;
    const std::string list = m.size() > 1 ? m[1].str() : std::string();
    const std::regex word("\"([a-z-]+)\"");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), word);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

TEST(OptionTable, everyRowHasAnExampleAndAUniqueName) {
    std::set<std::string> names;
    for (const TOptionSpec& row : OptionTable()) {
        EXPECT_TRUE(names.insert(row.Name).second) << row.Name;
        EXPECT_STREQ(ExampleOf(row.Name).Name, row.Name);
        EXPECT_EQ(FindOption(row.Name), &row);
        EXPECT_NE(row.FrontEnds & kExporter, 0u) << row.Name << ": the exporter takes everything";
    }
    EXPECT_EQ(FindOption("bogus"), nullptr);
}

TEST(OptionTable, theExportersHelpShowsEveryRowWithItsValueAndDefault) {
    const std::string help = ExporterHelp();
    std::size_t at = 0;
    for (const TOptionSpec& row : OptionTable()) {
        // Its lines, in the table's order, led by the option as written.
        const std::size_t found = help.find(row.Help, at);
        ASSERT_NE(found, std::string::npos) << row.Name;
        at = found + 1;
        std::string lead = row.Short != 0 ? std::string("  -") + row.Short + ", --" + row.Name
                           : std::string(row.Name) == "version" ? "      --version"
                                                                : std::string("  --") + row.Name;
        if (row.Value[0] != 0)
            lead += std::string(" ") + row.Value;
        const std::string help0 = row.Help;
        EXPECT_EQ(help0.substr(0, lead.size()), lead) << row.Name;
        EXPECT_TRUE(help0[lead.size()] == ' ' || help0[lead.size()] == '\n') << row.Name;
        if (row.Default[0] != 0) {
            const std::string text = Collapsed(help0);
            EXPECT_TRUE(text.find(std::string(row.Default) + " (default") != std::string::npos ||
                        text.find(std::string("(default ") + row.Default) != std::string::npos)
                << row.Name << ": default " << row.Default << " not in its help";
        }
        // What it needs and refuses are options of the table.
        const std::string needs = row.Needs;
        const std::regex option("--([a-z-]+)");
        for (auto it = std::sregex_iterator(needs.begin(), needs.end(), option);
             it != std::sregex_iterator(); ++it)
            EXPECT_NE(FindOption((*it)[1].str()), nullptr) << row.Name << " needs " << needs;
        for (const std::string& other : SplitCommas(row.NotWith))
            EXPECT_NE(FindOption(other), nullptr) << row.Name << " not with " << other;
    }
    // The help's option lines are the rows' and no others.
    std::size_t rows = 0;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        rows += std::regex_search(line, std::regex("^  (-[a-z], )?--[a-z-]+|^      --")) ? 1 : 0;
    EXPECT_EQ(rows, OptionTable().size());
}

// The program prints the help the table makes.
TEST(OptionTable, theExporterPrintsTheTablesHelp) {
    FILE* pipe = popen(EXPORTER " --help", "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        printed.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(printed, ExporterHelp());
    EXPECT_NE(printed.find("  isometric "), std::string::npos) << "the standard views";
}

// A figure option given at its row's default draws what leaving it out draws.
TEST(OptionTable, aFigureOptionAtItsDefaultChangesNothing) {
    for (const TOptionSpec& row : OptionTable()) {
        if (!row.Figure || row.Default[0] == 0)
            continue;
        const TExample& e = ExampleOf(row.Name);
        TFigureRequest without;
        TFigureRequest with;
        ASSERT_EQ(ParseFigureArguments(e.Needs, without), "") << row.Name;
        ASSERT_EQ(
            ParseFigureArguments(Join(e.Needs, {std::string("--") + row.Name, row.Default}), with),
            "")
            << row.Name;
        EXPECT_EQ(RequestWords(with), RequestWords(without)) << row.Name;
    }
}

TEST(OptionTable, theExporterTakesEveryOptionWithWhatItNeeds) {
    for (const TOptionSpec& row : OptionTable()) {
        const TExample& e = ExampleOf(row.Name);
        TExportOptions options;
        EXPECT_EQ(ParseExportOptions(Join(Join(e.Needs, e.Format), e.Args), options), "")
            << row.Name;
    }
}

TEST(OptionTable, anOptionWithoutWhatItNeedsIsRefusedWithTheRowsWords) {
    for (const TOptionSpec& row : OptionTable()) {
        if (row.Needs[0] == 0)
            continue;
        const TExample& e = ExampleOf(row.Name);
        const std::string value = row.Value[0] != 0 ? " " + QuotedValue(e.Args.back()) : "";
        TExportOptions options;
        EXPECT_EQ(ParseExportOptions(Join(e.Format, e.Args), options),
                  "--" + std::string(row.Name) + value + " needs " + row.Needs)
            << row.Name;
    }
}

TEST(OptionTable, anOptionBesideOneItRefusesIsRefusedNamingBoth) {
    std::size_t checked = 0;
    for (const TOptionSpec& row : OptionTable())
        for (const std::string& other : SplitCommas(row.NotWith)) {
            const TExample& e = ExampleOf(row.Name);
            TExportOptions options;
            const std::string error =
                ParseExportOptions(Join(e.Args, ExampleOf(other).Args), options);
            EXPECT_TRUE(OneLineNaming(error, row.Name) && OneLineNaming(error, other))
                << row.Name << " with --" << other << ": " << error;
            ++checked;
        }
    EXPECT_GT(checked, 0u);
}

TEST(OptionTable, theNodeEntryShowsItsOptionsAndRefusesTheOthersByName) {
    const std::string help = NodeEntryHelp();
    for (const TOptionSpec& row : OptionTable()) {
        const TExample& e = ExampleOf(row.Name);
        // Taken with what it needs; refused alone.
        const bool takes = (row.FrontEnds & kNodeEntry) != 0;
        TTraceOptions options;
        const std::string error =
            ParseTraceOptions(takes ? Join(e.Needs, e.Args) : e.Args, options);
        if (takes) {
            EXPECT_NE(help.find(std::string("--") + row.Name), std::string::npos) << row.Name;
            EXPECT_EQ(error, "") << row.Name;
        } else {
            EXPECT_EQ(help.find(std::string("--") + row.Name), std::string::npos) << row.Name;
            EXPECT_TRUE(OneLineNaming(error, row.Name)) << row.Name << ": " << error;
        }
        if (row.NodeHelp[0] != 0) {
            EXPECT_EQ(std::string(row.NodeHelp).rfind("  ", 0), 0u) << row.Name;
        }
    }
}

TEST(OptionTable, thePagesWordsTakeItsOptionsAndRefuseTheOthersByName) {
    for (const TOptionSpec& row : OptionTable()) {
        const TExample& e = ExampleOf(row.Name);
        const bool takes = (row.FrontEnds & kPage) != 0;
        TFigureRequest request;
        const std::string error =
            ParseFigureArguments(takes ? Join(e.Needs, e.Args) : e.Args, request);
        if (takes) {
            EXPECT_TRUE(row.Figure) << row.Name;
            EXPECT_EQ(error, "") << row.Name;
        } else {
            EXPECT_TRUE(OneLineNaming(error, row.Name)) << row.Name << ": " << error;
        }
    }
}

// Every address parameter is a row of the page's, which the page reads by
// name; every row the page's words take is in the address or, with no
// address name, named by the page as not offered there, and nothing else is.
TEST(OptionTable, thePagesAddressNamesAreTheTables) {
    const std::string source = PageAddressSource();
    const std::set<std::string> notOffered = PageNotOffered(source);
    EXPECT_FALSE(notOffered.empty());
    std::set<std::string> rows;
    for (const TOptionSpec& row : OptionTable()) {
        rows.insert(row.Name);
        if (row.Address[0] != 0) {
            EXPECT_NE(row.FrontEnds & kPage, 0u) << row.Name << " in the address, not the page's";
        }
        for (const std::string& name : SplitCommas(row.Address))
            EXPECT_NE(source.find('"' + name + '"'), std::string::npos)
                << row.Name << ": the page reads no parameter " << name;
        const bool unoffered = (row.FrontEnds & kPage) != 0 && row.Address[0] == 0;
        EXPECT_EQ(notOffered.count(row.Name), unoffered ? 1u : 0u)
            << row.Name
            << (unoffered ? ": neither in the address nor named as not offered"
                          : ": named as not offered, yet offered or no page's option");
    }
    for (const std::string& name : notOffered)
        EXPECT_EQ(rows.count(name), 1u) << name << ": no option";
    // "mode" switches between the cube and a free pair, which m, p, q give.
    EXPECT_NE(source.find("\"mode\""), std::string::npos);
}

// tests/export/option_table.sh runs every figure option through every front
// end of the exporter; an option that needs another one there is checked
// by its refusal above.
TEST(OptionTable, theScriptOfFrontEndsHasEveryFigureOption) {
    std::ifstream in(PROJECT_SOURCE_DIR "/tests/export/option_table.sh");
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    // Its rows: "option|arguments|needs", the first after "rows='".
    std::set<std::string> listed;
    std::istringstream lines(script);
    const std::regex rowLine("^(rows=')?([a-z-]+)\\|--");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, rowLine))
            listed.insert(m[2].str());
    }
    ASSERT_EQ(listed.count("view") + listed.count("conjugate"), 2u) << "its first and last rows";
    for (const TOptionSpec& row : OptionTable()) {
        if (row.Figure)
            EXPECT_TRUE(listed.count(row.Name) == 1 || row.Needs[0] != 0)
                << row.Name << " is not in option_table.sh";
        else
            EXPECT_EQ(listed.count(row.Name), 0u) << row.Name << " is the exporter's own";
    }
}

TEST(OptionTable, theJsonForThePageHasEveryRow) {
    const std::string json = OptionTableJson();
    ASSERT_EQ(json.front(), '[');
    ASSERT_EQ(json.back(), ']');
    std::size_t at = 0;
    for (const TOptionSpec& row : OptionTable()) {
        const std::string head = std::string("{\"name\":\"") + row.Name + "\"";
        at = json.find(head, at);
        ASSERT_NE(at, std::string::npos) << row.Name;
        const std::size_t end = json.find('}', at);
        const std::string object = json.substr(at, end - at);
        EXPECT_NE(object.find(std::string("\"address\":\"") + row.Address + "\""),
                  std::string::npos)
            << object;
        EXPECT_NE(object.find(std::string("\"page\":") +
                              ((row.FrontEnds & kPage) != 0 ? "true" : "false")),
                  std::string::npos)
            << object;
    }
    // The page shows no help: the help lines stay out of its table.
    EXPECT_EQ(json.find("\"help\":"), std::string::npos);
    EXPECT_EQ(json.find("azimuth in degrees"), std::string::npos);
}

// A request written back as words reads back as the same words: the page's
// figures and the print options.
TEST(RequestWords, aRequestIsWrittenBackAsTheWordsThatMakeIt) {
    const std::vector<std::vector<std::string>> cases = {
        {"--azimuth", "30.5", "--elevation", "20"},
        {"--azimuth", "60", "--elevation", "20", "--language", "de"},
        {"--projection", "cabinet", "--hidden", "dashed", "--construction", "top", "--step", "8",
         "--turn", "left", "--language", "de"},
        {"--axes", "210:0.5,0:1,90:1", "--construction", "x100", "--exercise", "--address", "Sie"},
        {"--conjugate", "80,10:-20,50", "--centre", "5,-2.5", "--exercise", "--language", "en"},
        {"--conjugate", "80,10:-20,50", "--step", "3", "--turn", "right"},
        {"--azimuth", "120", "--elevation", "35", "--construction", "x100", "--solid", "cone",
         "--step", "11", "--turn", "left", "--language", "de"},
        {"--azimuth", "0", "--elevation", "90", "--hidden", "omitted", "--fit", "--margin", "5mm",
         "--scale", "0.5", "--caption", "none", "--smooth"},
        {"--azimuth", "1", "--elevation", "2", "--fit", "--caption", "Aufgabe 3 <&>"},
    };
    for (const std::vector<std::string>& words : cases) {
        TFigureRequest request;
        ASSERT_EQ(ParseFigureArguments(words, request), "") << words.front();
        EXPECT_EQ(RequestWords(request), words);
    }
    // The defaults: the angles only.
    EXPECT_EQ(RequestWords(TFigureRequest()),
              (std::vector<std::string>{"--azimuth", "60", "--elevation", "20"}));
    // A named view is written as its angles, which draw the same figure.
    TFigureRequest named;
    ASSERT_EQ(ParseFigureArguments({"--view", "front"}, named), "");
    TFigureRequest again;
    ASSERT_EQ(ParseFigureArguments(RequestWords(named), again), "");
    EXPECT_EQ(again.Azimuths, named.Azimuths);
    EXPECT_EQ(again.Elevations, named.Elevations);
}

} // namespace
