// A language's texts: each English source text, by the context of its owner
// (the construction's figure, the protocol, the page, ...), with its
// translation. A front end fills one for the language of a request (the
// window and the exporter from the program's Qt translations, the page and
// the node entry from the strings generated from the same files) and hands
// it with the request to the drawing; no catalogue, or one without the text,
// gives the English text itself. Plain C++.
#pragma once

#include <map>
#include <string>
#include <string_view>

class TTextCatalogue {
public:
    // Adds or replaces the translation of the English text in the context;
    // an empty translation removes it.
    void Add(std::string_view context, std::string_view english, std::string_view translated);
    // The translation, or the English text itself.
    std::string Text(std::string_view context, std::string_view english) const;
    bool Has(std::string_view context, std::string_view english) const;
    bool Empty() const { return texts_.empty(); }
    void Clear() { texts_.clear(); }

private:
    using TContext = std::map<std::string, std::string, std::less<>>;
    std::map<std::string, TContext, std::less<>> texts_;
};

// The text in the catalogue's language; English without one.
std::string CatalogueText(const TTextCatalogue* texts, std::string_view context,
                          std::string_view english);

// A text a part of the program writes, named as a catalogue names it.
struct TTextKey {
    const char* Context;
    const char* English;
};
