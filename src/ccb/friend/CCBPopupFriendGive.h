#pragma once

#include <array>
#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

// Giving life to another player: three options (the first free, the others for 5 and 30 gems), the player's coins,
// gems and the gifts left, followed every frame. It asks for the gifts left as it is made (1142); each option sends
// 1057. A paid gift is reported as bought once the gifts left change after it; a refusal or a free gift forgets it.
class CCBPopupFriendGive : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"friend", "friendGive"};
    static constexpr int kOptions = 3;
    struct Option {
        int cost;
        const char* itemKey;  // the analytics name of the paid gift; null for the free one
        bool duringTutorial;
    };
    static constexpr std::array<Option, kOptions> kOptionTable{{
        {0, nullptr, true},
        {5, "COST_DONATE_OP_2", false},
        {30, "COST_DONATE_OP_3", false},
    }};

    static engine::Ref<CCBPopupFriendGive> createView() { return ::createView<CCBPopupFriendGive>(); }
    CCBPopupFriendGive();
    ~CCBPopupFriendGive() override;

    void onLoadCompleted() override;
    void update(float dt) override;
    void setTargetPlayerId(int playerId) { target_ = playerId; }
    int getTargetPlayerId() const { return target_; }
    // The answer to a gift: a refused paid gift is no longer waiting to be reported.
    void handleDonateReply(const pb::Result& result);

    void onBackPressed(engine::Object* sender, unsigned event);
    void give1(engine::Object* sender, unsigned event);
    void give2(engine::Object* sender, unsigned event);
    void give3(engine::Object* sender, unsigned event);

    int getPendingCost() const { return pendingCost_; }
    const std::string& getPendingItem() const { return pendingItem_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void give(int option);

    int coins_ = 0;
    int gems_ = 0;
    int giftsLeft_ = 0;
    int pendingCost_ = 0;
    std::string pendingItem_;
    int target_ = 0;

    engine::Label* count = nullptr;
    engine::Label* diamond = nullptr;
    engine::Label* money = nullptr;
    std::array<engine::Label*, 9> values_{};
    engine::Button* closeButton = nullptr;
    engine::Label* titleLabel = nullptr;
    std::array<engine::Label*, 10> labels_{};
    std::array<engine::Button*, kOptions> buttons_{};
};

using CCBPopupFriendGiveLoader = CCBLoader<CCBPopupFriendGive>;
