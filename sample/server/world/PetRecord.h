#pragma once

#include <map>
#include <vector>

#include "protocol/BagProto.pb.h"

namespace standin::world {

// A role's pets as the stand-in keeps them: the cards in the pet bag and, for each character that has been shown,
// its eight pet sites in order. A site's card has the seq id -2 while the site is locked and -1 while it is open and
// empty. The sample's cards are given the first time the bag is opened.
struct PetRecord {
    bool started = false;
    int nextSeq = 1;
    std::vector<pb::PbPetCard> bag;
    std::map<int, std::vector<pb::PbPetCard>> sites;
};

}  // namespace standin::world
