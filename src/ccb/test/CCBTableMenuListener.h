#pragma once

class CCBCellMenuData;
class CCBCellMenuSmallData;

// Told which row of a developer table menu was touched.
class CCBTableMenuListener {
public:
    virtual void cellSelected(CCBCellMenuData* data) = 0;

protected:
    ~CCBTableMenuListener() = default;
};

class CCBTableMenuSmallListener {
public:
    virtual void cellSelected(CCBCellMenuSmallData* data) = 0;

protected:
    ~CCBTableMenuSmallListener() = default;
};
