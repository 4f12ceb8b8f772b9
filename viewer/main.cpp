// Parallelprojektion des Kreises: opens the window and runs until "end".
#include "Application.h"
#include "Companions.h"
#include "QuotedValue.h"
#include "Unit1.h"

#include <QHashFunctions>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Without a display Qt aborts with pages of advice; one line says it.
    const std::string noDisplay = PrepareDisplay();
    if (!noDisplay.empty()) {
        std::fprintf(stderr, "parallelprojektion: %s\n", noDisplay.c_str());
        return 1;
    }
    // A saved PDF lists its fonts in hash order: a fixed seed makes the
    // same figure the same bytes on every run.
    QHashSeed::setDeterministicGlobalSeed();
    TApplication application(argc, argv);
    // Qt has taken its own options; the program takes none.
    if (argc > 1) {
        std::fprintf(stderr,
                     "parallelprojektion: unexpected argument %s: the program takes no "
                     "arguments\n",
                     QuotedValue(argv[1]).c_str());
        return 2;
    }
    Application->Initialize();
    Application->CreateForm(Form1);
    // Keys, windows and texts beside the form; they change none of it.
    InstallCompanions(Form1);
    // On a screen lower than the form at its place, moved onto it.
    KeepOnScreen(Form1);
    Application->Run();
    return 0;
}
