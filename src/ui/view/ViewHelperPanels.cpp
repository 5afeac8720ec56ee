/*
 * Builds framed panels, colour fills and short animations and hangs them on nodes the caller
 * passes in. The panel styles differ only in a constant table of picture pieces: one shared
 * routine measures the pictures, then lays strips along top and bottom, edges at the sides and a
 * flat fill between. Rects count from the bottom left, in the parent's space. Where a pointer to a
 * new node comes back it is borrowed: the node is already a child, and the parent keeps it alive.
 * Both flip animations use the same two action tags, so a new flip cancels an unfinished one of
 * either kind.
 */
#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "scene/LayerColor.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "ui/view/ViewHelper.h"
#include "widget/ScrollView.h"

namespace {

// The picture pieces of a framed panel, in the folder they come from.
struct PanelPieces {
    const char* folder;
    // Left corner, middle, right corner, as addLevelBgViewTo takes them. The numbers in the file
    // names do not follow this order: 1, 5, 2.
    const char* top[3];
    // A null first entry marks a style without a title bar; addPanel then uses the plain top even
    // when a title is asked for.
    const char* titleTop[3];
    const char* leftEdge;
    const char* rightEdge;
    engine::Color4B fill;
    const char* bottom[3];
};

constexpr PanelPieces kMidPanel = {"selectPlayer",
                                   {"role_2nd_bg1.png", "role_2nd_bg5.png", "role_2nd_bg2.png"},
                                   {nullptr, nullptr, nullptr},
                                   "role_2nd_bg7.png",
                                   "role_2nd_bg8.png",
                                   {24, 24, 24, 255},
                                   {"role_2nd_bg3.png", "role_2nd_bg6.png", "role_2nd_bg4.png"}};
constexpr PanelPieces kMinPanel = {"ItemInfoView",
                                   {"3rd_bg1.png", "3rd_bg5.png", "3rd_bg2.png"},
                                   {"3rd_title1.png", "3rd_title3.png", "3rd_title2.png"},
                                   "3rd_bg7.png",
                                   "3rd_bg8.png",
                                   {39, 16, 0, 255},
                                   {"3rd_bg3.png", "3rd_bg6.png", "3rd_bg4.png"}};
constexpr PanelPieces kPopPanel = {"confr",
                                   {"2rd_bg1.png", "2rd_bg5.png", "2rd_bg2.png"},
                                   {"2rd_title1.png", "2rd_title3.png", "2rd_title2.png"},
                                   "2rd_bg7.png",
                                   "2rd_bg8.png",
                                   {39, 16, 0, 255},
                                   {"2rd_bg3.png", "2rd_bg6.png", "2rd_bg4.png"}};

constexpr engine::Color4B kBackgroundDim{0, 0, 0, 100};
constexpr int kBackgroundZ = -100;
constexpr float kFlashIn = 0.5f, kFlashHold = 0.3f, kFlashOut = 0.4f;
// Height scale a view has while its width is 0, halfway through a flip.
constexpr float kFlipSquash = 0.9f;

std::string piece(const PanelPieces& pieces, const char* file) {
    return GameCommon::getCcbResroucePath(pieces.folder, file);
}

engine::Size sizeOf(const std::string& path) { return GameCommon::getImageSize(path.c_str()); }

// A picture that cannot be made is skipped, and the other slices keep their places because each
// gets its own computed rect. The anchor at the lower left corner makes rect.origin that corner of
// the slice.
void addSlice(engine::Node* node, const std::string& picture, const engine::Rect& rect) {
    engine::Ref<engine::Scale9Sprite> slice = engine::Scale9Sprite::create(picture);
    if (!slice) return;
    slice->setAnchorPoint(engine::Point(0, 0));
    slice->setPosition(rect.origin);
    slice->setContentSize(rect.size);
    node->addChild(slice);
}

// Example: a 400 x 300 rect with a top 40 high, a bottom 30 high and edges 10 and 12 wide leaves
// an inner area of 378 x 230 at (10, 30). The top strip starts at y 260 and both edges run from y
// 30 to 260.
engine::Node* addPanel(engine::Node* node, const engine::Rect& rect, const PanelPieces& pieces, bool withTitle) {
    if (!node) return nullptr;
    engine::Ref<engine::Node> panel = engine::Node::create();
    panel->setPosition(rect.origin);
    panel->setContentSize(rect.size);
    node->addChild(panel);
    const char* const* top = withTitle && pieces.titleTop[0] ? pieces.titleTop : pieces.top;
    const float w = rect.size.width, h = rect.size.height;
    // The left corner's height counts for the whole strip; the middle and right pieces are
    // stretched to it. The bottom strip works the same way.
    const float topH = sizeOf(piece(pieces, top[0])).height;
    const float botH = sizeOf(piece(pieces, pieces.bottom[0])).height;
    const float leftW = sizeOf(piece(pieces, pieces.leftEdge)).width;
    const float rightW = sizeOf(piece(pieces, pieces.rightEdge)).width;
    // The differences go on as sizes without a lower limit, so the rect must be at least as large
    // as its borders together.
    const float innerW = w - leftW - rightW, innerH = h - topH - botH;
    ViewHelper::addLevelBgViewTo(panel, engine::Rect(0, h - topH, w, topH), piece(pieces, top[0]),
                                 piece(pieces, top[1]), piece(pieces, top[2]));
    addSlice(panel, piece(pieces, pieces.leftEdge), engine::Rect(0, botH, leftW, innerH));
    addSlice(panel, piece(pieces, pieces.rightEdge), engine::Rect(w - rightW, botH, rightW, innerH));
    // The fill stops at the borders and does not run under them, so see-through parts of the frame
    // pictures show whatever lies behind the panel.
    ViewHelper::addColorViewTo(panel, engine::Rect(leftW, botH, innerW, innerH), pieces.fill);
    ViewHelper::addLevelBgViewTo(panel, engine::Rect(0, 0, w, botH), piece(pieces, pieces.bottom[0]),
                                 piece(pieces, pieces.bottom[1]), piece(pieces, pieces.bottom[2]));
    return panel;
}

}  // namespace

