#pragma once

#include <string>
#include <vector>

#include "data/table/DataTable.h"

// One bulletin post ("postMessage.csv"); dates are eight-digit texts compared as texts, both ends inclusive.
struct PostMssage {
    int id = 0;
    std::string startDate, endDate, text3, text4;
    std::string description() const;
    static PostMssage fromRow(const TableRow& row);
};

// The bulletin posts, highest id first, and which of them are current. A row shorter than a post is logged and
// skipped.
class PostMessageDataMgr {
public:
    static PostMessageDataMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows);
    const std::vector<PostMssage>& getAllPostMessage() const { return posts_.store().all(); }
    std::vector<PostMssage> getAvilabePostMessage() const;
    // The posts current on a given day.
    std::vector<PostMssage> getAvilabePostMessage(const std::string& today) const;

private:
    PostMessageDataMgr();
    DataTable<PostMssage> posts_;
};
