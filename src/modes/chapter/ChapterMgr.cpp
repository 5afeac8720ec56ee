/*
 * Turns the rows of two CSV tables into chapters with sub-chapters, channels and rounds, and
 * answers questions about them. Loading runs from TableReader::read through convert into
 * addChapterRow or addMonsterRoundData, which fill the maps that the look-ups search. curChapter_
 * and curSubChapter_ form a cursor that the getCur... methods resolve anew when called, so a
 * cursor pointing at nothing gives null, an empty result or a default. Channels name their rounds
 * by id only, so both tables must be loaded before monsters can be totalled. The fight maps are a
 * separate list, indexed by the same curSubChapter_.
 */
#include "modes/chapter/ChapterMgr.h"

#include "app/util/StringUtil.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"

namespace {

// Columns of "chapter.csv".
enum ChapterColumn : std::size_t {
    kCityId = 0,
    kCityName = 1,
    kGameLevel = 2,
    kChapterId = 3,
    kKind = 4,
    kValue5 = 5,
    kSubChapterNumber = 6,
    kBossId = 7,
    kName1 = 8,
    kChapterName = 9,
    kChapterDesc = 10,
    kBattleStyle = 11,
    // Start of a run of four columns, 12 to 15, read by offset in subChapterFromRow; the next
    // enumerator is therefore 16.
    kFirstKeptValue = 12,
    kDifficulty = 16,
    kType = 17,
    kStartDelays = 18,
    kTimeLimit = 19,
    kPlayerCount = 20,
    kList21 = 21,
    kTargetMonster = 22,
    kList23 = 23,
    kList24 = 24,
    kChannelRounds = 25,
    kChannelKeys = 26,
    kAntiGravity = 27,
    kPlayerBufferIds = 28,
    kPlayerBufferPeriod = 29,
    kPlayerBufferValues = 30,
    kEnemyBufferIds = 31,
    kEnemyBufferPeriod = 32,
    kEnemyBufferValues = 33,
    kTeamJobs = 34,
    kCategoryRule = 35,
    // Columns 36 and 37 are not read, hence the jump from 35.
    kGuideType = 38,
    // One more than the highest index read, 38. The table spec demands this many cells, so it has
    // to grow with any column added behind kGuideType.
    kChapterColumns = 39,
};

// Columns of "chapterMonster.csv".
enum RoundColumn : std::size_t { kRoundId = 0, kMonsterIds = 1, kMonsterCounts = 2, kList3 = 3, kList4 = 4 };
// More than the five columns read: a row holding only cells 0 to 4 still counts as short.
constexpr std::size_t kRoundColumns = 7;

// The column count appears twice: as the least number of cells a row needs and as the needed
// number for the message about a bad row.
const TableSpec kChapterTable{"chapter.csv",
                              TableRead::Whole,
                              1,
                              CellCount::atLeast(kChapterColumns),
                              "===== chapter array count is 0",
                              nullptr,
                              "关卡列数不对 %ld->%d",
                              BadRowArgs::CountAndNeeded,
                              static_cast<int>(kChapterColumns)};
// Short rows of the round table are skipped without a line.
const TableSpec kRoundTable{
    "chapterMonster.csv",           TableRead::Whole, 1,       CellCount::atLeast(kRoundColumns),
    "Load enemy Data, no data",     nullptr,          nullptr, BadRowArgs::Count,
    static_cast<int>(kRoundColumns)};

constexpr char kGroupSeparator = '-';

// A two-level cell: groups between '|', each split at '-'.
std::vector<std::vector<std::string>> groups(const TableRow& row, std::size_t column) {
    std::vector<std::vector<std::string>> result;
    for (const std::string& group : row.texts(column))
        result.push_back(StringUtil::splitString(group, kGroupSeparator));
    return result;
}

// Gives one value per piece and drops none, so that value i stays in line with id i of the
// matching buffer list.
std::vector<float> reals(const TableRow& row, std::size_t column) {
    std::vector<float> values;
    for (const std::string& piece : row.texts(column)) values.push_back(StringUtil::floatValue(piece.c_str(), 0));
    return values;
}

// The delay list decides how many channels exist; the other two cells are matched to it by
// position. Delays "0|5" with rounds "1-2|3" give channel 0 with delay 0 and rounds 1 and 2, and
// channel 1 with delay 5 and round 3.
void readChannels(const TableRow& row, SubChapter& sub) {
    const std::vector<int> delays = row.integers(kStartDelays);
    const auto rounds = groups(row, kChannelRounds);
    const auto keys = groups(row, kChannelKeys);
    for (std::size_t i = 0; i < delays.size(); ++i) {
        RoundChannelData channel;
        channel.mChannelIndex = static_cast<int>(i);
        channel.mStartDelay = delays[i];
        // A cell with fewer groups than delays leaves the later channels without rounds or keys;
        // groups beyond the last delay are ignored.
        if (i < rounds.size())
            for (const std::string& id : rounds[i]) channel.mRoundIds.push_back(StringUtil::intValue(id.c_str(), 0));
        if (i < keys.size()) channel.mLocationIds = keys[i];
        // The index is read as the map key before the callee moves from the channel, as std::move
        // itself moves nothing and the key is an int copied on insertion.
        sub.mChannels.insert_or_assign(channel.mChannelIndex, std::move(channel));
    }
}

SubChapter subChapterFromRow(const TableRow& row) {
    SubChapter sub;
    // The table numbers sub-chapters from 1, the code from 0: number 1 becomes index 0.
    // addChapterRow derives the same index for its duplicate test, so the two must change
    // together.
    sub.mIndex = row.integer(kSubChapterNumber) - 1;
    sub.mBattleStyleId = row.integer(kBattleStyle);
    for (std::size_t k = 0; k < 4; ++k) sub.mValues12To15[k] = row.integer(kFirstKeptValue + k);
    sub.mDifficulty = row.integer(kDifficulty);
    sub.mType = row.integer(kType);
    sub.mTimeLimit = row.integer(kTimeLimit);
    sub.mPlayerCount = row.integer(kPlayerCount);
    sub.mList21 = row.integers(kList21);
    sub.mTargetMonsterId = row.integer(kTargetMonster);
    sub.mList23 = row.integers(kList23);
    sub.mList24 = row.integers(kList24);
    sub.mAntiGravity = row.real(kAntiGravity);
    sub.mPlayerBufferIds = row.integers(kPlayerBufferIds);
    sub.mPlayerBufferPeriod = row.real(kPlayerBufferPeriod);
    sub.mPlayerBufferValues = reals(row, kPlayerBufferValues);
    sub.mEnemyBufferIds = row.integers(kEnemyBufferIds);
    sub.mEnemyBufferPeriod = row.real(kEnemyBufferPeriod);
    sub.mEnemyBufferValues = reals(row, kEnemyBufferValues);
    sub.mTeamJobs = row.integers(kTeamJobs);
    sub.mCategoryRule = row.integer(kCategoryRule);
    sub.mGuideType = row.integer(kGuideType);
    readChannels(row, sub);
    return sub;
}

// Reads only what belongs to the chapter as a whole. The sub-chapter list and both counts stay
// empty or 0 here; addChapterRow fills them.
Chapter chapterFromRow(const TableRow& row) {
    Chapter chapter;
    chapter.mCityId = row.integer(kCityId);
    chapter.mCityName = row.text(kCityName);
    chapter.mKind = row.integer(kKind);
    chapter.mValue5 = row.integer(kValue5);
    chapter.mName1 = row.text(kName1);
    chapter.mChapterName = row.text(kChapterName);
    chapter.mChapterDesc = row.text(kChapterDesc);
    chapter.mGameLevel = row.integer(kGameLevel);
    chapter.mChapterId = row.integer(kChapterId);
    chapter.mBossId = row.integer(kBossId);
    return chapter;
}

// Counts single keys, not groups: "a-b|c" gives 3. The result can therefore differ from the number
// of channels readChannels builds, which follows the delays.
int keyCount(const TableRow& row) {
    int count = 0;
    for (const auto& group : groups(row, kChannelKeys)) count += static_cast<int>(group.size());
    return count;
}

// Keeps a field that was not sent (no value) apart from one sent with an empty name, a difference
// the story checks rely on.
std::optional<std::string> fileOf(bool present, const std::string& name) {
    return present ? std::optional<std::string>(name) : std::nullopt;
}

}  // namespace

