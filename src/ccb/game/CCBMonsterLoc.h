#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class LabelAtlas;
class Node;
class Sprite;
}  // namespace engine

// The marker at the left or right edge of the battle HUD that counts the monsters beyond that edge. Its picture is
// mirrored to point the way, and the screen's "leftAni" or "rightAni" timeline runs whenever the way changes.
class CCBMonsterLoc : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"game", "monsterLoc"};

    static engine::Ref<CCBMonsterLoc> createView() { return ::createView<CCBMonsterLoc>(); }

    void onLoadCompleted() override;
    void setCount(int n);
    void setDirection(bool left);
    void startAni(bool left);

    bool pointsLeft() const { return pointsLeft_; }
    engine::LabelAtlas* getCountLabel() const { return countLabel_; }
    engine::Node* getPicture() const { return picture; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* icon = nullptr;
    engine::Node* num = nullptr;
    engine::Node* picture = nullptr;
    engine::LabelAtlas* countLabel_ = nullptr;
    bool pointsLeft_ = false;
};

using CCBMonsterLocLoader = CCBLoader<CCBMonsterLoc>;
