// The table of every option, the help texts read from it, the table for the
// page and a request written back as words.
#include "OptionTable.h"

#include "Faces.h"
#include "NamedViews.h"
#include "TraceWriter.h"

#include <cstdio>
#include <iterator>
#include <utility>

// The help lines of a row. The page shows none: its module is built with
// OPTION_TABLE_WITHOUT_HELP and carries the rows without them.
#ifdef OPTION_TABLE_WITHOUT_HELP
#define OPTION_HELP(lines) ""
#else
// Each use passes one macro argument made of adjacent string literals, which the compiler joins.
// Commas inside the quotes do not count; one outside them would split the argument. In the build
// without help the argument is dropped for an empty literal, so a row keeps the same number of
// fields in both builds.
#define OPTION_HELP(lines) lines
#endif

namespace {

// The rows: name, short name, value, default, figure, front ends,
// address, needs, not with, help section, exporter help, node help.
const TOptionSpec kOptions[] = {
    {"azimuth", 0, "A", "60", true, kExporter | kNodeEntry | kPage, "azimuth", "", "",
     THelpSection::Options,
     OPTION_HELP("  --azimuth A        azimuth in degrees, 0 to 360 (default 60)\n"),
     OPTION_HELP(
         "  --azimuth A        0 to 360 (default 60), or a range A1..A2 in whole degrees\n")},
    {"elevation", 0, "E", "20", true, kExporter | kNodeEntry | kPage, "elevation", "", "",
     THelpSection::Options,
     OPTION_HELP(
         "  --elevation E      elevation in degrees, 0 to 90 (default 20); each of the two\n"
         "                     takes a range A1..A2 too, in whole-degree steps with both\n"
         "                     ends included: every combination is exported, azimuth\n"
         "                     outer, elevation inner, indexed from 0\n"),
     OPTION_HELP("  --elevation E      0 to 90 (default 20), or a range E1..E2\n")},
    {"view", 0, "NAME", "", true, kExporter | kNodeEntry | kPage, "view", "", "",
     THelpSection::Options,
     OPTION_HELP("  --view NAME        a standard view (below) instead of --azimuth and\n"
                 "                     --elevation\n"),
     OPTION_HELP("  --view NAME        isometric, dimetric, front, side or top\n")},
    {"projection", 0, "NAME", "orthogonal", true, kExporter | kNodeEntry | kPage, "projection", "",
     "", THelpSection::Options,
     OPTION_HELP("  --projection NAME  orthogonal (default: by azimuth and elevation), or an\n"
                 "                     oblique view by the images of the axes (angle in degrees\n"
                 "                     counter-clockwise from the right, ratio):\n"
                 "                       cavalier  x 225:1,   y 0:1,   z 90:1\n"
                 "                       cabinet   x 225:0.5, y 0:1,   z 90:1\n"
                 "                       military  x 225:1,   y 315:1, z 90:1\n"),
     OPTION_HELP("  --projection NAME  orthogonal, cavalier, cabinet or military\n")},
    {"axes", 0, "AX:KX,AY:KY,AZ:KZ", "", true, kExporter | kNodeEntry | kPage, "axes", "", "",
     THelpSection::Options,
     OPTION_HELP("  --axes AX:KX,AY:KY,AZ:KZ\n"
                 "                     any other axis cross, e.g. 210:0.5,0:1,90:1; each angle\n"
                 "                     may be a range A1..A2, a series (0..359:0.5,0:1,90:1\n"
                 "                     turns the receding axis). Ratios above 0 and up to 10,\n"
                 "                     the three images not all on one line\n"),
     OPTION_HELP("  --axes AX:KX,AY:KY,AZ:KZ\n"
                 "                     any axis cross; each angle may be a range\n")},
    {"hidden", 0, "MODE", "shown", true, kExporter | kNodeEntry | kPage, "hidden", "", "",
     THelpSection::Options,
     OPTION_HELP("  --hidden MODE      the lines an opaque cube would hide: shown (default, the\n"
                 "                     window's picture), dashed (ISO 128 dashes; in SVG and PDF\n"
                 "                     visible lines 2 pixels wide, hidden ones 1) or omitted\n"),
     OPTION_HELP("  --hidden MODE      shown (default), dashed or omitted\n")},
    {"construction", 0, "FACE", "", true, kExporter | kNodeEntry | kPage, "construction", "", "",
     THelpSection::Options,
     OPTION_HELP("  --construction FACE\n"
                 "                     draws Rytz's construction of the ellipse of one face over\n"
                 "                     the picture: top, bottom, x0, x100, y0 or y100 (the face's\n"
                 "                     plane Z = 100, Z = 0, X = 0, ...); a PNG becomes RGB\n"),
     OPTION_HELP("  --construction FACE  top, bottom, x0, x100, y0 or y100\n")},
    {"solid", 0, "KIND", "", true, kExporter | kNodeEntry | kPage, "solid", "--construction FACE",
     "conjugate", THelpSection::Options,
     OPTION_HELP("  --solid KIND       with --construction FACE: the cylinder from the face's\n"
                 "                     circle to the opposite face's (cylinder) or the cone on\n"
                 "                     it with its apex at the opposite face's centre (cone),\n"
                 "                     constructed after the base's ellipse: steps 9 to 12\n"
                 "                     (cylinder) or 9 to 14 (cone), the last (the default) the\n"
                 "                     finished solid; with --exercise the task: the base's\n"
                 "                     conjugate semi-diameters and the axis. Not with\n"
                 "                     --conjugate\n"),
     OPTION_HELP("  --solid KIND       cylinder or cone, with --construction FACE\n")},
    {"step", 0, "K", "7", true, kExporter | kNodeEntry | kPage, "step", "--construction FACE", "",
     THelpSection::Options,
     OPTION_HELP("  --step K           the construction up to step K, 1 to 8 (default 7): 1 the\n"
                 "                     conjugate semi-diameters, 2 the quarter turn, 3 the line\n"
                 "                     P'Q and its midpoint D, 4 the circle about D through M,\n"
                 "                     5 U and V, 6 the axes and vertices, 7 the ellipse, 8 the\n"
                 "                     circles of curvature at the vertices. A range K1..K2 is\n"
                 "                     a series, one view per step, innermost; a name with %d\n"
                 "                     then takes the step's number (rytz-%d.svg: rytz-1.svg,\n"
                 "                     rytz-2.svg, ...)\n"),
     OPTION_HELP("  --step K           1 to 8 (default 7), or a range K1..K2\n")},
    {"turn", 0, "WAY", "larger", true, kExporter | kNodeEntry | kPage, "turn",
     "--construction FACE", "", THelpSection::Options,
     OPTION_HELP("  --turn WAY         the quarter turn of MP in the construction: larger\n"
                 "                     (default: the way that gives the larger Rytz circle),\n"
                 "                     left or right (counter-clockwise or clockwise on the\n"
                 "                     picture); the axes are the same either way\n"),
     OPTION_HELP("  --turn WAY         larger (default), left or right\n")},
    {"exercise", 0, "", "", true, kExporter | kNodeEntry | kPage, "exercise", "--construction FACE",
     "", THelpSection::Options,
     OPTION_HELP("  --exercise         the task instead of the solution: the picture without\n"
                 "                     the face's ellipse, with M, P, Q and the face's\n"
                 "                     parallelogram; the same command without it is the\n"
                 "                     solution; refused where the face is seen as a circle\n"
                 "                     or a segment. With --step K: the construction up to\n"
                 "                     step K drawn over the task, the ellipse from step 7\n"),
     OPTION_HELP("  --exercise         the task instead of the solution\n")},
    {"conjugate", 0, "PX,PY:QX,QY", "", true, kExporter | kNodeEntry | kPage, "p,q", "",
     "construction,azimuth,elevation,view,projection,axes,hidden", THelpSection::Options,
     OPTION_HELP("  --conjugate PX,PY:QX,QY\n"
                 "                     Rytz's construction of a free pair of conjugate\n"
                 "                     semi-diameters MP and MQ instead of the cube: P and Q\n"
                 "                     relative to M in model units, y up (-1000 to 1000,\n"
                 "                     each at least 0.5 long); the diameters, their\n"
                 "                     parallelogram and the construction, always fitted into\n"
                 "                     the frame of the whole construction, centred on the\n"
                 "                     origin. With --step, --turn, --exercise, --sheet;\n"
                 "                     random with --exercises N for random pairs. Not with\n"
                 "                     the cube's options (--construction, --azimuth,\n"
                 "                     --elevation, --view, --projection, --axes, --hidden)\n"),
     OPTION_HELP("  --conjugate PX,PY:QX,QY, --centre MX,MY\n"
                 "                     a free pair of conjugate semi-diameters instead of the\n"
                 "                     cube (P and Q relative to M, model units)\n")},
    {"centre", 0, "MX,MY", "0,0", true, kExporter | kNodeEntry | kPage, "m",
     "--conjugate PX,PY:QX,QY", "", THelpSection::Options,
     OPTION_HELP("  --centre MX,MY     with --conjugate: M (default 0,0)\n"), OPTION_HELP("")},
    {"address", 0, "FORM", "du", true, kExporter | kNodeEntry | kPage, "",
     "--exercise or --exercises N", "", THelpSection::Options,
     OPTION_HELP("  --address FORM     the task's form of address in German: du (default) or\n"
                 "                     Sie; with --exercise or --exercises\n"),
     OPTION_HELP("  --address FORM     du (default) or Sie, with --exercise (for the German\n"
                 "                     texts, which are not written here)\n")},
    {"language", 0, "LANG", "", true, kExporter | kNodeEntry | kPage, "lang", "", "",
     THelpSection::Options,
     OPTION_HELP("  --language LANG    the language of the construction's texts, the sheets'\n"
                 "                     captions and the exercises: en or de (default: the\n"
                 "                     locale's, from LC_ALL, LC_MESSAGES or LANG)\n"),
     OPTION_HELP("  --language en      the texts (English only here)\n")},
    {"format", 0, "F", "png", false, kExporter | kNodeEntry, "", "", "", THelpSection::Options,
     OPTION_HELP("  --format F         png (default), svg, pdf, gif or trace\n"),
     OPTION_HELP("  --format trace     the only format written here\n")},
    {"page", 0, "SIZE", "", false, kExporter, "", "", "", THelpSection::Options,
     OPTION_HELP("  --page SIZE        pdf only: a4 or a5, the picture centred and scaled to fit\n"
                 "                     (default: a page of the picture's own size, 673 x 561\n"
                 "                     pixels at 96 per inch)\n"),
     OPTION_HELP("")},
    {"delay", 0, "MS", "40", false, kExporter, "", "", "", THelpSection::Options,
     OPTION_HELP("  --delay MS         gif only: milliseconds between frames, 20 to 655350, a\n"
                 "                     multiple of 10 (default 40)\n"),
     OPTION_HELP("")},
    {"fit", 0, "", "", true, kExporter | kNodeEntry | kPage, "", "", "", THelpSection::Print,
     OPTION_HELP("  --fit              crops to the drawing and centres it, with a margin and the\n"
                 "                     caption on a line above; a series gets one frame for all\n"
                 "                     its views, centred on the cube\n"),
     OPTION_HELP("  --fit, --margin M, --caption none|TEXT\n"
                 "                     the figure fitted to its drawing, as for print\n")},
    {"margin", 0, "M", "16", true, kExporter | kNodeEntry | kPage, "", "--fit", "",
     THelpSection::Print,
     OPTION_HELP("  --margin M         with --fit: the margin in pixels (default 16), or in\n"
                 "                     millimetres on paper written 5mm\n"),
     OPTION_HELP("")},
    {"scale", 0, "MM", "", true, kExporter | kPage, "", "", "", THelpSection::Print,
     OPTION_HELP("  --scale MM         pdf and svg: millimetres on paper per model unit, 0.05\n"
                 "                     to 15 (the cube's edge is 100 units: 0.5 gives a 50 mm\n"
                 "                     edge); with --page the figure is centred on the paper at\n"
                 "                     that scale and a scale too large for it is refused\n"),
     OPTION_HELP("")},
    {"caption", 0, "TEXT", "", true, kExporter | kNodeEntry | kPage, "", "", "",
     THelpSection::Print,
     OPTION_HELP("  --caption TEXT     replaces the caption \"Rytzsche Achsenkonstruktion\" (one\n"
                 "                     line, at most 200 characters); none leaves it out\n"),
     OPTION_HELP("")},
    {"smooth", 0, "", "", true, kExporter | kPage, "", "", "", THelpSection::Print,
     OPTION_HELP("  --smooth           svg and pdf: every curve as the exact curve (the face\n"
                 "                     ellipses, the constructed ellipse, Rytz's circle, the\n"
                 "                     compass arcs and the circles of curvature)\n"),
     OPTION_HELP("")},
    {"pixels-per-unit", 0, "N", "", false, kExporter, "", "", "", THelpSection::Print,
     OPTION_HELP("  --pixels-per-unit N  png and gif: bitmap pixels per model unit (above 0, up\n"
                 "                     to 16; the picture has 2), lines as wide as on the\n"
                 "                     picture, curves exact\n"),
     OPTION_HELP("")},
    {"dpi", 0, "D", "", false, kExporter, "", "--scale MM (millimetres per model unit)", "",
     THelpSection::Print,
     OPTION_HELP("  --dpi D            png and gif, with --scale MM: the resolution in dots per\n"
                 "                     inch of a bitmap printed at that scale\n"),
     OPTION_HELP("")},
    {"antialias", 0, "", "", true, kExporter, "", "", "", THelpSection::Print,
     OPTION_HELP("  --antialias        png and gif: smoothed lines\n"), OPTION_HELP("")},
    {"sheet", 0, "", "", false, kExporter, "", "", "", THelpSection::Print,
     OPTION_HELP("  --sheet            one PDF with several fitted figures a page, all at one\n"
                 "                     scale, each with a caption line (view or projection,\n"
                 "                     face, step); with --exercise a task sheet\n"),
     OPTION_HELP("")},
    {"exercises", 0, "N", "", false, kExporter, "", "", "azimuth,elevation,view,construction,step",
     THelpSection::Print,
     OPTION_HELP("  --exercises N      one PDF of N tasks (1 to 60) on Rytz's construction, each\n"
                 "                     a view and a face with M, P and Q given, followed by\n"
                 "                     their solutions under the same numbers; with\n"
                 "                     --projection or --axes the tasks are drawn in that\n"
                 "                     projection, the receding axis turned from task to task\n"),
     OPTION_HELP("")},
    {"seed", 0, "S", "1", false, kExporter, "", "--exercises N", "", THelpSection::Print,
     OPTION_HELP(
         "  --seed S           the tasks' choice (default 1): the same seed gives the same\n"
         "                     sheet\n"),
     OPTION_HELP("")},
    {"per-page", 0, "N", "4", false, kExporter, "", "--sheet or --exercises", "",
     THelpSection::Print,
     OPTION_HELP("  --per-page N       figures on a page of a sheet, 2, 4 or 6 (default 4; 2 for\n"
                 "                     exercises); the page is A4 unless --page a5\n"),
     OPTION_HELP("")},
    {"vertex-circles", 0, "", "", false, kExporter, "", "--exercises N", "", THelpSection::Print,
     OPTION_HELP("  --vertex-circles   exercises: solutions with the circles of curvature at the\n"
                 "                     vertices, where the construction draws them\n"),
     OPTION_HELP("")},
    {"output", 'o', "PATH", "", false, kExporter | kNodeEntry, "", "", "", THelpSection::Print,
     OPTION_HELP("  -o, --output PATH  the file to write, - for standard output. A series needs\n"
                 "                     a name with one index field (%d, %04d) or an existing\n"
                 "                     folder, except that a series of trace, pdf (a page per\n"
                 "                     view) or gif (a frame per view, always one file) may go\n"
                 "                     into one file. svg and trace go to standard output when\n"
                 "                     --output is not given.\n"),
     OPTION_HELP("  -o, --output PATH  a file; - or none: standard output\n")},
    {"jobs", 0, "N", "", false, kExporter, "", "", "", THelpSection::Print,
     OPTION_HELP("  --jobs N           threads for a PNG series (default: one per core)\n"),
     OPTION_HELP("")},
    {"quiet", 0, "", "", false, kExporter | kNodeEntry, "", "", "", THelpSection::Print,
     OPTION_HELP("  --quiet            no progress line (it is shown only on a terminal, for a\n"
                 "                     series that runs longer than a second)\n"),
     OPTION_HELP(
         "  --quiet            as the exporter takes it (no progress line is shown here)\n")},
    {"help", 'h', "", "", false, kExporter | kNodeEntry, "", "", "", THelpSection::Print,
     OPTION_HELP("  -h, --help         show this help and exit\n"),
     OPTION_HELP("  -h, --help         this help\n")},
    {"version", 0, "", "", false, kExporter | kNodeEntry, "", "", "", THelpSection::Print,
     OPTION_HELP("      --version      show the version and exit\n"),
     OPTION_HELP("      --version      the version\n")},
};

// Ends with the line "Options:" because ExporterHelp appends the rows' lines straight after it. As
// in the rows, each line carries its own newline; nothing adds one later.
const char* const kExporterHelpHead =
    "Usage: parallelprojektion-export [OPTION]...\n"
    "Draws the picture of the window \"Parallelprojektion des Kreises\" (a cube with\n"
    "a circle on each face, in parallel projection) at the given viewing angles,\n"
    "as PNG, SVG, PDF, an animated GIF or a trace of its drawing calls.\n"
    "\n"
    "Options:\n";

// ExporterHelp puts this before the first row of the Print section. The newline at its start makes
// the blank line between the two groups, since the row before it ends only its own line.
const char* const kExporterHelpPrint =
    "\n"
    "For print (all off by default: the default is the window's picture):\n";

// ExporterHelp replaces %VIEWS% by the list of standard views. The marker has no newline after it,
// as each view's line brings its own. The rest is joined on as it stands and is not used as a
// printf format, so %03d and %d in the examples need no doubled percent sign.
const char* const kExporterHelpTail =
    "\n"
    "Standard views (azimuth, elevation in degrees):\n"
    "%VIEWS%"
    "\n"
    "Examples:\n"
    "  One figure at azimuth 30 and elevation 45:\n"
    "    parallelprojektion-export --azimuth 30 --elevation 45 -o figure.png\n"
    "\n"
    "  The isometric view with hidden lines dashed, as PDF:\n"
    "    parallelprojektion-export --view isometric --hidden dashed --format pdf -o cube.pdf\n"
    "\n"
    "  The cabinet view with Rytz's construction of the top face:\n"
    "    parallelprojektion-export --projection cabinet --construction top -o cabinet.png\n"
    "\n"
    "  The receding axis of the cabinet view turning, as an animated GIF:\n"
    "    parallelprojektion-export --axes 0..359:0.5,0:1,90:1 --format gif -o cabinet.gif\n"
    "\n"
    "  One turn as an animated GIF:\n"
    "    parallelprojektion-export --azimuth 0..359 --elevation 20 --format gif -o turn.gif\n"
    "\n"
    "  The same turn as 360 PNG frames:\n"
    "    parallelprojektion-export --azimuth 0..359 -o frames/frame-%03d.png\n"
    "\n"
    "  Rytz's construction of the face X = 100, one SVG per step (rytz-1.svg to\n"
    "  rytz-8.svg):\n"
    "    parallelprojektion-export --construction x100 --step 1..8 --format svg -o rytz-%d.svg\n"
    "\n"
    "  The same construction as an exercise, and its solution:\n"
    "    parallelprojektion-export --construction x100 --exercise -o task.png\n"
    "    parallelprojektion-export --construction x100 -o solution.png\n"
    "\n"
    "  Rytz's construction of a free pair, MP = (80, 10) and MQ = (-20, 50), step by\n"
    "  step (free-1.svg to free-8.svg):\n"
    "    parallelprojektion-export --conjugate 80,10:-20,50 --step 1..8 --format svg -o "
    "free-%d.svg\n"
    "\n"
    "  A task sheet of six exercises with their solutions, in German:\n"
    "    parallelprojektion-export --exercises 6 --seed 7 --language de -o aufgaben.pdf\n"
    "\n"
    "  The front view with a 50 mm edge, fitted, on A5:\n"
    "    parallelprojektion-export --view front --fit --scale 0.5 --page a5 --format pdf -o f.pdf\n"
    "\n"
    "  The drawing calls of every whole-degree view:\n"
    "    parallelprojektion-export --format trace --azimuth 0..360 --elevation 0..90\n"
    "\n"
    "Runs without a display. A series shows its progress on standard error when\n"
    "that is a terminal.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  writing failed (complete files stay, the one being written is removed)\n"
    "  2  bad command line (nothing is written then)\n";

// The node entry's --help lists the figure's options by groups of its own:
// the rows' lines in this order.
const char* const kNodeHelpOrder[] = {
    "azimuth", "elevation", "view",     "projection", "axes",      "hidden", "construction",
    "solid",   "step",    "turn",      "exercise", "address",    "conjugate", "fit",    "language",
    "format",  "output",    "quiet",    "help",       "version",
};

// This head and the tail below enclose the lines that kNodeHelpOrder picks. NodeEntryHelp does not
// look at Section, so no print heading appears and --fit stands among the other options.
const char* const kNodeHelpHead =
    "Usage: node parallelprojektion-trace.mjs [OPTION]...\n"
    "Writes the drawing calls of the picture of \"Parallelprojektion des Kreises\" at\n"
    "the given views as the exporter's trace, computed by the page's WebAssembly.\n"
    "\n"
    "Options (as parallelprojektion-export --format trace):\n";

// The first newline makes a blank line after the last row's text, that of --version.
const char* const kNodeHelpTail = "\n"
                                  "Exit status: 0 success, 1 writing failed, 2 bad command line.\n";

} // namespace