ChapterMgr& ChapterMgr::instance() {
    static ChapterMgr manager;
    return manager;
}

bool ChapterMgr::loadChapterDataFromFile() { return arrayToChapterData(TableReader::read(kChapterTable)); }

// The release step is handed to convert along with the row handler, so clearing old data is tied
// to the conversion and not done by the caller.
bool ChapterMgr::arrayToChapterData(const TableReader::Rows& rows) {
    return TableReader::convert(
        rows, kChapterTable, [this] { releaseChapterData(); },
        [this](const TableRow& row, int) { addChapterRow(row); });
}

// Called once per table row, and several rows may share a chapter: the first creates the chapter,
// and each may add one sub-chapter. Chapter-wide columns of later rows are not looked at, apart
// from the channel keys.
void ChapterMgr::addChapterRow(const TableRow& row) {
    const int cityId = row.integer(kCityId);
    // The city is recorded before anything can return early, so a row without a usable sub-chapter
    // still makes its city known. An id already listed keeps its first name and place.
    if (getCityInfo(cityId) == nullptr) cityInfos_.push_back({cityId, row.text(kCityName)});
    const int chapterId = row.integer(kChapterId);
    auto found = chapters_.find(chapterId);
    if (found == chapters_.end()) {
        found = chapters_.emplace(chapterId, chapterFromRow(row)).first;
        // Written for each new chapter, so when chapters of one city carry different names the
        // last new one stands, whereas cityInfos_ keeps the first.
        villageNames_[cityId] = row.text(kCityName);
    }
    Chapter& chapter = found->second;
    const int index = row.integer(kSubChapterNumber) - 1;
    // The first row stored for an index wins; a repeated one leaves the chapter untouched, its
    // channel count included.
    for (const SubChapter& sub : chapter.mSubChapters)
        if (sub.mIndex == index) return;
    SubChapter sub = subChapterFromRow(row);
    // Assigned, not added up, and done before the guide test: the value comes from the latest row
    // that passed the duplicate test, even if that row stores no sub-chapter.
    chapter.mChannelCount = keyCount(row);
    // A dropped row leaves no gap in the list. If numbers 1, 2 and 3 arrive and 2 is dropped,
    // positions 0 and 1 hold the sub-chapters whose mIndex is 0 and 2.
    if (sub.mGuideType <= 0) return;
    chapter.mSubChapters.push_back(std::move(sub));
    // Must stay equal to the size of mSubChapters, since getSubChapterData checks its range
    // against this count and then indexes the vector.
    ++chapter.mSubChapterCount;
}

