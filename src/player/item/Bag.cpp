/*
 * Fills the slot map from several server messages, applies later changes to it and answers queries
 * by slot, id, kind or priority. The full loads replace the contents and work out size and page
 * count, while the two update methods replace single slots and return the page to show. Nearly all
 * items enter through addItemToSlot, which refuses an occupied slot, so a slot must be emptied
 * before it is refilled.
 */
#include "player/item/Bag.h"

#include <algorithm>

#include "core/Log.h"
#include "protocol/BagProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UnionProto.pb.h"

void Bag::setBagRefreshFlag(int page) {
    // False means the page needs no loading; pages outside the flag array are ignored.
    if (page >= 0 && page < kPageFlags) flags_[page] = false;
}

void Bag::resetFlagBy(int page) {
    // Order matters: every page is first marked for loading, then the given page is taken out
    // again.
    resetAllFlag();
    setBagRefreshFlag(page);
}

int Bag::resetBagPage() {
    const int items = static_cast<int>(slots_.size());
    // An empty bag still gets size 1 and so one page, yet the method returns 0 for it; 17 items
    // give size 17 and 2 pages.
    size = items == 0 ? 1 : items;
    pageCount = pagesFor(size);
    return items;
}

Item* Bag::getItemBySlot(int slot) const {
    auto at = slots_.find(slot);
    return at == slots_.end() ? nullptr : at->second.get();
}

bool Bag::addItemToSlot(int slot, Item* item, int count) {
    if (!item) {
        engine::log("addItem to slot, item is nil");
        return false;
    }
    // The first item in a slot stays; the refused item keeps its own slot and count, as they are
    // written only after this check.
    if (slots_.count(slot)) {
        engine::log("加入物品错误，第%d已经有物品存在", slot);
        return false;
    }
    item->slot = slot;
    item->count = count;
    // The reference in the map keeps the item alive after the caller's local one ends.
    slots_[slot] = item;
    return true;
}

bool Bag::removeItemBySlot(int slot) {
    // Erasing an empty slot does nothing, and the result is true either way.
    slots_.erase(slot);
    return true;
}

bool Bag::removeItem(Item* item) {
    // The item's recorded slot decides what is removed, so that slot must be up to date.
    if (!item || !slots_.count(item->slot)) return false;
    slots_.erase(item->slot);
    return true;
}

// The range includes from but not to: cleanBag(16, 32) empties the second page.
void Bag::cleanBag(int from, int to) {
    for (auto at = slots_.begin(); at != slots_.end();) {
        // erase returns the next valid iterator, which keeps the loop going after a removal.
        at = at->first >= from && at->first < to ? slots_.erase(at) : std::next(at);
    }
}

int Bag::getSlotByItemID(int itemId) const {
    for (const auto& [slot, item] : slots_) {
        // The map runs in slot order, so the lowest matching slot is returned; slots at or past
        // the size are passed over.
        if (slot < size && item->itemId == itemId) return slot;
    }
    return -1;
}

std::vector<int> Bag::getAllKeys() const {
    std::vector<int> keys;
    for (const auto& entry : slots_) keys.push_back(entry.first);
    return keys;
}

// A partial last page counts as a page, so its items can be reached.
int Bag::initBagByData(const std::string& bytes) {
    // Empty input leaves the bag as it is, unlike a message without items, which clears it.
    if (bytes.empty()) return 0;
    pb::BagResult result;
    protocol::parsePartial(result, bytes);
    engine::logDebug("bagNum = %d count = %d listCount = %d", result.bagnum(), result.playerbagsize(),
                     result.datas_size());
    // Without a size in the message the current one stays, and the page count is worked out from
    // it.
    if (result.has_maxsize()) {
        size = result.maxsize();
        engine::logDebug("initBagByData: bag maxSize = %d", size);
    }
    pageCount = pagesFor(size);
    engine::logDebug("initBagByData: bag maxSize = %d curPage = %d, maxPage = %d", size, currentPage, pageCount);
    slots_.clear();
    for (const auto& data : result.datas()) {
        engine::logDebug("initBagByData itemID = %d, slot = %d, level=%d", data.id(), data.index(), data.level());
        auto item = Item::createItem(data.id(), data.level());
        if (!item) {
            engine::log("load item is error! itemID = %d", data.id());
            continue;
        }
        // If two entries name the same slot, the first one that makes an item is kept.
        addItemToSlot(data.index(), item.get(), data.num());
    }
    return result.bagnum();
}