// Copies the rows on the first call into a vector that lives until the program ends; later calls
// return the same one. Pointers to its rows, such as those from FindOption, therefore stay valid.
// The order is that of kOptions, and ExporterHelp and OptionTableJson both write the rows in it.
const std::vector<TOptionSpec>& OptionTable() {
    static const std::vector<TOptionSpec> table(std::begin(kOptions), std::end(kOptions));
    return table;
}

// Compares the whole long name, without its dashes: "azimuth" finds its row, while "--azimuth",
// "azi" and the short name "o" find none. The first match wins, so a second row of the same name
// would never be reached.
const TOptionSpec* FindOption(std::string_view name) {
    for (const TOptionSpec& row : OptionTable())
        if (name == row.Name)
            return &row;
    // An unknown name gives null. A caller has to test for it unless, like NodeEntryHelp, it asks
    // only for names known to be in the table.
    return nullptr;
}

// Joins the head, the rows' lines in table order with the print heading between the sections, and
// the tail with the views filled in. FrontEnds is not looked at: all rows of the table have
// kExporter, and a row meant for another front end alone would have to leave its Help empty to
// stay out of this text.
std::string ExporterHelp() {
    std::string views;
    for (const TNamedView& v : NamedViews()) {
        // snprintf cuts what does not fit: a line of more than 159 characters would lose its end,
        // the newline included, and run into the next view. Names and descriptions have to stay
        // within that.
        char line[160];
        // Two spaces, the name padded to 17 and two more spaces put the description in column 22,
        // where the options' texts begin as well. A name longer than 17 characters pushes its own
        // description to the right. With %.4g an angle keeps four significant digits: 35.2644 is
        // written 35.26, and 45 stays 45.
        std::snprintf(line, sizeof line, "  %-17s  %s (%.4g, %.4g)\n", v.Name, v.Description,
                      v.Angles.Azimuth, v.Angles.Elevation);
        views += line;
    }
    std::string help = kExporterHelpHead;
    // Begins as the section of the table's first row, whose heading is already the last line of
    // the head. Starting with another value would put the print heading before the first option.
    THelpSection section = THelpSection::Options;
    for (const TOptionSpec& row : OptionTable()) {
        // The heading is added at each change of section, not once per section, so the rows of one
        // section must stand together. In this table the change comes once, at "fit". An Options
        // row placed among the Print rows would get the print heading before it, and the next
        // Print row would get it again.
        if (row.Section != section) {
            help += kExporterHelpPrint;
            section = row.Section;
        }
        help += row.Help;
    }
    // The marker is looked for in a copy of the tail alone, before the parts are joined, so
    // nothing in the rows' texts can be taken for it.
    std::string tail = kExporterHelpTail;
    // 7 is the length of %VIEWS%. The marker has to stay in the tail: without it find returns npos
    // and replace throws std::out_of_range.
    tail.replace(tail.find("%VIEWS%"), 7, views);
    return help + tail;
}

