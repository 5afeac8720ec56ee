/*
 * Fills one ranking row with place, name and value, using one name label for a team and a separate
 * name and job label for a hero; the labels must be bound before a row is filled.
 */
#include "ccb/tips/CCBRankCell.h"

#include "app/text/TextFormat.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "player/UserData.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

void CCBRankCell::bind(engine::ScreenBindings& b) {
    b.member("my_label1", my_label1);
    b.member("my_label2", my_label2);
    b.member("my_label3", my_label3);
    b.member("my_label4", my_label4);
    b.member("my_label5", my_label5);
}

// Numbers count from 1: 5 gives my_label5, while 0 or 6 gives null.
engine::Label* CCBRankCell::getLabel(int number) const {
    engine::Label* const labels[] = {my_label1, my_label2, my_label3, my_label4, my_label5};
    return number >= 1 && number <= 5 ? labels[number - 1] : nullptr;
}

void CCBRankCell::refreshRankCell(const pb::PbPlayerInfos& player, int value, int rank, int job) {
    const engine::Color3B color = player.playerid() == UserData::instance()->getPlayerId() ? kOwnColor : kOtherColor;
    const auto set = [&](engine::Label* label, const std::string& text) {
        ViewHelper::setLabelProperty(label, text.c_str(), color, kStroke, kTextSize, 2);
    };
    set(my_label1, TextFormat::format("%d", {static_cast<long long>(rank)}));
    // The job argument also selects the row's layout, so kTeamJob is never looked up as a job
    // name.
    const bool team = job == kTeamJob;
    if (team) {
        set(my_label5, player.playername());
    } else {
        set(my_label2, player.playername());
        set(my_label3, CharacterInfoDataMgr::instance().getJobName(job, false));
    }
    // Visibility is set both ways on each call because the hidden labels keep their earlier text,
    // which would show if a row changed between team and hero.
    my_label5->setVisible(team);
    my_label2->setVisible(!team);
    my_label3->setVisible(!team);
    set(my_label4, TextFormat::format("%d", {static_cast<long long>(value)}));
}
