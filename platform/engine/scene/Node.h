#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace engine {

class Action;
class Touch;

// The element of every scene tree. A node owns its children; the tree is drawn parent first, children with negative
// z before the node's own draw() and the others after it, each group in z order and, among equals, in the order
// they were added.
//
// Coordinates run y upwards, in design points. A node removed from its parent during its own handler, action or
// timer stays alive until the end of the frame. Timers and actions of a node that is not on stage wait for it to
// enter.
class Node : public Object {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    using TimerCallback = std::function<void(float dt)>;

    static Ref<Node> create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- tree ---------------------------------------------------------------------------------------------------
    // All forms of adding end in the three-argument one, so subclasses override only that.
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    // cleanup stops the child's actions and timers (recursively); without it the child can be added elsewhere and
    // goes on as it was.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void reorderChild(Node* child, int zOrder);
    // The first added child with the tag.
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    // In drawing order once the node has been drawn or sortAllChildren() has run; in adding order before.
    const std::vector<Ref<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    bool isAncestorOf(const Node* node) const;
    void sortAllChildren();

    // --- identity -----------------------------------------------------------------------------------------------
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }
    virtual void setZOrder(int zOrder);
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // Held by the node; the screen-file reader keeps a screen's timeline player here.
    Object* getUserObject() const { return userObject_.get(); }
    void setUserObject(Object* object) { userObject_ = object; }
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

    // --- geometry -----------------------------------------------------------------------------------------------
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; both are meant to be equal when this is asked.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchor_; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // When set, the position names the node's lower-left corner rather than its anchor (layers and scenes do so).
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- colour and opacity ------------------------------------------------------------------------------------
    // Plain nodes store both; drawing nodes use the displayed values. Neither cascades to children unless enabled.
    virtual void setOpacity(uint8_t opacity);
    virtual uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- transforms ---------------------------------------------------------------------------------------------
    glm::mat4 nodeToParentTransform() const;
    glm::mat4 nodeToWorldTransform() const;
    glm::mat4 worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The same, measured from the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- lifecycle ----------------------------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing ------------------------------------------------------------------------------------------------
    // Pushes the node's transform onto the matrix stack, then draws children and the node itself. The walk goes over
    // the children as they stood when it began: a child added during the walk is drawn from the next frame on, and
    // a child removed during the walk is still drawn in this one when its turn had not come.
    virtual void visit();
    // The node's own drawing, with the model-view matrix of the node on top of the matrix stack.
    virtual void draw();

    // --- timers -------------------------------------------------------------------------------------------------
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    // A timer under a key; scheduling a key again replaces its timer. Cancelling from inside the callback is allowed.
    void schedule(const std::string& key, TimerCallback callback, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllTimers();

    // --- actions ------------------------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

protected:
    // Marks the cached transform stale; subclasses that change what the transform depends on call it.
    void setTransformDirty() { transformDirty_ = true; }

private:
    struct ChildWalk;

    void detachChild(Node* child, bool cleanup);
    void insertChild(Node* child, int zOrder);
    // Called before the children change: walks in progress keep the list as it stood.
    void keepChildrenForWalks();

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    // The innermost walk over children_ in progress; the walks of a frame copy the list only when it changes.
    ChildWalk* walk_ = nullptr;
    bool childrenSorted_ = true;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    std::string name_;
    Ref<Object> userObject_;

    Point position_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Point anchor_;
    Size contentSize_;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    mutable bool transformDirty_ = true;
    mutable glm::mat4 transform_{1.0f};

    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_ = colors::white, displayedColor_ = colors::white;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
};

}  // namespace engine
