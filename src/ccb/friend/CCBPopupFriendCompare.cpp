/*
 * Builds a comparison table from two chosen character records and rebuilds it when either choice
 * changes. Each side's column of heads reports a selection through cellSelected, which stores that
 * side's job; refreshTableView then looks up both records and hands them to getCompareData. That
 * function walks the attribute table, whose entries say how a value is read, scaled, written and
 * compared. refreshIconAndLevel has to come before refreshTableView, since it sets the starting
 * jobs.
 */
#include "ccb/friend/CCBPopupFriendCompare.h"

#include <array>

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "scene/Layer.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kTitleKey = "CHARACTER_INFO_4";
constexpr float kPercent = 100.0f;

// Int values are compared as stored, Flat and Long ones after multiplying by kFlatFactor, and
// Percent ones as fractions written in percent. Flat and Long take the same path in
// getTabelCompareButValueFlag.
enum class Kind { Int, Flat, Long, Percent };

// An entry fills just one of the two readers and leaves the other null: coefficient for Percent,
// value for the other kinds. The reader is called according to kind without a null test, so the
// two have to match.
struct Row {
    const char* label;
    Kind kind;
    long long (*value)(const PlayerInfo&);
    float (*coefficient)(const PlayerInfo&);
};

// An entry's position is its type less one, and getTabelCompareButBgID groups types by number, so
// moving an entry can also change its background. With one entry too few the table would still
// compile and end in a zeroed row with null pointers.
constexpr std::array<Row, CCBPopupFriendCompare::kRows> kRowTable{{
    {"CHARACTER_PROPERTY_1", Kind::Int, [](const PlayerInfo& p) -> long long { return p.level; }, nullptr},
    {"CHARACTER_PROPERTY_22", Kind::Int, [](const PlayerInfo& p) -> long long { return p.combatPower; }, nullptr},
    {"CHARACTER_PROPERTY_5", Kind::Long, [](const PlayerInfo& p) -> long long { return p.hp; }, nullptr},
    {"CHARACTER_PROPERTY_6", Kind::Flat, [](const PlayerInfo& p) -> long long { return p.attack; }, nullptr},
    {"CHARACTER_PROPERTY_7", Kind::Flat, [](const PlayerInfo& p) -> long long { return p.defense; }, nullptr},
    {"CHARACTER_PROPERTY_9", Kind::Flat, [](const PlayerInfo& p) -> long long { return p.csAttack; }, nullptr},
    {"CHARACTER_PROPERTY_14", Kind::Flat, [](const PlayerInfo& p) -> long long { return p.attackSkill; }, nullptr},
    {"PLAYER_BUFFER_6", Kind::Flat, [](const PlayerInfo& p) -> long long { return p.csValue; }, nullptr},
    {"PLAYER_BUFFER_35", Kind::Percent, nullptr, [](const PlayerInfo& p) { return p.csCoe; }},
    {"CHARACTER_PROPERTY_8", Kind::Int, [](const PlayerInfo& p) -> long long { return p.csLevel; }, nullptr},
    {"CHARACTER_PROPERTY_10", Kind::Flat, [](const PlayerInfo& p) -> long long { return p.csDefense; }, nullptr},
    {"CHARACTER_PROPERTY_15", Kind::Flat, [](const PlayerInfo& p) -> long long { return p.defenseSkill; }, nullptr},
    {"CHARACTER_PROPERTY_17", Kind::Int, [](const PlayerInfo& p) -> long long { return p.hitLevel; }, nullptr},
    {"CHARACTER_PROPERTY_16", Kind::Int, [](const PlayerInfo& p) -> long long { return p.dodgeLevel; }, nullptr},
    {"CHARACTER_PROPERTY_21", Kind::Int, [](const PlayerInfo& p) -> long long { return p.breakLevel; }, nullptr},
    {"CHARACTER_PROPERTY_13", Kind::Int, [](const PlayerInfo& p) -> long long { return p.tenacityLevel; }, nullptr},
    {"CHARACTER_PROPERTY_18", Kind::Int, [](const PlayerInfo& p) -> long long { return p.blockLevel; }, nullptr},
    {"PLAYER_BUFFER_10", Kind::Flat, [](const PlayerInfo& p) -> long long { return p.blockValue; }, nullptr},
    {"CHARACTER_PROPERTY_19", Kind::Percent, nullptr, [](const PlayerInfo& p) { return p.blockCoe; }},
}};

