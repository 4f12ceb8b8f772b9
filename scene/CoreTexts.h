// Every text the core writes into a figure, a sheet or an exercise set, as
// a catalogue names them: what a front end whose translations cannot list
// their texts (Qt's compiled ones) looks up to fill a catalogue.
#pragma once

#include "TextCatalogue.h"

#include <functional>
#include <string>
#include <vector>

std::vector<TTextKey> CoreTextKeys();
// Fills the catalogue with each core text that translate(context, english)
// translates: a translation that is empty or the English text itself adds
// nothing.
void FillCoreTexts(TTextCatalogue& texts,
                   const std::function<std::string(const char* context, const char* english)>&
                       translate);
