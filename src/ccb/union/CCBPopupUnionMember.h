#pragma once

#include <vector>

#include "ccb/union/CCBMemberHead.h"
#include "core/Geometry.h"
#include "core/Ref.h"
#include "player/ServerPlayerInfo.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Layer;
}  // namespace engine

class CCBPopupUnionWarehouse;
class PageScrollView;

// The member picker of the warehouse: the union's members as heads, eight to a page in two columns of four rows;
// one head may be chosen (the others dim) and the confirm button hands its index to the warehouse.
class CCBPopupUnionMember : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"union", "unionMemberView"};
    static constexpr int kHeadsPerPage = 8;
    static constexpr float kColumnStep = 230;
    static constexpr float kRowStep = 104;
    static constexpr float kTopOffset = 114;
    static constexpr int kScrollTag = 100;
    static constexpr float kDotStep = 20;
    static constexpr float kDimmed = 0.2f;

    static engine::Ref<CCBPopupUnionMember> createView() { return ::createView<CCBPopupUnionMember>(); }
    void onLoadCompleted() override {}

    void initWithParent(CCBPopupUnionWarehouse* warehouse, const std::vector<engine::Ref<ServerPlayerInfo>>& members);
    void addMemberView(const std::vector<engine::Ref<ServerPlayerInfo>>& members);
    // The member's portrait, name and level on a head of the picker.
    static void showMember(CCBMemberHead& head, const ServerPlayerInfo& member);
    engine::Point getMemberViewPoint(int index) const;
    static int pagesFor(std::size_t members);
    void selectedMember(engine::Object* sender, unsigned event);
    void setLightButton(CCBMemberHead* head);

    void onBackPressed(engine::Button* sender, unsigned event);
    void action(engine::Button* sender, unsigned event);

    const std::vector<engine::Ref<CCBMemberHead>>& getHeads() const { return heads_; }
    CCBMemberHead* getSelectedHead() const { return selected_; }
    engine::Button* getConfirmButton() const { return button; }
    PageScrollView* getScrollView() const { return scroll_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Button* button = nullptr;
    engine::Layer* scrollLayer = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Weak<CCBPopupUnionWarehouse> warehouse_;
    std::vector<engine::Ref<CCBMemberHead>> heads_;
    CCBMemberHead* selected_ = nullptr;
    PageScrollView* scroll_ = nullptr;
};

using CCBPopupUnionMemberLoader = CCBLoader<CCBPopupUnionMember>;
