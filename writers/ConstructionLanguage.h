// The core's texts in a locale's language for a program without the window
// (the exporter): from the program's own translation, built in, or English.
// The window takes the same texts through its installed translators, so
// both write the same words for the same locale.
#pragma once

#include "TextCatalogue.h"

#include <QLocale>

class QTranslator;

// Fills the catalogue (emptied first) with the core's texts in the locale's
// language: nothing for an English or C locale, else the program's
// translation for it if there is one. Needs no application object. True if
// the texts are in the locale's language.
bool LoadCoreTexts(const QLocale& locale, TTextCatalogue& texts);
// The core's texts as the translator has them.
void FillCoreTexts(const QTranslator& translator, TTextCatalogue& texts);
