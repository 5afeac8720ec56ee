#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class LayerColor;
}  // namespace engine

// The reward panel of a classic battle: its framed background and name field; nothing fills it yet.
class CCBPopupBattleRewardView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"battle", "battleRewardView"};

    static engine::Ref<CCBPopupBattleRewardView> createView() { return ::createView<CCBPopupBattleRewardView>(); }

    void onLoadCompleted() override;
    void close(engine::Button*, unsigned) {}

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Node* bg = nullptr;
    engine::LayerColor* mainView = nullptr;
    engine::Label* name = nullptr;
    engine::Node* nameBg = nullptr;
    engine::Label* title = nullptr;
};

using CCBPopupBattleRewardViewLoader = CCBLoader<CCBPopupBattleRewardView>;
