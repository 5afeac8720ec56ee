/*
 * Shows the sections of one city as a paged row of buttons over a two-layer parallax strip and
 * leads from there into a fight or a sweep. initChapterView stores the server's chapter info, then
 * builds title, section pages and first-clear rewards in that order, because building the buttons
 * also works out the sweep list, the start page and the cleared flags used afterwards. A fight
 * runs from gotoChapter through checkBagFull to startFight; a sweep runs from cleanAllMonster to
 * postSweep. Either can stop at a question, whose tag lets confirmTouched resume it from the
 * stored section or value. Tutorial points found while the buttons are placed wait until the enter
 * animation has ended.
 */
#include "ccb/chapter/CCBPopupSelectChapter.h"

#include <cmath>
#include <map>
#include <random>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/util/StringUtil.h"
#include "battle/map/MapData.h"
#include "ccb/chapter/CCBChapterButton.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/chapter/ChapterGuide.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/stat/CCBStatItem.h"
#include "core/Log.h"
#include "data/drop/DropDataMgr.h"
#include "data/reward/AchievementDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "render/Texture.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/scroll/PageControls.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/SMPageControl.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace {

constexpr engine::Color3B kCityTitle{255, 239, 129};
constexpr engine::Color3B kCityStroke{67, 0, 0};
constexpr float kCityTitleSize = 28;
constexpr float kCityTitleStroke = 2;
// Width counted for one page dot when the row of dots is centred under the list.
constexpr float kDotStep = 20;
// The leader's find-chapter state that keeps the section shown whatever its mission says.
constexpr int kFindAnyway = 3;
// Mission status at which the leader's section is no longer pointed out, unless the find state is
// kFindAnyway.
constexpr int kMissionHandedIn = 2;
// Hint lists: numbers below this go to the first list, above it to the second, the number itself to neither.
constexpr int kHintSplit = 10;
// This hint is below kHintSplit, yet pickHint adds it to the second list by hand, so the split
// rule does not apply to it.
constexpr int kLevelHint = 3;
// Taken off the section's difficulty before it is compared with the levels in the tips status.
constexpr int kDifficultyMargin = 5;
// Out of kPercent: draws 0 to 69 choose the first hint list and 70 to 99 the second, when both
// have entries.
constexpr int kFirstListShare = 70;
constexpr int kPercent = 100;
constexpr const char* kRewardMark = "daily_mark2.png";
constexpr float kRewardMarkScale = 0.6f;
const engine::Point kRewardPoint{50, 5};

// Draws a number from 0 to bound - 1, so a bound of 100 gives 0 to 99. A bound of zero or less
// returns 0 before the modulo, which would otherwise divide by zero.
int cryptoDraw(int bound) {
    if (bound <= 0) return 0;
    std::random_device device;
    return static_cast<int>(device() % static_cast<unsigned>(bound));
}

// Takes the action over from the caller, so its parameters have to be set before this call.
void postAction(std::unique_ptr<Action> action) { ActionManager::instance()->addAction(std::move(action)); }

}  // namespace

// Besides the popup itself, the screen contains nodes of two more classes. The alternate class
// name is mapped to this popup's own loader, and the section button class to the button's loader.
engine::Ref<CCBPopupSelectChapter> CCBPopupSelectChapter::createView() {
    return ::createView<CCBPopupSelectChapter>(
        {{kAlternateClass, CCBPopupSelectChapterLoader::loader()},
         {CCBChapterButton::kScreenFile.className(), CCBChapterButtonLoader::loader()}});
}

CCBPopupSelectChapter::CCBPopupSelectChapter() = default;
CCBPopupSelectChapter::~CCBPopupSelectChapter() = default;

// Ties the names used by the screen to fields and handlers; a renamed field needs no change in the
// screen as long as its string stays. The refresh button's field ends in an underscore because
// refreshButton is already a method.
void CCBPopupSelectChapter::bind(engine::ScreenBindings& b) {
    b.member("afterLayer", afterLayer);
    b.member("beforLayer", beforLayer);
    b.member("chapterLayer", chapterLayer);
    b.member("instanceLayer", instanceLayer);
    b.member("raidsButton", raidsButton);
    b.member("refreshButton", refreshButton_);
    b.member("afterBut", afterBut);
    b.member("beforBut", beforBut);
    b.member("titleSprite1", titleSprite1);
    b.member("titleSprite2", titleSprite2);
    b.member("titleSprite3", titleSprite3);
    b.member("titleText", titleText);
    b.member("scrollow1", scrollow1);
    b.member("scrollow2", scrollow2);
    b.member("rewardBg1", rewardBg1);
    b.member("rewardBg2", rewardBg2);
    b.member("firstReward", firstReward);
    b.member("prePageBtn", prePageBtn);
    b.member("nextPageBtn", nextPageBtn);
    b.handler("onBackPressed", &CCBPopupSelectChapter::onBackPressed);
    b.handler("onRefreshPressed", &CCBPopupSelectChapter::onRefreshPressed);
    b.handler("onRaidsPressed", &CCBPopupSelectChapter::onRaidsPressed);
    b.handler("onBeforePressed", &CCBPopupSelectChapter::onBeforePressed);
    b.handler("onAfterPressed", &CCBPopupSelectChapter::onAfterPressed);
    b.handler("onClickShowPrePage", &CCBPopupSelectChapter::onClickShowPrePage);
    b.handler("onClickshowNextPage", &CCBPopupSelectChapter::onClickshowNextPage);
}

