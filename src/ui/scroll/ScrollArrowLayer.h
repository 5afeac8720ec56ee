#pragma once

#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "ui/scroll/ZNScrollView.h"
#include "widget/TableView.h"

// A list of fixed size with four gently bobbing arrows, each shown only while there is more content in its
// direction. It scrolls a node of its own in an inner scroll view, or a table view the screen gives it (the screen
// makes this layer the table's delegate, so that scrolling the table refreshes the arrows).
//
// A table sits on a layer of its own that is clear: each screen lays the list over a panel of its own (the server
// grid's, the town reminders'), and an opaque layer would hide that panel behind a black box.
class ScrollArrowLayer : public engine::Layer, public engine::TableViewDelegate {
public:
    static constexpr engine::Color4B kTableLayerColor{0, 0, 0, 0};
    static constexpr float kArrowInset = 0.03f;
    static constexpr float kBobDuration = 0.3f;

    static engine::Ref<ScrollArrowLayer> create(const engine::Size& size);
    bool initWithSize(const engine::Size& size);

    void setContainer(engine::Node* node);
    engine::Node* getContainer() const { return container_.get(); }
    // Shows the top of the content.
    void scrollToTop();
    void setDirection(engine::ScrollDirection direction);
    // Pulled back between the inner view's lowest and highest offsets first.
    void setContentOffset(engine::Point point);
    engine::Point getContentOffset() const;
    void resetChildrenPosition();
    void setTable(engine::TableView* table);
    void setScrollEnable(bool enable);
    void removeTableLayer();
    // The rectangle this layer shows, in world space.
    engine::Rect getVisibleRect() const;
    // Gives every bag head among the node's children the rectangle this layer shows.
    void setContainerChildrenVisibleRect(engine::Node* node);

    void onEnter() override;
    void scrollViewDidScroll(engine::ScrollView* view) override { refreshArrows(view); }
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    ZNScrollView* getScrollView() const { return scrollView_.get(); }
    engine::Sprite* getUpArrow() const { return up_.get(); }
    engine::Sprite* getDownArrow() const { return down_.get(); }
    engine::Sprite* getLeftArrow() const { return left_.get(); }
    engine::Sprite* getRightArrow() const { return right_.get(); }

private:
    void refreshArrows(engine::ScrollView* view);
    engine::Ref<engine::Sprite> makeArrow(const char* folder, const char* file, engine::Point anchor,
                                          engine::Point position, engine::Point bob);

    engine::Ref<engine::LayerColor> tableLayer_;
    engine::Ref<engine::Sprite> up_, down_, left_, right_;
    engine::Ref<engine::Node> container_;
    engine::Ref<ZNScrollView> scrollView_;
};
