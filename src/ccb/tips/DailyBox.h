#pragma once

#include <string>

#include "core/Ref.h"
#include "scene/Node.h"

namespace engine {
class Sprite;
}  // namespace engine

// A reward box that opens in two frames and lets the icon of its reward rise out of it. Built in code; the
// developer screens place one and open it on a reward.
class DailyBox : public engine::Node {
public:
    static constexpr float kFrameSeconds = 2.0f;
    static constexpr float kRiseSeconds = 2.0f;
    static constexpr float kRise = 120;
    static constexpr float kItemShift = 20;
    static constexpr float kShadowY = -50;
    static constexpr float kMarkerSize = 500;
    // A reward of type 0 is an item.
    static constexpr int kItemReward = 0;

    static engine::Ref<DailyBox> createView(int kind, int value);
    using engine::Node::init;
    bool init(int kind, int value);
    // The reward's picture: the item's icon or the currency's; empty when there is none.
    static std::string getCurrencyFileBy(int type, int value);
    void showOpenAni(int type, int value);
    void startOpenAni();
    void startUpAni();
    void removeItemView();
    void setNeedsDisplayShadow();

    int getKind() const { return kind_; }
    int getValue() const { return value_; }
    engine::Sprite* getBoxSprite() const { return box_.get(); }
    engine::Sprite* getItemSprite() const { return item_.get(); }
    engine::Sprite* getShadow() const { return shadow_.get(); }

private:
    engine::Ref<engine::Sprite> box_;
    engine::Ref<engine::Sprite> item_;
    engine::Ref<engine::Sprite> shadow_;
    int kind_ = -1;
    int value_ = -1;
};