void CCBPopupSelectChapter::onLoadCompleted() {
    ViewHelper::addBackground(this);
    // The page view is made in code and laid into chapterLayer, taking over its size and anchor.
    // Methods that use it later check it for null, since creation can fail.
    mPageScrollView = PageScrollView::create();
    if (mPageScrollView) {
        mPageScrollView->setViewSize(chapterLayer->getContentSize());
        mPageScrollView->setContentSize(chapterLayer->getContentSize());
        mPageScrollView->setAnchorPoint(chapterLayer->getAnchorPoint());
        mPageScrollView->setDelayToCheckLongClick(PageScrollView::kDefaultLongClickDelay);
        chapterLayer->addChild(mPageScrollView.get());
    }
    // The background strips take no touches themselves; they move only through
    // setScrollViewOffset, in step with the page view.
    for (engine::ScrollView* layer : {scrollow1, scrollow2}) layer->setTouchEnabled(false);
    DropDataMgr::instance();
    // Hidden until setScrollView knows the page count and the start page.
    prePageBtn->setVisible(false);
}

// Finds a button by the name it has in bind. The name is copied into a string so that text is
// compared and not pointers, hence it must not be null; an unknown name gives nullptr.
engine::Button* CCBPopupSelectChapter::getButton(const char* name) const {
    const std::string wanted = name;
    if (wanted == "raidsButton") return raidsButton;
    if (wanted == "refreshButton") return refreshButton_;
    if (wanted == "afterBut") return afterBut;
    if (wanted == "beforBut") return beforBut;
    if (wanted == "prePageBtn") return prePageBtn;
    if (wanted == "nextPageBtn") return nextPageBtn;
    return nullptr;
}

// A cost that was sent counts even when it is 0; the default stands in only when the field is
// absent.
int CCBPopupSelectChapter::energyCost(const pb::ChapterInfo& info) {
    return info.has_useenergy() ? info.useenergy() : kDefaultEnergy;
}

// --- opening -----------------------------------------------------------------------------------------------------

void CCBPopupSelectChapter::initChapterView(const pb::ChapterInfo& info) {
    mCityId = info.cityid();
    mInstance = info.instance();
    // The server reports whether there is still room, so the flag is its opposite. Both
    // checkBagFull and cleanAllMonster ask the player first while it is set.
    mBagFull = !info.playerbaghasemtrybox();
    mChapterInfo = info;
    setTitleView();
    setScrollView(info);
    // Has to follow setScrollView, which settles mAllCleared and mAllPerfect while it makes the
    // buttons; those flags decide which reward gets the taken mark.
    addFristRewardView();
}

void CCBPopupSelectChapter::setTitleView() {
    const std::string title = ChapterMgr::instance().getName1(mCityId, mInstance);
    ViewHelper::initTitleWith(titleText, title.c_str());
    const int width = static_cast<int>(titleText->getContentSize().width);
    // Half the width in whole units: a title 201 wide gives 100. The middle piece is stretched to
    // the full text width, while the two end pieces are placed half a width to each side of the
    // centre.
    const int half = width / 2;
    titleSprite2->setContentSize({static_cast<float>(width), titleSprite2->getContentSize().height});
    titleSprite2->setPositionX(kTitleCentre - static_cast<float>(half));
    titleSprite1->setPositionX(kTitleCentre - static_cast<float>(half));
    titleSprite3->setPositionX(kTitleCentre + static_cast<float>(half));
}

// Rebuilds the whole list for the given info, so it can run again for another city. Nothing is
// built when the page view could not be created.
void CCBPopupSelectChapter::setScrollView(const pb::ChapterInfo& info) {
    if (!mPageScrollView) return;
    PageScrollView* view = mPageScrollView.get();
    // The buttons of the previous city go first, before a new container takes their place.
    if (engine::Node* old = view->getContainer()) old->removeAllChildren();
    const int sections = info.section_size();
    // Rounds up, so a partly filled last page still counts: with 5 sections a page, 11 sections
    // give 15 / 5 = 3 pages. An empty list still gets one page.
    pageCount_ = std::max(1, (sections + kSectionsPerPage - 1) / kSectionsPerPage);
    initBg(pageCount_);
    engine::Ref<engine::LayerColor> layer = engine::LayerColor::create({0, 255, 0, 0});
    container_ = layer.get();
    view->setContainer(layer.get(), pageCount_);
    // Must come before scrollToPage and the arrow buttons below, since it sets startPage_.
    setAllChapterButton(layer.get(), info);
    const engine::Size size = view->getViewSize();
    // Starts the dots half their total width left of the view's middle: three pages take 3 * 20 =
    // 60, so they begin 30 to the left.
    const engine::Point at{view->getPositionX() + size.width * 0.5f - static_cast<float>(pageCount_) * kDotStep * 0.5f,
                           view->getPositionY()};
    mPageControl = PageControls::addMyPageControl(view->getParent(), at, size, view, pageCount_);
    view->setDelegate(static_cast<PageScrollViewDelegate*>(this));
    view->scrollToPage(startPage_);
    updateChildrenTouchPriority();
    // The arrows are set here for the opening page by the same rule that scrollViewChangePage
    // applies later: no way back on the first page, none forward on the last, and neither with a
    // single page.
    nextPageBtn->setVisible(pageCount_ > 1 && startPage_ < pageCount_ - 1);
    prePageBtn->setVisible(pageCount_ > 1 && startPage_ > 0);
}

