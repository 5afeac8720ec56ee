#pragma once

class CCBPopupItemInfo;

// The owner of an item information popup: told of the action button pressed and of a touch anywhere else. The
// popup never removes itself; the owner does, in removeItemInfoView and, as a rule, after handling a button.
class ItemInfoDelegate {
public:
    virtual ~ItemInfoDelegate() = default;
    virtual void handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) = 0;
    virtual void removeItemInfoView(CCBPopupItemInfo* view) = 0;
};
