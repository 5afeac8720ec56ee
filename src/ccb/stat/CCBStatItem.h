#pragma once

#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

enum STATITEMTYPE {
    STAT_ITEM_TYPE_NORMAL = 0,
    STAT_ITEM_TYPE_HONOR = 1,
};

// One reward icon with its count ("X n"), its quality frame and the mark of an equipment some unlocked character
// could wear. Shown in the result screen's reward row and in the chapter select's reward list.
class CCBStatItem : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"stat", "statItem"};
    static constexpr float kCountFontSize = 22;
    static constexpr float kCountStroke = 2;

    static engine::Ref<CCBStatItem> createView() { return ::createView<CCBStatItem>(); }

    // The picture comes from the packed archive when fromArchive is set, else from a loose file.
    void setImage(const std::string& file, int count, bool fromArchive);
    void setItemBgImage(const std::string& file);
    void setItemId(int id) { itemId_ = id; }
    int getItemId() const { return itemId_; }
    void setItemType(STATITEMTYPE type) { itemType_ = type; }
    STATITEMTYPE getItemType() const { return itemType_; }
    // Shows the new-equipment mark when an unlocked character could wear the item.
    void startInit();
    bool isNewEquipMark() const;
    // Flies in from the top-right corner of the screen to where it stands.
    void showObjAni();

    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Sprite* getIconImg() const { return iconImg; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* iconImg = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Sprite* imageBg = nullptr;
    engine::Sprite* newMark = nullptr;
    int itemId_ = -1;
    STATITEMTYPE itemType_ = STAT_ITEM_TYPE_NORMAL;
};

using CCBStatItemLoader = CCBLoader<CCBStatItem>;