// Gives the section the player is being led to, or -1 for none. A missing leader, a mission
// without a status and a handed-in mission all count as none, unless the find state overrides the
// mission check.
int CCBPopupSelectChapter::getSelectedSectionID() const {
    Village* village = Village::instance();
    if (!village->isFindSection()) return -1;
    if (village->getFindChapterState() != kFindAnyway) {
        VillagePlayer* leader = village->getTeamLeader();
        const MissionStatus* status = leader ? leader->getMissionStatus(leader->getCurMissionId()) : nullptr;
        if (status == nullptr || status->status == kMissionHandedIn) return -1;
    }
    return village->getCurSectionID();
}

// Places one button per section in a single row and, in the same pass, gathers what the rest of
// the popup needs: the sections that can be swept, whether everything is cleared or perfect, the
// page to open on and the point for the tutorial.
void CCBPopupSelectChapter::setAllChapterButton(engine::Node* container, const pb::ChapterInfo& info) {
    const int selected = getSelectedSectionID();
    mRaidsSections.clear();
    // Both flags start true and are lowered by the first section that falls short, so they must be
    // reset here for each city.
    mAllCleared = true;
    mAllPerfect = true;
    // -1 means no page has been chosen yet; the first page is used if it stays so.
    int start = -1;
    const int fastGrade = info.fastbattlegrade();
    const bool firstTown = Village::instance()->getVillageId() == Village::kFirstVillageId;
    for (int b = 0; b < info.section_size(); ++b) {
        const pb::SectionInfo& section = info.section(b);
        const float x = static_cast<float>(b) * kButtonStep + kButtonX;
        // The check for a non-negative id keeps a section with id -1 from matching the -1 that
        // stands for no selection.
        const bool isSelected = section.sectionid() >= 0 && section.sectionid() == selected;
        // The sweep lesson points at the first section's place, whichever section is selected.
        if (chapterguide::pendingStep() == GUIDE_STEP_CHAPTER_SWEEP && b == 0) {
            mGuidePoint = {x, kButtonY};
            engine::logDebug("====== point = %f, %f", mGuidePoint.x, mGuidePoint.y);
        }
        if (chapterguide::pendingStep() == GUIDE_STEP_CHAPTER_BUTTON_THIRD && isSelected) mGuidePoint = {x, kButtonY};
        // Only completed instance sections whose grade reaches the server's threshold join the
        // sweep list. With a threshold of 3, grades 3 and 4 are taken and grade 2 is left out.
        if (section.battlestatus() == kCompleted && mInstance == Chapter::kInstance && section.grade() >= fastGrade) {
            // A section the chapter table does not know cannot be swept.
            if (const Chapter* chapter = ChapterMgr::instance().getChapterData(section.sectionid()))
                mRaidsSections.push_back(chapter->mChapterId);
        }
        engine::Ref<CCBChapterButton> button = CCBChapterButton::createView();
        if (button) {
            button->setChapterButton(mInstance, section, this, fastGrade);
            if (isSelected) {
                // Sections from the fourth place of a page onward pass true, the first three pass
                // false. With 5 to a page, section 8 is in place 3 and passes true.
                button->setDialogView(b % kSectionsPerPage >= 3);
                // The first selected section decides the start page; one found earlier is not
                // replaced here.
                if (start == -1) start = b / kSectionsPerPage;
            }
            button->setPosition(x, kButtonY);
            container->addChild(button.get());
        }
        engine::logDebug("tmpSectionId = %d", section.sectionid());
        // The opening lessons belong to normal mode in the first town and point only at a section
        // not yet cleared.
        if (firstTown && mInstance == Chapter::kNormal && section.grade() == kNotCleared) {
            if (b == 0) {
                chapterguide::setPendingStep(GUIDE_STEP_CHAPTER_BUTTON);
                mGuidePoint = {x, kButtonY};
            } else if (b == 1 && chapterguide::pendingStep() == GUIDE_STEP_NONE) {
                // Reached for the second section only if no step is pending. When the first
                // section is uncleared too, its own step is already set and stays.
                chapterguide::setPendingStep(GUIDE_STEP_CHAPTER_BUTTON_AGAIN);
                mGuidePoint = {x, kButtonY};
            }
        }
        // A grade below 1 lowers both flags, grades 1 to 3 only the perfect one. Grades 4, 2 and 4
        // therefore leave the city cleared but not perfect.
        if (section.grade() < 1) mAllCleared = mAllPerfect = false;
        if (section.grade() >= 1 && section.grade() <= 3) mAllPerfect = false;
        // The point {0, 0} means that none has been set, so the first uncleared section is taken
        // and later ones are passed over.
        if (chapterguide::currentStep() == GUIDE_STEP_MISSION_BUTTON_HINT && section.grade() == kNotCleared &&
            mGuidePoint == engine::Point{0, 0}) {
            mGuidePoint = {static_cast<float>(b % kSectionsPerPage) * kButtonStep + kButtonX, kButtonY};
            // Opens on the page of the section the lesson needs, even if a selected section had
            // already chosen another page.
            start = b / kSectionsPerPage;
        }
    }
    // The sweep button appears only when at least one section was collected above.
    refreshButton(!mRaidsSections.empty());
    startPage_ = start == -1 ? 0 : start;
}

