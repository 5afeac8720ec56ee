#pragma once

#include <memory>

#include "battle/world/FightRules.h"

// The rules of the fights the chapter loading builds: a chapter's section, a boss town's boss section and a
// campaign's section. They share the chapter tables, the battle tutorial and the side buffers; the boss of the
// current town answers only in a boss town. Every own member's HP goes to the campaign, which keeps the characters
// it knows whatever the fight, and a campaign fight whose team fell waits for a new one while the campaign has
// fighters left.
class ChapterFightRules : public FightRules {
public:
    static std::shared_ptr<FightRules> make() { return std::make_shared<ChapterFightRules>(); }

    const SubChapter* currentSection() const override;
    int currentSectionIndex() const override;
    std::optional<int> currentChapterKind() const override;
    bool hasNextSection() const override;
    bool isBossSection() const override;
    float sectionAntiGravity() const override;
    std::vector<const RoundChannelData*> sectionChannels() const override;
    const RoundData* round(int roundId) const override;
    const FightMapData* fightMap(int index) const override;
    std::string startStoryFile() const override;
    std::string endStoryFile() const override;
    std::map<int, int> sectionMonsters(int chapterId, int index) const override;
    void applySideBuffers(Model* unit, int side) const override;

    TOWN_KIND townKind() const override;
    std::optional<int> townBossId() const override;
    std::int64_t townBossHp() const override;
    std::optional<int> townBossBattleStyle() const override;
    void townBossHit(int damage) override;
    int bossSuperAttack() const override;
    std::vector<int> bossItemDrops() const override;

    int tutorialStage() const override;
    void tutorialMonster(int slot, Model* unit) override;
    void rewardBoxDropped(Model* box) override;
    void coinDropped(ItemObj* coin) override;
    void drawTutorial() override;

    engine::Ref<engine::Object> readStoryScript(DataBlock& block, int key) const override;

    void reportMember(int hp, int mp, bool dead, int job) override;
    bool waitForNewTeam() override;
};
