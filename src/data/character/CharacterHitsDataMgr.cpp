/*
 * Loads the hit counts per job and returns the one for a given kind of attack. The manager keeps
 * no state besides table_, so until a load succeeds there are no rows to find. A failed lookup is
 * answered with 0 rather than an error.
 */
#include "data/character/CharacterHitsDataMgr.h"

#include "core/Log.h"

namespace {
// Unlike a table with a minimum width, this one wants exactly five cells, so a longer row counts
// as wrong too. CountAndNeeded fills the two numbers of the log text: the cells found, then the 5.
const TableSpec kHitsTable{"CharacterHits.csv",
                           TableRead::Whole,
                           0,
                           CellCount::exactly(5),
                           "array is 0 %s",
                           "arrayToData",
                           "CHARACTER HIT 列数不对 %ld->%d",
                           BadRowArgs::CountAndNeeded,
                           5};
}  // namespace

CharacterHitsDataMgr& CharacterHitsDataMgr::instance() {
    static CharacterHitsDataMgr manager;
    return manager;
}

CharacterHitsDataMgr::CharacterHitsDataMgr() : table_(kHitsTable) {}

bool CharacterHitsDataMgr::loadFromFile() { return table_.loadFromFile(); }

// Uses the first row of the job. An unknown job and a kind outside 0 to 2 both give 0, so a caller
// cannot tell them from a stored 0.
int CharacterHitsDataMgr::getCharacterHitBy(int job, int kind) const {
    const CharacterHits* hits = table_.store().first([job](const CharacterHits& h) { return h.jobId == job; });
    if (hits == nullptr) return 0;
    switch (kind) {
        case HIT_ATTACK:
            return hits->attack;
        case HIT_CRITICAL:
            return hits->attackCs;
        case HIT_SKILL:
            return hits->attackSkill;
        default:
            return 0;
    }
}

void CharacterHitsDataMgr::print() const {
    engine::logDebug("==========  CharacterHitsDataMgr");
    for (const CharacterHits& h : table_.store().all())
        engine::logDebug("JobId=%d,JOBNAME=%s,Attack=%d,AttackCS=%d,AttackSkill=%d", h.jobId, h.jobName.c_str(),
                         h.attack, h.attackCs, h.attackSkill);
}
