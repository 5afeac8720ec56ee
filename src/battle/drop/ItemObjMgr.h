#pragma once

#include <vector>

#include "battle/drop/ItemObj.h"

// The battle's pick-ups: added by kind (the value is stored with the object), updated, drawn and, at victory, all
// picked at once. Team members collect them through the world's item collision; what flies to a member, and what
// victory picks, counts as collected too.
class ItemObjMgr {
public:
    static ItemObjMgr& instance();

    ItemObj* addGemObj(int amount, engine::Point p, int value);
    ItemObj* addLifeObj(int amount, engine::Point p, int value);
    // Also handed to the battle tutorial.
    ItemObj* addMoneyObj(int amount, engine::Point p, int value);
    // Nothing for an unknown item id.
    ItemObj* addItemObj(int itemId, engine::Point p, int value);

    void update(float dt);
    void draw();
    void clean() { objects_.clear(); }
    int getItemObjCount() const { return static_cast<int>(objects_.size()); }
    // Null outside 0 to count - 1.
    ItemObj* getItemObj(int index) const;
    // Picks every object not yet picked, and counts it as collected.
    void pickedAllItem();

private:
    ItemObjMgr() = default;
    ItemObj* add(engine::Ref<ItemObj> obj, int value);

    std::vector<engine::Ref<ItemObj>> objects_;
};
