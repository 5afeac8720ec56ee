#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/table/DataTable.h"

// One catalogue entry of the daily tips board ("dailyCatalogue.csv").
struct Daily_Catelogy {
    int catalogue_ID = 0, value1 = 0;
    std::string catalogue_name;
    int value3 = 0, value4 = 0;
    int type() const { return value3; }
    int iconNumber() const { return value4; }
    static Daily_Catelogy fromRow(const TableRow& row);
};

// One tip of the board ("tips.csv").
struct TipsData {
    int catalogueId = 0, value1 = 0;
    std::string text2;
    int value3 = 0, value4 = 0;
    std::string text5, text6, text7;
    int value8 = 0;
    int iconNumber() const { return value1; }
    const std::string& address() const { return text2; }
    // 1 and 2 jump into a town system, 3 opens the address.
    int kind() const { return value3; }
    int jumpId() const { return value4; }
    const std::string& name() const { return text5; }
    const std::string& buttonTitle() const { return text6; }
    const std::string& description() const { return text7; }
    static TipsData fromRow(const TableRow& row);
};

// The daily tips board, read when its popup opens.
class TipsDataMgr {
public:
    static TipsDataMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows);
    bool arrayToCatelogyData(const TableReader::Rows& rows);
    const std::vector<Daily_Catelogy>& getAllTipsCatalogy() const { return catalogue_.store().all(); }
    const Daily_Catelogy* getDailyCatelogyByID(int id) const;
    // The tips of a catalogue in file order; nothing when it has none.
    std::optional<std::vector<TipsData>> getAllTipsDataByCatalogyID(int id) const;
    bool loaded() const { return loaded_; }

private:
    TipsDataMgr();
    DataTable<TipsData> tips_;
    DataTable<Daily_Catelogy> catalogue_;
    bool loaded_ = false;
};
