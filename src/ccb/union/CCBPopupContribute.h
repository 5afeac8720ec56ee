#pragma once

#include "ccb/union/ContributeViewDelegate.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class EditBox;
class Label;
class Sprite;
}  // namespace engine

// Asks for a coin and a gem amount for the union's funds and hands both to its delegate, which decides whether they
// may be given. An empty box counts 0; both empty report nothing.
class CCBPopupContribute : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"union", "contributeView"};

    static engine::Ref<CCBPopupContribute> createView() { return ::createView<CCBPopupContribute>(); }
    void onLoadCompleted() override;

    void setDelegate(ContributeViewDelegate* delegate) { delegate_ = delegate; }
    engine::EditBox* getCoinBox() const { return coinBox_; }
    engine::EditBox* getGemBox() const { return gemBox_; }

    void yes(engine::Button* sender, unsigned event);
    void no(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* inputLayer1 = nullptr;
    engine::Sprite* inputLayer2 = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* decLabel = nullptr;
    engine::EditBox* coinBox_ = nullptr;
    engine::EditBox* gemBox_ = nullptr;
    ContributeViewDelegate* delegate_ = nullptr;
};

using CCBPopupContributeLoader = CCBLoader<CCBPopupContribute>;
