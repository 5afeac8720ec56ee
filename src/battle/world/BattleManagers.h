#pragma once

class ItemObj;
class Model;
class World;

// The world's calls into the battle's object managers (attack objects, hit sparks, drops, floating numbers, unit
// effect animations), kept in one place so the frame order and the clean-up read as one list.
namespace battle_managers {

// Attack objects, collision objects, drops, floating numbers and unit effect animations, in that order.
void update(float dt);
void draw();
// Empties every per-battle manager of its objects.
void cleanSubChapter();
// Adds what a drop holds to the battle's statistics: its amount to the money, life or gems collected, its item
// to the items collected and picked.
void countDrop(World& world, const ItemObj& drop);
// Lets a member pick up the drops its body box meets.
void pickDrops(World& world, Model* unit);

}  // namespace battle_managers
