#pragma once

#include <string>
#include <vector>

#include "data/table/DataTable.h"

// One row of a loading-screen group ("loading.csv").
struct LoadingData {
    int groupID = 0;
    int orderID = 0;
    std::vector<std::string> charater;
    int path = 0;
    std::vector<std::string> monster;
    static LoadingData fromRow(const TableRow& row);
};

// One tip of the loading views ("loadingMessage.csv"): fight tips are types 3 and 4 by section, chapter tips type 6.
struct LoadingMessage {
    int messageID = 0, messageType = 0, typeID = 0;
    std::string messageText;
    static LoadingMessage fromRow(const TableRow& row);
};

// The loading-screen groups, which rotate, and the loading tips.
class LoadingDataMgr {
public:
    static LoadingDataMgr& instance();
    bool loadFromFile() { return arrayToData(TableReader::read(groups_.spec())); }
    bool loadMessage() { return arrayToMessageData(TableReader::read(messages_.spec())); }
    bool arrayToData(const TableReader::Rows& rows);
    bool arrayToMessageData(const TableReader::Rows& rows);
    // The rows of the next group: a random first group, then each in turn. Empty when no group is loaded.
    std::vector<LoadingData> getGroundArray();
    const LoadingMessage* getLoadingMessage(int messageType, int typeID) const;
    std::vector<LoadingMessage> getLoadingMessagesWithType(int messageType, int typeID) const;
    int maxGroup() const { return mMaxGroup; }
    int currentGroup() const { return current_; }

private:
    LoadingDataMgr();
    DataTable<LoadingData> groups_;
    DataTable<LoadingMessage> messages_;
    int mMaxGroup = 0;
    int current_ = -1;  // none chosen yet
};