// Hides the whole instance bar first and shows it again for instance chapters alone. The two
// neighbours follow different rules: the previous city needs an instance chapter in the table, the
// next one must be unlocked for the player.
void CCBPopupSelectChapter::refreshButton(bool showRaids) {
    instanceLayer->setVisible(false);
    if (mInstance != Chapter::kInstance) return;
    instanceLayer->setVisible(true);
    const ChapterMgr& chapters = ChapterMgr::instance();
    const bool before = chapters.hasInstanceChapter(mCityId - 1);
    beforLayer->setVisible(before);
    if (before)
        ViewHelper::setControlButtonTitle(beforBut, chapters.getCityName(mCityId - 1), kCityTitle, kCityStroke,
                                          kCityTitleSize, kCityTitleStroke);
    const bool after = Village::instance()->checkUnlocked(SYSTEM_TYPE_CITY, mCityId + 1);
    afterLayer->setVisible(after);
    if (after)
        ViewHelper::setControlButtonTitle(afterBut, chapters.getCityName(mCityId + 1), kCityTitle, kCityStroke,
                                          kCityTitleSize, kCityTitleStroke);
    raidsButton->setVisible(showRaids);
    refreshButton_->setVisible(true);
}

// --- paging and the parallax strip -------------------------------------------------------------------------------

void CCBPopupSelectChapter::scrollViewScroll(PageScrollView* view) {
    const engine::Point offset = view->getContentOffset();
    engine::logDebug("11====== offset.x = %f", offset.x);
    setScrollViewOffset(offset, false);
}

// Moves the dots, arrows and background to the page being turned to. With a single page nothing
// changes, and the arrows stay hidden as setScrollView left them.
void CCBPopupSelectChapter::scrollViewChangePage(PageScrollView* view, int current, int next) {
    engine::logDebug("load Data");
    if (pageCount_ <= 1) return;
    if (mPageControl) mPageControl->setCurrentPage(next);
    const bool first = next == 0;
    const bool last = next == pageCount_ - 1;
    prePageBtn->setVisible(!first);
    nextPageBtn->setVisible(!last);
    const engine::Point offset = view->getContentOffset();
    const float width = view->getViewSize().width;
    // Computed from the page number, because the current offset may still be between two pages. In
    // a view 800 wide, page 2 rests at -1600.
    const engine::Point target{-static_cast<float>(next) * width, offset.y};
    engine::logDebug("offset.x = %f, curePage = %d, nextPage = %d, width = %f", offset.x, current, next, width);
    engine::logDebug("222 offset.x = %f", target.x);
    setScrollViewOffset(target, true);
}

// Shifts each strip by its own share of the list's offset, which gives the impression of depth.
void CCBPopupSelectChapter::setScrollViewOffset(const engine::Point& offset, bool animated) {
    const std::pair<engine::ScrollView*, float> layers[] = {{scrollow1, kFarParallax}, {scrollow2, kNearParallax}};
    for (const auto& [layer, share] : layers) {
        float x = offset.x * share;
        const float viewWidth = layer->getViewSize().width;
        const float contentWidth = layer->getContentSize().width;
        // Stops a strip at its right end so no empty space shows behind it. With a view of 800 and
        // content of 1600, an x of -1000 would leave only 600 covered, so it becomes -800.
        if (x + contentWidth < viewWidth) x = viewWidth - contentWidth;
        layer->setContentOffset({x, offset.y}, animated);
    }
}