// Follows kNodeHelpOrder and not the table, so a new option of the node entry appears here only
// when its name is added to that list. The rows centre, margin and caption have kNodeEntry but are
// not in the list: the lines of conjugate and fit describe them along with their own options.
std::string NodeEntryHelp() {
    std::string help = kNodeHelpHead;
    // The pointer from FindOption is used without a test, so each name in kNodeHelpOrder must be
    // exactly the Name of a row. Whoever renames or removes a row has to change the list too.
    for (const char* name : kNodeHelpOrder)
        help += FindOption(name)->NodeHelp;
    return help + kNodeHelpTail;
}

// Appends to out instead of returning a string, so a caller can build a long text in one buffer.
// The surrounding quotes are added here: an empty s gives "" and a"b gives "a\"b". The length
// comes from the view, so a null byte inside s does not end the text but is escaped like other
// control characters.
void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            // Bytes from 0x80 up are copied as they are, so UTF-8 text in s is UTF-8 in the JSON
            // as well; nothing here checks that it is valid.
            out += c;
        }
    }
    out += '"';
}

// Writes an array with one object per row, in table order. Section and the two help texts are left
// out, so the result is the same with and without OPTION_TABLE_WITHOUT_HELP. Empty fields are
// written as empty strings rather than skipped, which gives each object the same eleven keys:
// seven texts and four flags.
std::string OptionTableJson() {
    std::string out = "[";
    for (const TOptionSpec& row : OptionTable()) {
        // Before the first row out holds just the opening bracket, so its size is 1 and no comma
        // is written. From the second row on the comma goes before the object, because JSON allows
        // none after the last.
        if (out.size() > 1)
            out += ",\n";
        // Short is a single character, with 0 for an option that has no short name; that becomes
        // an empty string. The string needs a name of its own because texts keeps the pointer from
        // c_str(), which would dangle if it came from a temporary.
        const std::string shortName = row.Short ? std::string(1, row.Short) : std::string();
        const std::pair<const char*, const char*> texts[] = {
            {"name", row.Name},       {"short", shortName.c_str()}, {"value", row.Value},
            {"default", row.Default}, {"address", row.Address},     {"needs", row.Needs},
            {"notWith", row.NotWith},
        };
        out += "{";
        for (const auto& [key, text] : texts) {
            AppendJsonString(out, key);
            out += ":";
            AppendJsonString(out, text);
            out += ",";
        }
        // FrontEnds is a set of bits, written out as one flag per front end so that a reader of
        // the JSON needs no knowledge of the bit values. For azimuth all three are true, for delay
        // only exporter is.
        const std::pair<const char*, bool> flags[] = {
            {"figure", row.Figure},
            {"exporter", (row.FrontEnds & kExporter) != 0},
            {"node", (row.FrontEnds & kNodeEntry) != 0},
            {"page", (row.FrontEnds & kPage) != 0},
        };
        for (const auto& [key, on] : flags) {
            AppendJsonString(out, key);
            out += on ? ":true," : ":false,";
        }
        // Each text and flag above was written with a comma after it. The one after the last flag
        // is overwritten here, so "page":true, becomes "page":true}. An entry added after the
        // flags must end in a comma too, or this would destroy its last character.
        out.back() = '}';
    }
    return out + "]";
}

