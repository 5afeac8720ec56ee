/*
 * Plays a chain of timed steps, where the end of one starts the next. start() fades an
 * introductory label, whose callback builds the first pieces and calls showNextFrame; the actions
 * a step launches then end in next(), which returns to showNextFrame until the last step shows the
 * closing label. Pieces are not kept in fields: the init methods give them tags and the steps find
 * them through piece(). The first init also measures frameSize_, on which the later layouts
 * depend, so the parts must be built in order.
 */
#include "ccb/game/CCBOpeningStoryView.h"

#include <cmath>

#include "action/Actions.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameMusic.h"
#include "app/text/Language.h"
#include "core/Log.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr float kW = 1066;
constexpr float kH = 640;
constexpr float kSkipFontSize = 30;
constexpr float kSkipStroke = 2;
// Pieces that slide in are laid out this far from their resting place, and a step later moves them
// by the same amount, so layout and step must both use this constant.
constexpr float kSlide = 24;
constexpr float kRise = 30;
constexpr float kPop = 1.1f;

using Actions = std::vector<engine::Ref<engine::FiniteTimeAction>>;

engine::Ref<engine::FiniteTimeAction> sequence(Actions actions) { return engine::Sequence::create(std::move(actions)); }

engine::Ref<engine::FiniteTimeAction> together(Actions actions) { return engine::Spawn::create(std::move(actions)); }

// Drops the action when the node is missing. An action that carries next() must therefore go to a
// node that exists, or the script stops at that step.
void run(engine::Node* node, engine::Ref<engine::FiniteTimeAction> action) {
    if (node) node->runAction(action);
}

void show(engine::Node* node, bool visible = true) {
    if (node) node->setVisible(visible);
}

void remove(engine::Node* node) {
    if (node) node->removeFromParent();
}

float widthOf(engine::Node* node) { return node ? node->getContentSize().width : 0; }

float heightOf(engine::Node* node) { return node ? node->getContentSize().height : 0; }

// Cuts off the fraction so that a panel sits on whole coordinates: with a frame 961 wide, (1066 -
// 961) / 2 + 66 is 118.5 and becomes 118.
engine::Point whole(engine::Point p) { return {std::trunc(p.x), std::trunc(p.y)}; }

engine::Node* addNode(engine::Node* parent, int tag, engine::Point position) {
    engine::Ref<engine::Node> node = engine::Node::create();
    node->setPosition(position);
    node->setVisible(false);
    parent->addChild(node, 0, tag);
    return node.get();
}

engine::LayerColor* addColour(engine::Node* parent, const engine::Color4B& colour, int tag, int z) {
    engine::Ref<engine::LayerColor> layer = engine::LayerColor::create(colour, kW, kH);
    layer->setPosition({0, 0});
    parent->addChild(layer, z, tag);
    return layer.get();
}

}  // namespace

void CCBOpeningStoryView::bind(engine::ScreenBindings& b) {
    b.member("clickTips", clickTips);
    b.member("skipBtn", skipBtn);
    b.member("skipLabel", skipLabel);
    b.member("skipArrow", skipArrow);
    b.handler("onClickSkip", &CCBOpeningStoryView::onClickSkip);
}

void CCBOpeningStoryView::onLoadCompleted() {
    clickTips->setZOrder(kTopZ);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    skipBtn->setVisible(true);
    skipBtn->setTouchPriority(getTouchPriority() - 1);
    skipBtn->setZOrder(kTopZ);
    ViewHelper::setLabelProperty(skipLabel, Language::instance()->getText("GAME_INOF_1", ""), engine::colors::white,
                                 engine::colors::black, kSkipFontSize, kSkipStroke);
    skipLabel->setZOrder(kTopZ);
    skipArrow->setZOrder(kTopZ);
    schedule("openingAutoClick", [this](float dt) { checkAutoClick(dt); });
}

void CCBOpeningStoryView::setClickable(bool clickable) {
    clickable_ = clickable;
    clickTips->setVisible(clickable);
    spareFlag_ = clickable;
    spareInt_ = 0;
}

// Returning true claims the touch, which is what brings the matching end or cancel call. Both put
// the speed back, so a cancelled touch does not leave the script fast.
bool CCBOpeningStoryView::onTouchBegan(engine::Touch*) {
    speed_ = kFastSpeed;
    return true;
}

