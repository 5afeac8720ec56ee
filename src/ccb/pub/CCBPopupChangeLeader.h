#pragma once

#include <vector>

#include "core/Ref.h"
#include "scene/LayerColor.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Object;
}  // namespace engine

class CCBBagHead;

// The choice of the team leader, the hero who walks the town for the player: the heads of the unlocked heroes,
// four to a row, the current leader marked. Confirming another hero asks the server for the change (1577); the town
// applies the reply. The popup removes itself when confirmed or closed.
class CCBPopupChangeLeader : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"village", "changeLeaderView"};
    static constexpr int kHeadsPerRow = 4;
    static constexpr float kHeadStep = 110;
    static constexpr float kFirstX = 10;

    static engine::Ref<CCBPopupChangeLeader> createView() { return ::createView<CCBPopupChangeLeader>(); }
    CCBPopupChangeLeader();
    ~CCBPopupChangeLeader() override;

    void onLoadCompleted() override;
    void initView();
    void addPlayerHeader(int currentLeader);
    void playerInfo(engine::Object* sender, unsigned event);
    void onClickOk(engine::Object* sender, unsigned event);
    void onBackPressed(engine::Object* sender, unsigned event);

    int getSelectedJob() const { return selectedJob_; }
    CCBBagHead* getSelectedHead() const { return selectedHead_; }
    const std::vector<engine::Ref<CCBBagHead>>& getHeads() const { return heads_; }
    engine::Node* getHeadContainer() const { return container_.get(); }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void mark(CCBBagHead* head, bool on);

    int selectedJob_ = -1;
    CCBBagHead* selectedHead_ = nullptr;  // one of heads_, or null
    std::vector<engine::Ref<CCBBagHead>> heads_;
    engine::Ref<engine::LayerColor> container_;

    engine::Button* closeButton = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Node* scrollLayer = nullptr;
    engine::Label* titleLabel = nullptr;
};

using CCBPopupChangeLeaderLoader = CCBLoader<CCBPopupChangeLeader>;
