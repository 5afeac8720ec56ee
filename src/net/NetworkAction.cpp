/*
 * Turns an enciphered reply body into a parsed `Result` and tells SocketManager which request it
 * answers.
 */
#include "net/NetworkAction.h"

#include <string_view>

#include "app/action/ActionType.h"
#include "app/util/DESUtil.h"
#include "core/Log.h"
#include "net/SocketManager.h"
#include "protocol/ProtoCodec.h"

NetworkAction::NetworkAction(std::unique_ptr<DataBlock> body) : Action(ACTION_NETWORK), body_(std::move(body)) {}

NetworkAction::~NetworkAction() = default;

void NetworkAction::execute() {
    if (!body_) return;
    // Moving the body out before the work makes it single-use: even after a failed decipher body_
    // is null, and a second run returns at once.
    std::unique_ptr<DataBlock> body = std::move(body_);
    std::unique_ptr<DataBlock> plain = DESUtil::decrypt(body.get());
    if (!plain) {
        engine::logError("[Net]a reply frame of %u bytes does not decipher; dropped", body->size());
        dropped_ = true;
        return;
    }
    auto result = std::make_unique<pb::Result>();
    protocol::parsePartial(*result, std::string_view(reinterpret_cast<const char*>(plain->bytes()), plain->size()));
    result_ = std::move(result);
    // Without a seqid there is nothing to match, so removeCmd is skipped.
    if (result_->has_seqid()) SocketManager::instance()->removeCmd(result_->seqid());
}
