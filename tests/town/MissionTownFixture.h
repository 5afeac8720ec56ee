#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ApplicationDelegate.h"
#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "data/DataTestSupport.h"
#include "data/unlock/UnlockReqMgr.h"
#include "io/FileUtils.h"
#include "player/mission/MissionData.h"
#include "player/mission/MissionMgr.h"
#include "protocol/MissionProto.pb.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "story/DialogInfo.h"
#include "story/DialogMgr.h"
#include "support/journey/EmptyStage.h"
#include "support/journey/JourneyDriver.h"
#include "town/NpcInfo.h"
#include "town/NpcMgr.h"
#include "town/TownFixture.h"
#include "town/VillageNpc.h"
#include "ui/UiTestSupport.h"

namespace towntest {

// An empty running scene, so that the busy indicator and toasts have somewhere to go.
using PlainStage = journey::EmptyStage;

// The sample town's missions, NPCs and their lines around a level-1 leader, with the sample's layouts and strings:
// what the mission screens read. Statuses are set per test.
class MissionTown {
public:
    MissionTown() : driver(stage, journey::sampleAssets()) {
        driver.step(1);
        MissionMgr::instance()->clean();
        for (const pb::PbMissionData& data : missions()) {
            auto mission = engine::make<MissionData>();
            mission->parseFromData(&data);
            MissionMgr::instance()->addMission(mission);
        }
        DialogMgr::instance()->clean();
        for (int id : {1101, 1102, 1111, 1121, 1122, 1201, 1211, 1221, 1301, 1311, 1321}) {
            pb::PbDialogInfo line;
            line.set_id(id);
            line.set_nextid(id == 1101 || id == 1121 ? id + 1 : 0);
            line.set_group(id / 100);
            line.set_speaker(0);
            line.set_type(0);
            line.set_dialog("npc line " + std::to_string(id));
            line.set_dialog2("player line " + std::to_string(id));
            auto record = engine::make<DialogInfo>();
            record->parseFromData(line);
            DialogMgr::instance()->addDialog(record);
        }
        NpcMgr::instance()->clean();
        addNpc(501, "Mara the Smith", NPC_TYPE_SHOP, 1);
        addNpc(502, "Old Tobin", 0, 2);
        addNpc(503, "Quiet Ned", 0, 3);
        addNpc(505, "Herald Pim", 14, 5);
        addNpc(506, "Postmistress Wren", 16, 6);
        leader = leaderAt({100, 100});
        leader->setLevel(1);
        // The sample's unlock rules: its first town's mission guide is over, so no tutorial step takes the screens.
        UnlockReqMgr::instance().loadFromFile();
    }
    ~MissionTown() {
        while (ActionManager::instance()->getFirstAction()) {
        }
        MissionMgr::instance()->clean();
        DialogMgr::instance()->clean();
        NpcMgr::instance()->clean();
    }

    // The leader's status of each mission, as an accept or hand-in reply gives them.
    void setStatuses(const std::map<int, int>& statuses) {
        google::protobuf::RepeatedPtrField<pb::PbMissionStatus> list;
        for (const auto& [id, status] : statuses) {
            pb::PbMissionStatus* entry = list.Add();
            entry->set_missionid(id);
            entry->set_status(status);
            entry->set_targetnum(0);
        }
        leader->refreshAllMissionListWithArray(list);
    }

    engine::Ref<VillageNpc> npc(int id) {
        auto made = engine::make<VillageNpc>();
        made->setNpcId(id);
        made->initNpcData();
        return made;
    }

    // The types of the actions posted since the last call.
    static std::vector<int> takePosted() {
        std::vector<int> types;
        while (std::unique_ptr<Action> action = ActionManager::instance()->getFirstAction())
            types.push_back(action->type);
        return types;
    }

    PlainStage stage;
    journey::Driver driver;
    datatest::SampleStrings strings;
    SmallTown town;
    engine::Ref<VillagePlayer> leader;

    // Three missions of Old Tobin (502): a talk mission to hand in at Mara (501) with every kind of reward, a
    // dialog mission he gives and takes back himself, and one of level 30.
    static std::vector<pb::PbMissionData> missions() {
        struct Row {
            int id, level, type, receive, arrive, coins, teamExp, item, primary;
        };
        const Row rows[] = {{1, 1, MissionData::kTalkToNpc, 502, 501, 100, 50, 7001, 1},
                            {2, 1, MissionData::kTalkToNpc, 502, 502, 80, 30, 7101, 1},
                            {3, 30, MissionData::kDefeatMonster, 502, 502, 300, 120, 0, 2}};
        std::vector<pb::PbMissionData> all;
        for (const Row& r : rows) {
            pb::PbMissionData& d = all.emplace_back();
            d.set_id(r.id);
            d.set_level(r.level);
            d.set_name("Mission " + std::to_string(r.id));
            d.set_descready(1101 + 100 * (r.id - 1));
            d.set_descundone(1111 + 100 * (r.id - 1));
            d.set_desccomplete(1121 + 100 * (r.id - 1));
            d.set_missiontype(r.type);
            d.set_missiontarget(r.arrive);
            d.set_missionvalue(1);
            d.set_local(10001);
            d.set_map1(10001);
            d.set_map2(0);
            d.set_condition1(0);
            d.set_condition2(0);
            d.set_rewardmoney(r.coins);
            d.set_rewardexp(0);
            d.set_rewarditem(r.item);
            d.set_receivenpc(r.receive);
            d.set_arrivenpc(r.arrive);
            d.set_arrive(10001);
            d.set_primary(r.primary);
            d.set_arrivenpcname(r.arrive == 501 ? "Mara the Smith" : "Old Tobin");
            d.set_rewardteamexp(r.teamExp);
        }
        return all;
    }

private:
    static void addNpc(int id, const char* name, int type, int head) {
        pb::PbNpcInfo data;
        data.set_id(id);
        data.set_name(name);
        data.set_type(type);
        data.set_value(0);
        data.set_chat(std::string("Hello from ") + name);
        data.set_chatid(0);
        data.set_monsterid(0);
        data.set_gx(1);
        data.set_gy(1);
        data.set_headicon(head);
        data.set_dir(0);
        data.set_disappearmission(0);
        data.set_appearmission(0);
        auto info = engine::make<NpcInfo>();
        info->parseFromData(&data);
        NpcMgr::instance()->addNpc(info);
    }
};

}  // namespace towntest
