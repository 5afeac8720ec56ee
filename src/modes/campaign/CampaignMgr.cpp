/*
 * Keeps the last campaign status and derives the client's working state from it. Storing a status
 * changes nothing else: reload must follow to rebuild section, point, page, monster counts and HP
 * records. Fights then write into the HP records, not into the status, while team changes go into
 * the status lists that resumeGame reads to fill the world's slots.
 */
#include "modes/campaign/CampaignMgr.h"

#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "data/world/CampaignDataMgr.h"

namespace {

constexpr int kTeamSlots = 3;
constexpr const char* kPlayerChangedNotice = "NOTI_PLAYER_DID_CHANGED";

}  // namespace

CampaignMgr* CampaignMgr::instance() {
    static CampaignMgr manager;
    return &manager;
}

// The status is copied, so the caller's message may go away afterwards. The derived fields keep
// their old values until reload runs.
void CampaignMgr::setCampaignStatus(const pb::PbPlayerCampaignStatus& status) {
    status_.Clear();
    status_.CopyFrom(status);
}

void CampaignMgr::reload() {
    CampaignDataMgr& tables = CampaignDataMgr::instance();
    const int now = status_.nowpoint();
    // Both lookups use the same number and finish before any member is written, which is what
    // keeps the old state whole when either one fails.
    const CampaignSection* section = tables.getCampaignSectionByNumId(now);
    if (section == nullptr) {
        engine::log("section is nil %d %s", now, "reload");
        return;
    }
    const CampaignPoint* point = tables.getCampaignPointByNumId(now);
    if (point == nullptr) {
        engine::log("point is nil %d %s", now, "reload");
        return;
    }
    section_ = section;
    point_ = point;
    page_ = point->mapId;
    engine::logDebug("set mapid =%d", page_);
    monsters_.clear();
    // Repeated ids add up: a section listing 7, 7 and 9 gives 7 twice and 9 once.
    for (int id : section->monsterIds) ++monsters_[id];
    // The records are copies of the status entries. Values written by changeHp since the last
    // reload are lost here unless the stored status already carries them. If a character appears
    // twice, the later entry wins.
    hpRecords_.clear();
    engine::logDebug("======== PbPlayerCampaignStatus!!!");
    for (const pb::PbPcCampaignHp& record : status_.characterhp()) {
        hpRecords_[record.characterid()] = record;
        engine::logDebug("add hp %d", record.characterid());
    }
    engine::logDebug("========== 队伍配置");
    for (int id : status_.fightarray()) engine::logDebug("fight %d", id);
    for (int id : status_.reservearray()) engine::logDebug("reserve %d", id);
}

// The page number also stays, so the map can still be paged without a selected point.
void CampaignMgr::clean() {
    point_ = nullptr;
    section_ = nullptr;
    startAfterConfigure_ = false;
    needOpenSelectPlayer_ = false;
    monsters_.clear();
}

int CampaignMgr::getProgress() const {
    const int now = status_.nowpoint();
    // Points are numbered from 1 in runs of five: 1 gives 0, 5 gives 4, and 6 starts again at 0.
    // Zero is handled apart because (0 - 1) % 5 would be -1.
    return now == 0 ? 0 : (now - 1) % kSectionsPerPoint;
}

int CampaignMgr::prePage() {
    page_ = page_ - 1 < kFirstPage ? kFirstPage : page_ - 1;
    return page_;
}

int CampaignMgr::nextPage() {
    page_ = page_ + 1 > kLastPage ? kLastPage : page_ + 1;
    return page_;
}

// The pointer leads into the record map and becomes invalid when reload clears it, so it must not
// be kept.
const pb::PbPcCampaignHp* CampaignMgr::getHpData(int id) const {
    const auto it = hpRecords_.find(id);
    return it == hpRecords_.end() ? nullptr : &it->second;
}

// Without a record the outputs are left untouched, so the result has to be checked before they are
// used. getMp behaves the same way.
bool CampaignMgr::getHp(int& hp, int& maxHp, int id) const {
    const pb::PbPcCampaignHp* record = getHpData(id);
    if (record == nullptr) return false;
    hp = static_cast<int>(record->nowhp());
    maxHp = static_cast<int>(record->maxhp());
    return true;
}

