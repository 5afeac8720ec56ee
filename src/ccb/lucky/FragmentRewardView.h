#pragma once

#include <map>
#include <string>
#include <vector>

#include "ccb/pet/PetCardViewDelegate.h"
#include "core/Ref.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Layer.h"

namespace engine {
class Button;
class Label;
class Node;
class Object;
class Sprite;
class Touch;
}  // namespace engine

class CCBCharacterFragmentCard;
class CCBDropBox;
class CCBFragmentGetView;
class CCBPopupItemInfo;
class Sprite;

// What a lucky-box draw yielded, revealed: the drawn box opens, the screen flashes, and each result pops up in the
// middle and is filed into a grid at the top; a whole character waits for OK beside its text and, when it is new,
// plays the unlock celebration. Holding a finger on a filed item shows its information. The view keeps its own
// copy of the results. OK ends it once nothing is pending, also when no result made a card; a second OK while a
// card is still being filed is ignored.
class FragmentRewardView : public engine::Layer, public PetCardViewDelegate {
public:
    static constexpr engine::Point kCentre{533, 320};
    static constexpr engine::Point kPresentPoint{533, 350};
    static constexpr engine::Point kOpeningPoint{533, 200};
    static constexpr int kRevealFrame = 16;
    static constexpr int kOpeningLoop = 1;
    static constexpr int kOpeningPlay = 2;
    static constexpr int kFirstRow = 6;
    static constexpr int kNextRows = 5;
    static constexpr float kGridTop = 510;
    static constexpr float kInfoShift = 230;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kFileWait = 0.2f;

    static engine::Ref<FragmentRewardView> create();

    void initWith(std::vector<pb::PbLuckyBoxResult> results, int boxId, CCBFragmentGetView* owner,
                  const std::vector<int>& unlockedJobs);
    void confirmOK(engine::Object* sender, unsigned event);

    // The card of one result at the position; null for a result that yields none.
    engine::Ref<engine::Node> createCardUse(const pb::PbLuckyBoxResult& result, const engine::Point& position);
    engine::Ref<CCBCharacterFragmentCard> createCharacterFragmentCard(bool complete, bool keepScale, float scale,
                                                                      int characterId);
    engine::Ref<engine::Node> simulateOnePetCard(bool isPlayer, bool isComplete, bool keepScale, float scale,
                                                 int monsterId, int stars);

    void doSpriteAni();
    void startAniNew();
    void doAni3New();
    void popNextCharacterFragmentNew();
    void popUp(engine::Node* card);
    void fragmentPopupDone(engine::Node* card);
    void popDown(engine::Node* card);
    void fragmentPopDownDone();
    engine::Point getNextFragmentPosition();
    void randCatFace();
    void showUnLockAni(engine::Node* card);
    void displayFragmentDetail(engine::Node* card);
    void hideFragmentDetail();
    void setVisibleAllFragment(bool visible);
    bool isJobUnlocked(int job) const;
    static int getCharacterFragmentCount(int itemId);
    static constexpr const char* kPetName = "无所谓的名字";
    // The slot of the index among n results: rows of six, then rows of five, each centred on what it holds.
    static engine::Point slotOf(int index, int count, const engine::Size& card, float width);

    CCBDropBox* getClickDropBox(const engine::Point& point) const;
    CCBCharacterFragmentCard* getClickCharacterCard(const engine::Point& point) const;
    void showItemInfo(const engine::Point& point);
    void touchedPetCardView(CCBPetCardView* view, const engine::Point& point) override;
    void closePetCardView(CCBPetCardView* view) override;
    void requestCheckBox(CCBDropBox* card);
    void doScaleAni(engine::Node* node);

    void onEnter() override;
    void onExit() override;
    void draw() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    bool isStarted() const { return started_; }
    bool isFiling() const { return filing_; }
    engine::Button* getOkButton() const { return okButton_; }
    engine::Label* getDetailLabel() const { return detailLabel_; }
    const std::vector<engine::Ref<engine::Node>>& getPendingCards() const { return pendingCards_; }
    const std::vector<engine::Ref<engine::Node>>& getShownCards() const { return shownCards_; }
    engine::Node* getCurrentCard() const { return currentCard_; }
    CCBPopupItemInfo* getItemInfo() const { return itemInfo_; }
    const std::vector<int>& getUnlockedJobs() const { return unlockedJobs_; }
    Sprite* getOpeningSprite() const { return openingSprite_.get(); }
    static std::string openingFile(int boxId);

private:
    engine::Size smallCardSize() const;
    // A new card in the middle of the screen, at the given scale or at the size of a filed card.
    void placeAtCentre(engine::Node* card, bool keepScale, float scale) const;
    static bool isCharacterCard(const engine::Node* card);

    CCBFragmentGetView* owner_ = nullptr;
    std::vector<pb::PbLuckyBoxResult> results_;
    std::vector<int> unlockedJobs_;
    engine::Sprite* background1_ = nullptr;
    engine::Sprite* background2_ = nullptr;
    engine::Ref<Sprite> openingSprite_;
    bool started_ = false;
    bool filing_ = false;
    engine::Button* okButton_ = nullptr;
    engine::Label* detailLabel_ = nullptr;
    std::vector<engine::Ref<engine::Node>> pendingCards_;
    std::vector<engine::Ref<engine::Node>> shownCards_;
    engine::Node* currentCard_ = nullptr;
    int gridIndex_ = 0;
    CCBPopupItemInfo* itemInfo_ = nullptr;
    engine::Node* enlargedCard_ = nullptr;
    // The item each card shows information of; cards of currencies and fragments have none.
    std::map<const engine::Node*, int> infoItems_;
};