namespace {

// Gives the words that --hidden accepts. ConstructionWords calls it only for a mode other than
// Shown, since shown is the option's default and need not be written.
const char* HiddenName(THiddenEdges hidden) {
    switch (hidden) {
    case THiddenEdges::Dashed:
        return "dashed";
    case THiddenEdges::Omitted:
        return "omitted";
    default:
        return "shown";
    }
}

// "80,10": a point as --centre and --conjugate write it.
std::string PointWords(double x, double y) { return FormatAngle(x) + "," + FormatAngle(y); }

// The view: the free pair, or the projection or the angles.
void ViewWords(const TFigureRequest& r, std::vector<std::string>& words) {
    // Random pairs are tested first, so they win over whatever Kind holds. The word random takes
    // the place of the coordinates, and no --centre is written with it.
    if (r.RandomPairs) {
        words.insert(words.end(), {"--conjugate", "random"});
    } else if (const TConjugatePair* free = KindPair(r.Kind)) {
        // KindPair gives null where the request is not for a free pair, and the branches below
        // then write the cube's view. The pair has to be tested before them: its row in the table
        // excludes azimuth, elevation, projection and axes, so only one kind of view may be
        // written.
        const TConjugatePair& pair = *free;
        // Both points go into a single word with a colon between them: P = (80, 10) and Q = (-20,
        // 50) give 80,10:-20,50.
        words.insert(words.end(), {"--conjugate", PointWords(pair.PX, pair.PY) + ":" +
                                                      PointWords(pair.QX, pair.QY)});
        // A centre at 0,0 is the option's default and is left out. If just one coordinate differs
        // from 0, both are still written, as the option takes a pair.
        if (pair.MX != 0 || pair.MY != 0)
            words.insert(words.end(), {"--centre", PointWords(pair.MX, pair.MY)});
    } else if (!r.Crosses.empty()) {
        // A projection known by name is written by that name, for example --projection cabinet,
        // and not as the three angles and ratios behind it. Without a name the cross itself is
        // written. Only the first cross is used, so a series is described by its first view.
        if (!r.ProjectionName.empty())
            words.insert(words.end(), {"--projection", r.ProjectionName});
        else
            words.insert(words.end(), {"--axes", FormatAxisCross(r.Crosses.front())});
    } else {
        // The angles are written even where they are the defaults 60 and 20. No branch writes
        // --view, so a standard view comes out as its angles. Both lists must hold at least one
        // entry, since front() of an empty one is undefined; of a series only the first azimuth
        // and elevation appear.
        words.insert(words.end(), {"--azimuth", FormatAngle(r.Azimuths.front()), "--elevation",
                                   FormatAngle(r.Elevations.front())});
    }
}

// The construction: the face, the task or the step, the turn.
void ConstructionWords(const TFigureRequest& r, std::vector<std::string>& words) {
    // A free pair has no cube whose lines could be hidden, and the --conjugate row names hidden
    // among the options it does not go with. The default, shown, is not written either.
    if (!KindPair(r.Kind) && r.Scene.Hidden != THiddenEdges::Shown)
        words.insert(words.end(), {"--hidden", HiddenName(r.Scene.Hidden)});
    // The words from here on describe a construction. In the table, --solid, --step, --turn and
    // --exercise all need one, so without it they must not be written.
    if (!r.Constructed())
        return;
    if (const TFace* face = KindFace(r.Kind))
        words.insert(words.end(), {"--construction", FaceName(*face)});
    // A solid carries its own face, and --solid needs --construction FACE, so both options are
    // written together here. A cone on the top face gives --construction top --solid cone.
    if (const TSolidFigure* solid = KindSolid(r.Kind))
        words.insert(words.end(),
                     {"--construction", FaceName(solid->Face), "--solid", SolidKindName(solid->Solid)});
    if (r.Construction.Exercise)
        words.emplace_back("--exercise");
    // For a solution the step is written even when it is the default 7. For an exercise it is
    // written only if TaskSteps is set, because --exercise with --step K asks for the construction
    // drawn over the task, while --exercise alone asks for the bare task. Steps must not be empty
    // when this is reached; only its first entry is used.
    if (!r.Construction.Exercise || r.Construction.TaskSteps)
        words.insert(words.end(), {"--step", std::to_string(r.Steps.front())});
    // The larger circle is the default of --turn, so only left or right needs a word.
    if (r.Construction.Turn != TTurnChoice::Larger)
        words.insert(words.end(), {"--turn", TurnChoiceName(r.Construction.Turn)});
}

// For print: the frame, the scale, the caption, the curves and lines.
void PrintWords(const TFigureRequest& r, std::vector<std::string>& words) {
    // Only what is switched on or changed is written, so a request without any print settings adds
    // no words here.
    if (r.Print.Fit)
        words.emplace_back("--fit");
    // The default is taken from a fresh TPrintRequest, so this test follows if it changes there.
    // The unit counts as well: a margin of the default number but in millimetres is a different
    // margin and is still written. 5 with MarginMm set gives 5mm, and without it 5, which means
    // pixels.
    if (r.Print.Margin != TPrintRequest().Margin || r.Print.MarginMm)
        words.insert(words.end(),
                     {"--margin", FormatAngle(r.Print.Margin) + (r.Print.MarginMm ? "mm" : "")});
    // A scale of 0 means that none was asked for. The option accepts nothing below 0.05, so 0
    // cannot be mistaken for a real one.
    if (r.Print.Scale > 0)
        words.insert(words.end(), {"--scale", FormatAngle(r.Print.Scale)});
    // In a mode other than these two no word is written and the default caption applies. A text is
    // added as one word, with its spaces and without quotes.
    if (r.Print.Caption.Mode == TCaptionMode::None)
        words.insert(words.end(), {"--caption", "none"});
    else if (r.Print.Caption.Mode == TCaptionMode::Text)
        words.insert(words.end(), {"--caption", r.Print.Caption.Text});
    // This flag is kept in Scene, unlike its neighbours in Print, although the table lists
    // --smooth under the print options.
    if (r.Scene.SmoothEllipses)
        words.emplace_back("--smooth");
    if (r.Print.Antialias)
        words.emplace_back("--antialias");
}

} // namespace

// Writes the request as a flat list in which an option and its value are separate words, such as
// --step and 7. Nothing is quoted, so a caller that makes a shell command of it has to quote the
// words itself. Each row marked figure in the table has its words here, except view, which comes
// out as angles; a new figure option needs its own lines. Settings outside the figure, such as
// --format and --output, are not written.
std::vector<std::string> RequestWords(const TFigureRequest& request) {
    std::vector<std::string> words;
    ViewWords(request, words);
    ConstructionWords(request, words);
    PrintWords(request, words);
    // Only a form of address other than Informal is written; a request that leaves it alone adds
    // nothing.
    if (request.Construction.Address != TAddress::Informal)
        words.insert(words.end(), {"--address", AddressName(request.Construction.Address)});
    // An empty language means that none was chosen. Leaving the option out keeps it so: whoever
    // runs the words gets the default of the place where they run, which for the exporter is the
    // locale's language.
    if (!request.Language.empty())
        words.insert(words.end(), {"--language", request.Language});
    return words;
}
