#pragma once

#include "core/Ref.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
}

// One entry of a ranking of the daily tips board: the rank, the player's name, the class of the ranked hero (in the
// ranking of heroes only; the ranking of teams shows the name alone in its own column) and the combat power. The
// player's own entry is drawn in the caption colour, the others in grey.
class CCBRankCell : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"tips", "rankCell"};
    // The job of an entry of the ranking of teams.
    static constexpr int kTeamJob = -1;
    static constexpr engine::Color3B kOwnColor{255, 239, 129};
    static constexpr engine::Color3B kOtherColor{173, 173, 173};
    static constexpr engine::Color3B kStroke{49, 20, 0};
    static constexpr float kTextSize = 24;

    static engine::Ref<CCBRankCell> createView() { return ::createView<CCBRankCell>(); }
    void onLoadCompleted() override {}

    void refreshRankCell(const pb::PbPlayerInfos& player, int value, int rank, int job);

    engine::Label* getLabel(int number) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Label* my_label1 = nullptr;
    engine::Label* my_label2 = nullptr;
    engine::Label* my_label3 = nullptr;
    engine::Label* my_label4 = nullptr;
    engine::Label* my_label5 = nullptr;
};

using CCBRankCellLoader = CCBLoader<CCBRankCell>;
