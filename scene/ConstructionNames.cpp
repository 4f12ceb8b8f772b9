// The names of the quarter turn and of the form of address, and their
// parsers.
#include "ConstructionNames.h"

// Larger leaves the switch by its break and shares the final return, so a value outside the
// enumeration also reads "larger" and the result is never null. ParseTurnChoice compares with
// these same strings: renaming one here changes what it accepts.
const char* TurnChoiceName(TTurnChoice turn) {
    switch (turn) {
    case TTurnChoice::Left:
        return "left";
    case TTurnChoice::Right:
        return "right";
    case TTurnChoice::Larger:
        break;
    }
    return "larger";
}

bool ParseTurnChoice(std::string_view name, TTurnChoice& turn) {
    for (TTurnChoice t : {TTurnChoice::Larger, TTurnChoice::Left, TTurnChoice::Right})
        if (name == TurnChoiceName(t)) {
            turn = t;
            return true;
        }
    return false;
}

const char* AddressName(TAddress address) { return address == TAddress::Formal ? "Sie" : "du"; }

// The match is exact, case included: "Sie" parses, "sie" does not, and on failure address keeps
// the caller's value.
bool ParseAddress(std::string_view name, TAddress& address) {
    for (TAddress a : {TAddress::Informal, TAddress::Formal})
        if (name == AddressName(a)) {
            address = a;
            return true;
        }
    return false;
}