engine::LayerColor* ViewHelper::addColorViewTo(engine::Node* node, const engine::Rect& rect,
                                               const engine::Color4B& color) {
    if (!node) return nullptr;
    engine::Ref<engine::LayerColor> layer = engine::LayerColor::create(color, rect.size.width, rect.size.height);
    layer->setPosition(rect.origin);
    node->addChild(layer);
    return layer;
}

// Unlike the colour overload, this one also returns null when the picture cannot be made, so the
// result needs a check even for a valid node.
engine::Scale9Sprite* ViewHelper::addColorViewTo(engine::Node* node, const engine::Rect& rect,
                                                 const std::string& picture) {
    if (!node) return nullptr;
    engine::Ref<engine::Scale9Sprite> slice = engine::Scale9Sprite::create(picture);
    if (!slice) return nullptr;
    slice->setAnchorPoint(engine::Point(0, 0));
    slice->setPosition(rect.origin);
    slice->setContentSize(rect.size);
    node->addChild(slice);
    return slice;
}

// Only the corner widths are measured; the middle takes what is left. With a width of 400 and
// corners 50 and 60 wide, the middle starts at 50 and is 290 wide, and the right corner starts at
// 340.
engine::Node* ViewHelper::addLevelBgViewTo(engine::Node* node, const engine::Rect& rect, const std::string& left,
                                           const std::string& middle, const std::string& right) {
    if (!node) return nullptr;
    engine::Ref<engine::Node> strip = engine::Node::create();
    strip->setAnchorPoint(engine::Point(0, 0));
    strip->setPosition(rect.origin);
    strip->setContentSize(rect.size);
    node->addChild(strip);
    const float w = rect.size.width, h = rect.size.height;
    const float lw = sizeOf(left).width, rw = sizeOf(right).width;
    addSlice(strip, left, engine::Rect(0, 0, lw, h));
    addSlice(strip, middle, engine::Rect(lw, 0, w - lw - rw, h));
    addSlice(strip, right, engine::Rect(w - rw, 0, rw, h));
    return strip;
}

engine::Node* ViewHelper::addMidViewBg1(engine::Node* node, const engine::Rect& rect) {
    return addPanel(node, rect, kMidPanel, false);
}

engine::Node* ViewHelper::addMinBgView(engine::Node* node, const engine::Rect& rect, bool withTitle) {
    return addPanel(node, rect, kMinPanel, withTitle);
}

engine::Node* ViewHelper::addPopBgView(engine::Node* node, const engine::Rect& rect, bool withTitle) {
    return addPanel(node, rect, kPopPanel, withTitle);
}

// Black at alpha 100 of 255, about 39 %, over the design size from the node's own origin. The low
// z order keeps it behind the node's other children as long as theirs is above -100.
void ViewHelper::addBackground(engine::Node* node) {
    if (!node) return;
    engine::Ref<engine::LayerColor> dim =
        engine::LayerColor::create(kBackgroundDim, GameCommon::kDesignWidth, GameCommon::kDesignHeight);
    node->addChild(dim, kBackgroundZ);
}

// The white layer starts fully transparent, is opaque after 0.5 s, holds until 0.8 s and has faded
// at 1.2 s, when the callback runs. The layer then remains a child of the node; the callback
// receives it and can remove it.
engine::LayerColor* ViewHelper::addFlashEffect(engine::Node* node, const engine::Size& size,
                                               std::function<void(engine::Node*)> callback) {
    if (!node) return nullptr;
    engine::Ref<engine::LayerColor> flash =
        engine::LayerColor::create(engine::Color4B{255, 255, 255, 0}, size.width, size.height);
    node->addChild(flash);
    flash->runAction(engine::Sequence::create({engine::FadeIn::create(kFlashIn), engine::DelayTime::create(kFlashHold),
                                               engine::FadeOut::create(kFlashOut),
                                               engine::CallFunc::createWithSender([callback](engine::Node* layer) {
                                                   // Calling an empty std::function throws, and the
                                                   // callback is optional.
                                                   if (callback) callback(layer);
                                               })}));
    return flash;
}

