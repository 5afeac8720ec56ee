#pragma once

#include "core/Ref.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

// A small popup with the reward of an achievement claim: the currency icon with its amount and the item icon with
// its count. Any touch on it takes it away.
class CCBPopupAchievementRewardView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"tips", "achievementReward"};
    static constexpr float kIconScale = 0.7f;
    static constexpr float kStartShare = 0.1f;
    static constexpr float kItemShare = 0.5f;

    static engine::Ref<CCBPopupAchievementRewardView> createView() {
        return ::createView<CCBPopupAchievementRewardView>();
    }
    static engine::Ref<CCBPopupAchievementRewardView> create(const pb::PbAchievementList* list);
    void initWith(const pb::PbAchievementList& list);
    bool onTouchBegan(engine::Touch* touch) override;

    engine::LayerColor* getContentLayer() const { return contentLayer; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    // Adds the icon and its "+amount" at x; false when the icon cannot be made.
    bool addReward(const std::string& icon, bool fromArchive, int amount, float x, float y);

    engine::LayerColor* contentLayer = nullptr;
    engine::Label* titleLabel = nullptr;
};

using CCBPopupAchievementRewardViewLoader = CCBLoader<CCBPopupAchievementRewardView>;
