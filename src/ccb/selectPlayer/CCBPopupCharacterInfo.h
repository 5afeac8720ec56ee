/*
 * Declares a popup that is created first and then filled by one call with a job number, which
 * drives the three refresh steps. The node pointers are null until the layout binds them, so
 * filling has to wait until the view is loaded.
 */
#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class PlayerInfo;

// A read-only card of one character: picture, job picture, name, level, grade stars, combat power, HP, attack and
// defence values, its skill text and its growth. Any touch closes it.
class CCBPopupCharacterInfo : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"selectPlayer", "characterInfoView"};
    // Sizes the key and value tables and ends the tag loop, so a seventh label needs an entry in
    // both tables and a child tagged 7.
    static constexpr int kValueLabels = 6;
    static constexpr int kStars = 6;

    static engine::Ref<CCBPopupCharacterInfo> createView() { return ::createView<CCBPopupCharacterInfo>(); }

    // The second job is not used.
    void initWithJob(int job, int unused = -1);
    // Does nothing when info is null. The job is needed besides the record to find the growth row.
    void refreshCharacterDec(const PlayerInfo* info, int job);
    void refreshSkillDec(int job);
    void refreshGrade(int grade);

    bool onTouchBegan(engine::Touch* touch) override;

    engine::Node* getInfoLayer() const { return infoLayer; }
    engine::Node* getStarLayer() const { return starLayer; }
    engine::Node* getSkillLayer() const { return characterInfoLayer; }
    engine::Label* getNameLabel() const { return playerName; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Label* getGrowValueLabel() const { return growValueLabel; }
    engine::Label* getPowerValueLabel() const { return powerValueLabel; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    // Holds the skill text, which is added at run time; its size sets the text's width and top
    // edge.
    engine::Node* characterInfoLayer = nullptr;
    engine::Node* infoLayer = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Sprite* playerIcon = nullptr;
    engine::Sprite* playerImage = nullptr;
    engine::Label* playerName = nullptr;
    engine::Node* starLayer = nullptr;
    engine::Label* levelNameLabel = nullptr;
    engine::Label* levelValueLabel = nullptr;
    engine::Label* powerNameLabel = nullptr;
    engine::Label* powerValueLabel = nullptr;
    engine::Label* growNameLabel = nullptr;
    engine::Label* growValueLabel = nullptr;
};

using CCBPopupCharacterInfoLoader = CCBLoader<CCBPopupCharacterInfo>;
