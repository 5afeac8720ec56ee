/*
 * Drives one map point's nodes from the values its map view sets, and sends taps back to that
 * view. The order of calls matters: setId assigns all the button's images, and setState may then
 * replace the disabled one, so the id has to come first. The delegate is a raw pointer, so the map
 * view must outlive the point's taps.
 */
#include "ccb/campaign/CCBCampaignMapPoint.h"

#include <algorithm>

#include "app/common/GameCommon.h"
#include "app/text/TextFormat.h"
#include "ccb/campaign/CCBCampaignMapView.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kIconFolder = "campaign";
constexpr float kNameFontSize = 20, kNameStroke = 2;
// The bar shows a sliver beyond the fifths, so that one section done is plainly more than none.
constexpr float kFillExtra = 3;
constexpr int kSections = 5;

void show(engine::Node* node, bool visible) { node->setVisible(visible); }

}  // namespace

void CCBCampaignMapPoint::bind(engine::ScreenBindings& b) {
    b.member("Btn", Btn);
    b.member("bar", bar);
    b.member("hp", hp);
    b.member("locked", locked);
    b.member("name", name);
    b.member("nameBg", nameBg);
    b.handler("onClick", &CCBCampaignMapPoint::onClick);
}

// Fills the pattern's number and resolves the file in the campaign folder: id 7 with
// "campaign_icon%d_a.png" asks for campaign_icon7_a.png.
std::string CCBCampaignMapPoint::iconPath(const char* pattern, int id) {
    const std::string file = TextFormat::format(pattern, {static_cast<long long>(id)});
    return GameCommon::getCcbResroucePath(kIconFolder, file.c_str());
}

void CCBCampaignMapPoint::setName(const std::string& text) {
    name_ = text;
    ViewHelper::setLabelProperty(name, text.c_str(), engine::colors::white, engine::colors::black, kNameFontSize,
                                 kNameStroke);
}

float CCBCampaignMapPoint::fillWidth(int progress, float fullWidth) {
    // With a full width of 100, progress 1 gives 20 + 3 = 23, and progress 5 gives 103, cut to
    // 100. Progress 0 would still give 3, which is why setProgress hides the fill instead of
    // sizing it.
    const float w = static_cast<float>(progress) / kSections * fullWidth + kFillExtra;
    return std::clamp(w, 0.0f, fullWidth);
}

void CCBCampaignMapPoint::setProgress(int value) {
    if (value == 0) {
        show(hp, false);
        return;
    }
    show(hp, true);
    progress_ = value;
    const engine::Size size = hp->getPreferredSize();
    hp->setPreferredSize(engine::Size{fillWidth(value, size.width), size.height});
}

void CCBCampaignMapPoint::setState(CampaignPointState state) {
    state_ = state;
    switch (state) {
        case kCampaignPointCompleted:
        case kCampaignPointInProgress:
            show(Btn, true), show(locked, false), show(bar, true), show(nameBg, true);
            // Completed and in-progress points show the same nodes; the completed one differs by
            // its disabled button, which takes the "_c" image from setId.
            Btn->setEnabled(state == kCampaignPointInProgress);
            return;
        // Not tappable, yet it swaps the disabled "_c" image for the "_a" one that an enabled
        // button shows normally.
        case kCampaignPointReachedBefore:
            show(Btn, true), show(locked, false), show(bar, false), show(nameBg, true);
            Btn->setEnabled(false);
            // A point whose icon number was never set has no picture of its own to show.
            if (id_ != kNoId)
                ViewHelper::setControlButtonBgNew(Btn, engine::ControlState::Disabled,
                                                  iconPath("campaign_icon%d_a.png", id_));
            return;
        case kCampaignPointAhead:
            // The button is hidden here, so its enabled flag is left as it was.
            show(Btn, false), show(locked, true), show(bar, false), show(nameBg, false);
            return;
    }
}

void CCBCampaignMapPoint::setId(int id) {
    id_ = id;
    ViewHelper::setSpriteTexture(locked, iconPath("campaign_icon%d.png", id));
    ViewHelper::setControlButtonBgNew(Btn, engine::ControlState::Normal, iconPath("campaign_icon%d_a.png", id));
    ViewHelper::setControlButtonBgNew(Btn, engine::ControlState::Highlighted, iconPath("campaign_icon%d_b.png", id));
    ViewHelper::setControlButtonBgNew(Btn, engine::ControlState::Disabled, iconPath("campaign_icon%d_c.png", id));
}

// Changes visibility only: state_ and the button's enabled flag keep their values.
void CCBCampaignMapPoint::setUnlocked(bool unlocked) {
    show(Btn, unlocked), show(bar, unlocked), show(nameBg, unlocked);
    show(locked, !unlocked);
}

void CCBCampaignMapPoint::onClick(engine::Button*, unsigned) {
    // delegate_ starts as null, and a tap on a point without a map view is dropped.
    if (delegate_) delegate_->pointBeClicked(this);
}
