// The unit factory: which class a new unit of a monster row is.
#include "battle/boss/DarkMagician.h"
#include "battle/boss/Dragon.h"
#include "battle/boss/FallenKnight.h"
#include "battle/boss/IceTitan.h"
#include "battle/boss/LvBu.h"
#include "battle/boss/MayaGod.h"
#include "battle/boss/Mummy.h"
#include "battle/boss/RVKing.h"
#include "battle/boss/Sakra.h"
#include "battle/boss/Samurai.h"
#include "battle/boss/Titanoboa.h"
#include "battle/boss/Valkyrja.h"
#include "battle/boss/Vampire.h"
#include "battle/boss/Wolf.h"
#include "battle/boss/Zombie.h"
#include "battle/monster/Flower.h"
#include "battle/monster/SawMonster.h"
#include "battle/monster/SecondStateMonster.h"
#include "battle/monster/SprintMonster.h"
#include "battle/monster/SuicideMonster.h"
#include "battle/npc/Npc1.h"
#include "battle/npc/Npc4.h"
#include "battle/npc/Npc7.h"
#include "battle/unit/Lulu.h"
#include "battle/unit/Model.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "data/monster/MonsterRecords.h"

namespace {

using UnitCreator = engine::Ref<Model> (*)();

// Gives each class a plain function of the same type, so that classes can be listed as data in the
// tables. T needs a create without arguments.
template <class T>
engine::Ref<Model> make() {
    return T::create();
}

// The blast mode is a template argument because the table's functions take none; each mode becomes
// a function of its own.
template <int kBlastMode>
engine::Ref<Model> makeSuicide() {
    return SuicideMonster::create(kBlastMode);
}

// Tested before everything else, so a row with this move type is a SawMonster whatever its model
// or sub-type.
constexpr int kSawMoveType = 6;
// Lies in the range the story records use for player models, but here the id alone picks the
// class.
constexpr int kLuluModelId = 60006;

// One table row: a number and the function that builds its class. Which number is meant, sub-type
// or monster type, depends on the table.
struct KindClass {
    int kind;
    UnitCreator create;
};

// NPC units by the sub-type their spawner gives. Sub-type 14 has no class; the mode's rules make sub-types of their
// own (the classic battle's event monster is 18).
constexpr KindClass kBySubType[] = {
    {10, &make<Npc1>}, {11, &make<Npc2>}, {12, &make<Npc3>}, {13, &make<Npc4>},
    {15, &make<Npc6>}, {16, &make<Npc7>}, {17, &make<Npc8>},
};

// Special monsters by the row's monster type.
constexpr KindClass kSpecialByMonsterType[] = {
    {2, &makeSuicide<SuicideMonster::BLAST_KEEPS_STRIKING>},
    {3, &makeSuicide<SuicideMonster::BLAST_VANISHES>},
    {4, &make<SecondStateMonster>},
    {5, &make<SprintMonster>},
    {6, &make<Flower>},
};

// Bosses by the monster type of a row of model type 3.
constexpr KindClass kBossByMonsterType[] = {
    {41, &make<Wolf>},         {42, &make<Zombie>},       {43, &make<Mummy>},    {44, &make<Samurai>},
    {45, &make<Vampire>},      {46, &make<Dragon>},       {47, &make<IceTitan>}, {48, &make<Valkyrja>},
    {49, &make<FallenKnight>}, {50, &make<DarkMagician>}, {51, &make<LvBu>},     {52, &make<Sakra>},
    {53, &make<RVKing>},       {54, &make<Titanoboa>},    {55, &make<MayaGod>},
};

// Returns the first row that matches, or null, which callers read as a sign to try the next rule.
// The array goes by reference so that its length N comes from the table itself.
template <size_t N>
UnitCreator findClass(const KindClass (&table)[N], int kind) {
    for (const KindClass& row : table)
        if (row.kind == kind) return row.create;
    return nullptr;
}

}  // namespace

// Picks the class by the first rule that fits, so the order is part of the meaning: move type,
// model, sub-type, the mode's rules, boss, special type, then a plain Model. Sub-type 18 is in no
// table row, so the mode's rules are asked; if they give nothing, the later tests go on.
engine::Ref<Model> World::allocModelWithModelID(int modelId, int subType, const MonsterData* row) {
    if (!row) return nullptr;
    if (row->mMoveType == kSawMoveType) return SawMonster::create();
    if (modelId == kLuluModelId) return Lulu::create();
    if (UnitCreator create = findClass(kBySubType, subType)) return create();
    if (engine::Ref<Model> unit = rules_->unitOfSubType(subType)) return unit;
    // A boss row ends the search here even when its type has no class. The result is then null,
    // not a plain Model.
    if (isSpecialMonster(modelId)) return initSpecialMonster(row->mMonsterType);
    // Types 2 to 6 have classes of their own; type 1, for instance, falls through to the plain
    // Model.
    if (UnitCreator create = findClass(kSpecialByMonsterType, row->mMonsterType)) return create();
    return Model::create();
}

// Builds a boss and also names it to the world as its boss, so allocating one is not free of side
// effects. Type 41 gives a Wolf; a type outside 41 to 55 gives null, and setWorldBoss is called
// with that null too.
engine::Ref<Model> World::initSpecialMonster(int monsterType) {
    UnitCreator create = findClass(kBossByMonsterType, monsterType);
    engine::Ref<Model> boss = create ? create() : nullptr;
    if (boss) boss->identity().isBoss = true;
    setWorldBoss(boss);
    return boss;
}