// Fills both strips from the village's map: the far one with a repeated background picture, the
// near one with the map's "middle_" pieces. They are emptied and resized first, so a map that
// fails to load leaves them blank but with the right width.
void CCBPopupSelectChapter::initBg(int pages) {
    for (engine::ScrollView* layer : {scrollow1, scrollow2}) {
        layer->getContainer()->removeAllChildren();
        const engine::Size view = layer->getViewSize();
        layer->setContentSize({static_cast<float>(pages) * view.width, view.height});
    }
    engine::logDebug("page = %d, width1 = %f, width2 = %f", pages, scrollow1->getContentSize().width,
                     scrollow2->getContentSize().width);
    const std::string file = "chapter_" + std::to_string(Village::instance()->getVillageId()) + ".m2";
    engine::Ref<MapData> map = MapData::loadMapDataFromFile(file, false);
    if (!map) {
        engine::log("CCBPopupSelectChapter::initBg: error");
        return;
    }
    const RandomReaderMgr& archive = RandomReaderMgr::instance();
    const std::string name = std::to_string(map->getBackground()) + "_bg1.png";
    engine::Ref<engine::Texture> far = archive.readArtTexture(name.c_str());
    // A missing or empty picture leaves the far layer empty rather than tiling by zero.
    if (far && far->pixelsWide() > 0) {
        const int total = static_cast<int>(scrollow1->getViewSize().width) * pages;
        // Rounds up so that the last stretch is covered as well: a total of 1600 with a picture
        // 600 wide needs (1600 + 599) / 600 = 3 pieces.
        const int count = (total + far->pixelsWide() - 1) / far->pixelsWide();
        engine::logDebug("111 count = %d, width = %d, imgWidth = %d", count, total, far->pixelsWide());
        for (int k = 0; k < count; ++k) {
            engine::Ref<engine::Sprite> piece = engine::Sprite::createWithTexture(far.get());
            if (!piece) continue;
            piece->setAnchorPoint({0, 0});
            const float x = static_cast<float>(k) * piece->getContentSize().width;
            piece->setPosition(x, 0);
            engine::logDebug("111 x = %f", x);
            scrollow1->addChild(piece.get());
        }
    }
    const TileSetData& tiles = map->getTileSet();
    const int columns = tiles.mapCol;
    const std::size_t perLayer = static_cast<std::size_t>(std::max(0, tiles.mapCol) * std::max(0, tiles.mapRow));
    // Without columns or rows there is no grid, and the modulo and division below would divide by
    // zero.
    if (columns <= 0 || perLayer == 0) return;
    for (std::size_t index = 0; index < tiles.cells.size(); ++index) {
        const TileData& cell = tiles.cells[index];
        const TileFragment* fragment = nullptr;
        // The search runs on after a match, so if an id occurs twice the later fragment is used.
        for (const TileFragment& candidate : tiles.fragments)
            if (candidate.fragmentId == cell.fragmentId) fragment = &candidate;
        if (!fragment || !StringUtil::startsWith(fragment->fragmentName, "middle_")) continue;
        // The cells of all map layers lie one after another, so the remainder gives the place
        // within a layer. In a grid of 10 columns and 5 rows, cell 73 becomes 23, which is column
        // 3 of row 2.
        const int inLayer = static_cast<int>(index % perLayer);
        const float x = static_cast<float>((inLayer % columns) * kTileSize);
        // Serves the log lines only; every piece is placed at height 0, whatever row its cell is
        // in.
        const float y = static_cast<float>((inLayer / columns) * kTileSize + kTileSize);
        const std::string name = fragment->fragmentName + ".png";
        engine::logDebug("333 m_x = %f, m_y = %f, imageName = %s", x, y, name.c_str());
        engine::Ref<engine::Texture> texture = archive.readArtTexture(name.c_str());
        if (!texture) continue;
        engine::Ref<engine::Sprite> piece = engine::Sprite::createWithTexture(texture.get());
        if (!piece) continue;
        piece->setAnchorPoint({0, 0});
        piece->setPosition(x, 0);
        engine::logDebug("444 m_x = %f, m_y = %f, imageName = %s", x, y, name.c_str());
        scrollow2->addChild(piece.get());
        engine::logDebug("555 m_x = %f, m_y = %f, imageName = %s", x, y, name.c_str());
    }
}

// --- first-clear rewards -----------------------------------------------------------------------------------------

void CCBPopupSelectChapter::addFristRewardView() {
    AchievementDataMgr& achievements = AchievementDataMgr::instance();
    achievements.loadFromFile();
    const AchievementData* cleared = achievements.getAchievementByTargetId(mCityId, kClearedRewardKind);
    if (!cleared) return;
    addReward(*cleared, rewardBg1, mAllCleared);
    if (const AchievementData* perfect = achievements.getAchievementByTargetId(mCityId, kPerfectRewardKind))
        addReward(*perfect, rewardBg2, mAllPerfect);
}

// A kind that is not in the table gives an empty path, which addReward passes on unchanged.
std::string CCBPopupSelectChapter::rewardIcon(int kind) {
    static const std::map<int, const char*> kIcons = {{1, "t8.png"},   {2, "t15.png"},  {3, "t18.png"},
                                                      {10, "t10.png"}, {11, "t17.png"}, {12, "t20.png"},
                                                      {13, "t21.png"}, {99, "t19.png"}};
    const auto it = kIcons.find(kind);
    return it == kIcons.end() ? "" : GameCommon::getCcbResroucePath("stat", it->second);
}