bool ChapterMgr::loadRoundDataFromFile() { return arrayToRoundData(TableReader::read(kRoundTable)); }

bool ChapterMgr::arrayToRoundData(const TableReader::Rows& rows) {
    // Takes the number of rows handed in, before short ones are skipped and equal ids merged, so
    // it can exceed getRoundCount(). An empty input keeps the former number.
    if (!rows.empty()) roundRowCount_ = static_cast<int>(rows.size());
    return TableReader::convert(
        rows, kRoundTable, [this] { releaseRoundData(); },
        [this](const TableRow& row, int) {
            RoundData round;
            round.mRoundId = row.integer(kRoundId);
            round.mMonsterIds = row.integers(kMonsterIds);
            round.mMonsterCounts = row.integers(kMonsterCounts);
            round.mList3 = row.integers(kList3);
            round.mList4 = row.integers(kList4);
            addMonsterRoundData(round);
        });
}

// The city list stays, which is why releaseCityData exists apart; on a reload the test in
// addChapterRow keeps cities from being listed twice. curChapter_ is kept too, so the same chapter
// resolves again after a reload, from its first sub-chapter. Pointers to chapters, sub-chapters
// and channels obtained earlier are dead afterwards.
void ChapterMgr::releaseChapterData() {
    chapters_.clear();
    villageNames_.clear();
    curSubChapter_ = 0;
}

void ChapterMgr::releaseRoundData() { rounds_.clear(); }

// Moves only the cursor; loaded tables and fight maps remain.
void ChapterMgr::reset() {
    curChapter_ = 0;
    curSubChapter_ = 0;
}

// The id is not checked here. An unknown one shows up later, when the look-ups for the current
// chapter return null or defaults.
void ChapterMgr::setCurChapter(int id) {
    curChapter_ = id;
    curSubChapter_ = 0;
}

Chapter* ChapterMgr::getCurChapterData() { return getChapterData(curChapter_); }

SubChapter* ChapterMgr::getCurSubChapterData() { return getSubChapterData(curChapter_, curSubChapter_); }

bool ChapterMgr::hasNextSubChapter() const {
    const Chapter* chapter = getChapterData(curChapter_);
    // With three sub-chapters, index 1 has a next one (2 < 3) and index 2 has none (3 < 3 fails).
    return chapter != nullptr && curSubChapter_ + 1 < chapter->mSubChapterCount;
}

