// What a screen reader says about the main window: names and descriptions of
// the sliders, the picture and "end", and the elevation slider's value in
// degrees of elevation rather than its raw position.
#pragma once

class TForm1;

// Installs the slider interface (once per program) and names the form's
// controls.
void InstallAccessibility(TForm1* form);