void CCBPopupSelectChapter::addReward(const AchievementData& row, engine::Node* holder, bool taken) {
    engine::Ref<CCBStatItem> item = CCBStatItem::createView();
    if (!item) return;
    item->setImage(rewardIcon(row.rewardCurrencyType), row.rewardCurrencyValue, false);
    item->setPosition(kRewardPoint);
    holder->addChild(item.get());
    // An open reward is finished here; the rest lays the mark over one already earned.
    if (!taken) return;
    engine::Ref<engine::Sprite> mark =
        ViewHelper::createSpriteWithFile(GameCommon::getCcbResroucePath("daily", kRewardMark));
    if (!mark) return;
    const engine::Size size = item->getContentSize();
    mark->setPosition(size.width / 2, size.height / 2);
    mark->setScale(kRewardMarkScale);
    // The name lets the mark be found again among the item's children.
    mark->setName(kRewardMarkName);
    item->addChild(mark.get());
}

// --- selectors ---------------------------------------------------------------------------------------------------

void CCBPopupSelectChapter::onBackPressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // While a lesson runs the popup cannot be closed with the back button; the sound still plays.
    if (chapterguide::currentStep() != GUIDE_STEP_NONE) return;
    ActionManager::instance()->addAction(ACTION_CLOSE_CHAPTER_SELECT);
}

// With the skip flag set, the refresh is sent straight away. Otherwise only the
// loadRefreshUseMoney request goes out, and the refresh itself is left to refreshChapter.
void CCBPopupSelectChapter::onRefreshPressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (GameFlag::instance()->get(GameFlag::SKIP_CHAPTER_REFRESH)) return refreshChapter();
    ViewHelper::startLoading();
    Network::instance()->loadRefreshUseMoney(REFRESH_CHAPTER);
}

void CCBPopupSelectChapter::onRaidsPressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    cleanAllMonster(mPendingSection.sectionid());
}

void CCBPopupSelectChapter::onBeforePressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    const int city = mCityId - 1;
    // City 0 is the lowest one that can be asked for; going back from it shows a message and sends
    // nothing.
    if (city < 0) return ViewHelper::showToastTextByLocalizable("SELECT_CHAPTER_VIEW_19");
    ViewHelper::startLoading();
    Network::instance()->loadChapterStatu(city, mInstance);
}

void CCBPopupSelectChapter::onAfterPressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    ViewHelper::startLoading();
    Network::instance()->loadChapterStatu(mCityId + 1, mInstance);
}

void CCBPopupSelectChapter::onClickShowPrePage(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Pages stay put during a lesson, whose pointer was placed for the page on show.
    if (chapterguide::currentStep() == GUIDE_STEP_NONE && mPageScrollView) mPageScrollView->scrollToPrePage();
}

void CCBPopupSelectChapter::onClickshowNextPage(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (chapterguide::currentStep() == GUIDE_STEP_NONE && mPageScrollView) mPageScrollView->scrollToNextPage();
}

void CCBPopupSelectChapter::loadChapterStatu() {
    ViewHelper::startLoading();
    Network::instance()->loadChapterStatu(mCityId, mInstance);
}

void CCBPopupSelectChapter::refreshChapter() {
    ViewHelper::startLoading();
    Network::instance()->refreshUse(REFRESH_CHAPTER);
}

// --- into a fight ------------------------------------------------------------------------------------------------

void CCBPopupSelectChapter::askQuestion(int tag, engine::Node* parent) {
    struct Texts {
        const char *text, *yes, *no, *title, *third;
    };
    Language* language = Language::instance();
    // A null key stays null instead of being looked up. The running-sweep question uses this to go
    // without a third text, while both bag questions have one.
    auto get = [language](const char* key) { return key ? language->getText(key, "") : nullptr; };
    Texts keys{};
    switch (tag) {
        case kAskRunningSweep:
            keys = {"SELECT_CHAPTER_VIEW_11", "SELECT_CHAPTER_VIEW_12", "SELECT_CHAPTER_VIEW_13",
                    "SELECT_CHAPTER_VIEW_14", nullptr};
            break;
        case kAskFightBagFull:
            keys = {"SELECT_CHAPTER_VIEW_06", "SELECT_CHAPTER_VIEW_07", "SELECT_CHAPTER_VIEW_08",
                    "SELECT_CHAPTER_VIEW_09", "SELECT_CHAPTER_VIEW_08"};
            break;
        default:
            keys = {"SELECT_CHAPTER_VIEW_15", "SELECT_CHAPTER_VIEW_16", "SELECT_CHAPTER_VIEW_08",
                    "SELECT_CHAPTER_VIEW_17", "SELECT_CHAPTER_VIEW_08"};
            break;
    }
    engine::Ref<CCBPopupConfirmView> question = CCBPopupConfirmView::createView(
        get(keys.text), get(keys.yes), get(keys.no), get(keys.title), nullptr, get(keys.third));
    if (!question || !parent) return;
    question->setDelegate(this);
    question->setTag(tag);
    parent->addChild(question.get());
}

