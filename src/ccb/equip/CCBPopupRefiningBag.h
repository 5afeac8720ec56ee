#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Object;
class Sprite;
}  // namespace engine

class CCBDragItem;
class CCBRefiningEquip;
class Item;

// The refining's material bag: the candidate materials of the option, sixteen to a page as item slots with a mark,
// which the player marks and unmarks up to the number required. The marks go straight into the refining page's
// chosen materials; closing asks the page to redraw its count and its refine button. Nothing is sent.
//
// The popup keeps its own hold on the candidates and on the chosen list, and only a weak one on the page, so that a
// reply that refreshes the page while the bag is open leaves it nothing freed to touch.
class CCBPopupRefiningBag : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"equip", "refiningBagView"};
    static constexpr int kSlotsOnPage = 16;

    using Materials = std::vector<engine::Ref<Item>>;

    static engine::Ref<CCBPopupRefiningBag> createView() { return ::createView<CCBPopupRefiningBag>(); }
    CCBPopupRefiningBag();
    ~CCBPopupRefiningBag() override;

    void onLoadCompleted() override;
    void initWithItemList(const Materials& candidates, std::shared_ptr<Materials> chosen, int required,
                          CCBRefiningEquip* owner);

    bool isSelectItem(const Item* item) const;
    void addSelectItem(Item* item);
    void removeSelectItem(const Item* item);

    void expandBagSize(engine::Object* sender, unsigned event);
    void before(engine::Object* sender, unsigned event);
    void after(engine::Object* sender, unsigned event);
    void actionBack(engine::Object* sender, unsigned event);
    void selectOK(engine::Object* sender, unsigned event);

    // Whether the tutorial lets slot t be toggled now.
    static bool canSelectByGuide(int slot);

    // What a test reads.
    int getPage() const { return page_; }
    int getPageCount() const { return pageCount_; }
    CCBDragItem* getSlotView(int index) const;
    const std::map<int, engine::Ref<CCBDragItem>>& getSlotViews() const { return slotViews_; }
    engine::Label* getSelectedLabel() const { return selectedLabel; }
    engine::Label* getPageLabel() const { return pagLabel; }
    engine::LayerColor* getGrid() const { return bagView; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void addBagItemView();
    void writeSelectedLabel();
    void close();

    Materials candidates_;
    std::shared_ptr<Materials> chosen_;
    int required_ = 0;
    engine::Weak<CCBRefiningEquip> owner_;
    int page_ = 0;
    int pageCount_ = 1;
    std::map<int, engine::Ref<CCBDragItem>> slotViews_;

    engine::LayerColor* bagView = nullptr;
    engine::Button* beforeButton = nullptr;
    engine::Button* afterButton = nullptr;
    engine::Label* pagLabel = nullptr;
    engine::Label* rightTitle = nullptr;
    engine::Label* selectedLabel = nullptr;
    engine::Button* selectOKBut = nullptr;
    engine::Sprite* selectedImage = nullptr;
};

using CCBPopupRefiningBagLoader = CCBLoader<CCBPopupRefiningBag>;
