/*
 * Reads the player's balances from the town HUD's labels and the item totals from the bag popup,
 * then subtracts one reading from another to show what changed between them. The HUD is read in
 * place, without waiting, while the bag has to be opened through the driver, counted while it
 * stands, and closed again. Each step of that trip waits for the town or the popup to settle
 * before the next tap. A step that doesn't succeed ends the trip early with an empty result, a
 * null pointer or false.
 */
#include "journeys/LedgerCounts.h"

#include <charconv>
#include <string>
#include <string_view>

#include "ccb/bag/CCBPopupBag.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/item/Bag.h"
#include "player/item/Item.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace ledger {

namespace {

using entryscreens::awaitReply;

constexpr int kFrames = 120;
constexpr int kEntranceStart = 5;

// A node of the subtree by name, shown or not: the HUD's panels are hidden while a popup covers the town.
engine::Node* named(engine::Node* node, std::string_view name) {
    // The search is depth first and tests the node itself before its children, so when a name
    // occurs twice the first in child order wins.
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren())
        if (engine::Node* found = named(child.get(), name)) return found;
    return nullptr;
}

// The whole number a label begins with; none when it begins with none.
std::optional<int> leadingNumber(engine::Node* under, std::string_view name) {
    const auto* label = dynamic_cast<engine::Label*>(named(under, name));
    if (!label) return std::nullopt;
    const std::string& text = label->getString();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that isn't a digit, so "35/50" gives 35. Leading
    // spaces or a plus sign give no number, and neither does a value too large for an int.
    if (error != std::errc{} || end == text.data()) return std::nullopt;
    return value;
}

// The whole number a label shows and nothing else.
std::optional<int> plainNumber(engine::Node* under, std::string_view name) {
    const auto* label = dynamic_cast<engine::Label*>(named(under, name));
    if (!label) return std::nullopt;
    const std::optional<int> value = leadingNumber(under, name);
    // Writing the number back out must reproduce the label exactly. "1,200" parses as 1, and "1"
    // differs from the label, so it is refused rather than read as 1; "007" is refused too.
    if (!value || std::to_string(*value) != label->getString()) return std::nullopt;
    return value;
}

CCBPopupBag* bagOf(const journey::Driver& driver) { return picks::popupOf<CCBPopupBag>(driver, CCBPopupBag::kTownTag); }

// A popup that has come in, with no cover over the scene (the HUD holds one while its bars slide away).
bool settled(const journey::Driver& driver, const engine::Node* popup) {
    return popup && popup->getNumberOfRunningActions() == 0 && townjourney::uncovered(driver);
}

bool townIsQuiet(const journey::Driver& driver) {
    return picks::town(driver) != nullptr && !ViewHelper::isLoading() && townjourney::uncovered(driver);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Purse& purse) {
    return out << "{coins " << purse.coins << ", gems " << purse.gems << ", gift gems " << purse.giftGems << ", energy "
               << purse.energy << "}";
}

Purse change(const Purse& before, const Purse& after) {
    return {after.coins - before.coins, after.gems - before.gems, after.giftGems - before.giftGems,
            after.energy - before.energy};
}

std::optional<Purse> hudPurse(const journey::Driver& driver) {
    CCBVillage* hud = picks::hud(driver);
    engine::Node* bars = hud ? hud->getButtonView() : nullptr;
    if (!bars) return std::nullopt;
    const std::optional<int> coins = plainNumber(bars, "goldLabel");
    const std::optional<int> gems = plainNumber(bars, "gemLabel");
    const std::optional<int> giftGems = plainNumber(bars, "giftGemLabel");
    // Energy may have more text after its number, so only the leading part is read; the other
    // three must be bare numbers.
    const std::optional<int> energy = leadingNumber(bars, "physicalPowerLabel");
    // One unreadable label voids the whole purse, so a missing balance can't pass for zero.
    if (!coins || !gems || !giftGems || !energy) return std::nullopt;
    return Purse{*coins, *gems, *giftGems, *energy};
}

Counts bagCounts(const CCBPopupBag& bag) {
    Counts counts;
    const Bag& items = bag.getBag();
    // An item may fill several slots, so counts are summed by item id: slots of 5 and 3 give 8.
    for (int slot : items.getAllKeys())
        if (const Item* item = items.getItemBySlot(slot)) counts[item->itemId] += item->count;
    return counts;
}

CCBPopupBag* openBag(journey::Driver& driver) {
    if (!awaitReply(driver, [&] { return townIsQuiet(driver); })) return nullptr;
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    engine::Button* button = bars->getBarButton(CCBVillageButtonView::SITE_BAG);
    if (!button) return nullptr;
    // The menu button is tapped only when the menu isn't already showing.
    if (!bars->getIsShowingMenu() && !driver.tap("menuBtn")) return nullptr;
    if (!awaitReply(driver, [&] { return townIsQuiet(driver) && !bars->getIsLock(); })) return nullptr;
    picks::tapNode(driver, button);
    if (!awaitReply(driver, [&] { return bagOf(driver) != nullptr && bagOf(driver)->isPageShown(); })) return nullptr;
    // The bag takes touches once it has come in, which begins when it stands on the stage.
    driver.step(kEntranceStart);
    // Before its entrance starts, the popup has no running actions and could pass for settled; the
    // frames stepped above keep this check from succeeding too early.
    if (!driver.await([&] { return settled(driver, bagOf(driver)); }, kFrames)) return nullptr;
    return bagOf(driver);
}

bool closeBag(journey::Driver& driver) {
    if (!driver.await([&] { return settled(driver, bagOf(driver)); }, kFrames) || !driver.tap("bagBackButton"))
        return false;
    // The popup must be gone before the town is checked. False can therefore also mean that the
    // bag closed but the town didn't become quiet.
    if (!driver.await([&] { return bagOf(driver) == nullptr; }, kFrames)) return false;
    return awaitReply(driver, [&] { return townIsQuiet(driver); });
}

std::optional<Counts> openBagAndCount(journey::Driver& driver) {
    const CCBPopupBag* bag = openBag(driver);
    if (!bag) return std::nullopt;
    // The totals are copied out while the popup is still open, as the pointer must not be used
    // once closeBag has run.
    const Counts counts = bagCounts(*bag);
    if (!closeBag(driver)) return std::nullopt;
    return counts;
}

Counts change(const Counts& before, const Counts& after) {
    Counts changed;
    // This pass covers new and changed ids, and the next one those that vanished. Before {7: 3, 9:
    // 2} and after {7: 5, 4: 1} give {4: 1, 7: 2, 9: -2}.
    for (const auto& [id, count] : after)
        if (const int d = count - countOf(before, id); d != 0) changed[id] = d;
    for (const auto& [id, count] : before)
        if (!after.count(id)) changed[id] = -count;
    return changed;
}

int countOf(const Counts& counts, int itemId) {
    // An absent id counts as zero, and looking it up with find adds no entry to the map.
    const auto it = counts.find(itemId);
    return it == counts.end() ? 0 : it->second;
}

}  // namespace ledger
