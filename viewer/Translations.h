// The program's texts in the user's language: its own translations (built
// from translations/*.ts into the program) and Qt's for its dialogs.
#pragma once

#include "TextCatalogue.h"

#include <QLocale>

// Replaces the translations installed before with those for the locale;
// English, the source language, needs none. True if the program's own
// translation for it was found (or none is needed).
bool InstallTranslations(const QLocale& locale);
// Once per application: the translations for the system's locale.
void InstallSystemTranslations();
// The core's texts (the figures' titles and captions, the steps'
// sentences, the sheets') in the language of the translations installed:
// the window's figures carry it in their requests. InstallTranslations
// fills it anew; it lives as long as the program.
const TTextCatalogue& WindowTexts();
