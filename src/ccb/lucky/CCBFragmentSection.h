#pragma once

#include <memory>

#include "core/Ref.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Object;
}  // namespace engine

class CCBFragmentCard;
class CCBFragmentGetView;
struct LuckyBoxData;

// One box on the back of a lucky-box card: its price, its description or the cool-down left, and the draw button
// titled with the box's name, which asks the lucky-box screen to draw. It keeps its own copy of the box, so a new
// reply of the server never leaves it pointing at a freed list. Unfilled, it does nothing.
class CCBFragmentSection : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"fragmentGetView", "fragmentSection"};

    static engine::Ref<CCBFragmentSection> createView() { return ::createView<CCBFragmentSection>(); }

    void initWith(const pb::PbLuckyBox* box, CCBFragmentGetView* owner, CCBFragmentCard* card);
    // The box as a draw left it: its cool-down and price; picture, icon and title stay.
    void refreshWith(const pb::PbLuckyBox& box);
    void setCDTimeLabel(int seconds);
    void update(float dt) override;
    void actionCheck(engine::Object* sender, unsigned event);

    int getBoxId() const { return boxId_; }
    const pb::PbLuckyBox* getBox() const { return box_.get(); }
    float getCountdown() const { return countdown_; }
    engine::Label* getDescLabel() const { return LB_DESC; }
    engine::Label* getPriceLabel() const { return LB_COIN_DESC; }
    engine::Button* getCheckButton() const { return BT_CHECK; }
    engine::Node* getCoinHolder() const { return SPR_COIN; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    std::unique_ptr<pb::PbLuckyBox> box_;
    int boxId_ = -1;
    CCBFragmentGetView* owner_ = nullptr;
    CCBFragmentCard* card_ = nullptr;
    const LuckyBoxData* boxData_ = nullptr;
    float countdown_ = 0;

    engine::Node* SPR_BG1 = nullptr;
    engine::Node* SPR_COIN = nullptr;
    engine::Label* LB_COIN_DESC = nullptr;
    engine::Label* LB_DESC = nullptr;
    engine::Button* BT_CHECK = nullptr;
};

using CCBFragmentSectionLoader = CCBLoader<CCBFragmentSection>;
