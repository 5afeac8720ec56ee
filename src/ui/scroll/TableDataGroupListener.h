#pragma once

class CCBCellBaseData;

// Told which cell of a TableDataGroup was touched.
class TableDataGroupListener {
public:
    virtual ~TableDataGroupListener() = default;
    virtual void cellSelected(CCBCellBaseData* data) = 0;
};