bool ChapterMgr::nextSubChapter() {
    if (!hasNextSubChapter()) return false;
    ++curSubChapter_;
    return true;
}

// A boss id of 0 means no boss. The battle mode is asked first and overrules the table.
bool ChapterMgr::isBossChapter() const {
    if (World::instance()->getBattleMode() == kTransportRobberyMode) return false;
    const Chapter* chapter = getChapterData(curChapter_);
    return chapter != nullptr && chapter->mBossId != 0;
}

bool ChapterMgr::isBossSubChapter() const {
    const Chapter* chapter = getChapterData(curChapter_);
    // isBossChapter() has to come first: it is true only if the chapter was found, and the short
    // circuit then keeps a null chapter from being dereferenced. With three sub-chapters only
    // index 2 qualifies.
    return isBossChapter() && curSubChapter_ == chapter->mSubChapterCount - 1;
}

int ChapterMgr::getBossID() const { return getBossID(curChapter_); }

float ChapterMgr::getCurSubChapterAntiGravity() const {
    const SubChapter* sub = getSubChapterData(curChapter_, curSubChapter_);
    // Without a current sub-chapter the factor falls back to 1, not 0.
    return sub != nullptr ? sub->mAntiGravity : 1.0f;
}

// The pointers lead into the sub-chapter's own map, in ascending channel index. They survive the
// insertion of other channels but not a release of the chapter data.
std::vector<const RoundChannelData*> ChapterMgr::getCurSubChapterChannelData() const {
    std::vector<const RoundChannelData*> channels;
    if (const ChannelMap* map = getCurSubChapterRoundDescMap())
        for (const auto& [index, channel] : *map) channels.push_back(&channel);
    return channels;
}

std::vector<const RoundChannelData*> ChapterMgr::getCurSubChapterPreRoundData() const {
    std::vector<const RoundChannelData*> channels;
    // Keeps the channels whose start delay is exactly 0.
    for (const RoundChannelData* channel : getCurSubChapterChannelData())
        if (channel->mStartDelay == 0) channels.push_back(channel);
    return channels;
}

const RoundChannelData* ChapterMgr::getRoundChannelDataInCurSubChapter(int index) const {
    const ChannelMap* map = getCurSubChapterRoundDescMap();
    if (map == nullptr) return nullptr;
    const auto found = map->find(index);
    return found == map->end() ? nullptr : &found->second;
}

int ChapterMgr::getCurSubChapterChannelCount() const { return getCurSubChapterRoundCount(); }

const ChapterMgr::ChannelMap* ChapterMgr::getCurSubChapterRoundDescMap() const {
    const SubChapter* sub = getSubChapterData(curChapter_, curSubChapter_);
    return sub != nullptr ? &sub->mChannels : nullptr;
}

int ChapterMgr::getCurSubChapterRoundCount() const {
    const ChannelMap* map = getCurSubChapterRoundDescMap();
    return map != nullptr ? static_cast<int>(map->size()) : 0;
}

std::vector<ChapterSideBuffer> ChapterMgr::getCurSubChapterBuffers(int side) const {
    std::vector<ChapterSideBuffer> buffers;
    const SubChapter* sub = getSubChapterData(curChapter_, curSubChapter_);
    // An unknown side gives an empty list, the same as a missing sub-chapter.
    if (sub == nullptr || (side != kPlayerSide && side != kEnemySide)) return buffers;
    const bool player = side == kPlayerSide;
    const std::vector<int>& ids = player ? sub->mPlayerBufferIds : sub->mEnemyBufferIds;
    const std::vector<float>& values = player ? sub->mPlayerBufferValues : sub->mEnemyBufferValues;
    const float period = player ? sub->mPlayerBufferPeriod : sub->mEnemyBufferPeriod;
    // The id list sets the length. Ids {7, 9} with the single value {1.5} give 7 with 1.5 and 9
    // with 0; surplus values are ignored, and the one period of the side goes to each entry.
    for (std::size_t i = 0; i < ids.size(); ++i) buffers.push_back({ids[i], i < values.size() ? values[i] : 0, period});
    return buffers;
}

bool ChapterMgr::addChapterBufferTo(Model* unit, int side) const {
    if (unit == nullptr) return false;
    for (const ChapterSideBuffer& buffer : getCurSubChapterBuffers(side))
        unit->addChapterBuffer(buffer.mType, buffer.mValue, buffer.mPeriod);
    return true;
}

