#pragma once

#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

// The popup that explains the world boss before it is born: what it is, what it rewards and when it comes, each as
// coloured text filling its area from the top-left corner.
class CCBPopupWorldBossNotiView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"village", "worldBossNotiView"};
    static constexpr float kInfoFontSize = 28;
    static constexpr float kDetailFontSize = 19;
    static constexpr float kLineSpacing = 5;
    static constexpr const char* kTextFont = "Arial";

    static engine::Ref<CCBPopupWorldBossNotiView> createView();

    void onLoadCompleted() override { initTitle(); }
    void initTitle();
    void addColorStringTo(const std::string& text, engine::Node* node, float fontSize);
    void onClose(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Label* lb_title = nullptr;
    engine::Node* node_boss_info = nullptr;
    engine::Node* node_boss_reward = nullptr;
    engine::Node* node_boss_time = nullptr;
};

using CCBPopupWorldBossNotiViewLoader = CCBLoader<CCBPopupWorldBossNotiView>;
