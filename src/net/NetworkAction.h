#pragma once

#include <memory>

#include "app/action/Action.h"
#include "app/util/DataBlock.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"

// One reply frame on its way to the running scene. Made on the sender thread with the enciphered body; executed on
// the main thread, where it deciphers and parses the `Result` and releases the request in flight by its serial.
//
// A second execution (no scene took the action) changes nothing and keeps the `Result`. A body that does not
// decipher is dropped: the action keeps no `Result` and is not offered to any scene. A `Result` that lacks a
// required field is kept as far as it was read.
class NetworkAction : public Action {
public:
    explicit NetworkAction(std::unique_ptr<DataBlock> body);
    ~NetworkAction() override;

    void execute() override;
    bool isDropped() const override { return dropped_; }
    pb::Result* getResult() const { return result_.get(); }
    void setResult(std::unique_ptr<pb::Result> result) { result_ = std::move(result); }

private:
    std::unique_ptr<DataBlock> body_;
    std::unique_ptr<pb::Result> result_;
    bool dropped_ = false;
};
