#pragma once

#include "ccb/battle/CCBBattleMapView.h"
#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
}

// The pair of choices "single" and "multi" above a tapped point of the map of battles. A choice that is not
// enabled does nothing; an enabled one is handed back to the map view, which reads the chooser's value (the map id).
class CCBBattleSelectButton : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"battle", "battleSelectButton"};

    static engine::Ref<CCBBattleSelectButton> createView() { return ::createView<CCBBattleSelectButton>(); }

    void onLoadCompleted() override;
    void initWithPosition(engine::Point position, bool single, bool multi);
    void setParent(CCBBattleMapView* parent) { parent_ = parent; }
    int getValue() const { return value_; }
    void setValue(int value) { value_ = value; }
    void battleSingle(engine::Button* sender, unsigned event);
    void battleMulti(engine::Button* sender, unsigned event);
    void refresh() {}

    bool isSingleEnabled() const { return singleEnabled_; }
    bool isMultiEnabled() const { return multiEnabled_; }
    engine::Button* getSingleButton() const { return singleBtn; }
    engine::Button* getMultiButton() const { return multiBtn; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Weak<CCBBattleMapView> parent_;
    bool singleEnabled_ = false;
    bool multiEnabled_ = false;
    engine::Button* multiBtn = nullptr;
    engine::Button* singleBtn = nullptr;
    int value_ = 0;
};

using CCBBattleSelectButtonLoader = CCBLoader<CCBBattleSelectButton>;
