/*
 * Loads the achievement table and finds entries by id, by target and kind, or by section. Single
 * look-ups return a pointer, null when nothing matches, while the section query returns copies in
 * a vector.
 */
#include "data/reward/AchievementDataMgr.h"

#include "core/Log.h"

namespace {
const TableSpec kAchievementTable{"Achievement.csv",
                                  TableRead::Whole,
                                  1,
                                  CellCount::atLeast(14),
                                  "Load Achievement data, no datas",
                                  nullptr,
                                  "Load Achievement data, i=%d wrong count:%d",
                                  BadRowArgs::IndexAndCount,
                                  14};
}  // namespace

AchievementData AchievementData::fromRow(const TableRow& row) {
    // Cells are assigned by position, so columns 0 to 13 have to match the order of the struct's
    // members. Swapping two int members would still compile but would exchange their values.
    return {row.integer(0),  row.integer(1),  row.text(2),     row.text(3),    row.integer(4),
            row.integer(5),  row.integer(6),  row.integer(7),  row.integer(8), row.integer(9),
            row.integer(10), row.integer(11), row.integer(12), row.integer(13)};
}

AchievementDataMgr& AchievementDataMgr::instance() {
    static AchievementDataMgr manager;
    return manager;
}

AchievementDataMgr::AchievementDataMgr() : table_(kAchievementTable) {}

bool AchievementDataMgr::loadFromFile() {
    const bool loaded = table_.loadFromFile();
    if (!loaded) engine::log("read Achievement.csv error");
    return loaded;
}

const AchievementData* AchievementDataMgr::getAchievementDataWithID(int id) const {
    return table_.store().first([=](const AchievementData& a) { return a.id == id; });
}

const AchievementData* AchievementDataMgr::getAchievementByTargetId(int targetId, int kind) const {
    // Both values have to match, since the same target id may occur under different kinds.
    return table_.store().first([=](const AchievementData& a) { return a.targetId == targetId && a.kind == kind; });
}

std::vector<AchievementData> AchievementDataMgr::getFristChapterReward(int sectionId) const {
    return table_.store().every([=](const AchievementData& a) {
        // Runs inside the test, so it logs rows that do not match as well.
        engine::logDebug("sectioniD = %d, %d, itemid = %d", a.sectionId, sectionId, a.rewardItemId);
        return a.sectionId == sectionId;
    });
}