int Bag::updateBagItem(const std::string& bytes) {
    if (bytes.empty()) return currentPage;
    pb::MoveBagItem move;
    protocol::parsePartial(move, bytes);
    int page = currentPage;
    for (const auto& entry : move.move()) {
        // The slot is emptied first, both because adding would be refused otherwise and because id
        // -1 means that it is now empty.
        removeItemBySlot(entry.index());
        if (entry.id() == -1) continue;
        auto item = Item::createItem(entry.id(), entry.level());
        if (!item) {
            engine::log("找不到物品数据 itemID = %d, level = %d", entry.id(), entry.level());
            continue;
        }
        addItemToSlot(entry.index(), item.get(), entry.num());
        // The page follows the last item placed, so slot 20 gives page 1; a message with removals
        // alone returns the current page.
        page = entry.index() / kSlotsPerPage;
    }
    return page;
}

int Bag::updateBag(const pb::MoveBagItem* move) {
    // Unlike updateBagItem, this starts from page 0 and lets removals and unknown items set the
    // page as well. A null message still reaches the growth check below.
    int page = 0;
    if (move) {
        for (const auto& entry : move->move()) {
            removeItemBySlot(entry.index());
            if (entry.id() != -1) {
                if (auto item = Item::createItem(entry.id(), entry.level())) {
                    addItemToSlot(entry.index(), item.get(), entry.num());
                }
            }
            page = entry.index() / kSlotsPerPage;
        }
    }
    engine::logDebug("===== mItemList=%d", static_cast<int>(slots_.size()));
    // A full bag grows by one page per call while it is below the limit: 96 items in 96 slots give
    // size 112 and one more page. The number of items counts here, not the highest slot used.
    if (size < kGrowthLimit && static_cast<int>(slots_.size()) >= size) {
        size += kSlotsPerPage;
        ++pageCount;
    }
    return page;
}

// An item id without a count entry is skipped rather than read past the counts.
void Bag::initUnionBagByData(const pb::PbUnionItemList* list) {
    // Cleared before the null check, so a null list empties the bag but keeps its size and page
    // count.
    slots_.clear();
    if (!list) return;
    size = list->bagsize();
    pageCount = pagesFor(size);
    for (int i = 0; i < list->itemid_size(); ++i) {
        if (i >= list->num_size()) break;
        auto item = Item::createItem(list->itemid(i), 1);
        // Slots follow the position in the list, so an unknown id leaves a gap instead of moving
        // later items up.
        if (!item) continue;
        engine::logDebug("initItem itemID = %d, itemCount = %d, slot = %d", list->itemid(i), list->num(i), i);
        addItemToSlot(i, item.get(), list->num(i));
    }
}

void Bag::initTmpBagByData(const std::string& bytes) {
    slots_.clear();
    pb::PbObjDataArray array;
    protocol::parsePartial(array, bytes);
    // The size is the number of entries, at least 1 so that one page remains.
    size = array.datas_size() == 0 ? 1 : array.datas_size();
    pageCount = pagesFor(size);
    engine::logDebug("bagNum = %d mMaxSize = %d listCount = %d", pageCount, size, array.datas_size());
    for (const auto& data : array.datas()) {
        auto item = Item::createItem(data.id(), data.level());
        engine::logDebug("initTmpBagByData itemID = %d, itemCount = %d, slot = %d, level = %d", data.id(), data.num(),
                         data.index(), data.level());
        if (!item) {
            engine::log("createItem error itemID = %d", data.id());
            continue;
        }
        addItemToSlot(data.index(), item.get(), data.num());
    }
}

bool Bag::passes(const Item& item) const {
    switch (filter) {
        case kAll:
            return true;
        case kEquipment:
            return item.isEquipItem();
        case kFragments:
            return item.isFragment();
        case kMaterials:
            return item.isMaterial();
        case kConsumables:
            return item.isConsumables();
        // A filter value outside the enum shows no items.
        default:
            return false;
    }
}

std::vector<engine::Ref<Item>> Bag::getFilterItem() const {
    std::vector<engine::Ref<Item>> out;
    // Goes through slots 0 to size - 1, so the result is in slot order and leaves out items stored
    // past the size.
    for (int slot = 0; slot < size; ++slot) {
        Item* item = getItemBySlot(slot);
        if (item && passes(*item)) out.emplace_back(item);
    }
    return out;
}

std::vector<engine::Ref<Item>> Bag::getSortEquipItem() const {
    std::vector<engine::Ref<Item>> out;
    // Takes every stored item, whatever the filter or size; the map's slot order is what the
    // stable sort preserves among equals.
    for (const auto& entry : slots_) out.push_back(entry.second);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return *a < *b; });
    return out;
}
