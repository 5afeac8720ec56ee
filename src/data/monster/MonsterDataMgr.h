#pragma once

#include <map>
#include <memory>

#include "data/monster/MonsterRecords.h"
#include "data/table/DataTable.h"

// Every battle unit's record, joined at load from "monster.csv", its coefficient ("monsterCoeff.csv") and the
// standard of its level ("monsterModel.csv"); also the pet values of "OPpetValue.csv". The standards and
// coefficients are read first, as the join needs them. Boss modes add the monsters the server sends.
//
// Records are shared: a record replaced by addMonsterData stays valid for whoever still holds it.
class MonsterDataMgr {
public:
    static constexpr int kPlayerModelBase = 60000;
    static constexpr unsigned kPlayerModelCount = 10000;

    static MonsterDataMgr& instance();

    bool loadMonsterDataFromFile();
    bool arrayToMonsterStand(const TableReader::Rows& rows);
    bool arrayToMonsterCoeff(const TableReader::Rows& rows);
    bool arrayToMonsterData(const TableReader::Rows& rows);
    bool arrayToPetData(const TableReader::Rows& rows);

    void addMonsterData(std::shared_ptr<MonsterData> data);
    void addMonsterData(const MonsterData& data) { addMonsterData(std::make_shared<MonsterData>(data)); }
    const MonsterData* getMonster(int id) const;
    std::shared_ptr<MonsterData> getMonsterShared(int id) const;
    // A record the battle may change (a support skill call writes its attack power into it).
    MonsterData* getMutableMonster(int id);
    std::string getMonsterName(int id) const;
    const MonsterStandard* getMonsterStandard(int level) const;
    const MonsterCoeff* getMonsterCoeff(int monsterId) const;
    const PetData* getPetData(int first, int second) const;
    std::map<int, std::shared_ptr<MonsterData>> getMonsterMap() const { return monsters_; }
    int findMonsterIDByItem(int itemId) const;

    static bool isLegalPlayerMonsterId(int id) {
        return static_cast<unsigned>(id - kPlayerModelBase) < kPlayerModelCount;
    }
    static int getMonsterIdByJobId(int job) { return job + kPlayerModelBase; }

    void cleanMonsterData() { monsters_.clear(); }
    void cleanMonsterStand() { standards_.clear(); }
    void cleanMonsterCoeff() { coeffs_.clear(); }
    void printMonsterValue() const;
    void printMonsterData() const;

private:
    struct JoinIndex {
        std::map<int, const MonsterCoeff*> coeffs;
        std::map<int, const MonsterStandard*> standards;
    };

    MonsterDataMgr();
    std::optional<MonsterData> joinRow(const TableRow& row, const JoinIndex& index) const;

    DataTable<MonsterStandard> standards_;
    DataTable<MonsterCoeff> coeffs_;
    DataTable<PetData> pets_;
    std::map<int, std::shared_ptr<MonsterData>> monsters_;
};
