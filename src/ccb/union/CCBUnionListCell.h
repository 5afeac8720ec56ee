#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class PbPlayerUnion;
}
namespace pb = com::zelno::veltrane::kr5::protocol;

// One row of the union list: the union's name, leader, level and member count, its apply or withdraw button (hidden
// for a player who has a union) and its visit button. The list hears the buttons, which carry the row.
class CCBUnionListCell : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"union", "unionListCell"};

    static engine::Ref<CCBUnionListCell> createView() { return ::createView<CCBUnionListCell>(); }
    void onLoadCompleted() override {}

    void refreshBy(const pb::PbPlayerUnion* unionData, int row);
    const pb::PbPlayerUnion* getUnion() const { return union_; }

    engine::Button* getButton(int number) const { return number == 1 ? button1 : button2; }
    engine::Label* getUnionName() const { return unionName; }
    engine::Label* getLeaderName() const { return leaderName; }
    engine::Label* getMemberNum() const { return memberNum; }
    engine::Label* getUnionLevel() const { return unionLevel; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Button* button1 = nullptr;
    engine::Button* button2 = nullptr;
    engine::Label* leaderName = nullptr;
    engine::Label* memberNum = nullptr;
    engine::Label* unionLevel = nullptr;
    engine::Label* unionName = nullptr;
    // Borrowed from the list's pages, which outlive the row's fill.
    const pb::PbPlayerUnion* union_ = nullptr;
};

using CCBUnionListCellLoader = CCBLoader<CCBUnionListCell>;