void CCBOpeningStoryView::onTouchEnded(engine::Touch*) { speed_ = kNormalSpeed; }

void CCBOpeningStoryView::onTouchCancelled(engine::Touch*) { speed_ = kNormalSpeed; }

void CCBOpeningStoryView::onClickSkip(engine::Button*, unsigned) { doAllAnimationEnd(); }

// --- pieces -------------------------------------------------------------------------------------------------------

std::string CCBOpeningStoryView::picture(int number) {
    return GameCommon::getCcbResroucePath(kFolder, ("start_story_" + std::to_string(number) + ".png").c_str());
}

// `number` picks the image file, while `tag` is how the steps find the piece; the two differ, as
// with picture 16, which gets tag 11. An empty sprite stands in when the image cannot be loaded,
// because callers use the result without a null check.
engine::Sprite* CCBOpeningStoryView::addPicture(engine::Node* parent, int number, int tag, engine::Point anchor,
                                                engine::Point position, int z) {
    engine::Ref<engine::Sprite> sprite = engine::Sprite::create(picture(number));
    if (!sprite) sprite = engine::Sprite::create();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite, z, tag);
    return sprite.get();
}

engine::Label* CCBOpeningStoryView::addText(const char* key) {
    engine::Ref<engine::Label> label =
        engine::Label::create(Language::instance()->getText(key, ""), ViewHelper::kFontName,
                              static_cast<float>(ViewHelper::getFontSize(ViewHelper::kHuge)), engine::Size(),
                              engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label->setPosition(GameCommon::getCenter());
    addChild(label, 0, kTextTag);
    return label.get();
}

engine::Node* CCBOpeningStoryView::piece(int tag) const { return getChildByTag(tag); }

// Child tags count only inside their parent, so piece(3) and piece(22, 3) are different nodes. A
// missing parent gives null, like a missing child.
engine::Node* CCBOpeningStoryView::piece(int tag, int child) const {
    engine::Node* parent = getChildByTag(tag);
    return parent ? parent->getChildByTag(child) : nullptr;
}

// Every step but the last needs exactly one of these: with none the script halts, and with two it
// skips ahead. The weak reference makes a callback that outlives the view do nothing.
engine::Ref<engine::FiniteTimeAction> CCBOpeningStoryView::next() {
    return engine::CallFunc::create([alive = engine::Weak<CCBOpeningStoryView>(this)] {
        if (alive) alive->showNextFrame();
    });
}

void CCBOpeningStoryView::wait(float seconds) { runAction(sequence({engine::DelayTime::create(seconds), next()})); }

// --- the script ---------------------------------------------------------------------------------------------------

void CCBOpeningStoryView::start() {
    // Loading the screen does not begin the story; this call does. The fade does not go through
    // scaled(), so a held finger leaves it at 2 seconds.
    engine::Label* intro = addText("OPENING_STORY_TEXT_1");
    engine::Weak<CCBOpeningStoryView> alive(this);
    intro->runAction(sequence({engine::FadeOut::create(kIntroFadeSeconds), engine::CallFunc::create([alive] {
                                   if (alive) alive->textInfoPart1DidComplete();
                               })}));
}

void CCBOpeningStoryView::textInfoPart1DidComplete() {
    engine::logDebug("start story");
    removeChildByTag(kTextTag);
    // The pieces must exist before step 0 looks them up by tag, so building comes before
    // showNextFrame.
    initFirstAnimation();
    GameMusic::instance()->play(GameMusic::instance()->getMusicIDBy(kMusicKey));
    showNextFrame();
}

void CCBOpeningStoryView::showNextFrame() {
    engine::logDebug("m_step = %d", step_);
    // step_ already names the following step while this one runs: getStep() returns 1 during step
    // 0, and the callback that ends step 0 picks up step 1.
    const int step = step_++;
    if (step > kLastStep) return doAllAnimationEnd();
    runStep(step);
}

void CCBOpeningStoryView::runStep(int step) {
    if (step <= 5)
        runPartOneSteps(step);
    else if (step <= 9)
        runPartTwoSteps(step);
    else if (step <= 18)
        runPartThreeSteps(step);
    else
        runPartFourSteps(step);
}

// `in` refers to the black layer, not the picture: true darkens the screen and false uncovers it.
// The layer is created hidden, so step 1 has to show it before any of these fades can be seen.
void CCBOpeningStoryView::fadeBlack(bool in, float seconds) {
    engine::Ref<engine::FiniteTimeAction> fade =
        in ? engine::Ref<engine::FiniteTimeAction>(engine::FadeIn::create(seconds))
           : engine::Ref<engine::FiniteTimeAction>(engine::FadeOut::create(seconds));
    run(piece(2), sequence({fade, next()}));
}

void CCBOpeningStoryView::runPartOneSteps(int step) {
    switch (step) {
        case 0:
            show(piece(3));
            // The red layer stays for a fixed 0.1 seconds. next() comes before RemoveSelf, so step
            // 1 begins while the node running this sequence is still attached.
            run(piece(1), sequence({engine::DelayTime::create(0.1f), engine::Hide::create(), next(),
                                    engine::RemoveSelf::create()}));
            break;
        case 1:
            show(piece(2));
            run(piece(2), engine::FadeOut::create(scaled(0.2f)));
            run(piece(3), sequence({engine::FadeOut::create(scaled(1.2f)), engine::RemoveSelf::create()}));
            show(piece(5));
            show(piece(4));
            // The 0.6 seconds of delay and 0.6 of fading match the 1.2 second fade of piece 3, so
            // both pictures have faded when step 2 begins.
            run(piece(4), sequence({engine::DelayTime::create(scaled(0.6f)), engine::FadeOut::create(scaled(0.6f)),
                                    next(), engine::RemoveSelf::create()}));
            break;
        case 2:
            remove(piece(5));
            fadeBlack(true, scaled(0.25f));
            break;
        case 3:
            fadeBlack(false, scaled(0.25f));
            show(piece(6));
            break;
        case 4: {
            // The column's foot starts at y 0, and moving it to 640 minus the column's height
            // brings its top to the top of the screen: three pictures 500 high end at y -860.
            const float column = heightOf(piece(6, 0)) + heightOf(piece(6, 1)) + heightOf(piece(6, 2));
            run(piece(6), sequence({engine::MoveTo::create(scaled(1.8f), {kW / 2, kH - column}),
                                    engine::DelayTime::create(scaled(0.2f)), next()}));
            break;
        }
        case 5:
            run(piece(6, 3), sequence({together({engine::MoveBy::create(scaled(0.2f), {-kSlide, 0}),
                                                 engine::FadeIn::create(scaled(0.2f))}),
                                       next()}));
            break;
        default:
            break;
    }
}

void CCBOpeningStoryView::runPartTwoSteps(int step) {
    auto pop = [this](engine::Node* node, bool chain) {
        Actions actions{engine::ScaleTo::create(scaled(0.2f), kPop), engine::ScaleTo::create(scaled(0.1f), 1.0f)};
        if (chain) actions.push_back(next());
        run(node, sequence(std::move(actions)));
    };
    switch (step) {
        case 6:
            initSecondAnimation();
            run(piece(8), engine::FadeIn::create(scaled(0.3f)));
            pop(piece(9), true);
            break;
        case 7: {
            for (int tag : {7, 8, 9, 6}) remove(piece(tag));
            show(piece(10));
            float strip = 0;
            // The strip extends leftwards from x 1066, so moving it right by its width minus 1066
            // brings its left end to x 0: a strip 2000 wide starts at -934 and moves by 934.
            for (int i = 0; i <= 3; ++i) strip += widthOf(piece(10, i));
            run(piece(10), sequence({engine::MoveBy::create(scaled(0.6f), {strip - kW, 0}),
                                     engine::DelayTime::create(scaled(0.2f)), next()}));
            break;
        }
        case 8:
            show(piece(10, 4));
            pop(piece(10, 4), true);
            break;
        case 9:
            fadeBlack(true, scaled(0.25f));
            break;
        default:
            break;
    }
}

void CCBOpeningStoryView::swapPanel(int hide, int showTag, bool slide, bool fixedSlide) {
    show(piece(hide), false);
    engine::Node* panel = piece(showTag);
    show(panel);
    if (!slide)
        run(panel, engine::ScaleTo::create(scaled(0.5f), 1.0f));
    else
        run(panel, engine::MoveBy::create(fixedSlide ? 1.0f : scaled(1.0f), {-kSlide, 0}));
    // The wait runs beside the animation, not after it. A fixed slide still takes 1 second, which
    // at double speed is exactly the length of this wait.
    wait(scaled(2.0f));
}

void CCBOpeningStoryView::runPartThreeSteps(int step) {
    switch (step) {
        case 10:
            remove(piece(10));
            initThirdAnimation();
            fadeBlack(false, scaled(0.5f));
            break;
        case 11:
            run(piece(14),
                together({engine::MoveBy::create(scaled(1.5f), {0, kRise}), engine::FadeIn::create(scaled(1.5f))}));
            run(piece(13), engine::MoveBy::create(scaled(1.5f), {0, kRise}));
            run(piece(12), engine::MoveBy::create(scaled(1.5f), {0, -kRise}));
            show(piece(15));
            run(piece(15), engine::MoveBy::create(scaled(1.0f), {kSlide, 0}));
            wait(scaled(1.5f));
            break;
        case 12:
        case 13:
        case 14:
            // The panel one step shows is the one the next step hides: step 12 swaps 15 for 16,
            // step 13 swaps 16 for 17, and step 14 swaps 17 for 18.
            swapPanel(step + 3, step + 4, false, false);
            break;
        case 15:
            swapPanel(18, 19, true, false);
            break;
        case 16:
            swapPanel(19, 20, true, true);
            break;
        case 17:
            swapPanel(20, 21, false, false);
            break;
        case 18:
            fadeBlack(true, scaled(0.25f));
            break;
        default:
            break;
    }
}

void CCBOpeningStoryView::runPartFourSteps(int step) {
    switch (step) {
        case 19:
            remove(piece(11));
            // The third part used tags 11 to 21. They are removed while the black layer from step
            // 18 still covers the screen.
            for (int tag = 12; tag <= 21; ++tag) remove(piece(tag));
            initFourAnimation();
            show(piece(22));
            fadeBlack(false, scaled(0.25f));
            break;
        case 20:
            run(piece(22, 1), sequence({engine::FadeIn::create(scaled(0.25f)), next()}));
            break;
        case 21:
        case 22: {
            // Step 21 fades in pair 3 over pair 2, which sits at the same corner and shows at
            // once. Step 22 hides the two background pictures and brings in pairs 4 and 5 at the
            // opposite corner.
            const int node = step == 21 ? 3 : 5;
            if (step == 21) {
                show(piece(22, 2));
                show(piece(22, 3));
            } else {
                show(piece(22, 0), false);
                show(piece(22, 1), false);
                show(piece(22, 4));
                show(piece(22, 5));
            }
            engine::Node* pair = piece(22, node);
            // Both pictures of the pair fade together, but only this one carries next(), or the
            // script would advance twice.
            run(pair ? pair->getChildByTag(0) : nullptr, sequence({engine::FadeIn::create(scaled(0.25f)), next()}));
            run(pair ? pair->getChildByTag(1) : nullptr, engine::FadeIn::create(scaled(0.25f)));
            break;
        }
        case 23:
            show(piece(22, 2), false);
            show(piece(22, 4), false);
            show(piece(22, 6));
            // The distance, 1086, is 20 more than the screen width, so pairs 5 and 3 leave on
            // opposite sides in 0.3 seconds. Piece 6 then holds for the other 1.1 of its 1.4
            // seconds.
            run(piece(22, 5), engine::MoveBy::create(scaled(0.3f), {-kW - 20, 0}));
            show(piece(22, 3));
            run(piece(22, 3), engine::MoveBy::create(scaled(0.3f), {kW + 20, 0}));
            run(piece(22, 6), sequence({engine::DelayTime::create(scaled(1.4f)), next()}));
            break;
        case 24:
            show(piece(22, 7));
            show(piece(22, 8));
            run(piece(22, 7), sequence({engine::FadeIn::create(scaled(1.0f)), next()}));
            run(piece(22, 8), engine::ScaleTo::create(scaled(1.0f), 3.0f));
            break;
        case 25: {
            remove(piece(22));
            engine::Label* closing = addText("OPENING_STORY_TEXT_2");
            closing->setOpacity(0);
            engine::Weak<CCBOpeningStoryView> alive(this);
            // These times are fixed at 4 seconds in all, whatever the speed. Being the last step,
            // it ends the story itself instead of using next().
            closing->runAction(sequence(
                {engine::FadeIn::create(3.0f), engine::FadeOut::create(1.0f), engine::CallFunc::create([alive] {
                     if (alive) alive->doAllAnimationEnd();
                 })}));
            break;
        }
        default:
            break;
    }
}

void CCBOpeningStoryView::doAllAnimationEnd() {
    // Both texts use the same tag, so this clears the introduction or the closing text, whichever
    // is present.
    removeChildByTag(kTextTag);
    engine::logDebug("准备跳转村庄");
    ActionManager::instance()->addAction(ACTION_OPENING_STORY_DONE);
}

// --- the four parts -----------------------------------------------------------------------------------------------

void CCBOpeningStoryView::initFirstAnimation() {
    const engine::Point c = GameCommon::getCenter();
    // Built first because its size places the two pictures below and, through frameSize_, pieces
    // of the three later parts. The picture itself stays hidden until step 1.
    engine::Sprite* frame = addPicture(this, 3, 5, {0.5f, 0.5f}, c);
    frameSize_ = frame->getContentSize();
    frame->setVisible(false);
    addColour(this, {255, 0, 0, 255}, 1, 0);
    const float fw = frameSize_.width, fh = frameSize_.height;
    addPicture(this, 1, 3, {1, 1}, {c.x + fw / 2, c.y + fh / 2})->setVisible(false);
    addPicture(this, 2, 4, {0, 0}, {c.x - fw / 2, c.y - fh / 2})->setVisible(false);
    engine::Node* column = addNode(this, 6, {kW / 2, 0});
    engine::Sprite* base = addPicture(column, 6, 0, {0.5f, 0.5f}, {0, 0});
    base->setPositionY(base->getContentSize().height / 2);
    engine::Node* below = base;
    for (const auto& [number, tag] : {std::pair{5, 1}, std::pair{4, 2}}) {
        engine::Sprite* part = addPicture(column, number, tag, {0.5f, 0.5f}, {0, 0});
        // Pictures are stacked edge to edge by their centres: a base 600 high has its centre at
        // 300, so a part 400 high goes to 300 + 300 + 200 = 800 and covers 600 to 1000.
        part->setPositionY(below->getPositionY() + heightOf(below) / 2 + heightOf(part) / 2);
        below = part;
    }
    // `below` is now the top picture. This one starts transparent, 24 to the right of that
    // picture's left edge, and step 5 fades it in while sliding it onto the edge.
    addPicture(column, 7, 3, {0, 0.5f}, {-widthOf(below) / 2 + kSlide, below->getPositionY()})->setOpacity(0);
    // Sits above the pictures, which use z 0, and is not removed by any step, since the fades up
    // to step 19 look it up by tag 2.
    addColour(this, {0, 0, 0, 255}, 2, kTopZ)->setVisible(false);
}

void CCBOpeningStoryView::initSecondAnimation() {
    const engine::Point corner{(kW + frameSize_.width) / 2, (kH + frameSize_.height) / 2};
    addPicture(this, 8, 7, {1, 1}, corner);
    addPicture(this, 9, 8, {1, 1}, corner)->setOpacity(0);
    addPicture(this, 10, 9, {1, 0.5f}, {corner.x, corner.y - 200})->setScale(0.1f);
    engine::Node* strip = addNode(this, 10, {kW, kH / 2});
    float x = 0;
    int tag = 0;
    for (int number : {14, 13, 12, 11}) {
        // Anchored at its right edge, a picture starts where the previous one ends, so pictures
        // 14, 13, 12 and 11 run from right to left as tags 0 to 3.
        engine::Sprite* part = addPicture(strip, number, tag++, {1, 0.5f}, {x, 0});
        x -= widthOf(part);
    }
    engine::Node* last = strip->getChildByTag(3);
    engine::Sprite* sign = addPicture(strip, 15, 4, {1, 1}, {last->getPositionX(), heightOf(last) / 2});
    sign->setVisible(false);
    sign->setScale(0.1f);
}

void CCBOpeningStoryView::initThirdAnimation() {
    const engine::Point c = GameCommon::getCenter();
    const float fl = (kW - frameSize_.width) / 2, fr = (kW + frameSize_.width) / 2;
    const float fb = (kH - frameSize_.height) / 2, ft = (kH + frameSize_.height) / 2;
    addPicture(this, 16, 11, {0.5f, 0.5f}, c);
    engine::Sprite* middle = addPicture(this, 18, 13, {0.5f, 0.5f}, c);
    addPicture(this, 19, 14, {0.5f, 0.5f}, c)->setOpacity(0);
    addPicture(this, 17, 12, {1, 0}, {middle->getPositionX() + widthOf(middle) / 2, 0});
    addPicture(this, 20, 15, {1, 1}, {fr - kSlide, ft - 100})->setVisible(false);
    struct Panel {
        int number, tag;
        engine::Point anchor, position;
        bool scaled;
    };
    const Panel panels[] = {
        {21, 16, {0, 0}, whole({fl + 66, fb + 36}), true}, {22, 17, {0, 0}, whole({fl, fb + 36}), true},
        {23, 18, {0, 0}, whole({fl + 66, fb + 36}), true}, {24, 19, {0, 1}, {fl + kSlide, ft}, false},
        {25, 20, {0, 1}, {fl + kSlide, ft - 30}, false},   {26, 21, {1, 0}, whole({fr - 60, fb + 84}), true}};
    // The `scaled` flag must agree with the way swapPanel brings the panel in. Flagged panels
    // start at a fifth of their size and are grown to 1; tags 19 and 20 keep full size and start
    // 24 to the right, because they slide. A flagged panel that slid instead would stay small.
    for (const Panel& p : panels) {
        engine::Sprite* panel = addPicture(this, p.number, p.tag, p.anchor, p.position);
        panel->setVisible(false);
        if (p.scaled) panel->setScale(0.2f);
    }
}

void CCBOpeningStoryView::initFourAnimation() {
    engine::Node* scene = addNode(this, 22, GameCommon::getCenter());
    addPicture(scene, 27, 0, {0, 0.5f}, {-kW / 2 + 22, 0});
    addPicture(scene, 28, 1, {0, 0.5f}, {-kW / 2 + 22, 0})->setOpacity(0);
    const engine::Point topRight{frameSize_.width / 2, frameSize_.height / 2};
    const engine::Point bottomLeft{-frameSize_.width / 2, -frameSize_.height / 2};
    struct Pair {
        int tag, first, second;
        engine::Point at;
        bool right, faded;
    };
    const Pair pairs[] = {{2, 30, 29, topRight, true, false},
                          {3, 32, 31, topRight, true, true},
                          {4, 33, 34, bottomLeft, false, false},
                          {5, 35, 36, bottomLeft, false, false}};
    for (const Pair& p : pairs) {
        engine::Node* node = addNode(scene, p.tag, p.at);
        const engine::Point anchor = p.right ? engine::Point(1, 1) : engine::Point(0, 0);
        engine::Sprite* first = addPicture(node, p.first, 0, anchor, {0, 0});
        // The second picture continues inwards from the corner: beside a first picture 400 wide it
        // goes to x -400 in a right-hand pair and to x 400 in a left-hand one.
        const float offset = p.right ? -widthOf(first) : widthOf(first);
        engine::Sprite* second = addPicture(node, p.second, 1, anchor, {offset, 0});
        if (p.faded) {
            first->setOpacity(0);
            second->setOpacity(0);
        }
    }
    addPicture(scene, 37, 6, {0.5f, 0.5f}, {0, 0})->setVisible(false);
    engine::LayerColor* white = addColour(scene, {255, 255, 255, 0}, 7, 0);
    // Positions inside the scene are measured from the centre, so the layer's corner goes back by
    // half the screen to cover all of it.
    white->setPosition({-kW / 2, -kH / 2});
    white->setVisible(false);
    engine::Sprite* light = addPicture(scene, 38, 8, {0.5f, 0.5f}, {0, 0});
    light->setVisible(false);
    light->setScale(0.7f);
}
