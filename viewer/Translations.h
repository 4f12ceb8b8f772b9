// The program's texts in the user's language: its own translations (built
// from translations/*.ts into the program) and Qt's for its dialogs.
#pragma once

#include <QLocale>

// Replaces the translations installed before with those for the locale;
// English, the source language, needs none. True if the program's own
// translation for it was found (or none is needed).
bool InstallTranslations(const QLocale& locale);
// Once per application: the translations for the system's locale.
void InstallSystemTranslations();
