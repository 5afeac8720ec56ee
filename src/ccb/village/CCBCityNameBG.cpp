/*
 * Lays out a city's name banner around the measured width of its name and plays its entrance. The
 * layout depends on the label's text, so it is worked out afresh for each name, while the
 * animation works on the banner as a whole through its scale and opacity.
 */
#include "ccb/village/CCBCityNameBG.h"

#include "action/Actions.h"
#include "scene/Sprite.h"
#include "text/Label.h"

namespace {

constexpr engine::Color3B kNameColor{255, 239, 129};
constexpr float kStrokeWidth = 2;

}  // namespace

void CCBCityNameBG::bind(engine::ScreenBindings& b) {
    b.member("lb_name", lb_name);
    b.member("spr_left", spr_left);
    b.member("spr_middle", spr_middle);
    b.member("spr_right", spr_right);
}

void CCBCityNameBG::setCityName(const std::string& name) {
    lb_name->setColor(kNameColor);
    lb_name->enableStroke(engine::colors::black, kStrokeWidth);
    lb_name->setString(name);
    // A city without a name shows no empty plaque.
    setVisible(!name.empty());
    // Measured after setString, so that the width is that of the new name. With a banner 200 wide
    // and a name 80 wide, the end pieces go to x 60 and 140.
    const float w = lb_name->getContentSize().width;
    const float banner = getContentSize().width;
    const float y = lb_name->getPosition().y;
    spr_left->setPosition({banner / 2 - w / 2, y});
    spr_right->setPosition({banner / 2 + w / 2, y});
    const float width = spr_middle->getContentSize().width;
    // A middle piece 40 wide is scaled by 2 for a name 80 wide; the test avoids dividing by zero.
    if (width > 0) spr_middle->setScaleX(w / width);
}

void CCBCityNameBG::startApearAni() {
    // Stopping a run in progress and resetting opacity and scale lets the animation start again at
    // any point, also after a fade has left the banner at opacity 0.
    stopAllActions();
    setOpacity(255);
    setScaleX(0);
    setScaleY(1);
    runAction(engine::Sequence::create({engine::ScaleTo::create(kGrowSeconds, 1, 1),
                                        engine::DelayTime::create(kStaySeconds), engine::FadeOut::create(kFadeSeconds)})
                  .get());
}

// Every part fades, labels too, not only the pictures.
void CCBCityNameBG::setOpacity(uint8_t opacity) {
    engine::Layer::setOpacity(opacity);
    // The lambda receives itself as an argument because it can't name itself in its own body; this
    // lets it reach children at any depth.
    const auto fade = [opacity](const auto& self, engine::Node* node) -> void {
        for (const engine::Ref<engine::Node>& child : node->getChildren()) {
            child->setOpacity(opacity);
            self(self, child.get());
        }
    };
    fade(fade, this);
}
