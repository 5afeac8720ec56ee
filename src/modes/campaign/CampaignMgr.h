#pragma once

#include <map>
#include <vector>

#include "protocol/FightProto.pb.h"

struct CampaignPoint;
struct CampaignSection;

// The campaign run as the server last reported it, and what follows from it on the client: the section to fight
// next and its map point, the map page on screen, the HP and MP each character carries from fight to fight, the
// monsters of the current section, the characters whose record a fight changed, and the two requests that steer the
// campaign's team choice. The server owns the run; each status it sends replaces the stored one. Main thread only.
class CampaignMgr {
public:
    // The campaign's MP maximum: the status carries none that the client reads.
    static constexpr int kMaxMp = 300;
    static constexpr int kFirstPage = 1;
    static constexpr int kLastPage = 4;
    static constexpr int kSectionsPerPoint = 5;

    static CampaignMgr* instance();

    int getCurPage() const { return page_; }
    void setCurPage(int page) { page_ = page; }
    const CampaignPoint* getCurCampaignPoint() const { return point_; }
    void setCurCampaignPoint(const CampaignPoint* point) { point_ = point; }
    const CampaignSection* getCurCampaignSection() const { return section_; }
    void setCurCampaignSection(const CampaignSection* section) { section_ = section; }
    bool getStartCampaignAfterConfigure() const { return startAfterConfigure_; }
    void setStartCampaignAfterConfigure(bool start) { startAfterConfigure_ = start; }
    bool getNeedOpenSelectPlayer() const { return needOpenSelectPlayer_; }
    void setNeedOpenSelectPlayer(bool need) { needOpenSelectPlayer_ = need; }

    void setCampaignStatus(const com::zelno::veltrane::kr5::protocol::PbPlayerCampaignStatus& status);
    com::zelno::veltrane::kr5::protocol::PbPlayerCampaignStatus* getCampaignStatus() { return &status_; }
    // Rebuilds section, point, page, monsters and HP records from the stored status. A status whose section or
    // point is unknown leaves everything as it was. The monster list is emptied first, so that a rebuild while the
    // map stays open (after a reset or a quick fight) lists the new section's monsters only.
    void reload();
    // Forgets the selected campaign; the HP records, the change list and the status stay.
    void clean();

    // The fights done within the current point: 0 to 4.
    int getProgress() const;
    int prePage();
    int nextPage();
    bool hasPrePage() const { return page_ > kFirstPage; }
    bool hasNextPage() const { return page_ < kLastPage; }

    const com::zelno::veltrane::kr5::protocol::PbPcCampaignHp* getHpData(int id) const;
    bool getHp(int& hp, int& maxHp, int id) const;
    bool getMp(int& mp, int& maxMp, int id) const;
    // A character without a record counts as fallen.
    bool isDead(int id) const;
    // Stores what a fight left of a character and lists it for the upload; false when it has no record.
    bool changeHp(int hp, int mp, bool dead, int id);
    // Some character can still fight.
    bool hasChanceToCampaign() const;
    // Every character changed since the list was last emptied, id to id; the upload sends their current records.
    std::map<int, int> getChangeList() const { return changeList_; }
    void readyToFight() { changeList_.clear(); }
    // Monster id to the times it occurs in the current section.
    std::map<int, int> getMonsterList() const { return monsters_; }

    bool isInQueue(int id) const;
    void cleanTeamData();
    // Replaces both team lists as given: no check, no deduplication.
    void changeTeamData(const std::vector<int>& fight, const std::vector<int>& reserve);
    // Brings the newly chosen team into the paused fight and resumes it.
    void resumeGame();
    // Ends the paused fight as lost.
    void abandonGame();
    int getResetUsedGem() const { return status_.resetgem(); }
    bool hasRightToReset() const { return status_.canreset(); }

private:
    CampaignMgr() = default;
    // Writes the ids of one team list into the spawner's reserve slots; a slot without an entry keeps its content.
    // Returns the id written into each slot, -1 for those left alone.
    std::vector<int> writeReserveSlots(const google::protobuf::RepeatedField<int>& ids, const char* logFormat);

    int page_ = 0;
    com::zelno::veltrane::kr5::protocol::PbPlayerCampaignStatus status_;
    const CampaignPoint* point_ = nullptr;
    const CampaignSection* section_ = nullptr;
    std::map<int, int> monsters_;
    std::map<int, com::zelno::veltrane::kr5::protocol::PbPcCampaignHp> hpRecords_;
    std::map<int, int> changeList_;
    bool startAfterConfigure_ = false;
    bool needOpenSelectPlayer_ = false;
};
