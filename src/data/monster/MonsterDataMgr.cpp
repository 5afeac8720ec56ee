/*
 * Loads the monster tables, joins them into one record per monster, and answers look-ups by id,
 * level or carried item. Standards, coefficients and pets stay in plain tables; joined monsters
 * live in a map of shared pointers, so records can be added or replaced one at a time. A monster
 * row leads to its coefficient by monster id, and that coefficient's level leads to the standard.
 * Changing the standards or coefficients later does not rebuild the joined records;
 * arrayToMonsterData has to run again for that.
 */
#include "data/monster/MonsterDataMgr.h"

#include "core/Log.h"

namespace {

const TableSpec kStandardTable{"monsterModel.csv",
                               TableRead::Whole,
                               1,
                               CellCount::atLeast(20),
                               "load monster value, no datas",
                               nullptr,
                               "mMonsterStands count error! %d<--->%ld",
                               BadRowArgs::NeededAndCount,
                               20};
const TableSpec kCoeffTable{
    "monsterCoeff.csv",           TableRead::Whole,  1, CellCount::atLeast(22), "arrayToMonsterCoeff no datas", nullptr,
    "monster coeff count error!", BadRowArgs::Count, 22};
const TableSpec kMonsterTable{"monster.csv",
                              TableRead::Whole,
                              1,
                              CellCount::atLeast(30),
                              "load monster, no datas",
                              nullptr,
                              "monster列数不对  src =%ld tar=%d",
                              BadRowArgs::CountAndNeeded,
                              30};
const TableSpec kPetTable{"OPpetValue.csv",
                          TableRead::Whole,
                          1,
                          CellCount::atLeast(25),
                          "load pet data, no datas",
                          nullptr,
                          "load pet data, i=%d wrong count:%ld",
                          BadRowArgs::IndexAndCount,
                          25};

}  // namespace

MonsterDataMgr& MonsterDataMgr::instance() {
    static MonsterDataMgr manager;
    return manager;
}

// kMonsterTable is not given to a DataTable: its rows need the join, so arrayToMonsterData
// converts them itself and fills the map.
MonsterDataMgr::MonsterDataMgr() : standards_(kStandardTable), coeffs_(kCoeffTable), pets_(kPetTable) {}

// The order matters: the monster step looks up the standards and coefficients read just before it.
// A failing table is logged and the next one is still read; the returned value is the pet table's
// result alone.
bool MonsterDataMgr::loadMonsterDataFromFile() {
    engine::logDebug("----- load monster common data local file -------");
    if (!arrayToMonsterStand(TableReader::read(kStandardTable))) engine::log("load monster stand error");
    if (!arrayToMonsterCoeff(TableReader::read(kCoeffTable))) engine::log("load monster coeff error");
    if (!arrayToMonsterData(TableReader::read(kMonsterTable))) engine::log("load monster error");
    const bool pets = arrayToPetData(TableReader::read(kPetTable));
    if (!pets) engine::log("load pet data error");
    return pets;
}

bool MonsterDataMgr::arrayToMonsterStand(const TableReader::Rows& rows) { return standards_.arrayToData(rows); }

bool MonsterDataMgr::arrayToMonsterCoeff(const TableReader::Rows& rows) { return coeffs_.arrayToData(rows); }

bool MonsterDataMgr::arrayToPetData(const TableReader::Rows& rows) { return pets_.arrayToData(rows); }

bool MonsterDataMgr::arrayToMonsterData(const TableReader::Rows& rows) {
    // The first coefficient of each monster and the first standard of each level, as the look-ups find them.
    JoinIndex index;
    // emplace leaves an existing key alone, so the first row of a duplicated id wins, as in
    // getMonsterCoeff. The index holds pointers into the two tables, so neither may change until
    // the conversion is done.
    for (const MonsterCoeff& c : coeffs_.store().all()) index.coeffs.emplace(c.mMonsterId, &c);
    for (const MonsterStandard& s : standards_.store().all()) index.standards.emplace(s.mLevel, &s);
    // Clearing the old monsters is handed over as a callback, so convert decides when it happens.
    // A row that fails its join is left out and the others still load. If two rows share an id the
    // later one stays, unlike the coefficients, where the first wins.
    return TableReader::convert(
        rows, kMonsterTable, [this] { cleanMonsterData(); },
        [&](const TableRow& row, int) {
            if (std::optional<MonsterData> joined = joinRow(row, index)) addMonsterData(*joined);
        });
}

