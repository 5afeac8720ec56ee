/*
 * Copies one record of the map list into a status and adds the table's data for the map id just
 * read.
 */
#include "modes/classic/BattleStatus.h"

#include "core/Log.h"
#include "data/classic/BattleDataMgr.h"
#include "protocol/FightProto.pb.h"

void BattleStatus::parseFrom(const com::zelno::veltrane::kr5::protocol::PbClassicBattleStatus& record) {
    mapId_ = record.mapid();
    openType_ = record.opentype();
    lastLogId_ = record.has_lastlogid() ? record.lastlogid() : std::string();
    times_ = record.times();
    currencyType_ = record.currencytype();
    currencyValue_ = record.currencyvalue();
    // Without a table row, the name and kind keep the values they had before the call.
    if (const BattleClassicInfo* info = BattleDataMgr::instance().getBattleClassicInfo(mapId_)) {
        name_ = info->battleName;
        battleType_ = info->battleType;
    }
    engine::logDebug("add battle status mapid=%d,open=%d,lastLogId=%s", mapId_, openType_, lastLogId_.c_str());
}
