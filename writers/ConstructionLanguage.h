// The language of the construction figure's texts for a program without the
// window (the exporter): the program's own German translation, built in, or
// English. The window takes the same texts through its installed
// translators, so both write the same words for the same locale.
#pragma once

#include <QLocale>

// Makes the figure's titles, captions and task follow the locale: English
// for an English or C locale, else the program's translation for it if
// there is one (else English). Needs no application object. True if the
// texts are in the locale's language.
bool UseConstructionLanguage(const QLocale& locale);
