#pragma once

#include <map>
#include <optional>
#include <ostream>

#include "support/journey/JourneyDriver.h"

class CCBPopupBag;

// What the player sees of his goods, read from the screens that show them: the bag's items counted by item id, and
// the currencies of the town HUD's top panel. A ledger journey reads both before and after a source of items or a
// priced action, and compares the difference with what the content tables give or take.
namespace ledger {

// The town HUD's currencies, as its labels read them.
struct Purse {
    int coins = 0;
    int gems = 0;
    int giftGems = 0;
    // The energy before the slash of its "energy/most" label.
    int energy = 0;

    bool operator==(const Purse&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Purse& purse);

// After minus before, field by field.
Purse change(const Purse& before, const Purse& after);

// Item counts by item id.
using Counts = std::map<int, int>;

// The purse of the town HUD on the running scene; none when no town HUD is up or a label shows no plain number (an
// amount past 99999 is shown in ten thousands).
std::optional<Purse> hudPurse(const journey::Driver& driver);

// Every page of what the open bag screen holds, by item id.
Counts bagCounts(const CCBPopupBag& bag);

// The bag screen opened from its HUD button (the bars unfolded first by the menu button when they are folded), once its
// contents have come and it has come in; null when a step does not come.
CCBPopupBag* openBag(journey::Driver& driver);
// The open bag screen closed by its back button, into the quiet town; false when a step does not come.
bool closeBag(journey::Driver& driver);
// The bag opened as above, counted and closed again; none when a step does not come.
std::optional<Counts> openBagAndCount(journey::Driver& driver);

// After minus before, by item id, without the ids whose count did not change.
Counts change(const Counts& before, const Counts& after);

// The count of one item; 0 when the bag holds none.
int countOf(const Counts& counts, int itemId);

}  // namespace ledger