std::optional<MonsterData> MonsterDataMgr::joinRow(const TableRow& row, const JoinIndex& index) const {
    MonsterData data = MonsterData::fromRow(row);
    const auto coeffFound = index.coeffs.find(data.mId);
    const MonsterCoeff* coeff = coeffFound != index.coeffs.end() ? coeffFound->second : nullptr;
    if (coeff == nullptr) {
        engine::log("monster coeff is nil, id=%d", data.mId);
        return std::nullopt;
    }
    // The level comes from the coefficient, not from the monster row: a coefficient with level 12
    // takes the first standard of level 12.
    const auto standardFound = index.standards.find(coeff->mLevel);
    const MonsterStandard* standard = standardFound != index.standards.end() ? standardFound->second : nullptr;
    if (standard == nullptr) {
        engine::log("monster stan is nil, level=%d", coeff->mLevel);
        return std::nullopt;
    }
    data.join(*coeff, *standard);
    return data;
}

// A null pointer is ignored. Replacing an id swaps the pointer in the map and leaves the old
// record untouched. The id is read before the pointer is moved from, as std::move is only a cast
// and the move happens in the assignment.
void MonsterDataMgr::addMonsterData(std::shared_ptr<MonsterData> data) {
    if (data) monsters_[data->mId] = std::move(data);
}

// The plain pointer keeps nothing alive: it is valid while the map or another holder still owns
// the record. Code that must outlast a reload or a replacement should take getMonsterShared. An
// unknown id gives null.
const MonsterData* MonsterDataMgr::getMonster(int id) const { return getMonsterShared(id).get(); }

std::shared_ptr<MonsterData> MonsterDataMgr::getMonsterShared(int id) const {
    const auto found = monsters_.find(id);
    return found == monsters_.end() ? nullptr : found->second;
}

// This is the shared record itself, not a copy, so a change is seen by everyone who holds it and
// lasts until the id is replaced or the map is refilled.
MonsterData* MonsterDataMgr::getMutableMonster(int id) { return getMonsterShared(id).get(); }

std::string MonsterDataMgr::getMonsterName(int id) const {
    const MonsterData* data = getMonster(id);
    return data != nullptr ? data->mName : std::string();
}

// Searches the rows in table order and takes the first of that level, the same choice the join
// makes through its index.
const MonsterStandard* MonsterDataMgr::getMonsterStandard(int level) const {
    return standards_.store().first([level](const MonsterStandard& s) { return s.mLevel == level; });
}

const MonsterCoeff* MonsterDataMgr::getMonsterCoeff(int monsterId) const {
    return coeffs_.store().first([monsterId](const MonsterCoeff& c) { return c.mMonsterId == monsterId; });
}

// Both numbers must match the same row, in this order.
const PetData* MonsterDataMgr::getPetData(int first, int second) const {
    return pets_.store().first([&](const PetData& p) { return p.first() == first && p.second() == second; });
}

// The map runs in ascending id order, so if several monsters carry the item the lowest id is
// returned. An item nobody carries gives -1.
int MonsterDataMgr::findMonsterIDByItem(int itemId) const {
    for (const auto& [id, data] : monsters_)
        if (data->mWeapon == itemId) return id;
    return -1;
}

void MonsterDataMgr::printMonsterValue() const {
    engine::logDebug("--------------- print monster value begin ------------");
    for (const MonsterStandard& s : standards_.store().all()) engine::logDebug("%s", s.description().c_str());
    for (const MonsterCoeff& c : coeffs_.store().all()) engine::logDebug("%s", c.description().c_str());
    engine::logDebug("--------------- print monster value end ---------------");
}

// Prints the joined records, while printMonsterValue prints the two tables they were joined from.
void MonsterDataMgr::printMonsterData() const {
    engine::logDebug("--------------- print monster data begin ------------");
    for (const auto& [id, data] : monsters_)
        engine::logDebug("%d %s level=%d hp=%lld", id, data->mName.c_str(), data->mLevel,
                         static_cast<long long>(data->mHp));
    engine::logDebug("--------------- print monster data end ---------------");
}