bool CampaignMgr::getMp(int& mp, int& maxMp, int id) const {
    const pb::PbPcCampaignHp* record = getHpData(id);
    if (record == nullptr) return false;
    mp = record->nowmp();
    maxMp = kMaxMp;
    return true;
}

bool CampaignMgr::isDead(int id) const {
    const pb::PbPcCampaignHp* record = getHpData(id);
    return record == nullptr || record->dead();
}

bool CampaignMgr::changeHp(int hp, int mp, bool dead, int id) {
    const auto it = hpRecords_.find(id);
    if (it == hpRecords_.end()) {
        engine::logDebug("hpData is nil %d %s", id, "changeHp");
        return false;
    }
    it->second.set_nowhp(static_cast<int64_t>(hp));
    it->second.set_nowmp(mp);
    it->second.set_dead(dead);
    // Keyed by id, so a character changed several times is listed once. The maximum HP in the
    // record is not touched.
    changeList_[id] = id;
    return true;
}

// Both conditions must hold: a record not marked dead but with 0 HP does not count. With no
// records the answer is false.
bool CampaignMgr::hasChanceToCampaign() const {
    for (const auto& [id, record] : hpRecords_)
        if (!record.dead() && record.nowhp() > 0) return true;
    return false;
}

bool CampaignMgr::isInQueue(int id) const {
    // Negative ids are never in the queue, even if a list should contain one.
    if (id < 0) return false;
    for (int fighter : status_.fightarray())
        if (fighter == id) return true;
    for (int reserve : status_.reservearray())
        if (reserve == id) return true;
    return false;
}

void CampaignMgr::cleanTeamData() {
    status_.clear_fightarray();
    status_.clear_reservearray();
}

void CampaignMgr::changeTeamData(const std::vector<int>& fight, const std::vector<int>& reserve) {
    engine::logDebug("============出战前 or 战斗中 ");
    // The lists are appended to below, so they must be emptied first or the old team would stay in
    // front of the new one.
    cleanTeamData();
    engine::logDebug("fightarray");
    for (int id : fight) {
        status_.add_fightarray(id);
        engine::logDebug("%d", id);
    }
    engine::logDebug("reservearray");
    for (int id : reserve) {
        status_.add_reservearray(id);
        engine::logDebug("%d", id);
    }
}

std::vector<int> CampaignMgr::writeReserveSlots(const google::protobuf::RepeatedField<int>& ids,
                                                const char* logFormat) {
    ChapterObjMgr& spawner = ChapterObjMgr::instance();
    // The result always has three entries, which lets resumeGame index it without looking at the
    // list's length. Entries past the third are ignored.
    std::vector<int> written(kTeamSlots, -1);
    for (int k = 0; k < kTeamSlots && k < ids.size(); ++k) {
        // Spawner slots count from 1 while the list counts from 0.
        spawner.setReserve(k + 1, ids.Get(k));
        engine::logDebug(logFormat, k, ids.Get(k));
        written[static_cast<std::size_t>(k)] = ids.Get(k);
    }
    return written;
}

// The order matters because fighters and reserves share the same spawner slots: the fighters must
// be written and brought in before the reserve list overwrites those slots. The notice goes out
// last, when both lists have been handed over.
void CampaignMgr::resumeGame() {
    World* world = World::instance();
    world->resumeGame();
    engine::logDebug("======resumeGame");
    // The fighters come in through the reserve slots first; the reserve list takes the slots after them.
    const std::vector<int> fighters = writeReserveSlots(status_.fightarray(), "right %d :%d");
    world->initReserve();
    for (int k = 0; k < kTeamSlots; ++k) {
        // With fighters 12 and 15 the returned slots are 12, 15 and -1, so the third position is
        // passed over. In the other two, an existing member is exchanged and an empty place gets a
        // new teammate.
        if (fighters[static_cast<std::size_t>(k)] < 0) continue;
        if (Model* member = world->units().members[static_cast<std::size_t>(k)].get())
            world->exchangeTeammate(member);
        else
            world->newTeammate(k + 1);
    }
    writeReserveSlots(status_.reservearray(), "reserve %d :%d");
    world->initReserve();
    engine::NotificationCenter::instance().post(kPlayerChangedNotice);
}

void CampaignMgr::abandonGame() {
    World* world = World::instance();
    // The loss is reported before the world is resumed, so the fight does not go on first.
    world->loseGame(GAME_FAIL_BEATEN);
    world->resumeGame();
}
