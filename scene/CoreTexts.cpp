// The core's texts: the construction's and the sheets'.
#include "CoreTexts.h"

#include "Construction.h"
#include "Exercises.h"
#include "Notation.h"
#include "Solids.h"

// Appends the notation's, the solids' and the exercises' keys to the construction's, in that
// order; a key that two lists share stays in twice.
std::vector<TTextKey> CoreTextKeys() {
    std::vector<TTextKey> keys = ConstructionTextKeys();
    for (const TTextKey& key : NotationTextKeys())
        keys.push_back(key);
    for (const TTextKey& key : SolidTextKeys())
        keys.push_back(key);
    for (const TTextKey& key : ExerciseTextKeys())
        keys.push_back(key);
    return keys;
}

void FillCoreTexts(TTextCatalogue& texts,
                   const std::function<std::string(const char* context, const char* english)>&
                       translate) {
    for (const TTextKey& key : CoreTextKeys()) {
        const std::string translated = translate(key.Context, key.English);
        // Compares the characters, since translated is a std::string: a lookup that hands back its
        // source text when it finds no translation, as Qt's does, adds no entry.
        if (!translated.empty() && translated != key.English)
            texts.Add(key.Context, key.English, translated);
    }
}
