#pragma once

#include <optional>
#include <vector>

namespace com::zelno::veltrane::kr5::protocol {
class MoveBagItem;
}  // namespace com::zelno::veltrane::kr5::protocol

namespace engine {
class Node;
}

// What the reply to the use of a bag item (1022) reveals: the pets of a pet egg (item kinds 34 and 35) in the
// egg-smashing popup, and the rewards of a box in the treasure-box popup. A box of use type 3 reveals the items the
// reply returns; any other use reveals the currency and the items of its use-effect row, and only when the row holds
// items. The reply alone does not tell which item was used: the sender of the use notes it first.
class BagUseReveal {
public:
    static constexpr int kPetEgg = 34;
    static constexpr int kBigPetEgg = 35;
    static constexpr int kReturnedItems = 3;

    struct Use {
        int itemId = 0;
        // The stack's count before the use, which multiplies the row's currency and items when the whole stack was
        // used.
        int countBefore = 1;
        bool useAll = false;
    };

    // What a box shows: currencies first, then items.
    struct Contents {
        std::vector<int> currencyTypes;
        std::vector<int> currencyAmounts;
        std::vector<int> itemIds;
        std::vector<int> itemCounts;
        int quality = 0;
    };

    static BagUseReveal& instance();

    void noteUse(const Use& use) { use_ = use; }
    const std::optional<Use>& notedUse() const { return use_; }
    void forget() { use_.reset(); }

    // Opens on the parent what the reply to the noted use reveals, and forgets the use; false when it reveals nothing.
    bool reveal(const com::zelno::veltrane::kr5::protocol::MoveBagItem& reply, engine::Node* parent);

    static bool isPetEgg(int itemId);
    // The box contents of the use, or none when the use reveals no box.
    static std::optional<Contents> boxContents(const Use& use,
                                               const com::zelno::veltrane::kr5::protocol::MoveBagItem& reply);

private:
    std::optional<Use> use_;
};
