#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/util/Random.h"
#include "core/Ref.h"
#include "data/table/DataTable.h"
#include "protocol/FightProto.pb.h"

// What a chapter can drop, from "chapterDrop.csv" (no heading line: every line is a row).
struct ChapterDrop {
    static constexpr int kSlots = 4;
    int mChapterId = 0;
    int mValue3 = 0;
    std::array<int, kSlots> mDropItems{};  // 0 or less: an empty slot
    std::vector<int> mFragmentJobs;        // jobs whose character fragments the chapter drops (c22, a list)

    int key() const { return mChapterId; }
    static ChapterDrop fromRow(const TableRow& row);
};

// The drops of chapters before a fight, and of the current section during it: experience and money per round, the
// monsters' item drops and the gem roll, which the client draws from the server's seed so that both reach the same
// answer. The chapter table is read when the manager is made.
class DropDataMgr {
public:
    using FightInfo = com::zelno::veltrane::kr5::protocol::FightInfo;
    using PbSectionDrop = com::zelno::veltrane::kr5::protocol::PbSectionDrop;
    using PbMonsterDrop = com::zelno::veltrane::kr5::protocol::PbMonsterDrop;
    using PbItemCard = com::zelno::veltrane::kr5::protocol::PbItemCard;
    static constexpr int kGemRollRange = 100;

    static DropDataMgr& instance();

    bool loadChapterDropDataFromFile();
    bool arrayToChatperData(const TableReader::Rows& rows) { return chapters_.arrayToData(rows); }
    const ChapterDrop* getChapterDropData(int chapterId) const;
    std::string getDropDec(int chapterId) const;
    void cleanChapterDropData() { chapters_.clear(); }

    void parseDropDataFrom(const FightInfo* info);
    void setRandomSeed(int32_t seed);
    int getSectionDropExp(int round) const;
    int getSectionDropMoney(int round) const;
    const PbMonsterDrop* getMonsterDrop(int index) const;
    int getGemIndex() const { return section_.gemidx(); }
    const std::vector<PbItemCard>& getRandomBoxes() const { return randomBoxes_; }
    // The gem item id when the deciding draw is at most the gem rate, else 0. The same answer every time.
    int getSectionDropGem();
    void cleanSection();

    int gemSeed() const { return gemSeed_; }
    int lastDraw() const { return lastDraw_; }
    int drawCount() const { return drawCount_; }

private:
    DropDataMgr();
    static int roundValue(const google::protobuf::RepeatedField<int32_t>& values, int round);

    engine::Ref<Random> random_;
    DataTable<ChapterDrop, RowMap<ChapterDrop>> chapters_;
    PbSectionDrop section_;
    std::vector<PbMonsterDrop> monsterDrops_;
    int32_t gemSeed_ = -1;
    int32_t lastDraw_ = -1;
    int32_t drawCount_ = -1;
    std::vector<PbItemCard> randomBoxes_;
};
