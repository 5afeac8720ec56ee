#pragma once

#include <vector>

#include "protocol/DataProto.pb.h"

namespace standin::world {

// A role's bag as the stand-in keeps it: its size in slots (16 to a page) and one entry for each slot that holds
// items (id, slot as index, count as num, level). It starts with the sample's goods when the role first opens it.
struct BagRecord {
    bool started = false;
    int size = 96;
    std::vector<pb::ObjData> items;
};

}  // namespace standin::world
