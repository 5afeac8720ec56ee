/*
 * Fills one row of the union list from a union message: first the four labels, then the two
 * buttons. The first button's images and title depend on whether the player has already sent this
 * union a request, its visibility on whether the player has a union. Each fill overwrites these
 * values, so a row can be filled again for another union.
 */
#include "ccb/union/CCBUnionListCell.h"

#include "app/common/GameCommon.h"
#include "ccb/union/UnionViewText.h"
#include "core/Log.h"
#include "player/UserData.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

void CCBUnionListCell::bind(engine::ScreenBindings& b) {
    b.member("button1", button1);
    b.member("button2", button2);
    b.member("leaderName", leaderName);
    b.member("memberNum", memberNum);
    b.member("unionLevel", unionLevel);
    b.member("unionName", unionName);
}

void CCBUnionListCell::refreshBy(const pb::PbPlayerUnion* unionData, int row) {
    // Null data is logged and leaves the row with its earlier union, texts and buttons.
    if (!unionData) return engine::log("CCBUnionListCell::refreshBy error");
    union_ = unionData;
    unionName->setString(unionData->unionname());
    leaderName->setString(unionData->bangzhu().playername());
    unionLevel->setString(TextFormat::format("%d", {static_cast<long long>(unionData->level())}));
    memberNum->setString(TextFormat::format(
        "%d/%d", {static_cast<long long>(unionData->membernum()), static_cast<long long>(unionData->mxmembernum())}));
    for (engine::Label* label : {unionName, leaderName, unionLevel, memberNum}) {
        label->setColor(unionui::kTitleColour);
        label->enableStroke(unionui::kTabStroke, unionui::kStrokeWidth);
    }
    // Both buttons carry the row index, so row 3 gives both the tag 3.
    button1->setTag(row);
    button2->setTag(row);
    const bool requested = unionData->hadreq();
    const std::string normal = requested ? GameCommon::getCcbResroucePath("union", "button_b7.png")
                                         : GameCommon::getCcbResroucePath("subWorldMap", "button7.png");
    const std::string pressed = requested ? GameCommon::getCcbResroucePath("union", "button_b8.png")
                                          : GameCommon::getCcbResroucePath("subWorldMap", "button8.png");
    ViewHelper::setControlButtonBg(button1, engine::ControlState::Normal, normal);
    ViewHelper::setControlButtonBg(button1, engine::ControlState::Highlighted, pressed);
    unionui::setButtonTitle(button1, unionui::text(requested ? "UNION_INFO_45" : "UNION_INFO_46"), row);
    // Has to come after setButtonTitle, which shows the button it titles; in the other order a
    // player with a union would see this button again.
    button1->setVisible(UserData::instance()->getUnionId() == 0);
}
