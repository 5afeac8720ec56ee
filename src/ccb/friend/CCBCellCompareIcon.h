#pragma once

#include "ccb/friend/CCBTableCompareIcon.h"
#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A character's head with its level, bright when selected and grey otherwise. The comparison's columns draw their
// heads with the team screens' head instead; this cell is the plain form of the same entry.
class CCBCellCompareIcon : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"friend", "compareIcon"};
    static constexpr const char* kLevelFormat = "LV:%d";

    static engine::Ref<CCBCellCompareIcon> createView() { return ::createView<CCBCellCompareIcon>(); }

    void onLoadCompleted() override;
    void refreshNodeByObject(const CompareIconData& entry);
    void setIconSelected(bool selected);
    bool isIconSelected() const { return selected_; }

    void onBut(engine::Object* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    bool selected_ = false;
    engine::Sprite* icon = nullptr;
    engine::Label* level = nullptr;
};

using CCBCellCompareIconLoader = CCBLoader<CCBCellCompareIcon>;
