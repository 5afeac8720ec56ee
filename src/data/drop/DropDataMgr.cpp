/*
 * Answers what a chapter can drop, from a table, and what the current section drops, from the
 * fight message. The section side needs parseDropDataFrom() first; its getters then read the
 * copied lists by round or index, and the gem roll replays the draws from the stored seed.
 * cleanSection() ends a section without touching the chapter table.
 */
#include "data/drop/DropDataMgr.h"

#include "core/Log.h"
#include "data/item/ItemDataMgr.h"

namespace {
const TableSpec kChapterDropTable{"chapterDrop.csv",
                                  TableRead::Whole,
                                  0,
                                  CellCount::atLeast(16),
                                  "load chpater drop data error! array is nil",
                                  nullptr,
                                  "load chpater drop data error! [array count] = %ld",
                                  BadRowArgs::Count,
                                  16};
// The columns of the four drop slots. A row may stop after c16: the later slots are then empty.
constexpr std::size_t kDropColumns[ChapterDrop::kSlots] = {9, 13, 17, 21};
// The list of jobs lies beyond the 16 cells a row must have, so it has to be checked for before
// reading.
constexpr std::size_t kFragmentColumn = 22;
}  // namespace

ChapterDrop ChapterDrop::fromRow(const TableRow& row) {
    ChapterDrop drop;
    drop.mChapterId = row.integer(0);
    drop.mValue3 = row.integer(3);
    // A row of 16 cells ends at column 15, so it fills the slots of columns 9 and 13 only.
    for (int k = 0; k < kSlots; ++k) drop.mDropItems[static_cast<std::size_t>(k)] = row.integer(kDropColumns[k]);
    // Needs at least 23 cells. Entries of 0 or less are left out: a list of 3, 0 and 5 keeps jobs
    // 3 and 5.
    if (row.size() > kFragmentColumn)
        for (int job : row.integers(kFragmentColumn))
            if (job > 0) drop.mFragmentJobs.push_back(job);
    return drop;
}

DropDataMgr& DropDataMgr::instance() {
    static DropDataMgr manager;
    return manager;
}

// The first call of instance() therefore reads the chapter file. After cleanChapterDropData() the
// table must be loaded again explicitly.
DropDataMgr::DropDataMgr() : random_(engine::make<Random>()), chapters_(kChapterDropTable) {
    loadChapterDropDataFromFile();
}

bool DropDataMgr::loadChapterDropDataFromFile() { return chapters_.loadFromFile(); }

const ChapterDrop* DropDataMgr::getChapterDropData(int chapterId) const {
    engine::logDebug("====== chapterID = %d", chapterId);
    return chapters_.store().find(chapterId);
}

// Each name is followed by a space, the last one too. An unknown chapter gives an empty text.
std::string DropDataMgr::getDropDec(int chapterId) const {
    const ChapterDrop* drop = getChapterDropData(chapterId);
    std::string text;
    if (drop == nullptr) return text;
    for (int itemId : drop->mDropItems)
        if (itemId >= 1) text += ItemDataMgr::instance().getItemName(itemId) + " ";
    return text;
}

// Null leaves the previous section in place. Otherwise the lists are replaced, not extended, and
// everything is copied, so the message may be released afterwards.
void DropDataMgr::parseDropDataFrom(const FightInfo* info) {
    if (info == nullptr) return;
    randomBoxes_.assign(info->randombox().begin(), info->randombox().end());
    section_ = info->sectiondrop();
    gemSeed_ = info->itemrandom();
    monsterDrops_.assign(info->monsterdrop().begin(), info->monsterdrop().end());
}

// Seeds the shared generator only; the gem roll makes its own, so neither disturbs the other.
void DropDataMgr::setRandomSeed(int32_t seed) { random_->random(static_cast<long long>(seed)); }

// An empty list or a negative round gives 0 silently, while a round past the end is logged as
// well. In a list of three, round 2 gives the last value and round 3 logs and gives 0.
int DropDataMgr::roundValue(const google::protobuf::RepeatedField<int32_t>& values, int round) {
    if (values.empty() || round < 0) return 0;
    if (round >= values.size()) {
        engine::log("error roundIdx!");
        return 0;
    }
    return values.Get(round);
}

int DropDataMgr::getSectionDropExp(int round) const { return roundValue(section_.expper(), round); }

int DropDataMgr::getSectionDropMoney(int round) const { return roundValue(section_.moneyper(), round); }

// The pointer refers into the stored list, so it ends with the next parseDropDataFrom() or
// cleanSection().
const DropDataMgr::PbMonsterDrop* DropDataMgr::getMonsterDrop(int index) const {
    if (monsterDrops_.empty()) return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= monsterDrops_.size()) {
        engine::log("###### wrong monster drop index!");
        return nullptr;
    }
    return &monsterDrops_[static_cast<std::size_t>(index)];
}

int DropDataMgr::getSectionDropGem() {
    // A fresh generator for each call restarts the sequence at the seed; one kept between calls
    // would move on and give another answer.
    auto roll = engine::make<Random>();
    roll->random(static_cast<long long>(gemSeed_));
    drawCount_ = section_.nextcount();
    int draw = 0;
    // The bound is inclusive: a next count of 2 makes three draws, and only the third decides. The
    // earlier ones must still be drawn to reach the same place in the sequence.
    for (int i = 0; i <= drawCount_; ++i) {
        draw = roll->nextInt(kGemRollRange);
        engine::logDebug("rand %d", draw);
    }
    lastDraw_ = draw;
    // At a gem rate of 30 a draw of 30 still wins and 31 does not.
    return lastDraw_ <= section_.gemrate() ? section_.gem() : 0;
}

void DropDataMgr::cleanSection() {
    monsterDrops_.clear();
    randomBoxes_.clear();
    // These three go back to their starting value of -1, so a last draw of -1 means no roll since
    // the clean.
    gemSeed_ = -1;
    lastDraw_ = -1;
    drawCount_ = -1;
}
