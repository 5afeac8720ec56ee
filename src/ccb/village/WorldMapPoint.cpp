/*
 * Builds a world map button for one row of the city table and passes its taps to the map view. The
 * unlock state is read once in init and from then on decides both whether the button takes touches
 * and whether setSelected has an effect. A tap runs from the button's callback through actionTouch
 * to the view, which first sends the leader walking and then updates which city is selected.
 */
#include "ccb/village/WorldMapPoint.h"

#include "app/common/GameCommon.h"
#include "app/text/TextFormat.h"
#include "ccb/village/CCBCityNameBG.h"
#include "ccb/village/WorldMapView.h"
#include "data/unlock/UnlockReqMgr.h"
#include "data/world/WorldMapPointMgr.h"
#include "scene/Sprite.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

engine::Ref<WorldMapPoint> WorldMapPoint::create(const WorldMapData& row, const engine::Point&, engine::Node* mapView) {
    auto point = engine::make<WorldMapPoint>();
    point->init(row, mapView);
    return point;
}

std::string WorldMapPoint::iconPath(int icon, int state) {
    return TextFormat::format(kIconFormat, {static_cast<long long>(icon), static_cast<long long>(state)});
}

void WorldMapPoint::init(const WorldMapData& row, engine::Node* mapView) {
    unlocked_ = Village::instance()->checkUnlocked(SYSTEM_TYPE_CITY, row.cityId);
    mapView_ = mapView;
    // The node takes the size of the normal picture because the button and the plate below are
    // both placed from getContentSize(). With value2 = 3 the path ends in map_icon3_1.png.
    setContentSize(GameCommon::getImageSize(iconPath(row.value2, kIconNormal).c_str()));
    setAnchorPoint({0.5f, 0.5f});
    engine::Ref<engine::Button> button =
        ViewHelper::createControlButton(iconPath(row.value2, kIconNormal), iconPath(row.value2, kIconHighlighted), "",
                                        kTitleFontSize, engine::colors::black, engine::colors::black, kTitleStrokeWidth,
                                        [this](engine::Object*, unsigned) { actionTouch(); });
    if (button) {
        // Selected shares the highlighted picture, so the chosen city keeps the look of a pressed
        // one.
        if (auto selected = ViewHelper::createSpriteWithFile(iconPath(row.value2, kIconHighlighted)))
            button->setBackgroundForState(selected.get(), engine::ControlState::Selected);
        if (auto disabled = ViewHelper::createSpriteWithFile(iconPath(row.value2, kIconDisabled)))
            button->setBackgroundForState(disabled.get(), engine::ControlState::Disabled);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition({getContentSize().width / 2, getContentSize().height / 2});
        button->setEnabled(unlocked_);
        button_ = button.get();
        addChild(button);
    }
    if (engine::Ref<CCBCityNameBG> plate = CCBCityNameBG::createView()) {
        plate->ignoreAnchorPointForPosition(false);
        plate->setAnchorPoint({0.5f, 0});
        plate->setPosition({getContentSize().width / 2, 0});
        addChild(plate.get());
        plate->setCityName(row.cityName);
    }
    cityId_ = row.cityId;
    page_ = row.page;
}

void WorldMapPoint::actionTouch() {
    auto* view = dynamic_cast<WorldMapView*>(mapView_);
    // Under a parent view of another type a tap does nothing.
    if (view == nullptr) return;
    view->setTarget(this);
    view->didTouchMapPoint(this);
}

void WorldMapPoint::setSelected(bool selected) {
    if (unlocked_ && button_) button_->setSelected(selected);
}
