#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"
#include "widget/ScrollView.h"

class GestureRecognizer;

// Receives the world map window's page changes.
class WorldMapScrollViewDelegate {
public:
    virtual ~WorldMapScrollViewDelegate() = default;
    virtual void didScrollToPage(int page) {}
    virtual void didScrollTo(int row, int column) {}
};

// The window over the world map: it shows one 960 x 640 page of the 3 x 3 map and moves page by page when the
// player swipes more than a tenth of a page; a shorter swipe snaps back. Pages are numbered in a spiral from the
// centre (1) outwards, which is the numbering of the world table.
class WorldMapScrollView : public engine::ScrollView {
public:
    enum MoveDir : int { MOVE_DIR_RIGHT = 0, MOVE_DIR_LEFT = 1, MOVE_DIR_UP = 2, MOVE_DIR_DOWN = 3 };
    enum PanAxis : int { kAxisNone = 0, kAxisHorizontal = 1, kAxisVertical = 2 };
    static constexpr int kFirstPage = 1;
    static constexpr int kLastPage = 9;
    static constexpr int kNoPage = 0;
    static constexpr int kGridSize = 3;
    static constexpr float kSnapSeconds = 0.4f;
    static constexpr double kSwipeFraction = 0.1;

    struct PageCell {
        int column;
        int row;  // from the top
    };

    static engine::Ref<WorldMapScrollView> create(const engine::Size& viewSize, engine::Node* container);
    ~WorldMapScrollView() override;

    // A page's column and row; (0, 0) outside 1 to 9.
    static PageCell cellOf(int page);
    // The page a swipe in a direction leads to; the page itself at the map's edge.
    static int neighbour(int page, int dir);

    void setPage(int rows, int columns);
    void setDefaultPage(int page);
    void refreshPage(bool animated);
    void setNextPage(int dir);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    WorldMapScrollViewDelegate* getScrollDelegate() const { return scrollDelegate_; }
    void setScrollDelegate(WorldMapScrollViewDelegate* delegate) { scrollDelegate_ = delegate; }
    int getCurPage() const { return curPage_; }
    int getCurRow() const { return curRow_; }
    int getCurCol() const { return curCol_; }
    float getPageW() const { return pageW_; }
    float getPageH() const { return pageH_; }
    // The content offset that shows a page.
    engine::Point offsetOf(int page) const;
    // Acts on a finished pan from where it began to where it was last seen along the decided axis.
    void endPan(const engine::Point& origin, const engine::Point& current, int axis);

private:
    static bool guideHoldsMap();

    engine::Ref<GestureRecognizer> gesture_;
    int panAxis_ = kAxisNone;
    engine::Point originPoint_;
    engine::Point curPoint_;
    int curPage_ = kFirstPage;
    int curRow_ = 1;
    int curCol_ = 1;
    float pageW_ = 0;
    float pageH_ = 0;
    WorldMapScrollViewDelegate* scrollDelegate_ = nullptr;
};
