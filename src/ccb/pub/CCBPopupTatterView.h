#pragma once

#include <memory>

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Object;
class Sprite;
}  // namespace engine
namespace com::zelno::veltrane::kr5::protocol {
class PbCharacterFragmentStatus;
}
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBPopupPubView;

// The fragment card of one hero over the pub: the grade's card art, the portrait, the six fragment pieces, the
// fragments owned against those needed, and either the hire button (fragments complete) or the find button that
// leads to the lucky draw. Its back button hands it back to the pub, which unlocks its own cards again.
class CCBPopupTatterView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"village", "tatterView"};
    static constexpr int kPieces = 6;
    static constexpr int kPiecesZOrder = 10;
    static constexpr float kPieceX = 75;
    static constexpr float kPieceY = 150;
    static constexpr float kButtonFontSize = 28;
    static constexpr float kButtonStroke = 2;

    static engine::Ref<CCBPopupTatterView> createView() { return ::createView<CCBPopupTatterView>(); }
    CCBPopupTatterView();
    ~CCBPopupTatterView() override;

    void onLoadCompleted() override;
    void initViewInfo(CCBPopupPubView* pub, const pb::PbCharacterFragmentStatus& status);
    void addTatterView();

    void onClickHire(engine::Object* sender, unsigned event);
    void onClickFindTatter(engine::Object* sender, unsigned event);
    void onBackPressed(engine::Object* sender, unsigned event);

    bool canHire() const { return hireAllowed_; }
    engine::Button* getHireButton() const { return hireBtn; }
    engine::Button* getFindButton() const { return findBtn; }
    engine::Label* getRetainLabel() const { return retainNum; }
    engine::Node* getPieces() const { return cardView; }
    engine::Sprite* getCardFrame() const { return cardFrame; }
    engine::Node* getPortrait() const { return sprite; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    CCBPopupPubView* pub_ = nullptr;  // borrowed: the pub holds this card
    std::unique_ptr<pb::PbCharacterFragmentStatus> status_;
    bool hireAllowed_ = false;
    bool hasRow_ = false;
    int pictureId_ = 0;

    engine::Node* backgroundView = nullptr;
    engine::Sprite* cardBg = nullptr;
    engine::Sprite* cardFrame = nullptr;
    engine::Node* cardView = nullptr;
    engine::Node* characterGrade = nullptr;
    engine::Label* characterName = nullptr;
    engine::Button* findBtn = nullptr;
    engine::Button* hireBtn = nullptr;
    engine::Label* retainNum = nullptr;
    engine::Node* sprite = nullptr;
};

using CCBPopupTatterViewLoader = CCBLoader<CCBPopupTatterView>;
