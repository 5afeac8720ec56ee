/*
 * Runs table loaders, archive reads and a plist scan by hand, one menu entry at a time. The names
 * in kEntries go to the base through setupTestArray, and subTestSelected looks the picked name up
 * in the same table, so the table ties the menu to the methods. Archives are reached in two ways:
 * initPath builds a reader owned by the scene, which readData then needs, while randomReader and
 * readPlist go through the shared RandomReaderMgr. Picture bytes end in showPicture, which hangs a
 * sprite on the scene. The table loaders fill singletons, not this scene.
 */
#include "devtools/data/FileReaderTest.h"

#include <array>
#include <cstdio>

#include "app/archive/RandomReader.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "core/Log.h"
#include "core/Value.h"
#include "data/character/CharacterAidBufferMgr.h"
#include "data/character/CharacterGradeMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/classic/BattleDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/item/ItemSetMgr.h"
#include "data/monster/MonsterCategoryMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/pet/PetCardDataMgr.h"
#include "data/reward/AlchemyDataMgr.h"
#include "data/reward/DonateDataMgr.h"
#include "data/skill/AssistantSkillDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "data/text/LoadingDataMgr.h"
#include "data/text/PostMessageDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "data/vip/VIPDataMgr.h"
#include "data/world/UndeadTowerDataMgr.h"
#include "data/world/WorldMapPointMgr.h"
#include "minigame/RunningsDataMgr.h"
#include "player/DailyBuffMgr.h"
#include "player/mission/MissionMgr.h"
#include "player/union/UnionMgr.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "scene/Sprite.h"
#include "town/NpcMgr.h"

