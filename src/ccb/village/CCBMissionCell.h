#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace engine

class MissionData;
class ZNTextView;

// One row of the mission list: the mission text, its coin, team experience and item rewards (each hidden when the
// mission has none), and the go button that starts the leader's auto-walk towards the mission and closes the list.
class CCBMissionCell : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"village", "missionCell"};

    static engine::Ref<CCBMissionCell> createView() { return ::createView<CCBMissionCell>(); }
    CCBMissionCell();
    ~CCBMissionCell() override;

    // Shows the mission; every image and label is shown or hidden anew, as rows are reused.
    void setMissionData(MissionData* mission);
    void actionGo(engine::Button* sender, unsigned event);

    const MissionData* getMission() const { return mission_.get(); }
    ZNTextView* getTextView() const { return text_.get(); }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void showText();
    void showRewards();
    void showGoButton();

    engine::Node* missionDecNode = nullptr;
    engine::Label* labe1 = nullptr;
    engine::Sprite* goldImage = nullptr;
    engine::Label* goldLabel = nullptr;
    engine::Sprite* expImage = nullptr;
    engine::Label* expLabel = nullptr;
    engine::Sprite* itemImage = nullptr;
    engine::Label* itemLabel = nullptr;
    engine::Button* goButton = nullptr;
    engine::Ref<MissionData> mission_;
    engine::Ref<ZNTextView> text_;
};

using CCBMissionCellLoader = CCBLoader<CCBMissionCell>;