// Checks run from the cheapest refusal to the real start: the sweep lesson, a sweep still running,
// energy, then the section itself. Energy equal to the cost is enough.
void CCBPopupSelectChapter::gotoChapter(const pb::SectionInfo& section) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (chapterguide::currentStep() == GUIDE_STEP_CHAPTER_SWEEP) return;
    if (UserData::instance()->status().hasFastBattle) return askQuestion(kAskRunningSweep, this);
    if (UserData::instance()->getTotalEnergy() < energy())
        return ViewHelper::showToastText(Language::instance()->getText("SELECT_CHAPTER_VIEW_10", ""));
    if (section.sectionid() < 0) return;
    ChapterMgr& chapters = ChapterMgr::instance();
    // The current chapter must be set before it is read back on the next line. checkTeamConfig and
    // getHintInfo later read the current sub chapter as well, so startFight depends on this too.
    chapters.setCurChapter(section.sectionid());
    const Chapter* chapter = chapters.getCurChapterData();
    if (chapter == nullptr) {
        engine::log("chapter is NULL %d %s", section.sectionid(), "gotoChapter");
        return;
    }
    Village::instance()->setEnterType(chapter->mKind);
    checkBagFull(section);
}

void CCBPopupSelectChapter::checkBagFull(const pb::SectionInfo& section) {
    if (!mBagFull) return startFight(section);
    // Kept so that confirmTouched can start this very section once the player chooses to fight
    // with a full bag.
    mPendingSection = section;
    askQuestion(kAskFightBagFull, this);
}

// True means an ordinary hint may be shown, false that startFight uses the team job hint. An
// absent or empty job list and one containing -1 all ask for no particular job.
bool CCBPopupSelectChapter::checkTeamConfig() {
    const SubChapter* sub = ChapterMgr::instance().getCurSubChapterData();
    if (!sub || sub->mTeamJobs.empty()) return true;
    for (int job : sub->mTeamJobs) {
        engine::logDebug("===== value = %d", job);
        if (job == -1) return true;
    }
    return false;
}

// Chooses one hint number at random, or kNoHint if there is nothing to choose from. The draw is
// passed in, so a fixed one makes the result predictable; it must return 0 to bound - 1, because
// its answer is used as an index unchecked.
int CCBPopupSelectChapter::pickHint(const pb::ChapterInfo& info, int difficulty, const Draw& draw) {
    if (!info.has_tipsstatus()) return kNoHint;
    const pb::PbPlayerTipsStatus& tips = info.tipsstatus();
    std::vector<int> first, second;
    for (int tip : tips.tips()) {
        if (tip < kHintSplit) first.push_back(tip);
        if (tip > kHintSplit) second.push_back(tip);
    }
    const int d = difficulty - kDifficultyMargin;
    // Adds the level hint when the reduced difficulty is above the team's lowest level but not
    // above the others' highest. Difficulty 30 gives 25, which fits levels 20 and 28; with a
    // lowest level of 25 it would not.
    if (tips.pcteamminlevel() < d && d <= tips.othermaxlevel()) second.push_back(kLevelHint);
    if (first.empty() && second.empty()) return kNoHint;
    engine::logDebug("===== pcTeamMinLevel = %d, mDifficulty = %d, otherMaxLevel = %d", tips.pcteamminlevel(),
                     difficulty, tips.othermaxlevel());
    const std::vector<int>* list = &first;
    // The percentage is drawn only when both lists have entries. A fixed draw is therefore called
    // twice in that case and once when a single list is left.
    if (first.empty())
        list = &second;
    else if (!second.empty())
        list = draw(kPercent) < kFirstListShare ? &first : &second;
    return (*list)[static_cast<std::size_t>(draw(static_cast<int>(list->size())))];
}

int CCBPopupSelectChapter::getHintInfo() const {
    const SubChapter* sub = ChapterMgr::instance().getCurSubChapterData();
    // Without a current sub chapter the difficulty counts as 0.
    return pickHint(mChapterInfo, sub ? sub->mDifficulty : 0, cryptoDraw);
}