Chapter* ChapterMgr::getChapterData(int id) {
    const auto found = chapters_.find(id);
    return found == chapters_.end() ? nullptr : &found->second;
}

const Chapter* ChapterMgr::getChapterData(int id) const {
    const auto found = chapters_.find(id);
    return found == chapters_.end() ? nullptr : &found->second;
}

SubChapter* ChapterMgr::getSubChapterData(int chapterId, int index) {
    // Reuses the range check of the const overload. The cast only takes off the const added in
    // this line, as the object itself is not const here.
    return const_cast<SubChapter*>(static_cast<const ChapterMgr*>(this)->getSubChapterData(chapterId, index));
}

// The index is a position in the list, not the mIndex of the sub-chapter; the two differ once a
// row has been dropped. The pointer goes stale when another sub-chapter is appended to the
// chapter.
const SubChapter* ChapterMgr::getSubChapterData(int chapterId, int index) const {
    const Chapter* chapter = getChapterData(chapterId);
    if (chapter == nullptr || index < 0 || index >= chapter->mSubChapterCount) return nullptr;
    return &chapter->mSubChapters[static_cast<std::size_t>(index)];
}

int ChapterMgr::getSubChapterCount(int id) const {
    const Chapter* chapter = getChapterData(id);
    return chapter != nullptr ? chapter->mSubChapterCount : 0;
}

std::string ChapterMgr::getChapterName(int id) const {
    const Chapter* chapter = getChapterData(id);
    return chapter != nullptr ? chapter->mChapterName : std::string();
}

int ChapterMgr::getBossID(int id) const {
    const Chapter* chapter = getChapterData(id);
    return chapter != nullptr ? chapter->mBossId : 0;
}

int ChapterMgr::getChapterChannelCount(int id) const {
    const Chapter* chapter = getChapterData(id);
    return chapter != nullptr ? chapter->mChannelCount : 0;
}

// Walks the chapters in ascending id, so the first match is the one with the lowest chapter id.
// This searches chapters_, not cityInfos_, and so finds nothing after releaseChapterData.
std::string ChapterMgr::getCityName(int cityId) const {
    for (const auto& [id, chapter] : chapters_)
        if (chapter.mCityId == cityId) return chapter.mCityName;
    return {};
}

std::string ChapterMgr::getName1(int cityId, int kind) const {
    for (const auto& [id, chapter] : chapters_)
        if (chapter.mCityId == cityId && chapter.mKind == kind) return chapter.mName1;
    return {};
}

// If several chapters share level and kind, the lowest chapter id decides; 0 stands for no match.
int ChapterMgr::getCityID(int gameLevel, int kind) const {
    for (const auto& [id, chapter] : chapters_)
        if (chapter.mGameLevel == gameLevel && chapter.mKind == kind) return chapter.mCityId;
    return 0;
}

bool ChapterMgr::hasInstanceChapter(int cityId) const {
    for (const auto& [id, chapter] : chapters_)
        if (chapter.mCityId == cityId && chapter.mKind == Chapter::kInstance) return true;
    return false;
}

int ChapterMgr::getChapterCountInGameLevel(int level) const {
    int count = 0;
    for (const auto& [id, chapter] : chapters_)
        if (chapter.mGameLevel == level) ++count;
    return count;
}

// The pointer leads into a vector, so a city added later can make it stale; copy the entry to keep
// it.
const CityInfo* ChapterMgr::getCityInfo(int cityId) const {
    for (const CityInfo& city : cityInfos_)
        if (city.mCityId == cityId) return &city;
    return nullptr;
}

const RoundData* ChapterMgr::getRoundData(int id) const {
    const auto found = rounds_.find(id);
    return found == rounds_.end() ? nullptr : &found->second;
}

// Sums over the channels and their rounds, so a round named twice counts twice. A round with
// monsters {5, 5, 8} and counts {2, 3, 1} adds 5 to monster 5 and 1 to monster 8.
std::map<int, int> ChapterMgr::monsterTotals(const SubChapter& subChapter, const std::map<int, RoundData>& rounds) {
    std::map<int, int> totals;
    for (const auto& [index, channel] : subChapter.mChannels) {
        for (int roundId : channel.mRoundIds) {
            const auto round = rounds.find(roundId);
            // Rounds that are not loaded are left out silently. countsMatch() must be asked before
            // the loop below, which uses one index for both lists.
            if (round == rounds.end() || !round->second.countsMatch()) continue;
            for (std::size_t i = 0; i < round->second.mMonsterIds.size(); ++i)
                totals[round->second.mMonsterIds[i]] += round->second.mMonsterCounts[i];
        }
    }
    return totals;
}

