/*
 * Defines the NPC kinds and the record that carries one NPC from the city file to NpcMgr.
 * parseFromData fills the record; NpcMgr then searches the records by id or type and reads the
 * tile, direction and mission fields when it places the NPCs in town.
 */
#pragma once

#include <string>

#include "core/Object.h"

namespace com::zelno::veltrane::kr5::protocol {
// Declared only, so that including this header does not pull in the generated protobuf code.
class PbNpcInfo;
}

// Kinds of town NPC and what this client does with them.
enum NPC_TYPE : int {
    // Also the type of a record that has not been parsed yet.
    NPC_TYPE_NONE = 0,
    NPC_TYPE_SHOP = 1,
    NPC_TYPE_BAG = 2,
    NPC_TYPE_MEDAL = 3,
    NPC_TYPE_STATUE = 4,
    // When a city has several of these, NpcMgr answers the first in file order.
    NPC_TYPE_GENERAL_MAP = 5,
    // Here NpcMgr answers the last in file order instead.
    NPC_TYPE_ELITE_MAP = 6,
    NPC_TYPE_ARENA = 7,
    NPC_TYPE_BORN_POINT = 13,
    NPC_TYPE_UNION_BUILDING = 15,
};

// One NPC of the current city as the city file gives it.
class NpcInfo : public engine::Object {
public:
    // False (logged) for a null record; names and chat stay empty when absent.
    bool parseFromData(const com::zelno::veltrane::kr5::protocol::PbNpcInfo* data);
    std::string description() const;

    virtual int getNpcId() const { return npcId_; }
    virtual void setNpcId(int v) { npcId_ = v; }
    virtual const std::string& getName() const { return name_; }
    virtual void setName(const std::string& v) { name_ = v; }
    virtual const std::string& getChat() const { return chat_; }
    virtual void setChat(const std::string& v) { chat_ = v; }
    virtual int getType() const { return type_; }
    virtual void setType(int v) { type_ = v; }
    virtual int getValue() const { return value_; }
    virtual void setValue(int v) { value_ = v; }
    virtual int getChatId() const { return chatId_; }
    virtual void setChatId(int v) { chatId_ = v; }
    virtual int getMonsterId() const { return monsterId_; }
    virtual void setMonsterId(int v) { monsterId_ = v; }
    virtual int getGx() const { return gx_; }
    virtual void setGx(int v) { gx_ = v; }
    virtual int getGy() const { return gy_; }
    virtual void setGy(int v) { gy_ = v; }
    virtual int getHeadIcon() const { return headIcon_; }
    virtual void setHeadIcon(int v) { headIcon_ = v; }
    virtual int getDir() const { return dir_; }
    virtual void setDir(int v) { dir_ = v; }
    virtual int getDisappearMission() const { return disappearMission_; }
    virtual void setDisappearMission(int v) { disappearMission_ = v; }
    virtual int getAppearMission() const { return appearMission_; }
    virtual void setAppearMission(int v) { appearMission_ = v; }

private:
    // NpcMgr answers 0 for a map NPC it does not find, so 0 should not be a real id.
    int npcId_ = 0;
    std::string name_;
    std::string chat_;
    int type_ = 0;
    int value_ = 0;
    int chatId_ = 0;
    // Handed to the village together with the NPC id when the NPC is placed.
    int monsterId_ = 0;
    // Tile column and row, not map points; the NPC stands at the centre of that tile.
    int gx_ = 0;
    int gy_ = 0;
    int headIcon_ = 0;
    // 1 faces left, every other value right.
    int dir_ = 0;
    // Mission ids, where 0 means no condition: the NPC goes once the first is done and comes only
    // once the second is done.
    int disappearMission_ = 0;
    int appearMission_ = 0;
};
