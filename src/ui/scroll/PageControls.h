#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"

namespace engine {
class Node;
}
class CCBPopupPageControlButton;
class PageScrollView;
class SMPageControl;

// The makers of the two page indicators, for the view services: each indicator is bound to the paged view, shows
// page 0 and is added to the node. No pages, no indicator.
class PageControls {
public:
    static constexpr int kDotsZOrder = 10;

    static SMPageControl* addMyPageControl(engine::Node* node, const engine::Point& position, const engine::Size& size,
                                           PageScrollView* pageScrollView, int pageCount);
    static CCBPopupPageControlButton* addPageControlButton(engine::Node* node, const engine::Point& position,
                                                           PageScrollView* pageScrollView, int pageCount);
};
