/*
 * Declares the donation record and the single manager that loads, holds and searches such records.
 */
#pragma once

#include <string>

#include "data/table/DataTable.h"

// What a donation costs, returns and earns ("Donate.csv").
struct DonateData {
    // Members follow the column order, cells 0 to 4 here and 5 to 8 below, because fromRow fills
    // them by position.
    int app = 0, site = 0, icon = 0, currencyType = 0, value = 0;
    int returnCurType = 0, returnValue = 0, getCurType = 0, getValue = 0;
    static DonateData fromRow(const TableRow& row);
};

// The donation rows.
class DonateDataMgr {
public:
    static DonateDataMgr& instance();
    bool loadFromFile() { return arrayToData(TableReader::read(table_.spec())); }
    bool arrayToData(const TableReader::Rows& rows);
    const DonateData* getDonateData(int app, int site) const;
    std::string getHtmlString(int, int) const { return {}; }

private:
    DonateDataMgr();
    DataTable<DonateData> table_;
};
