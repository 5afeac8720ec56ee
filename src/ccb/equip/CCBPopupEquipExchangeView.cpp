/*
 * Ties the labels, buttons and handlers of an exchange screen to its screen file by name, then
 * writes the fixed texts once loading has completed. onLoadCompleted uses the member pointers that
 * bind registers, so the binding has to come first. Wording is looked up by language key, and the
 * two rate lines also take a number.
 */
#include "ccb/equip/CCBPopupEquipExchangeView.h"

#include <string>

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "scene/Layer.h"
#include "text/Label.h"
#include "ui/screen/CCBInitHelper.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kTitle{255, 239, 129};
constexpr engine::Color3B kRate{0, 255, 5};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr float kStroke = 2;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// Both rate lines get the same constant, passed as a whole number, so they can differ only in the
// wording behind their keys.
std::string rate(const char* key) {
    return TextFormat::format(text(key), {static_cast<long long>(CCBPopupEquipExchangeView::kShownRate)});
}

}  // namespace

void CCBPopupEquipExchangeView::bind(engine::ScreenBindings& b) {
    // The strings are the lookup names: renaming a C++ member is harmless while its string still
    // matches the screen file.
    b.member("baglayer", baglayer);
    b.member("coinLabel", coinLabel);
    b.member("moneyLabel", moneyLabel);
    b.member("gemProLabel", gemProLabel);
    b.member("goldProLabel", goldProLabel);
    b.member("rightTitle", rightTitle);
    b.member("title2", title2);
    b.member("selectBut", selectBut);
    b.member("useButton1", useButton1);
    b.member("useButton2", useButton2);
    b.handler("action", &CCBPopupEquipExchangeView::action);
    b.handler("selectItem", &CCBPopupEquipExchangeView::selectItem);
    b.handler("actionBack", &CCBPopupEquipExchangeView::actionBack);
    b.handler("exchangeUseGem", &CCBPopupEquipExchangeView::exchangeUseGem);
    b.handler("exchangeUseGold", &CCBPopupEquipExchangeView::exchangeUseGold);
    b.handler("selectTarget", &CCBPopupEquipExchangeView::selectTarget);
}

void CCBPopupEquipExchangeView::onLoadCompleted() {
    CCBInitHelper& glue = CCBInitHelper::instance();
    glue.setCCBClassName("CCBPopupEquipExchangeView");
    glue.printCCBMemberVar();
    glue.printCCBSelector();
    glue.clear();
    // text() returns a temporary, so the c_str() pointer is valid only until this statement ends
    // and must not be kept for later.
    ViewHelper::setLabelProperty(rightTitle, text("EQUIP_EXCHANGE_VIEW_INFO_01").c_str(), kTitle, kBlack, 30, kStroke);
    ViewHelper::setLabelProperty(title2, text("EQUIP_EXCHANGE_VIEW_INFO_02").c_str(), kTitle, kBlack, 24, kStroke);
    ViewHelper::setLabelProperty(gemProLabel, rate("EQUIP_EXCHANGE_VIEW_INFO_04").c_str(), kRate, kBlack, 22, kStroke);
    ViewHelper::setLabelProperty(goldProLabel, rate("EQUIP_EXCHANGE_VIEW_INFO_05").c_str(), kRate, kBlack, 22, kStroke);
    ViewHelper::setControlButtonTitle(selectBut, text("EQUIP_EXCHANGE_VIEW_INFO_03"));
    ViewHelper::setControlButtonTitle(useButton1, text("EQUIP_EXCHANGE_VIEW_INFO_06"));
    ViewHelper::setControlButtonTitle(useButton2, text("EQUIP_EXCHANGE_VIEW_INFO_07"));
}
