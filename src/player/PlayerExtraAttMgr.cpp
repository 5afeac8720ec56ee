/*
 * Copies the effects of server messages into per-job lists, so they outlive the message. Adding
 * appends without looking for duplicates, so without clean between fights they would pile up.
 * Readers get a copy of the list that shares its entries.
 */
#include "player/PlayerExtraAttMgr.h"

#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"

PlayerExtraAttMgr* PlayerExtraAttMgr::instance() {
    static PlayerExtraAttMgr mgr;
    return &mgr;
}

void PlayerExtraAttMgr::addPlayerExtraAtt(const pb::PbExtraAtt* extra, int job) {
    if (!extra) return;
    auto data = engine::make<ExtraAttData>();
    data->extraRate = extra->extrarate();
    data->extraValue = extra->extravalue();
    data->extraType = extra->extratype();
    data->extraAtt = extra->extraatt();
    data->extraDuration = extra->extraduration();
    data->skillId = extra->skillid();
    effects_[job].push_back(data);
}

PlayerExtraAttMgr::List PlayerExtraAttMgr::getPlayerExtraAtt(int job) const {
    auto at = effects_.find(job);
    return at == effects_.end() ? List{} : at->second;
}
