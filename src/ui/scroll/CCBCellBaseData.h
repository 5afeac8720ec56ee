#pragma once

#include "core/Geometry.h"
#include "core/Object.h"

namespace engine {
class TableViewCell;
}

// The data of one table cell, which knows its cell's size and how to build the cell's content; the screens derive
// their rows from it.
class CCBCellBaseData : public engine::Object {
public:
    virtual engine::Size getCellSize() = 0;
    // Builds the content into an empty cell.
    virtual void fillTableViewCell(engine::TableViewCell* cell) = 0;
};
