#pragma once

#include <vector>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/scroll/PageScrollViewDelegate.h"
#include "ui/scroll/ScrollItemDelegate.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Node;
class Object;
class Sprite;
}  // namespace engine

class CCBDragSkill;
class CCBPopupSkill;
class PageScrollView;
class ScrollItem;
class SMPageControl;

// What the team and support pages of the skill window share: a paged list of skill icons under their name bars, a
// row of equip slots (markers tagged 10001 and up) whose icons sit in a page view that does not scroll, the icon
// flights between list and slots, the page dots and arrows, and the four labels and the button of the selected
// skill. Icons are tapped: a learned list icon flies into the next free slot, a slot icon flies back.
class SkillPage : public CCBBase, public ScrollItemDelegate, public PageScrollViewDelegate {
public:
    static constexpr float kListStartX = 76;
    static constexpr float kIconY = 121;
    static constexpr float kBarY = 40;
    static constexpr float kIconGap = 20;
    static constexpr float kExtraPageRest = 100;
    static constexpr float kDotStep = 20;
    static constexpr float kFlightSeconds = 0.2f;
    static constexpr float kLongClickDelay = 0.1f;
    static constexpr int kNameTagOffset = 100000;
    // A team skill's name may run this much wider than its bar; a support skill's (a hero's name) keeps to the bar.
    static constexpr float kTeamNameOverhang = 50;
    static constexpr engine::Color4B kListShade{0, 0, 0, 122};

    SkillPage();
    ~SkillPage() override;

    void onLoadCompleted() override;
    void setSkillView(CCBPopupSkill* window) { skillView_ = window; }
    bool isChanged() const { return changed_; }

    void scrollViewChangePage(PageScrollView* view, int oldPage, int newPage) override;
    void scrollViewClickPage(PageScrollView*, int) override {}
    void scrollViewScroll(PageScrollView*) override {}
    void onItemLongClick(ScrollItem* item, const engine::Point& point) override;
    void onItemMove(ScrollItem* item, engine::Touch* touch) override;
    void onItemClickEnd(ScrollItem* item, engine::Touch* touch) override;

    CCBDragSkill* getCurDragSkillView() const { return curIcon_.get(); }
    void setCurDragSkillView(CCBDragSkill* icon);
    // The equip slot whose 150-point square holds the point (world space), else the list when the point is in it,
    // else -1.
    int getSlotWithPoint(const engine::Point& point) const;
    void removeEquipView(CCBDragSkill* icon);

    const std::vector<engine::Ref<CCBDragSkill>>& getListIcons() const { return listIcons_; }
    const std::vector<engine::Ref<CCBDragSkill>>& getSlotIcons() const { return slotIcons_; }
    CCBDragSkill* findListIcon(int skillId) const;
    CCBDragSkill* findSlotIcon(int place) const;
    PageScrollView* getListView() const { return listView_.get(); }
    engine::Button* getUpgradeButton() const { return updateButton; }
    engine::Label* getLabel(int n) const;
    engine::Sprite* getNextArrow() const { return nextAni; }
    engine::Sprite* getBeforeArrow() const { return beforeAni; }
    int getPageCount() const { return pageCount_; }
    // The icons' flights between list and slots that have not arrived.
    int getFlightsUnderway() const { return flights_; }

protected:
    void bind(engine::ScreenBindings& b) override;
    virtual void upgradeSkill(engine::Object* sender, unsigned event) = 0;
    // The node whose children are the slot markers.
    virtual engine::Node* slotMarkers() = 0;
    virtual const char* logName() const = 0;

    void clearSlotIcons();
    CCBDragSkill* addSlotIcon(int place, int id, int level, bool support);
    // Starts a list container; addListEntry adds an icon with its name bar (or, with no name, just its place).
    engine::Ref<engine::LayerColor> beginList();
    CCBDragSkill* addListEntry(engine::LayerColor* list, int id, int level, bool equipped, bool support,
                               const std::string* name);
    void endList(engine::LayerColor* list);
    // Moves the list icon's skill into the slot, or the slot icon back to the list.
    void flyToSlot(CCBDragSkill* listIcon, int place, bool support);
    void flyToList(CCBDragSkill* slotIcon);
    virtual void onReturnedToList(CCBDragSkill* listIcon);
    // The first slot of first..first+count-1 that no icon holds, or 0.
    int nextFreeSlot(int count) const;
    void shakeForNoSlot(CCBDragSkill* icon);
    void selectIcon(CCBDragSkill* icon);
    void givePriority();
    static CCBDragSkill* iconOf(ScrollItem* item);

    CCBPopupSkill* skillView_ = nullptr;  // the window that owns this page
    engine::Ref<PageScrollView> listView_;
    engine::Ref<PageScrollView> slotView_;
    engine::Ref<SMPageControl> dots_;
    std::vector<engine::Ref<CCBDragSkill>> listIcons_;
    std::vector<engine::Ref<CCBDragSkill>> slotIcons_;
    engine::Ref<CCBDragSkill> curIcon_;
    bool changed_ = false;
    int pageCount_ = 1;
    int flights_ = 0;
    float listX_ = kListStartX;

    engine::Node* scrollViewLayer = nullptr;
    engine::Node* dragLayer = nullptr;
    engine::Button* updateButton = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;
    engine::Label* label3 = nullptr;
    engine::Label* label4 = nullptr;
    engine::Sprite* nextAni = nullptr;
    engine::Sprite* beforeAni = nullptr;

private:
    engine::Point slotPosition(int place);
    engine::Ref<ScrollItem> makeItem(CCBDragSkill* icon);
};
