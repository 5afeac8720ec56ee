/*
 * Keeps items in a map ordered by slot and, beside it, the paging state that screens use to move
 * through them. Size and page count are stored separately, so code that changes one must bring the
 * other into line. A page's flag is true while its data still has to be loaded.
 */
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "player/item/Item.h"

namespace com::zelno::veltrane::kr5::protocol {
class MoveBagItem;
class PbUnionItemList;
}  // namespace com::zelno::veltrane::kr5::protocol

// The player's inventory as the server reports it: items by slot, a size, pages of 16 slots with a reload flag
// each, a kind filter and the priority sort. The same class holds the union warehouse and temporary bags.
class Bag : public engine::Object {
public:
    static constexpr int kSlotsPerPage = 16;
    // Covers the default 96 slots, 96 / 16 = 6 pages; a page past these never reports that it
    // needs loading.
    static constexpr int kPageFlags = 6;
    static constexpr int kDefaultSize = 96;
    // updateBag stops adding pages once the size has reached this.
    static constexpr int kGrowthLimit = 512;
    enum Filter { kAll = 0, kEquipment = 1, kFragments = 2, kMaterials = 3, kConsumables = 4 };

    // Pages count from 0, so with 6 pages the last one that has a next page is page 4.
    bool hasNextPage() const { return currentPage < pageCount - 1; }
    bool hasBeforePage() const { return currentPage > 0; }
    // Neither step checks its range; ask hasNextPage or hasBeforePage first.
    void nextPage() { ++currentPage; }
    void beforePage() { --currentPage; }
    bool needLoadData(int page) const { return page >= 0 && page < kPageFlags && flags_[page]; }
    bool needLoadData() const { return needLoadData(currentPage); }
    void resetAllFlag() { flags_.fill(true); }
    // Marks every page as loaded, the opposite of resetAllFlag.
    void setAllBagRefreshFlag() { flags_.fill(false); }
    void setBagRefreshFlag(int page);
    void resetFlagBy(int page);
    int resetBagPage();

    Item* getItemBySlot(int slot) const;
    bool addItemToSlot(int slot, Item* item, int count = 1);
    bool removeItemBySlot(int slot);
    bool removeItem(Item* item);
    void cleanBag() { slots_.clear(); }
    void cleanBag(int from, int to);
    // The number of free slots, not a position: size 96 with 90 items gives 6.
    int getFirstCount() const { return size - static_cast<int>(slots_.size()); }
    int getSlotByItemID(int itemId) const;
    std::vector<int> getAllKeys() const;
    std::size_t itemCount() const { return slots_.size(); }

    int initBagByData(const std::string& bytes);
    int updateBagItem(const std::string& bytes);
    int updateBag(const com::zelno::veltrane::kr5::protocol::MoveBagItem* move);
    void initUnionBagByData(const com::zelno::veltrane::kr5::protocol::PbUnionItemList* list);
    void initTmpBagByData(const std::string& bytes);

    std::vector<engine::Ref<Item>> getFilterItem() const;
    static bool less(const Item* a, const Item* b) { return a && b && *a < *b; }
    // Descending priority; items of equal priority keep their slot order.
    std::vector<engine::Ref<Item>> getSortEquipItem() const;

    int currentPage = 0;
    int filter = kAll;
    int size = kDefaultSize;
    int pageCount = kDefaultSize / kSlotsPerPage;

private:
    // Rounds up: 16 slots give 1 page and 17 give 2.
    static int pagesFor(int slots) { return (slots + kSlotsPerPage - 1) / kSlotsPerPage; }
    bool passes(const Item& item) const;

    std::map<int, engine::Ref<Item>> slots_;
    std::array<bool, kPageFlags> flags_{true, true, true, true, true, true};
};
