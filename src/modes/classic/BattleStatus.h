#pragma once

#include <string>

#include "core/Object.h"
#include "core/Ref.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbClassicBattleStatus;
}

// One map of the classic battle as the list reply reports it for this player: whether it is open, how often it was
// played, an unfinished battle's log id, its price, and, from the map table, its name and kind.
class BattleStatus : public engine::Object {
public:
    // What the open type says; the map screen shows no point for other values.
    enum OpenType { kOpen = 1, kSingleCleared = 2 };
    // What the battle type says.
    enum BattleType { kSingle = 1, kMulti = 2 };

    static engine::Ref<BattleStatus> create() { return engine::make<BattleStatus>(); }
    // Fills the status from the reply's record and, when the map has a table row, its name and kind.
    void parseFrom(const com::zelno::veltrane::kr5::protocol::PbClassicBattleStatus& record);

    int getMapId() const { return mapId_; }
    void setMapId(int id) { mapId_ = id; }
    int getOpenType() const { return openType_; }
    void setOpenType(int type) { openType_ = type; }
    const std::string& getLastLogId() const { return lastLogId_; }
    void setLastLogId(const std::string& id) { lastLogId_ = id; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getBattleType() const { return battleType_; }
    void setBattleType(int type) { battleType_ = type; }
    int getBattleMultiMapId() const { return battleMultiMapId_; }
    void setBattleMultiMapId(int id) { battleMultiMapId_ = id; }
    int getTimes() const { return times_; }
    void setTimes(int times) { times_ = times; }
    int getCurrencyType() const { return currencyType_; }
    void setCurrencyType(int type) { currencyType_ = type; }
    int getCurrencyValue() const { return currencyValue_; }
    void setCurrencyValue(int value) { currencyValue_ = value; }

private:
    int mapId_ = 0;
    int openType_ = 0;
    std::string lastLogId_;
    std::string name_;
    int battleType_ = 0;
    int battleMultiMapId_ = 0;
    int times_ = 0;
    int currencyType_ = 0;
    int currencyValue_ = 0;
};
