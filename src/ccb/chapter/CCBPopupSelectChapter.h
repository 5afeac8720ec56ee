#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "protocol/ChapterProto.pb.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/PageScrollViewDelegate.h"

namespace engine {
class Button;
class Label;
class Layer;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine
namespace pb = com::zelno::veltrane::kr5::protocol;

struct AchievementData;
class PageScrollView;
class SMPageControl;

// The town popup of one chapter of a city: its sections as buttons, five to a page, over a two-layer parallax strip
// cut from the town's map; the chapter's two first-clear rewards; paging; the neighbouring cities' instance
// chapters; a paid refresh; the sweep of the cleared instance sections; and the way into a fight through the
// section info popup. Each chapter status reply (1035) replaces the popup whole, so the neighbours are asked for
// without changing the city shown here: a refused reply leaves this popup as it was.
class CCBPopupSelectChapter : public CCBBasePopup, public ConfirmViewDelegate, public PageScrollViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"chapter", "selectChapterView"};
    // Its tag among the town scene's children.
    static constexpr int kTownTag = town::kTagSelectChapter;
    static constexpr const char* kAlternateClass = "bgView_0";
    static constexpr int kSectionsPerPage = 5;
    static constexpr float kButtonStep = 176;
    static constexpr float kButtonX = 5;
    static constexpr float kButtonY = 20;
    static constexpr float kTitleCentre = 533;
    static constexpr float kFarParallax = 0.6f;
    static constexpr float kNearParallax = 0.9f;
    static constexpr int kTileSize = 48;
    // An energy cost the reply leaves out.
    static constexpr int kDefaultEnergy = 2;
    // The hints the section info popup shows.
    static constexpr int kTeamJobHint = CCBPopupChapterInfo::kTeamJobHint;
    static constexpr int kNoHint = CCBPopupChapterInfo::kNoHint;
    // The achievement kinds of a city's first-clear rewards: all cleared, all perfect.
    static constexpr int kClearedRewardKind = 50;
    static constexpr int kPerfectRewardKind = 60;
    enum Question : int { kAskRunningSweep = 2, kAskFightBagFull = 3, kAskSweepBagFull = 4 };
    enum Grade : int { kNotCleared = 0, kPerfect = 4 };
    enum BattleStatus : int { kLocked = 0, kCurrent = 1, kCompleted = 2, kGrey = 3 };

    // Hint lists of the picker and the draw it uses: a uniform number below the bound.
    using Draw = std::function<int(int bound)>;

    static engine::Ref<CCBPopupSelectChapter> createView();
    CCBPopupSelectChapter();
    ~CCBPopupSelectChapter() override;
    void onLoadCompleted() override;

    // The town scene's entry with a chapter status reply.
    void initChapterView(const pb::ChapterInfo& info);
    // Asks again for the chapter shown (1035).
    void loadChapterStatu();
    // Pays for a refresh of the chapter (1055).
    void refreshChapter();
    // A section button's press: the checks before its section info popup.
    void gotoChapter(const pb::SectionInfo& section);
    // A sweep of the section (0: the whole raids list).
    void cleanAllMonster(int sectionId);

    void confirmTouched(int result, CCBPopupConfirmView* view) override;
    void scrollViewChangePage(PageScrollView* view, int current, int next) override;
    void scrollViewScroll(PageScrollView* view) override;
    void scrollViewClickPage(PageScrollView*, int) override {}
    void doEnterActionEnd(engine::Node* node) override;

    // The energy one fight of the chapter costs.
    static int energyCost(const pb::ChapterInfo& info);
    // A hint number of the reply's tips for a sub-chapter of that difficulty, or kNoHint.
    static int pickHint(const pb::ChapterInfo& info, int difficulty, const Draw& draw);
    // Whether the current sub-chapter's team jobs are satisfied (they always are once one entry is -1).
    static bool checkTeamConfig();
    // The stat picture of a first-clear reward's currency kind ("" for a kind without one).
    static std::string rewardIcon(int kind);
    // The name of the taken mark over an earned first-clear reward.
    static constexpr const char* kRewardMarkName = "rewardTaken";

    int getCityId() const { return mCityId; }
    int getInstance() const { return mInstance; }
    bool isBagFull() const { return mBagFull; }
    int getStartPage() const { return startPage_; }
    int getPageCount() const { return pageCount_; }
    bool isAllCleared() const { return mAllCleared; }
    bool isAllPerfect() const { return mAllPerfect; }
    const std::vector<int>& getRaidsSections() const { return mRaidsSections; }
    const pb::ChapterInfo& getChapterInfo() const { return mChapterInfo; }
    PageScrollView* getPageScrollView() const { return mPageScrollView.get(); }
    engine::Node* getPageContainer() const { return container_; }
    engine::Node* getRewardHolder(int reward) const { return reward == 1 ? rewardBg1 : rewardBg2; }
    engine::Button* getButton(const char* name) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onBackPressed(engine::Button* sender, unsigned event);
    void onRefreshPressed(engine::Button* sender, unsigned event);
    void onRaidsPressed(engine::Button* sender, unsigned event);
    void onBeforePressed(engine::Button* sender, unsigned event);
    void onAfterPressed(engine::Button* sender, unsigned event);
    void onClickShowPrePage(engine::Button* sender, unsigned event);
    void onClickshowNextPage(engine::Button* sender, unsigned event);

    void setTitleView();
    void setScrollView(const pb::ChapterInfo& info);
    void setAllChapterButton(engine::Node* container, const pb::ChapterInfo& info);
    void refreshButton(bool showRaids);
    void setScrollViewOffset(const engine::Point& offset, bool animated);
    void initBg(int pages);
    void addFristRewardView();
    void addReward(const AchievementData& row, engine::Node* holder, bool taken);
    void checkBagFull(const pb::SectionInfo& section);
    void startFight(const pb::SectionInfo& section);
    void postSweep(int value);
    void askQuestion(int tag, engine::Node* parent);
    int getSelectedSectionID() const;
    int getHintInfo() const;
    int energy() const { return energyCost(mChapterInfo); }

    engine::Node* afterLayer = nullptr;
    engine::Node* beforLayer = nullptr;
    engine::Node* chapterLayer = nullptr;
    engine::Node* instanceLayer = nullptr;
    engine::Button* raidsButton = nullptr;
    engine::Button* refreshButton_ = nullptr;
    engine::Button* afterBut = nullptr;
    engine::Button* beforBut = nullptr;
    engine::Sprite* titleSprite1 = nullptr;
    engine::Sprite* titleSprite2 = nullptr;
    engine::Sprite* titleSprite3 = nullptr;
    engine::Label* titleText = nullptr;
    engine::ScrollView* scrollow1 = nullptr;
    engine::ScrollView* scrollow2 = nullptr;
    engine::Node* rewardBg1 = nullptr;
    engine::Node* rewardBg2 = nullptr;
    engine::Node* firstReward = nullptr;
    engine::Button* prePageBtn = nullptr;
    engine::Button* nextPageBtn = nullptr;
    engine::Ref<PageScrollView> mPageScrollView;
    SMPageControl* mPageControl = nullptr;
    engine::Node* container_ = nullptr;

    int mInstance = 0;
    int mCityId = 0;
    bool mBagFull = false;
    std::vector<int> mRaidsSections;
    int mRaidsValue = 0;
    pb::ChapterInfo mChapterInfo;
    pb::SectionInfo mPendingSection;
    engine::Point mGuidePoint;
    bool mAllCleared = true;
    bool mAllPerfect = true;
    int startPage_ = 0;
    int pageCount_ = 1;
};

using CCBPopupSelectChapterLoader = CCBLoader<CCBPopupSelectChapter>;
