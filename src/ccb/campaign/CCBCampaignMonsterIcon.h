#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A monster card of the campaign point's information: its picture and level from the monster table.
class CCBCampaignMonsterIcon : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"campaign", "campaignMonsterIcon"};

    static engine::Ref<CCBCampaignMonsterIcon> createView() { return ::createView<CCBCampaignMonsterIcon>(); }

    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }
    int getMonsterId() const { return monsterId_; }
    void setMonsterId(int id) { monsterId_ = id; }

    void initWith(int monsterId);
    // A monster missing from the table leaves the card as it is.
    void refresh();

    engine::Sprite* getIcon() const { return icon; }
    engine::Label* getLevelLabel() const { return level; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* icon = nullptr;
    engine::Label* level = nullptr;
    int level_ = 0;
    int monsterId_ = 0;
};

using CCBCampaignMonsterIconLoader = CCBLoader<CCBCampaignMonsterIcon>;
