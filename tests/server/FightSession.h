#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/util/Random.h"
#include "protocol/ChapterProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"

// The stand-in's fights as its tests play them: a session that starts fights and picks boxes, the upload of a won
// fight, what the pushes and the chapter list say.
namespace fightsession {

using servertest::number;
using servertest::text;

// The shared logged-in session with the fight's own commands.
struct Session : servertest::Session {
    using servertest::Session::Session;

    pb::FightInfo start(int chapter) {
        pb::FightInfo info;
        const pb::Result reply = call(pb::CmdTypeStartBattle, number(chapter));
        EXPECT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
        EXPECT_TRUE(protocol::parsePartial(info, reply.obj()));
        return info;
    }
    pb::ObjData pick(const std::string& logId, int expectedCode = pb::CODE_SUCCESS) {
        const pb::Result reply = call(pb::CmdTypeBattleBoxOpen, text(logId));
        EXPECT_EQ(reply.code(), expectedCode) << reply.msg();
        pb::ObjData data;
        if (reply.has_obj()) protocol::parsePartial(data, reply.obj());
        return data;
    }
};

// The upload of a won fight as the client makes it: the fight's draws from its seed, the last one the final draw.
inline pb::FightResult wonUpload(const pb::FightInfo& info, int draws) {
    Random generator;
    generator.random(info.fightrandom());
    int last = -1;
    for (int i = 1; i < draws; ++i) last = generator.nextInt(10000);
    last = generator.nextInt();
    pb::FightResult result;
    result.set_logid(info.logid());
    result.set_status(1);
    result.set_usetime(40);
    result.set_sectionid(info.sectionid());
    result.set_fightrandomcount(draws);
    result.set_fightrandomvalue(last);
    result.set_deathnum(0);
    return result;
}

// The first player status pushed; its coins are -1 when none was.
inline pb::PlayerStatus statusPushed(const std::vector<pb::Result>& pushes) {
    for (const pb::Result& push : pushes) {
        pb::PlayerStatus status;
        if (push.cmd() == pb::CmdTypePlayerStatusUpdate && protocol::parsePartial(status, push.obj())) return status;
    }
    pb::PlayerStatus none;
    none.set_coin(-1);
    return none;
}

inline int coinsPushed(const std::vector<pb::Result>& pushes) { return statusPushed(pushes).coin(); }

// The first town's normal chapter as the chapter select asks for it.
inline std::string brightwaterChapter() {
    pb::ObjData request;
    request.set_id(10001);
    request.set_index(1);
    return protocol::serializePartial(request);
}

inline std::string sweepOf(int section) {
    pb::PbFastFight sweep;
    sweep.add_sectionidlist(section);
    sweep.set_roundcount(1);
    sweep.set_sellall(false);
    sweep.set_instance(false);
    return protocol::serializePartial(sweep);
}

// Section id to its grade and state in the chapter list.
inline std::map<int, std::pair<int, int>> sectionsOf(const pb::ChapterInfo& chapter) {
    std::map<int, std::pair<int, int>> sections;
    for (const pb::SectionInfo& section : chapter.section())
        sections[section.sectionid()] = {section.grade(), section.battlestatus()};
    return sections;
}

// A client logged in as a role registered on a server that asks new accounts to register, as a new guest is.
struct NewRole : Session {
    explicit NewRole(const std::string& mac) : Session(mac) { servertest::registerNewRole(*this, mac); }
    pb::ChapterInfo chapter() {
        pb::ChapterInfo info;
        EXPECT_TRUE(protocol::parsePartial(info, call(pb::CmdTypeChapterStatus, brightwaterChapter()).obj()));
        return info;
    }
};

}  // namespace fightsession
