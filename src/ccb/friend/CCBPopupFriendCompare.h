#pragma once

#include <string>
#include <vector>

#include "ccb/friend/CCBTableCompareBut.h"
#include "ccb/friend/CCBTableCompareIcon.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Layer;
}  // namespace engine

class PlayerInfo;

// Both values as text and which is greater: 1 the first, 2 the second, 0 equal. Whole numbers are written with
// "%d" or, widened, "%lld"; coefficients as whole percentages.
int compareInt(int first, int second, std::string& left, std::string& right);
int compareLong(long long first, long long second, std::string& left, std::string& right);
int compareFloat(float first, float second, std::string& left, std::string& right);

// One of the viewer's characters beside one of another player's, nineteen attributes side by side with the greater
// value in green. Each side has a column of heads to choose the character from; both sides come from the player-info
// manager, which the town fills from the comparison reply (1063) before it opens the popup.
//
// Flat values are compared and shown seven times as stored, as everywhere else in the game; the products are
// computed in 64 bits, as an HP can pass the 32-bit range on its own.
class CCBPopupFriendCompare : public CCBBasePopup, public CCBTableCompareIconListener {
public:
    static constexpr ScreenFile kScreenFile{"friend", "compareView"};
    static constexpr int kRows = 19;
    static constexpr long long kFlatFactor = 7;

    static engine::Ref<CCBPopupFriendCompare> createView() { return ::createView<CCBPopupFriendCompare>(); }

    void onLoadCompleted() override;
    void refreshView();
    void refreshIconAndLevel();
    void refreshName();
    void refreshTableView();
    void cellSelected(CCBCellCompareIconData* data) override;

    static std::vector<CompareData> getCompareData(const PlayerInfo* mine, const PlayerInfo* other);
    static std::string getTabelCompareButLabel(int type);
    static int getTabelCompareButBgID(int type);
    static int getTabelCompareButValueFlag(const PlayerInfo* mine, const PlayerInfo* other, int type, std::string& left,
                                           std::string& right);

    void ok(engine::Object* sender, unsigned event);

    CCBTableCompareBut* getTable() const { return table_; }
    CCBTableCompareIcon* getLeftColumn() const { return leftColumn_; }
    CCBTableCompareIcon* getRightColumn() const { return rightColumn_; }
    int getMyJob() const { return myJob_; }
    int getOtherJob() const { return otherJob_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void addPlayerIconAndLevel(bool mine);

    CCBTableCompareBut* table_ = nullptr;         // a child
    CCBTableCompareIcon* leftColumn_ = nullptr;   // a child
    CCBTableCompareIcon* rightColumn_ = nullptr;  // a child
    engine::Ref<CCBCellCompareIconData> leftChoice_;
    engine::Ref<CCBCellCompareIconData> rightChoice_;
    int myJob_ = 0;
    int otherJob_ = 0;

    engine::Layer* compareScroll = nullptr;
    engine::Layer* leftScroll = nullptr;
    engine::Layer* rightScroll = nullptr;
    engine::Label* name1 = nullptr;
    engine::Label* name2 = nullptr;
    engine::Label* titleLabel = nullptr;
};

using CCBPopupFriendCompareLoader = CCBLoader<CCBPopupFriendCompare>;
