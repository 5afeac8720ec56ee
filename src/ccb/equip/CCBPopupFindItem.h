#pragma once

#include "core/Ref.h"
#include "protocol/BagProto.pb.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// Where a material an upgrade needs can be found: its icon, name and description, how many are held of how many
// are needed, and up to three sections that drop it, each a button. A section button closes the equipment screen
// and opens the chapter selection of that section's city, with the leader searching for the material there. A
// section whose open flag the server left out counts as closed.
class CCBPopupFindItem : public CCBBasePopup {
public:
    using PbItemStatus = com::zelno::veltrane::kr5::protocol::PbItemStatus;

    static constexpr ScreenFile kScreenFile{"equip", "findItemInfoView"};
    static constexpr int kButtons = 3;
    static constexpr int kMaterialSearch = 3;

    static engine::Ref<CCBPopupFindItem> createView() { return ::createView<CCBPopupFindItem>(); }
    CCBPopupFindItem();
    ~CCBPopupFindItem() override;

    void initWith(const PbItemStatus& status);
    void findRoad(engine::Object* sender, unsigned event);
    bool onTouchBegan(engine::Touch* touch) override;

    const PbItemStatus& getStatus() const { return status_; }
    engine::Button* getButton(int k) const;
    engine::Label* getCountLabel() const { return numLabel2; }
    // Whether the section at that place of the list is open; false past the end of the flags.
    bool sectionOpen(int k) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void addItemIcon();
    void addButton();

    PbItemStatus status_;
    engine::Sprite* iconBgSpr = nullptr;
    engine::Sprite* iconSpr = nullptr;
    engine::Label* itemNameLabel = nullptr;
    engine::Label* itemDecLabel = nullptr;
    engine::Label* chapterLabel = nullptr;
    engine::Label* numLabel1 = nullptr;
    engine::Label* numLabel2 = nullptr;
    engine::Button* button1 = nullptr;
    engine::Button* button2 = nullptr;
    engine::Button* button3 = nullptr;
};

using CCBPopupFindItemLoader = CCBLoader<CCBPopupFindItem>;