namespace {

constexpr const char* kLoosePicture = "middle_7003.png";
constexpr const char* kArtPicture = "luckbag_bag3.png";
constexpr const char* kPlist = "1_grid.plist";
// The two pictures get different places, so one can stay on the scene while the other is shown.
constexpr engine::Point kLoosePlace{200, 200};
constexpr engine::Point kArtPlace{400, 400};

// The length is written out and must follow the list: a 25th entry without a new count does not
// compile, while too large a count leaves value-initialised entries at the end.
constexpr std::array<TestEntry<FileReaderTest>, 24> kEntries{{
    {"readAssistantSkillDataMgr", &FileReaderTest::readAssistantSkillDataMgr},
    {"initPath", &FileReaderTest::initPath},
    {"readData", &FileReaderTest::readData},
    {"randomReader", &FileReaderTest::randomReader},
    {"readAllTabel", &FileReaderTest::readAllTabel},
    {"readMusic", &FileReaderTest::readMusic},
    {"readSound", &FileReaderTest::readSound},
    {"readDaily", &FileReaderTest::readDaily},
    {"readItemSet", &FileReaderTest::readItemSet},
    {"readWorldMapPoint", &FileReaderTest::readWorldMapPoint},
    {"readLoading", &FileReaderTest::readLoading},
    {"readUnion", &FileReaderTest::readUnion},
    {"readPostMessageDataMgr", &FileReaderTest::readPostMessageDataMgr},
    {"readNpc", &FileReaderTest::readNpc},
    {"readMission", &FileReaderTest::readMission},
    {"readCharAidBuffer", &FileReaderTest::readCharAidBuffer},
    {"readPetCard", &FileReaderTest::readPetCard},
    {"readDonate", &FileReaderTest::readDonate},
    {"readVip", &FileReaderTest::readVip},
    {"readBattle", &FileReaderTest::readBattle},
    {"readCharacterInfo", &FileReaderTest::readCharacterInfo},
    {"readItem", &FileReaderTest::readItem},
    {"readAssistantSkill", &FileReaderTest::readAssistantSkill},
    {"readPlist", &FileReaderTest::readPlist},
}};

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// RandomReader, and the unique_ptr needs the complete type to delete it.
FileReaderTest::FileReaderTest() = default;
FileReaderTest::~FileReaderTest() = default;

void FileReaderTest::setupTestArray(std::vector<std::string>& names) {
    appendEntryNames<FileReaderTest>(kEntries, names);
}

void FileReaderTest::subTestSelected(const char* name) { runEntry<FileReaderTest>(*this, kEntries, name); }

// Makes the same call as readAssistantSkill, under a second menu name.
void FileReaderTest::readAssistantSkillDataMgr() { AssistantSkillDataMgr::instance().loadDataFromFile(); }

// Must be chosen before readData. The reader is made once and kept, so choosing this again returns
// at once and does not log the path a second time.
void FileReaderTest::initPath() {
    if (reader_) return;
    // The folder is joined on without a separator, so the writable root has to end in one.
    const std::string folder = FileUtil::getWritableRoot() + "art/";
    engine::log("path = %s", folder.c_str());
    reader_ = std::make_unique<RandomReader>();
    reader_->initWithPath(folder, {"d.idx", "o.idx"});
}

// Goes from bytes to image to texture to sprite. Each step runs only if the one before gave
// something, so a failure anywhere leaves sprite null and the single test below covers all three.
bool FileReaderTest::showPicture(const std::vector<std::uint8_t>& bytes, const std::string& name, float x, float y) {
    engine::Ref<engine::Image> image = engine::Image::createWithBytes(bytes, name);
    engine::Ref<engine::Texture> texture = image ? engine::Texture::create(image.get()) : nullptr;
    engine::Ref<engine::Sprite> sprite = texture ? engine::Sprite::createWithTexture(texture.get()) : nullptr;
    if (!sprite) {
        engine::log("[Dev]%s holds no picture", name.c_str());
        return false;
    }
    sprite->setPosition({x, y});
    // The local references end with this method, and the sprite stays as a child of the scene.
    // Earlier pictures are not removed, so choosing an entry twice puts a second sprite over the
    // first.
    addChild(sprite.get());
    return true;
}

// Does nothing, and logs nothing, until initPath has made the reader.
void FileReaderTest::readData() {
    if (!reader_) return;
    const auto bytes = reader_->read(kLoosePicture);
    // A name the reader cannot supply is reported here; bytes that were read but are no picture
    // are reported by showPicture.
    if (!bytes) {
        engine::log("[Dev]%s is not in the archive", kLoosePicture);
        return;
    }
    // The size is cast because %d reads an int from the variable arguments, and a size_t there
    // would not match.
    engine::log("filesize = %d", static_cast<int>(bytes->size()));
    showPicture(*bytes, kLoosePicture, kLoosePlace.x, kLoosePlace.y);
}

// Independent of initPath: it initialises the shared manager on each choice and reads through that
// instead of reader_.
void FileReaderTest::randomReader() {
    RandomReaderMgr::instance().init();
    const auto bytes = RandomReaderMgr::instance().readArtFile(kArtPicture);
    if (!bytes) {
        engine::log("[Dev]%s is not in the archive", kArtPicture);
        return;
    }
    engine::log("filesize = %d", static_cast<int>(bytes->size()));
    showPicture(*bytes, kArtPicture, kArtPlace.x, kArtPlace.y);
}

// Loads the tables in one go without the printing that readDaily and readBattle add. Some
// managers, such as those for unlock requirements, skills, monsters and character grades, have no
// menu entry of their own and are reached only here. The music and sound configurations are not
// part of it.
void FileReaderTest::readAllTabel() {
    UnlockReqMgr::instance().loadFromFile();
    DonateDataMgr::instance().loadFromFile();
    BattleDataMgr::instance().loadFromFile();
    // Skills and their upgrades are two separate loads on the same manager, so both calls are
    // needed.
    SkillDataMgr::instance().loadSkillDataFromFile();
    SkillDataMgr::instance().loadSkillUpgradeDataFromFile();
    DailyBuffMgr::instance()->loadFromFile();
    ItemSetMgr::instance().loadFromFile();
    VIPDataMgr::instance().loadFromFile();
    AlchemyDataMgr::instance().loadFromFile();
    MonsterCategoryMgr::instance().loadFromFile();
    WorldMapPointMgr::instance().loadFromFile();
    ItemDataMgr::instance().loadFromFile();
    CharacterInfoDataMgr::instance().loadDataFromFile();
    MonsterDataMgr::instance().loadMonsterDataFromFile();
    TeamSkillDataMgr::instance().loadDataFromFile();
    AssistantSkillDataMgr::instance().loadDataFromFile();
    NpcMgr::instance()->loadFromFile();
    MissionMgr::instance()->loadMissionNameFromFile();
    CharacterAidBufferMgr::instance().loadFromFile();
    PetCardDataMgr::instance().loadFromFile();
    UndeadTowerDataMgr::instance().loadFromFile();
    RunningsDataMgr::instance()->loadFromFile();
    // Only the messages are loaded here; readLoading calls loadFromFile on this manager first.
    LoadingDataMgr::instance().loadMessage();
    PostMessageDataMgr::instance().loadFromFile();
    UnionMgr::instance()->loadFromFile();
    CharacterGradeMgr::instance().loadFromFile();
}

void FileReaderTest::readMusic() { GameMusic::instance()->loadMusicConfig(); }

void FileReaderTest::readSound() { GameSound::instance()->loadSoundConfig(); }

void FileReaderTest::readDaily() {
    DailyBuffMgr::instance()->loadFromFile();
    // Follows the load, so that the output reflects the table just read.
    DailyBuffMgr::instance()->debug();
}

void FileReaderTest::readItemSet() { ItemSetMgr::instance().loadFromFile(); }

void FileReaderTest::readWorldMapPoint() { WorldMapPointMgr::instance().loadFromFile(); }

void FileReaderTest::readLoading() {
    LoadingDataMgr::instance().loadFromFile();
    LoadingDataMgr::instance().loadMessage();
}

void FileReaderTest::readUnion() {
    // The banner marks in the log where this load begins.
    engine::log("==============check Union Data===============");
    UnionMgr::instance()->loadFromFile();
}

void FileReaderTest::readPostMessageDataMgr() {
    PostMessageDataMgr::instance().loadFromFile();
    (void)PostMessageDataMgr::instance().getAvilabePostMessage();
}

void FileReaderTest::readNpc() { NpcMgr::instance()->loadFromFile(); }

void FileReaderTest::readMission() { MissionMgr::instance()->loadMissionNameFromFile(); }

void FileReaderTest::readCharAidBuffer() { CharacterAidBufferMgr::instance().loadFromFile(); }

void FileReaderTest::readPetCard() { PetCardDataMgr::instance().loadFromFile(); }

void FileReaderTest::readDonate() { DonateDataMgr::instance().loadFromFile(); }

void FileReaderTest::readVip() { VIPDataMgr::instance().loadFromFile(); }

// The load comes first, since the two print calls work on the manager it fills.
void FileReaderTest::readBattle() {
    BattleDataMgr::instance().loadFromFile();
    BattleDataMgr::instance().printBattleClassic();
    BattleDataMgr::instance().printBattleClassicInfo();
}

void FileReaderTest::readCharacterInfo() { CharacterInfoDataMgr::instance().loadDataFromFile(); }

void FileReaderTest::readItem() {
    ItemDataMgr::instance().loadFromFile();
    // Marks the end of the item load in the log; the character info load that follows is a
    // separate table.
    engine::log("=========readItem end=============");
    CharacterInfoDataMgr::instance().loadDataFromFile();
}

void FileReaderTest::readAssistantSkill() { AssistantSkillDataMgr::instance().loadDataFromFile(); }

// Needs no scene, so it is static. Bytes that do not parse and a plist without a "frames"
// dictionary end in the same log line and false.
bool FileReaderTest::logPlistFrames(const std::vector<std::uint8_t>& bytes) {
    engine::Ref<engine::Dictionary> plist = FileUtil::createDictionaryWithContentsOfData(
        reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
    // frames is a plain pointer into the parsed plist, so plist has to stay in scope until the
    // loop is done.
    engine::Dictionary* frames = plist ? plist->getAs<engine::Dictionary>("frames") : nullptr;
    if (!frames) {
        engine::log("[Dev]the plist holds no sprite frames");
        return false;
    }
    for (const engine::Dictionary::Entry& entry : frames->entries()) {
        // Keys are a variant, and get_if gives null for one that is not a string; such an entry is
        // skipped below.
        const std::string* key = std::get_if<std::string>(&entry.key);
        auto* frame = dynamic_cast<engine::Dictionary*>(entry.value.get());
        auto* rect = frame ? frame->getAs<engine::String>("frame") : nullptr;
        float x = 0, y = 0, w = 0, h = 0;
        // The rectangle is text: "{{2,4},{64,32}}" gives x = 2, y = 4, w = 64, h = 32 and a count
        // of 4. "{{2,4},{64}}" stops after three numbers, so the entry is skipped without a log
        // line. The closing braces do not affect the count.
        if (!key || !rect || std::sscanf(rect->value().c_str(), "{{%f,%f},{%f,%f}}", &x, &y, &w, &h) != 4) continue;
        engine::log("spriteFrameName = %s frame x = %f y = %f w = %f,h = %f", key->c_str(), x, y, w, h);
    }
    // True means that the dictionary was there, even if it was empty or its entries were skipped.
    return true;
}

// Reads through the shared manager and does not call its init, which randomReader does.
void FileReaderTest::readPlist() {
    const auto bytes = RandomReaderMgr::instance().readArtFile(kPlist);
    if (!bytes) {
        engine::log("[Dev]%s is not in the archive", kPlist);
        return;
    }
    engine::log("filesize = %d", static_cast<int>(bytes->size()));
    // The result can be ignored because a failure has already been logged.
    logPlistFrames(*bytes);
}