// Types count from 1: type 3 gives index 2, the HP row, while 0 and 20 give null.
const Row* rowOf(int type) {
    return type >= 1 && type <= CCBPopupFriendCompare::kRows ? &kRowTable[static_cast<std::size_t>(type - 1)] : nullptr;
}

template <class T>
int flagOf(T first, T second) {
    if (first > second) return 1;
    return first < second ? 2 : 0;
}

}  // namespace

int compareInt(int first, int second, std::string& left, std::string& right) {
    left = TextFormat::format("%d", {static_cast<long long>(first)});
    right = TextFormat::format("%d", {static_cast<long long>(second)});
    return flagOf(first, second);
}

int compareLong(long long first, long long second, std::string& left, std::string& right) {
    left = TextFormat::format("%lld", {first});
    right = TextFormat::format("%lld", {second});
    return flagOf(first, second);
}

int compareFloat(float first, float second, std::string& left, std::string& right) {
    const float a = first * kPercent;
    const float b = second * kPercent;
    left = TextFormat::format("%.f%%", {static_cast<double>(a)});
    right = TextFormat::format("%.f%%", {static_cast<double>(b)});
    // The flag comes from the stored fractions and not from the rounded text: 0.101 and 0.104 both
    // read 10% but give 2.
    return flagOf(first, second);
}

void CCBPopupFriendCompare::bind(engine::ScreenBindings& b) {
    b.member("compareScroll", compareScroll);
    b.member("leftScroll", leftScroll);
    b.member("rightScroll", rightScroll);
    b.member("name1", name1);
    b.member("name2", name2);
    b.member("titleLabel", titleLabel);
    b.handler("ok", &CCBPopupFriendCompare::ok);
}

void CCBPopupFriendCompare::onLoadCompleted() {
    if (engine::Ref<CCBTableCompareBut> table = CCBTableCompareBut::create()) {
        table->setPosition(compareScroll->getPosition());
        addChild(table.get());
        table_ = table.get();
    }
    // The placeholder layer lends its position and is hidden even when its column can't be made;
    // later code accepts a null column. The popup listens to both columns, and cellSelected tells
    // them apart by the entry's mine flag.
    const auto column = [this](engine::Layer* place) -> CCBTableCompareIcon* {
        engine::Ref<CCBTableCompareIcon> icons = CCBTableCompareIcon::create();
        place->setVisible(false);
        if (!icons) return nullptr;
        icons->setPosition(place->getPosition());
        icons->setListener(this);
        addChild(icons.get());
        return icons.get();
    };
    leftColumn_ = column(leftScroll);
    rightColumn_ = column(rightScroll);
    ViewHelper::initTitleWith(titleLabel, Language::instance()->getText(kTitleKey, ""));
    ViewHelper::addBackground(this);
}

void CCBPopupFriendCompare::refreshView() {
    refreshIconAndLevel();
    refreshName();
    refreshTableView();
}

void CCBPopupFriendCompare::refreshIconAndLevel() {
    addPlayerIconAndLevel(true);
    addPlayerIconAndLevel(false);
}

