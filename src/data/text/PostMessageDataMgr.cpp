/*
 * Loads the bulletin posts, sorts them once at load time and filters them by day on request. The
 * sort works on the stored records themselves, so both the full list and the filtered copies come
 * out in that order without sorting again. The filter without an argument takes the current day
 * and hands it to the other one.
 */
#include "data/text/PostMessageDataMgr.h"

#include <algorithm>

#include "app/util/TimeUtil.h"
#include "core/Log.h"

namespace {
// The file is read whole and row 0 is skipped here, so the logged i counts the heading as 0: a row
// of 3 cells at index 4 fills the line with 4 and 3.
const TableSpec kPostTable{"postMessage.csv",
                           TableRead::Whole,
                           1,
                           CellCount::atLeast(5),
                           "load postMessage, no datas",
                           nullptr,
                           "load postMessage, i=%d wrong count:%ld",
                           BadRowArgs::IndexAndCount,
                           5};
}  // namespace

PostMssage PostMssage::fromRow(const TableRow& row) {
    return {row.integer(0), row.text(1), row.text(2), row.text(3), row.text(4)};
}

std::string PostMssage::description() const {
    return std::to_string(id) + " ：：" + startDate + endDate + text3 + text4;
}

PostMessageDataMgr& PostMessageDataMgr::instance() {
    static PostMessageDataMgr manager;
    return manager;
}

PostMessageDataMgr::PostMessageDataMgr() : posts_(kPostTable) {}

bool PostMessageDataMgr::loadFromFile() { return arrayToData(TableReader::read(kPostTable)); }

bool PostMessageDataMgr::arrayToData(const TableReader::Rows& rows) {
    // On an empty table the sort is skipped and false is returned.
    if (!posts_.arrayToData(rows)) return false;
    auto& all = posts_.store().all();
    // The sort is stable, so posts with the same id keep their file order.
    std::stable_sort(all.begin(), all.end(), [](const PostMssage& a, const PostMssage& b) { return a.id > b.id; });
    return true;
}

std::vector<PostMssage> PostMessageDataMgr::getAvilabePostMessage() const {
    return getAvilabePostMessage(TimeUtil::get_date_now());
}

// The day must have the same eight-digit form as the dates in the table, since text order matches
// calendar order only at equal width. An empty endDate makes a post count as expired for any
// non-empty day, while an empty startDate never holds it back.
std::vector<PostMssage> PostMessageDataMgr::getAvilabePostMessage(const std::string& today) const {
    std::vector<PostMssage> current;
    for (const PostMssage& post : posts_.store().all()) {
        if (today > post.endDate) {
            engine::logDebug("活动过期 now = %s endDate = %s", today.c_str(), post.endDate.c_str());
        } else if (today < post.startDate) {
            engine::logDebug("活动未开始 now = %s startDate = %s", today.c_str(), post.startDate.c_str());
        } else {
            current.push_back(post);
        }
    }
    return current;
}
