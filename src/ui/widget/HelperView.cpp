/*
 * Assembles a help page in two stages: the plain layer is made first, then the dimming, the
 * pictures and the back button are added as its children. Touch priority is set when the view
 * enters the scene, because it depends on the popup counter at that moment. Pressing the button
 * takes the view off its parent.
 */
#include "ui/widget/HelperView.h"

#include "app/common/GameCommon.h"
#include "scene/LayerColor.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "ui/screen/TouchPriorityMgr.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color4B kDim{0, 0, 0, 100};
constexpr const char* kBackPicture = "ccb/ccbResources/button/b_back1.png";
constexpr engine::Size kBackSize{67, 65};
constexpr engine::Point kBackPosition{959.4f, 576};

}  // namespace

engine::Ref<HelperView> HelperView::create() {
    engine::Ref<HelperView> view = engine::make<HelperView>();
    return view->init() ? view : nullptr;
}

engine::Ref<HelperView> HelperView::createWithIndex(int index) {
    engine::Ref<HelperView> view = create();
    if (view) view->initWithIndex(index);
    return view;
}

bool HelperView::initWithIndex(int index) {
    addChild(engine::LayerColor::create(kDim, GameCommon::kDesignWidth, GameCommon::kDesignHeight));
    const engine::Point centre = GameCommon::getCenter();
    const std::string pictures[] = {std::string("help_bg") + "@2x" + ".png",
                                    "help_" + std::to_string(index) + "@2x" + ".jpg"};
    for (const std::string& picture : pictures) {
        if (engine::Ref<engine::Sprite> page = ViewHelper::createSpriteWithFileUsingRandomReader(picture)) {
            page->setPosition(centre);
            addChild(page);
        }
    }
    engine::Ref<engine::Scale9Sprite> background = engine::Scale9Sprite::create(kBackPicture);
    if (!background) return true;
    engine::Ref<engine::Button> back = engine::Button::create(background);
    back->setPreferredSize(kBackSize);
    back->setPosition(kBackPosition);
    back->setName("helpBack");
    // The view holds the button and the button holds this handler, so a strong reference here
    // would form a cycle and keep the view alive.
    engine::Weak<HelperView> self(this);
    back->addHandler(engine::ControlEvent::TouchUpInside, [self](engine::Object* sender, unsigned event) {
        if (HelperView* view = self.get()) view->onBackPressed(sender, event);
    });
    addChild(back);
    return true;
}

void HelperView::onBackPressed(engine::Object*, unsigned) { removeFromParent(); }

void HelperView::onEnter() {
    Layer::onEnter();
    // With a counter of -10 the view gets -12. The counter itself is only read, so there is
    // nothing to give back on exit.
    const int priority = TouchPriorityMgr::instance().getPriority() - kAboveCounter;
    setTouchEnabled(true);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(priority);
    TouchPriorityMgr::setChildrenTouchPriority(this, priority);
}

// Returning true claims the touch, which keeps it from layers below.
bool HelperView::onTouchBegan(engine::Touch*) { return true; }