// Walks the whole subtree but changes sprites only. Other nodes keep their own opacity, yet are
// still searched for sprites below them.
void ViewHelper::setOpacity(engine::Node* node, uint8_t opacity) {
    if (!node) return;
    if (dynamic_cast<engine::Sprite*>(node)) node->setOpacity(opacity);
    for (const engine::Ref<engine::Node>& child : node->getChildren()) setOpacity(child, opacity);
}

// The outgoing view narrows to nothing in the first half, the incoming one widens in the second,
// so the whole flip takes twice the duration: 0.2 gives 0.4 s. The incoming view ends at scale 1
// on both axes, whatever scale it had before.
void ViewHelper::doTransitionAni(engine::Node* outgoing, engine::Node* incoming, float duration,
                                 std::function<void(engine::Node*)> callback) {
    if (!outgoing || !incoming) return;
    const float d = std::max(duration, 0.0f);
    for (engine::Node* node : {outgoing, incoming}) {
        // An earlier flip may have left either view hidden.
        node->setVisible(true);
        // Both tags are cleared on both views, since they may swap roles before a flip ends. A
        // leftover Hide would otherwise make the view now coming in vanish. A flip cancelled this
        // way never runs its callback.
        node->stopActionByTag(kFlipOutTag);
        node->stopActionByTag(kFlipInTag);
    }
    engine::Ref<engine::Sequence> out =
        engine::Sequence::create({engine::ScaleTo::create(d, 0, kFlipSquash), engine::Hide::create()});
    out->setTag(kFlipOutTag);
    outgoing->runAction(out);
    // Set at once, so that the incoming view has no width while it waits for its half.
    incoming->setScaleX(0);
    incoming->setScaleY(kFlipSquash);
    std::vector<engine::Ref<engine::FiniteTimeAction>> in = {engine::DelayTime::create(d),
                                                             engine::ScaleTo::create(d, 1, 1)};
    if (callback) {
        in.push_back(engine::CallFunc::createWithSender([callback](engine::Node* node) { callback(node); }));
    }
    engine::Ref<engine::Sequence> inSequence = engine::Sequence::create(std::move(in));
    inSequence->setTag(kFlipInTag);
    incoming->runAction(inSequence);
}

// The same flip after a pause and without a callback. With a duration of 0.2 and a delay of 0.5,
// the outgoing view narrows from 0.5 to 0.7 s and the incoming one widens from 0.7 to 0.9 s.
void ViewHelper::doTransitionAni(engine::Node* outgoing, engine::Node* incoming, float duration, float delay) {
    if (!outgoing || !incoming) return;
    const float d = std::max(duration, 0.0f), wait = std::max(delay, 0.0f);
    for (engine::Node* node : {outgoing, incoming}) {
        node->setVisible(true);
        node->stopActionByTag(kFlipOutTag);
        node->stopActionByTag(kFlipInTag);
    }
    engine::Ref<engine::Sequence> out = engine::Sequence::create(
        {engine::DelayTime::create(wait), engine::ScaleTo::create(d, 0, kFlipSquash), engine::Hide::create()});
    out->setTag(kFlipOutTag);
    outgoing->runAction(out);
    // The incoming view loses its width before the delay starts, not after it.
    incoming->setScaleX(0);
    incoming->setScaleY(kFlipSquash);
    engine::Ref<engine::Sequence> in =
        engine::Sequence::create({engine::DelayTime::create(d + wait), engine::ScaleTo::create(d, 1, 1)});
    in->setTag(kFlipInTag);
    incoming->runAction(in);
}

// The offset places the content's lower edge, so the top shows when the content hangs below the
// view by the difference: a view of 300 and content of 800 give -500. Content shorter than the
// view gets a positive offset, which lifts it to the top edge.
void ViewHelper::moveScrollToTop(engine::ScrollView* scrollView) {
    if (!scrollView || !scrollView->getContainer()) return;
    const int view = static_cast<int>(scrollView->getViewSize().height);
    const int content = static_cast<int>(scrollView->getContainer()->getContentSize().height);
    scrollView->setContentOffset(engine::Point(0, static_cast<float>(view - content)), false);
}

// When the node's own box misses the point, the search can go on down the chain of first children,
// until a box contains the point or a node has no children. Siblings of a first child are not
// tested.
bool ViewHelper::containsTouchPoint(const engine::Point& point, const engine::Node* node, bool withChildren) {
    if (!node) return false;
    if (node->boundingBox().contains(point)) return true;
    if (!withChildren || node->getChildren().empty()) return false;
    return containsTouchPoint(point, node->getChildren().front(), true);
}
