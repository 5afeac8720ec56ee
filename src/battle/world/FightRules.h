#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/world/BattleTown.h"
#include "core/Object.h"
#include "core/Ref.h"

class AttObj;
class DataBlock;
class ItemObj;
class Model;
struct FightMapData;
struct RoundChannelData;
struct RoundData;
struct SubChapter;

// What a fight asks of the mode that built it: the section being fought and its tables, the boss of a boss town,
// the battle tutorial's hold on the units, where a campaign's HP goes, and a replayed duel's share of the attack
// objects. A mode hands the world its own when it builds a fight. This base is a fight of no mode: no section, no
// boss, no tutorial, nothing reported, no replay.
class FightRules {
public:
    virtual ~FightRules() = default;

    // --- the section being fought -----------------------------------------------------------------------------
    virtual const SubChapter* currentSection() const { return nullptr; }
    // The index of the section in its chapter.
    virtual int currentSectionIndex() const { return 0; }
    // The kind of the chapter being fought (CHAPTER_KIND_*); none without a chapter.
    virtual std::optional<int> currentChapterKind() const { return std::nullopt; }
    virtual bool hasNextSection() const { return false; }
    // A boss section shows no HP bar of its own over the wolf.
    virtual bool isBossSection() const { return false; }
    virtual float sectionAntiGravity() const { return 0; }
    virtual std::vector<const RoundChannelData*> sectionChannels() const { return {}; }
    virtual const RoundData* round(int /*roundId*/) const { return nullptr; }
    // The map files of section index; null when the server named none.
    virtual const FightMapData* fightMap(int /*index*/) const { return nullptr; }
    virtual std::string startStoryFile() const { return {}; }
    virtual std::string endStoryFile() const { return {}; }
    // How many of each monster id the rounds of a section bring.
    virtual std::map<int, int> sectionMonsters(int /*chapterId*/, int /*index*/) const { return {}; }
    // Gives a unit the buffers of its side in the current section.
    virtual void applySideBuffers(Model* /*unit*/, int /*side*/) const {}

    // --- the boss of a boss town ------------------------------------------------------------------------------
    // The kind of town the fight is played from.
    virtual TOWN_KIND townKind() const { return TOWN_KIND_NORMAL; }
    // The boss's monster id; none outside a boss town.
    virtual std::optional<int> townBossId() const { return std::nullopt; }
    virtual std::int64_t townBossHp() const { return 0; }
    // The map style of the boss's section.
    virtual std::optional<int> townBossBattleStyle() const { return std::nullopt; }
    // A hit of the player's side on the boss, counted as own damage and taken from its HP.
    virtual void townBossHit(int /*damage*/) {}
    virtual int bossSuperAttack() const { return 0; }
    // The item ids of the fight's drops, by monster index.
    virtual std::vector<int> bossItemDrops() const { return {}; }

    // --- the battle tutorial ----------------------------------------------------------------------------------
    // The tutorial fight being played (kFirstTutorialStage, or 2 for the second chapter's), 0 outside one.
    static constexpr int kFirstTutorialStage = 1;
    virtual int tutorialStage() const { return 0; }
    // A monster the tutorial points at, slot 1 to 3.
    virtual void tutorialMonster(int /*slot*/, Model* /*unit*/) {}
    virtual void rewardBoxDropped(Model* /*box*/) {}
    virtual void coinDropped(ItemObj* /*coin*/) {}
    // Draws the tutorial's pointer inside the camera.
    virtual void drawTutorial() {}

    // --- the campaign -----------------------------------------------------------------------------------------
    // A member's HP and MP as it ends the fight or dies; job is the character's id.
    virtual void reportMember(int /*hp*/, int /*mp*/, bool /*dead*/, int /*job*/) {}
    // The whole team of a campaign fight fell: true when the fight waits undecided for a new team instead of being
    // lost.
    virtual bool waitForNewTeam() { return false; }

    // --- a replayed duel --------------------------------------------------------------------------------------
    // The attack objects belong to a replay, which decides every blow itself.
    virtual bool isReplay() const { return false; }
    // An object spawned by a replay's object, which the replay updates from the next frame.
    virtual void adoptReplayObject(AttObj* /*obj*/) {}
    // A healing or mana object of a replay reached its actor's side.
    virtual void replayAmounts(Model* /*actor*/, AttObj* /*obj*/) {}

    // --- the stories of a map ---------------------------------------------------------------------------------
    // The story script of one event root of a map file, from the block at its start, reset to play; null when the
    // script is rejected (or the fight knows no stories).
    virtual engine::Ref<engine::Object> readStoryScript(DataBlock& block, int key) const;

    // --- units of a mode's own ---------------------------------------------------------------------------------
    // The unit of a spawner's sub-type that only the mode knows; null for the world's own kinds.
    virtual engine::Ref<Model> unitOfSubType(int subType) const;
};
