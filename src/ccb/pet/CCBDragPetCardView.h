#pragma once

#include <functional>

#include "core/Ref.h"
#include "player/pet/PetCard.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The small pet card of the pet bag and of a character's pet sites: the picture, rarity frame, stars and level on
// the front, one property of the wearer's pet effects on the back. It can be marked selected (half transparent),
// turned over, bounced with its highlight and blinked. A copy shown elsewhere (the sacrifice list) knows the bag
// card it was made from as its origin.
class CCBDragPetCardView : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"pet", "dragPetCardView"};
    static constexpr float kFlipSeconds = 0.3f;
    static constexpr uint8_t kSelectedOpacity = 122;
    static constexpr int kOwnEffectMarkTag = 1;

    static engine::Ref<CCBDragPetCardView> createView() { return ::createView<CCBDragPetCardView>(); }

    void onLoadCompleted() override;

    // Binds the card and fills the front; the flag is only kept.
    void initPetCardView(PetCard* card, bool flag, int slot);
    // Shows the smaller of the cap and the card's level: the level the card is effective at on its wearer.
    void refreshLabel(int levelCap);
    // The back shows one property and its value, and marks whether the card itself carries an effect of it.
    void initBackView(int type, int value);
    void setPetSelect(bool selected);
    bool isSelectPet() const { return selected_; }
    bool isBackShown() const { return backShown_; }
    void doTransitionAni(float delay);
    // Grows a little, shows the highlight, settles, then calls back.
    void startShakeAni1(std::function<void()> done);
    // Blinks the highlight twice.
    void startShineAni();

    virtual PetCard* getPetCard() const { return card_.get(); }
    virtual int getSlot() const { return slot_; }
    virtual void setSlot(int slot) { slot_ = slot; }
    virtual CCBDragPetCardView* getOriginView() const { return origin_.get(); }
    virtual void setOriginView(CCBDragPetCardView* origin) { origin_ = origin; }
    void setTeamNumber(int) {}

    void setOpacity(uint8_t opacity) override;

    engine::Label* getLevelLabel() const { return lv; }
    engine::Label* getTypeLabel() const { return type; }
    engine::Label* getValueLabel() const { return value; }
    engine::Node* getBackView() const { return backView; }
    engine::Sprite* getLight() const { return light; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Node* backView = nullptr;
    engine::Node* frontView = nullptr;
    engine::Label* lv = nullptr;
    engine::Sprite* petImg = nullptr;
    engine::Sprite* rarity = nullptr;
    engine::Sprite* star = nullptr;
    engine::Label* type = nullptr;
    engine::Label* value = nullptr;
    engine::Sprite* light = nullptr;

    // Held, so that a view never outlives what it shows.
    engine::Ref<PetCard> card_;
    engine::Weak<CCBDragPetCardView> origin_;
    int slot_ = -1;
    bool flag_ = false;
    bool selected_ = false;
    bool backShown_ = false;
    bool lightWasVisible_ = false;
};

using CCBDragPetCardViewLoader = CCBLoader<CCBDragPetCardView>;
