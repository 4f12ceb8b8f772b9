// The texts of one language, by context and English source.
#include "TextCatalogue.h"

// Stores translations in a map of maps, context first and English source second; Add fills it, and
// the lookups only read it, falling back to the English on a miss at either level.
void TTextCatalogue::Add(std::string_view context, std::string_view english,
                         std::string_view translated) {
    if (translated.empty()) {
        const auto found = texts_.find(context);
        if (found != texts_.end())
            found->second.erase(std::string(english));
        return;
    }
    auto found = texts_.find(context);
    // Only a real translation creates a context's map; removals and lookups leave unknown contexts
    // out.
    if (found == texts_.end())
        found = texts_.emplace(std::string(context), TContext{}).first;
    found->second[std::string(english)] = std::string(translated);
}

std::string TTextCatalogue::Text(std::string_view context, std::string_view english) const {
    const auto found = texts_.find(context);
    if (found != texts_.end()) {
        // The map's std::less<> compares the string_view directly, without building a std::string.
        const auto text = found->second.find(english);
        if (text != found->second.end())
            return text->second;
    }
    return std::string(english);
}

// Tells a missing text from one translated identically to the English, which Text returns alike.
bool TTextCatalogue::Has(std::string_view context, std::string_view english) const {
    const auto found = texts_.find(context);
    return found != texts_.end() && found->second.find(english) != found->second.end();
}

std::string CatalogueText(const TTextCatalogue* texts, std::string_view context,
                          std::string_view english) {
    return texts != nullptr ? texts->Text(context, english) : std::string(english);
}