// Records the state of the coming fight, then opens the chapter info beside this popup under the
// same parent. This popup stays open underneath.
void CCBPopupSelectChapter::startFight(const pb::SectionInfo& section) {
    const int village = Village::instance()->getVillageId();
    const bool tutorialFight =
        village == Village::kFirstVillageId && mInstance == Chapter::kNormal && section.grade() == 0;
    chapterguide::setBattleGuidePending(tutorialFight);
    engine::logDebug(tutorialFight ? "1111  startFight: cityid = %d" : "2222  startFight: cityid = %d", village);
    ChapterMgr::instance().setMissionOpen(section.grade() == kNotCleared);
    // A required team job takes precedence over the random hints, which are then not drawn at all.
    const int hint = checkTeamConfig() ? getHintInfo() : kTeamJobHint;
    engine::Ref<CCBPopupChapterInfo> info = CCBPopupChapterInfo::createView();
    if (!info) return;
    info->initWith(section, hint, energy());
    if (engine::Node* parent = getParent()) parent->addChild(info.get());
    const int step = chapterguide::currentStep();
    // Each of the three button lessons leads to its own fight lesson. In any other step the info
    // opens normally and keeps its close button.
    const int next = step == GUIDE_STEP_CHAPTER_BUTTON         ? GUIDE_STEP_CHAPTER_FIGHT
                     : step == GUIDE_STEP_CHAPTER_BUTTON_AGAIN ? GUIDE_STEP_CHAPTER_FIGHT_AGAIN
                     : step == GUIDE_STEP_CHAPTER_BUTTON_THIRD ? GUIDE_STEP_CHAPTER_FIGHT_THIRD
                                                               : GUIDE_STEP_NONE;
    if (next == GUIDE_STEP_NONE) return;
    chapterguide::startGuide(next, 0, 0);
    // Without the close button the player cannot leave the lesson halfway by that route.
    info->hideCloseButton();
}

// --- sweeps ------------------------------------------------------------------------------------------------------

void CCBPopupSelectChapter::cleanAllMonster(int value) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // While a lesson points at another place, its cover would hold the sweep's buttons and close shut.
    const int step = chapterguide::currentStep();
    if (step != GUIDE_STEP_NONE && step != GUIDE_STEP_CHAPTER_SWEEP) return;
    if (UserData::instance()->status().hasFastBattle) return askQuestion(kAskRunningSweep, getParent());
    if (mBagFull) {
        // Held until the player answers; confirmTouched hands it to postSweep.
        mRaidsValue = value;
        return askQuestion(kAskSweepBagFull, getParent());
    }
    postSweep(value);
}

void CCBPopupSelectChapter::postSweep(int value) {
    // The action is filled before the popup leaves its parent, which may be the last to hold it.
    auto action = std::make_unique<Action>(ACTION_OPEN_FAST_BATTLE);
    action->iParam1 = value;
    action->iParam2 = energy();
    // The ids collected by setAllChapterButton for the city now shown.
    action->idList = mRaidsSections;
    // Carries the lesson over to the sweep popup, where it goes on with the start step.
    if (chapterguide::currentStep() == GUIDE_STEP_CHAPTER_SWEEP) action->setGuideStep(GUIDE_STEP_FAST_BATTLE_START);
    postAction(std::move(action));
    removeFromParent();
}

void CCBPopupSelectChapter::confirmTouched(int result, CCBPopupConfirmView* view) {
    // Several branches take the popup off its parent, which may hold the last reference. This one
    // keeps it alive until the method returns.
    engine::Ref<CCBPopupSelectChapter> keep(this);
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (!view) return;
    // Read before the view is removed, since the removal may destroy it.
    const int tag = view->getTag();
    view->removeFromParent();
    // Confirming asks the server about the sweep already running and closes this popup. A refusal
    // here, as with the other questions, closes only the question.
    if (tag == kAskRunningSweep && result == kConfirm) {
        ViewHelper::startLoading();
        Network::instance()->restartGameCheckFastFight();
        removeFromParent();
    } else if (tag == kAskFightBagFull && result == kConfirm) {
        startFight(mPendingSection);
    } else if (tag == kAskSweepBagFull && result == kConfirm) {
        postSweep(mRaidsValue);
    } else if ((tag == kAskFightBagFull || tag == kAskSweepBagFull) && result == kOther) {
        // The third answer of either bag question goes to the bag instead, gives up this popup and
        // ends a running lesson, whose target would be gone.
        ActionManager::instance()->addAction(ACTION_OPEN_BAG);
        removeFromParent();
        chapterguide::stopGuide();
    }
}

// --- the tutorial ------------------------------------------------------------------------------------------------

void CCBPopupSelectChapter::doEnterActionEnd(engine::Node* node) {
    CCBBasePopup::doEnterActionEnd(node);
    if (!mPageScrollView || !container_) return;
    const int pending = chapterguide::pendingStep();
    if (pending != GUIDE_STEP_NONE) {
        engine::logDebug("44444 point = %f, %f", mGuidePoint.x, mGuidePoint.y);
        const engine::Point world = container_->convertToWorldSpace(mGuidePoint);
        engine::logDebug("55555 point = %f, %f", world.x, world.y);
        chapterguide::startGuide(pending, world.x, world.y);
        // Cleared once started, so the same step is not begun again the next time a popup opens.
        chapterguide::setPendingStep(GUIDE_STEP_NONE);
    } else if (chapterguide::currentStep() == GUIDE_STEP_MISSION_BUTTON_HINT) {
        const engine::Point world = container_->convertToWorldSpace(mGuidePoint);
        // The mission hint has led the player here, so it moves on to the third button lesson at
        // the uncleared section found earlier.
        chapterguide::startGuide(GUIDE_STEP_CHAPTER_BUTTON_THIRD, world.x, world.y);
    }
}