void CCBPopupFriendCompare::addPlayerIconAndLevel(bool mine) {
    PlayerInfoMgr* roster = PlayerInfoMgr::instance();
    std::vector<CompareIconData> entries;
    for (int job : roster->getJobArray()) {
        const PlayerInfo* info = mine ? roster->getPlayerInfo(job) : roster->getOtherPlayerInfo(job);
        if (!info || !info->unlocked) continue;
        // The viewer's gender is looked up per job, while the other player has one gender for all
        // the heads.
        const int gender = mine ? UserData::instance()->getPlayerGender(job) : roster->getOtherPlayerGender();
        entries.push_back({info->job, gender, info->level, mine, false});
    }
    // The first unlocked character becomes this side's choice even if there is no column to select
    // it in. With no entries the job stays as it was.
    if (!entries.empty()) (mine ? myJob_ : otherJob_) = entries.front().job;
    CCBTableCompareIcon* column = mine ? leftColumn_ : rightColumn_;
    if (!column) return;
    column->refershViewByList(entries);
    column->setSelectIndex(0);
}

void CCBPopupFriendCompare::cellSelected(CCBCellCompareIconData* data) {
    if (!data) return;
    const bool mine = data->getEntry().mine;
    // The former cell is unlit before the new one is lit, so selecting the same cell twice still
    // leaves it lit. The choice holds a reference, so the former cell can be unlit even after its
    // column has let go of it.
    engine::Ref<CCBCellCompareIconData>& choice = mine ? leftChoice_ : rightChoice_;
    if (choice) choice->setCellStatus(false);
    choice = data;
    (mine ? myJob_ : otherJob_) = data->getEntry().job;
    data->setCellStatus(true);
    refreshTableView();
}

void CCBPopupFriendCompare::refreshName() {
    name1->setString(UserData::instance()->getName());
    name2->setString(PlayerInfoMgr::instance()->getOtherPlayerName());
}

void CCBPopupFriendCompare::refreshTableView() {
    if (!table_) return;
    const PlayerInfoMgr* roster = PlayerInfoMgr::instance();
    table_->refershViewByList(getCompareData(roster->getPlayerInfo(myJob_), roster->getOtherPlayerInfo(otherJob_)));
}

std::vector<CompareData> CCBPopupFriendCompare::getCompareData(const PlayerInfo* mine, const PlayerInfo* other) {
    std::vector<CompareData> rows;
    for (int type = 1; type <= kRows; ++type) {
        CompareData row;
        row.name = getTabelCompareButLabel(type);
        row.bgId = getTabelCompareButBgID(type);
        row.flag = getTabelCompareButValueFlag(mine, other, type, row.left, row.right);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string CCBPopupFriendCompare::getTabelCompareButLabel(int type) {
    const Row* row = rowOf(type);
    return row ? Language::instance()->getText(row->label, "") : std::string();
}

// Types 1 to 5 get background 1, 6 to 12 get 2, 13 to 19 get 3, and a type outside the table falls
// back to 1.
int CCBPopupFriendCompare::getTabelCompareButBgID(int type) {
    if (type >= 6 && type <= 12) return 2;
    return type >= 13 && type <= kRows ? 3 : 1;
}

// With an unknown type or a null record the result is 0 and both texts are left untouched, so the
// rows made by getCompareData keep their names with empty values.
int CCBPopupFriendCompare::getTabelCompareButValueFlag(const PlayerInfo* mine, const PlayerInfo* other, int type,
                                                       std::string& left, std::string& right) {
    const Row* row = rowOf(type);
    if (!row || !mine || !other) return 0;
    switch (row->kind) {
        case Kind::Int:
            return compareInt(static_cast<int>(row->value(*mine)), static_cast<int>(row->value(*other)), left, right);
        case Kind::Flat:
        case Kind::Long: {
            // An attack of 1200 against 1000 becomes 8400 and 7000, with flag 1. A stored HP of
            // 400000000 becomes 2800000000, which no longer fits in 32 bits, so these products
            // must not be narrowed to int.
            const long long a = row->value(*mine) * kFlatFactor;
            const long long b = row->value(*other) * kFlatFactor;
            return compareLong(a, b, left, right);
        }
        case Kind::Percent:
            return compareFloat(row->coefficient(*mine), row->coefficient(*other), left, right);
    }
    return 0;
}

void CCBPopupFriendCompare::ok(engine::Object*, unsigned) { removeFromParent(); }