std::map<int, int> ChapterMgr::calculateMonstersInSpecificSubChapter(int chapterId, int index) const {
    const SubChapter* sub = getSubChapterData(chapterId, index);
    if (sub == nullptr) {
        engine::log("subChapter is nil %d:%d %s", chapterId, index, "calculateMonstersInSpecificSubChapter");
        return {};
    }
    return monsterTotals(*sub, rounds_);
}

// Unlike the variant with explicit ids, a missing sub-chapter gives an empty map without a log
// line.
std::map<int, int> ChapterMgr::calculateMonstersInCurSubChapter() const {
    const SubChapter* sub = getSubChapterData(curChapter_, curSubChapter_);
    return sub != nullptr ? monsterTotals(*sub, rounds_) : std::map<int, int>();
}

// A round with a known id is replaced as a whole, so the last row or writer wins; its lists are
// not merged.
void ChapterMgr::addMonsterRoundData(const RoundData& round) { rounds_.insert_or_assign(round.mRoundId, round); }

void ChapterMgr::addChannelData(const RoundChannelData* channel, SubChapter* subChapter) {
    if (channel == nullptr || subChapter == nullptr) return;
    // Stores a copy, so the caller keeps its own channel, and overwrites a channel of the same
    // index.
    subChapter->mChannels.insert_or_assign(channel->mChannelIndex, *channel);
}

void ChapterMgr::parseFightMapFrom(const FightInfo* fightInfo) {
    // Cleared before the null test, so a missing fight info leaves no maps of an earlier fight
    // behind.
    fightMaps_.clear();
    engine::logDebug("--------------------------");
    if (fightInfo != nullptr) {
        for (const auto& map : fightInfo->fightmap()) {
            FightMapData data;
            data.mStage = map.stage();
            data.mMapData = fileOf(map.has_mapdata(), map.mapdata());
            data.mMapData2 = fileOf(map.has_mapdata2(), map.mapdata2());
            data.mStoryStart = fileOf(map.has_storystart(), map.storystart());
            data.mStoryEnd = fileOf(map.has_storyend(), map.storyend());
            engine::logDebug("%s", data.description().c_str());
            // The move comes after the log line because it empties the strings that description()
            // reads.
            fightMaps_.push_back(std::move(data));
        }
    }
    engine::logDebug("++++++++++++++++++++++++");
}

// The one file serves as both map files, and no story is set, so both story checks are false for
// this entry.
void ChapterMgr::parseBossFightMapWith(const std::string& fileName) {
    fightMaps_.clear();
    FightMapData data;
    data.mStage = FightMapData::kBossMap;
    data.mMapData = fileName;
    data.mMapData2 = fileName;
    fightMaps_.push_back(std::move(data));
}

void ChapterMgr::setStoryMapName(const std::string& fileName) {
    fightMaps_.clear();
    FightMapData data;
    data.mStage = FightMapData::kStoryMap;
    data.mStoryEnd = fileName;
    fightMaps_.push_back(std::move(data));
    // The list now has one entry, at 0; curFightMap() looks up by curSubChapter_, so any other
    // index would miss the story.
    curSubChapter_ = 0;
}

const FightMapData* ChapterMgr::getFightMapBy(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= fightMaps_.size()) return nullptr;
    return &fightMaps_[static_cast<std::size_t>(index)];
}

// Tests presence, not content: a story sent with an empty name still counts as one.
bool ChapterMgr::didCurSubChapterHasStartStory() const {
    const FightMapData* map = curFightMap();
    return map != nullptr && map->mStoryStart.has_value();
}

bool ChapterMgr::didCurSubChapterHasEndStory() const {
    const FightMapData* map = curFightMap();
    return map != nullptr && map->mStoryEnd.has_value();
}

// An empty result can mean no map, no story or an empty name; didCurSubChapterHasStartStory tells
// whether a story is set.
std::string ChapterMgr::getCurSubChapterStartStoryFile() const {
    const FightMapData* map = curFightMap();
    return map != nullptr && map->mStoryStart ? *map->mStoryStart : std::string();
}

std::string ChapterMgr::getCurSubChapterEndStoryFile() const {
    const FightMapData* map = curFightMap();
    return map != nullptr && map->mStoryEnd ? *map->mStoryEnd : std::string();
}
