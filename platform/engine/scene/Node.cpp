/*
 * Implements the scene tree: ownership and order of children, cached transforms, cascaded colour
 * and opacity, enter and exit events, and drawing. Setters mark the transform dirty, and the next
 * reader rebuilds it; colour and opacity are instead pushed down the tree at once. visit() sorts
 * the children if needed and draws them around the node itself. Handlers may change the tree while
 * it is being traversed, so lifecycle calls loop over copies and drawing uses a ChildWalk. Timers
 * and actions live in the shared scheduler and action runner, keyed by the node, and are paused
 * while it is off stage.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "action/Action.h"
#include "action/ActionRunner.h"
#include "core/Log.h"
#include "input/Touch.h"
#include "render/MatrixStack.h"
#include "scene/Scheduler.h"

namespace engine {

namespace {
// Shared by all nodes and raised on each insert or reorder; it breaks ties between children of
// equal z order.
unsigned gNextArrival = 0;

// How far ahead of the child being drawn the walk asks for a later child's memory, and how much of it: a node's
// drawing fields and a sprite's quad. Siblings lie apart in memory, and with many small children (a thousand
// sprites, a long list) the walk otherwise waits on each one's memory in turn; three ahead covers that wait.
constexpr size_t kPrefetchAhead = 3;
constexpr size_t kPrefetchedBytes = 448;
constexpr size_t kCacheLine = 64;

// Asks for seven cache lines (448 / 64). A prefetch is only a hint and does not fault, so reaching
// past the end of a smaller node does no harm.
void prefetchNode(const void* node) {
    const auto* bytes = static_cast<const char*>(node);
    for (size_t at = 0; at < kPrefetchedBytes; at += kCacheLine) __builtin_prefetch(bytes + at);
}
}  // namespace

// One walk over a node's children. It reads the node's own list until that changes; the change first copies the
// list as it stood into the walk, which also keeps a removed child alive until the walk is done.
struct Node::ChildWalk {
    // Walks over the same node form a chain through outer, innermost first, in case the node is
    // visited again during its own walk. They must end in reverse order, which holds for local
    // variables.
    explicit ChildWalk(Node& walked) : node(walked), outer(walked.walk_) { walked.walk_ = this; }
    ~ChildWalk() { node.walk_ = outer; }
    ChildWalk(const ChildWalk&) = delete;
    ChildWalk& operator=(const ChildWalk&) = delete;

    // Looks the list up on each call, because the switch to the copy can happen between two
    // children.
    Node* at(size_t i) const { return (copied ? kept : node.children_)[i].get(); }

    Node& node;
    ChildWalk* outer;
    std::vector<Ref<Node>> kept;
    bool copied = false;
};

Ref<Node> Node::create() {
    auto node = make<Node>();
    return node->init() ? node : nullptr;
}

Node::Node() = default;

// Scheduled callbacks hold a plain pointer to the node, so they must go before it does. Children
// can outlive it through other references, and clearing parent_ keeps them from pointing at a dead
// node.
Node::~Node() {
    Scheduler::instance().unscheduleAllForTarget(this);
    ActionRunner::instance().removeAllActionsFromTarget(this);
    for (auto& child : children_) {
        if (child->parent_ == this) child->parent_ = nullptr;
    }
}

bool Node::init() { return true; }

// --- tree -------------------------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

// A null child is ignored, and one that already has a parent is logged and left where it is; it
// has to be removed there first.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    if (child->parent_) {
        logError("[Engine]addChild: the child already has a parent");
        return;
    }
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->parent_ = this;
    // Brings the child's displayed values up to date before its onEnter() runs. 255 and white are
    // the neutral factors when nothing cascades.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : colors::white);
    // On stage the child gets both enter events at once. Otherwise they reach it when this node
    // receives its own.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Must run before any change to children_, since running walks index into it. A walk that already
// has its copy is skipped: it must keep the list as it was when the walk began.
void Node::keepChildrenForWalks() {
    for (ChildWalk* walk = walk_; walk; walk = walk->outer) {
        if (walk->copied) continue;
        walk->kept = children_;
        walk->copied = true;
    }
}

// Does not set parent_; the caller does.
void Node::insertChild(Node* child, int zOrder) {
    keepChildrenForWalks();
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = ++gNextArrival;
    children_.emplace_back(child);
    childrenSorted_ = false;
}

// The child is still in the list and has its parent while its exit and cleanup handlers run. A
// node that is not a child here is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const Ref<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    detachChild(child, cleanup);
    // The child may be in the middle of its own handler: it lives on until the frame ends.
    child->autorelease();
    keepChildrenForWalks();
    // Searched again because the handlers called by detachChild() may have changed the list and
    // made the first iterator stale.
    children_.erase(
        std::find_if(children_.begin(), children_.end(), [child](const Ref<Node>& c) { return c.get() == child; }));
}

// Exit events are sent only if this node is on stage. Without cleanup the child's timers and
// actions stay registered, paused by onExit(), and resume when it enters again. parent_ is cleared
// last so that the handlers can still reach the parent.
void Node::detachChild(Node* child, bool cleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    keepChildrenForWalks();
    std::vector<Ref<Node>> old;
    // Emptying the list first means that a child added by one of the handlers below lands in the
    // new list and is not removed with the old ones.
    old.swap(children_);
    for (auto& child : old) {
        detachChild(child, cleanup);
        child->autorelease();
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Only marks the list; the sort waits for the next visit. The new arrival number puts the child
// last among equals even if zOrder is unchanged: of arrivals 1, 2, 3 at the same z, reordering the
// first makes it 4, drawn on top.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = ++gNextArrival;
    childrenSorted_ = false;
}

// Among children sharing a tag the earliest arrival wins, whether or not the list has been sorted
// yet. kInvalidTag matches nothing.
Node* Node::getChildByTag(int tag) const {
    if (tag == kInvalidTag) return nullptr;
    const Node* first = nullptr;
    for (const auto& child : children_) {
        if (child->tag_ == tag && (!first || child->orderOfArrival_ < first->orderOfArrival_)) first = child.get();
    }
    return const_cast<Node*>(first);
}

// Starts at the parent, so a node is not its own ancestor; null gives false.
bool Node::isAncestorOf(const Node* node) const {
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

void Node::sortAllChildren() {
    if (childrenSorted_) return;
    // Sorting moves entries, which would make a running walk skip or repeat children.
    keepChildrenForWalks();
    std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

// With a parent this goes through reorderChild(), so the list is marked for sorting.
void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

// --- geometry ---------------------------------------------------------------------------------------------------

void Node::setPosition(const Point& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Point& anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

// The anchor is a fraction of the content size: (0.5, 0.5) of 100 x 40 is (50, 20).
Point Node::getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor in points depends on the size, so the matrix does too.
    transformDirty_ = true;
}

void Node::setVisible(bool visible) { visible_ = visible; }

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

// The box in the parent's space around the four transformed corners, children not included. All
// four are needed because rotation can make any of them the extreme: 100 x 40 turned by 90 degrees
// gives 40 x 100.
Rect Node::boundingBox() const {
    const glm::mat4 m = nodeToParentTransform();
    const Point corners[4] = {
        {0, 0}, {contentSize_.width, 0}, {0, contentSize_.height}, {contentSize_.width, contentSize_.height}};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = m * glm::vec4(corners[i].x, corners[i].y, 0, 1);
        if (i == 0 || p.x < x0) x0 = p.x;
        if (i == 0 || p.y < y0) y0 = p.y;
        if (i == 0 || p.x > x1) x1 = p.x;
        if (i == 0 || p.y > y1) y1 = p.y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// --- colour and opacity -----------------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    const uint8_t parentOpacity = parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer division rounds down: 128 under a parent showing 128 gives 16384 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    // Without cascading the children do not depend on this value, so the recursion stops.
    if (!cascadeOpacity_) return;
    for (auto& child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    const Color3B parentColor = parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : colors::white;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = {static_cast<uint8_t>(color_.r * parentColor.r / 255),
                       static_cast<uint8_t>(color_.g * parentColor.g / 255),
                       static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    if (!cascadeColor_) return;
    for (auto& child : children_) child->updateDisplayedColor(displayedColor_);
}

// The node's own displayed opacity is unchanged; only the children are recomputed, with 255 as the
// neutral factor when switched off.
void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    for (auto& child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (auto& child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : colors::white);
}

// --- transforms -------------------------------------------------------------------------------------------------

glm::mat4 Node::nodeToParentTransform() const {
    // The cached matrix holds until a setter marks it dirty. A point is moved by minus the anchor,
    // scaled, rotated, then moved to the origin. With position (100, 50), size 20 x 10, a centred
    // anchor and scale 2, the corner (0, 0) goes to (-10, -5), (-20, -10) and finally (80, 40).
    if (!transformDirty_) return transform_;
    const Point anchor = getAnchorPointInPoints();
    Point origin = position_;
    // Cancels the anchor shift applied at the end, so an unscaled, unrotated node has its
    // lower-left corner at position_.
    if (ignoreAnchor_) origin += anchor;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(origin.x, origin.y, 0));
    // Negated because glm turns counter-clockwise with y upwards, while positive degrees here turn
    // clockwise.
    if (rotation_ != 0) m = glm::rotate(m, glm::radians(-rotation_), glm::vec3(0, 0, 1));
    if (scaleX_ != 1 || scaleY_ != 1) m = glm::scale(m, glm::vec3(scaleX_, scaleY_, 1));
    if (anchor.x != 0 || anchor.y != 0) m = glm::translate(m, glm::vec3(-anchor.x, -anchor.y, 0));
    transform_ = m;
    transformDirty_ = false;
    return transform_;
}

glm::mat4 Node::nodeToWorldTransform() const {
    glm::mat4 m = nodeToParentTransform();
    // Each parent multiplies from the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

// Needs a non-zero scale on the node and all its ancestors; otherwise the matrix has no inverse.
glm::mat4 Node::worldToNodeTransform() const { return glm::inverse(nodeToWorldTransform()); }

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    const glm::vec4 p = worldToNodeTransform() * glm::vec4(worldPoint.x, worldPoint.y, 0, 1);
    return {p.x, p.y};
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    const glm::vec4 p = nodeToWorldTransform() * glm::vec4(nodePoint.x, nodePoint.y, 0, 1);
    return {p.x, p.y};
}

// The AR variants measure from the anchor point instead of the lower-left corner.
Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

// --- lifecycle --------------------------------------------------------------------------------------------------

void Node::onEnter() {
    // A handler may drop the last outside reference; this one keeps the node alive until the
    // method returns.
    Ref<Node> keep(this);
    running_ = true;
    // running_ is already true, so a child added by a handler is entered by addChild(). Looping
    // over the copy avoids entering it a second time.
    const auto children = children_;
    for (auto& child : children) child->onEnter();
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    const auto children = children_;
    for (auto& child : children) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    const auto children = children_;
    for (auto& child : children) child->onExitTransitionDidStart();
}

void Node::onExit() {
    Ref<Node> keep(this);
    // Own timers and actions stop before the children exit, the reverse of onEnter(), which
    // resumes them last.
    pauseSchedulerAndActions();
    running_ = false;
    const auto children = children_;
    for (auto& child : children) child->onExit();
}

// Drops the timers and actions of the whole subtree, whether on stage or not.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllTimers();
    unscheduleUpdate();
    const auto children = children_;
    for (auto& child : children) child->cleanup();
}

// --- drawing ----------------------------------------------------------------------------------------------------

void Node::visit() {
    // Hides the whole subtree; its timers and actions keep running.
    if (!visible_) return;
    MatrixStack& stack = MatrixStack::instance();
    if (transformDirty_) nodeToParentTransform();
    // Without rotation or scale the matrix is a pure translation, and its last column holds all of
    // it, anchor shift included.
    if (rotation_ == 0 && scaleX_ == 1 && scaleY_ == 1) {
        stack.pushTranslated(transform_[3].x, transform_[3].y);
    } else {
        stack.push();
        stack.multiply(transform_);
    }
    // A leaf needs neither sorting nor a walk.
    if (children_.empty()) {
        draw();
        stack.pop();
        return;
    }
    sortAllChildren();
    ChildWalk walk(*this);
    // Fixed for the whole walk: the list read by at() keeps this length, and a child added
    // meanwhile is first drawn at the next visit.
    const size_t count = children_.size();
    size_t i = 0;
    for (size_t k = 0; k < kPrefetchAhead && k < count; ++k) prefetchNode(walk.at(k));
    const auto visitChild = [&walk, count](size_t at) {
        if (at + kPrefetchAhead < count) prefetchNode(walk.at(at + kPrefetchAhead));
        walk.at(at)->visit();
    };
    // The list is sorted, so negative z orders come first and lie behind the node's own drawing;
    // zero and above follow in front.
    for (; i < count && walk.at(i)->zOrder_ < 0; ++i) visitChild(i);
    draw();
    for (; i < count; ++i) visitChild(i);
    stack.pop();
}

void Node::draw() {}

// --- timers -----------------------------------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    // Off stage the timer starts paused, and onEnter() resumes it. The callback holds a plain
    // this, which the destructor unschedules.
    Scheduler::instance().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Scheduler::instance().unscheduleUpdate(this); }

void Node::update(float dt) {}

void Node::schedule(const std::string& key, TimerCallback callback, float interval, unsigned repeat, float delay) {
    Scheduler::instance().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay) {
    // Interval 0 and repeat 0 make a single call after the delay.
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Scheduler::instance().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return Scheduler::instance().isScheduled(this, key); }

void Node::unscheduleAllTimers() { Scheduler::instance().unscheduleAllTimers(this); }

// --- actions ----------------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Starts paused when the node is off stage, so an action can be given before the node is added
    // and begins once it enters.
    ActionRunner::instance().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { ActionRunner::instance().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { ActionRunner::instance().removeAction(action); }

void Node::stopActionByTag(int tag) { ActionRunner::instance().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return ActionRunner::instance().getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::getNumberOfRunningActions() const {
    return ActionRunner::instance().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

void Node::pauseSchedulerAndActions() {
    Scheduler::instance().pauseTarget(this);
    ActionRunner::instance().pauseTarget(this);
}

// Covers this node only; children are resumed by their own onEnter().
void Node::resumeSchedulerAndActions() {
    Scheduler::instance().resumeTarget(this);
    ActionRunner::instance().resumeTarget(this);
}

}  // namespace engine
