// The story's views on the battle HUD's story layer.

#include "battle/unit/CallBackData.h"
#include "ccb/game/BlackClothView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/game/ShiningView.h"
#include "ccb/game/StoryDialogView.h"
#include "ccb/game/SystemInfoView.h"
#include "scene/LayerColor.h"

namespace {

// Without a story layer the node stays unattached, and the caller carries on with it through its
// own Ref.
void putOnStoryLayer(const CCBGameView& hud, engine::Node* node) {
    if (engine::LayerColor* layer = hud.getStoryBg()) layer->addChild(node);
}

}  // namespace

engine::Ref<engine::Node> CCBGameView::showBlackBars() {
    engine::Ref<BlackClothView> bars = BlackClothView::create();
    bars->setTypeV(BlackClothView::kStoryStep);
    putOnStoryLayer(*this, bars);
    bars->run();
    return bars;
}

void CCBGameView::stopBlackBars(engine::Node* bars) {
    // Takes the node showBlackBars returned; null or a view of another class fails the cast and is
    // ignored.
    if (auto* cloth = dynamic_cast<BlackClothView*>(bars)) cloth->stop();
}

void CCBGameView::flashScreen(int times, int stopFrame) {
    engine::Ref<ShiningView> flash = ShiningView::create();
    flash->initWith(static_cast<float>(times), ShiningView::kStoryInterval);
    // From here the layer's reference keeps the flash alive once the local Ref goes; unlike the
    // other views, it is not returned to the caller.
    putOnStoryLayer(*this, flash);
    flash->setStopFrameIndex(stopFrame);
    flash->run();
}

engine::Ref<engine::Node> CCBGameView::showSystemInfo(const std::string& text, bool noLeaving, CallBackData* done) {
    engine::Ref<SystemInfoView> box = SystemInfoView::create();
    box->initWithText(text, SystemInfoView::kStorySpeed);
    box->setNoMissingAnimation(noLeaving);
    putOnStoryLayer(*this, box);
    box->setCallBackData(done);
    return box;
}

engine::Ref<engine::Node> CCBGameView::showSpeech(engine::Node* box, const std::string& text,
                                                  const std::string& portrait, bool left, const std::string& speaker,
                                                  CallBackData* done) {
    // Passing the view from an earlier call reuses it for the next line of speech, as it is
    // already on the layer. Null or a node of another class makes the cast fail, and a new view is
    // created and attached.
    engine::Ref<StoryDialogView> speech = dynamic_cast<StoryDialogView*>(box);
    if (!speech) {
        speech = StoryDialogView::create();
        putOnStoryLayer(*this, speech);
    }
    speech->showDialog(text, portrait, left, speaker);
    speech->setCallback(done);
    return speech;
}
