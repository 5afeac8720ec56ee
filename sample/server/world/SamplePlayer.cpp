#include "world/SamplePlayer.h"

#include "SampleCities.h"
#include "world/EquipmentValues.h"

namespace standin::world {

namespace {

constexpr int kStartCity = samplecities::kBrightwater;
// The player's own hero, the one made at registration: job 0, whose figure follows the role's gender.
constexpr int kHeroCharacterId = 0;
// The Wanderer's active skill ("Wanderer Rise" in the skill table).
constexpr int kHeroSkillId = 2002;
constexpr int kStartLevel = 1;
// Enough honour for the first storey of a union's worship tower.
constexpr int kStartHonor = 200;
constexpr int kStartEnergy = 60;
constexpr int kStartCoins = 1000;
constexpr int kStartGems = 50;
constexpr int kFirstSection = 101;
constexpr int kFirstSectionGrade = 3;
constexpr int kStartFastCards = 3;
constexpr int kArenaChallenges = 5;  // what a role's arena starts the day with
constexpr int kGiftsOfLife = 5;      // the gifts of life a role may give its friends
constexpr std::int64_t kSecondLevelExp = 100;

constexpr int kRedPotion = 7001;
constexpr int kRuby = 7101;

pb::PbSystemMailBox mail(int logId, int itemId, int count, const char* name) {
    pb::PbSystemMailBox box;
    box.set_logid(logId);
    box.set_itemid(itemId);
    box.set_itemnum(count);
    box.set_currencytype(0);
    box.set_currencyvalue(0);
    box.set_name(name);
    box.set_desctext("A gift from the town hall");
    box.set_icontype(0);
    return box;
}

}  // namespace

SampleRole sampleRole() {
    SampleRole role;
    role.name = "Aster";
    role.gender = 0;
    role.defaultCityIds = {kStartCity};
    role.troopStatus = {true, false, false};
    // A new player can take the first mission of the first town.
    role.missionStates = {{samplecities::kWolfAtTheMill, samplecities::kCanReceive}};
    role.mails = {mail(1, kRedPotion, 3, "Welcome gift"), mail(2, kRuby, 1, "First week")};
    // The training field and the first section are cleared well enough to sweep; the second is the one to fight
    // next.
    role.sectionGrades = {{kTrainingFieldSection, kFirstSectionGrade}, {kFirstSection, kFirstSectionGrade}};
    role.fastCards = kStartFastCards;
    return role;
}

pb::PlayerStatus startingStatus(int playerId) {
    pb::PlayerStatus status;
    status.set_playerid(playerId);
    status.set_basicenergy(kStartEnergy);
    status.set_extraenergy(0);
    status.set_revivalnum(0);
    status.set_chargegem(kStartGems);
    status.set_coin(kStartCoins);
    status.set_level(kStartLevel);
    status.set_teamleaderid(kHeroCharacterId);
    status.set_lastcityid(kStartCity);
    status.set_teamexp(0);
    status.set_viplevel(0);
    status.set_nextlevelreqexp(kSecondLevelExp);
    status.set_faithnum(0);
    status.set_honor(kStartHonor);
    status.set_updateequcd(0);
    status.set_updateequallow(true);
    status.set_donatetimesleft(kGiftsOfLife);
    status.set_pvptimesleft(kArenaChallenges);
    status.set_giftgem(0);
    status.set_enerybuytimes(0);
    status.set_alchemytimes(0);
    status.set_maxenergy(kStartEnergy);
    status.set_luckboxfreetime(0);
    // The board game as the board's handlers start it: three throws and no mission.
    status.set_runingsmissiontimes(3);
    status.set_runingsmissiontype(0);
    status.set_runningsmissionvalue(0);
    status.set_runningsmissionfinish(0);
    status.set_achievement(false);
    status.set_maxcharacterlevel(kStartLevel);
    return status;
}

namespace {

void setEquipment(pb::PlayerCharacterInfo& hero) {
    hero.set_helmentid(0);
    hero.set_helmentlevel(0);
    hero.set_necklaceid(0);
    hero.set_necklacelevel(0);
    hero.set_weaponid(0);
    hero.set_weaponlevel(0);
    hero.set_armorid(0);
    hero.set_armorlevel(0);
    hero.set_ringid(0);
    hero.set_ringlevel(0);
    hero.set_shoeid(0);
    hero.set_shoelevel(0);
}

void setCombatValues(pb::PlayerCharacterInfo& hero) {
    hero.set_hp(200);
    hero.set_attack(20);
    hero.set_defense(10);
    hero.set_attackskill(0);
    hero.set_defenseskill(0);
    hero.set_leftugradepoint(0);
    hero.set_physique(5);
    hero.set_perception(5);
    hero.set_technique(5);
    hero.set_cslevel(0);
    hero.set_csattack(0);
    hero.set_csdefense(0);
    hero.set_tenacitylevel(0);
    hero.set_dodgelevel(0);
    hero.set_hitlevel(0);
    hero.set_blocklevel(0);
    hero.set_breaklevel(0);
    hero.set_blockcoe(0.0f);
    hero.set_cscoe(1.5f);
    hero.set_csvalue(0);
    hero.set_blockvalue(0);
}

}  // namespace

std::vector<pb::PlayerCharacterInfo> startingCharacters() {
    pb::PlayerCharacterInfo hero;
    hero.set_characherid(kHeroCharacterId);
    hero.set_exp(0);
    hero.set_nextlevelreqexp(kSecondLevelExp);
    hero.set_level(kStartLevel);
    hero.set_status(1);
    hero.set_idx(0);
    setEquipment(hero);
    hero.set_skilllevel(1);
    hero.set_skillid(kHeroSkillId);
    setCombatValues(hero);
    hero.set_maxlevelflag(false);
    hero.set_grade(0);
    hero.set_charactervalue(kStartingPower);
    hero.set_eququality(1);
    return {hero};
}

namespace {

// A hero of the pub or of a draw joins as the game shows him before he is hired: the locked defaults of his job's
// row of the sample's monster table (60000 + the job), joined with the level-one standard values of
// monsterModel.csv through monsterCoeff.csv, whose factors are all 1: the job's first skill's attack, its
// own blade, and the common cap, chain, coat, ring and boots at level one.
constexpr int kHeroRowHp = 100, kHeroRowAttack = 10, kHeroRowDefense = 5, kHeroRowSkillDefense = 3;
constexpr int kHeroRowCsValue = 10, kHeroRowBlockValue = 4;
constexpr float kHeroRowCsCoe = 1.5f, kHeroRowBlockCoe = 0.5f;
// Each job's skills and blades lie ten ids apart: the first skill's attack is 50 + the job.
constexpr int kJobStep = 10;
constexpr int kFirstSkillAttack = 50;
constexpr int kFirstActiveSkill = 2002;
constexpr int kFirstBlade = 3001;
constexpr int kCap = 1001, kChain = 2001, kCoat = 4001, kRing = 5001, kBoots = 6001;
constexpr int kTrainingStart = 5;

}  // namespace

pb::PlayerCharacterInfo hiredCharacter(int job) {
    pb::PlayerCharacterInfo hero;
    hero.set_characherid(job);
    hero.set_exp(0);
    hero.set_nextlevelreqexp(kSecondLevelExp);
    hero.set_level(kStartLevel);
    hero.set_status(0);
    hero.set_idx(0);
    setEquipment(hero);
    hero.set_skilllevel(1);
    hero.set_skillid(kFirstActiveSkill + kJobStep * job);
    setCombatValues(hero);
    hero.set_hp(kHeroRowHp);
    hero.set_attack(kHeroRowAttack);
    hero.set_defense(kHeroRowDefense);
    hero.set_attackskill(kFirstSkillAttack + job);
    hero.set_defenseskill(kHeroRowSkillDefense);
    hero.set_physique(kTrainingStart);
    hero.set_perception(kTrainingStart);
    hero.set_technique(kTrainingStart);
    hero.set_cscoe(kHeroRowCsCoe);
    hero.set_csvalue(kHeroRowCsValue);
    hero.set_blockcoe(kHeroRowBlockCoe);
    hero.set_blockvalue(kHeroRowBlockValue);
    hero.set_maxlevelflag(false);
    hero.set_grade(0);
    hero.set_eququality(1);
    hero.set_charactervalue(kStartingPower);
    const WornPiece level1[] = {{kCap, 1},  {kChain, 1}, {kFirstBlade + kJobStep * job, 1},
                                {kCoat, 1}, {kRing, 1},  {kBoots, 1}};
    for (int site = 1; site <= 6; ++site) wear(hero, site, level1[site - 1]);
    return hero;
}

void strengthenForLevel(pb::PlayerCharacterInfo& character) {
    constexpr PieceValues kLevelGain{.attack = 3, .defense = 2, .attackSkill = 2, .defenseSkill = 1, .hp = 20};
    character.set_level(character.level() + 1);
    strengthen(character, kLevelGain);
}

pb::PlayerCharacterInfo heroAt(int job, int level) {
    pb::PlayerCharacterInfo hero = job == kHeroCharacterId ? startingCharacters().front() : hiredCharacter(job);
    while (hero.level() < level) strengthenForLevel(hero);
    return hero;
}

}  // namespace standin::world
