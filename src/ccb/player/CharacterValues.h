#pragma once

#include <memory>

#include "protocol/UserProto.pb.h"

// The re-rollable attribute values of a character, its grade state and re-roll results, as the character screen,
// its pages and its re-roll popups share them: each holder keeps the copy it was given alive, so that a reply that
// replaces the screen's cached copy never frees what an open page or popup still shows.
namespace character {

using Values = std::shared_ptr<const com::zelno::veltrane::kr5::protocol::PbUpgradeValue>;
using ValuesList = std::shared_ptr<const com::zelno::veltrane::kr5::protocol::PbUpgradeValueList>;
using FragmentState = std::shared_ptr<const com::zelno::veltrane::kr5::protocol::PbCharacterFragmentStatus>;

template <class Message>
std::shared_ptr<const Message> share(const Message& message) {
    return std::make_shared<const Message>(message);
}

}  // namespace character
