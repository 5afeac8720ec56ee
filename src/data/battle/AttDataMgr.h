#pragma once

#include <vector>

#include "data/battle/AttProp.h"
#include "data/table/DataTable.h"

// The attack table "attack.csv" by attack id. Boss modes add the attacks the server sends with addAttProp; the
// next load of the table drops them again. Nothing is ever removed between loads.
class AttDataMgr {
public:
    static AttDataMgr& instance();

    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows);
    void addAttProp(const AttProp& prop) { table_.add(prop); }
    const AttProp* getAttProp(int id) const;
    std::vector<int> findAttIDByAttType(int type) const;
    void cleanAttData() { table_.clear(); }
    void removeAttPropByKey(int) {}
    void removeAttProp(const AttProp*) {}
    const AttProp* getDefaultAttProp(int) const { return nullptr; }

private:
    AttDataMgr();

    DataTable<AttProp, RowMap<AttProp>> table_;
};
