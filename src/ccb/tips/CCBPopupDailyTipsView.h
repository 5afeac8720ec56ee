#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "data/text/TipsDataMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "widget/TableView.h"

namespace engine {
class Button;
class Label;
class Layer;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

class AchievementCell;
class CCBVillage;

// The town's daily tips board: a scrolling column of catalogue buttons on the left (one per row of the catalogue
// table) and the selected catalogue's content on the right. A catalogue shows, by its type, the player's
// achievements under two sub-tabs (open, claimed; touching a finished one claims it), a list of tips whose buttons
// jump into a town system or open a web page, the two server rankings (teams and heroes) with the player's own
// line, or one tip as a large picture with its jump button. The HUD opens it over itself without hiding and hands
// it the replies of 1549, 1550, 1579 and 1580; the board owns the last achievement list and both rankings.
class CCBPopupDailyTipsView : public CCBBasePopup,
                              public engine::TableViewDataSource,
                              public engine::TableViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"tips", "dailyTips"};
    static constexpr const char* kAlternateClass = "bgView_0";

    enum CatalogueType : int { kTypeAchievements = 1, kTypeTips = 2, kTypeRankings = 3, kTypePicture = 4 };
    enum SubTab : int { kSubTabFirst = 1, kSubTabSecond = 2 };
    enum TipKind : int { kTipJump = 1, kTipJumpToo = 2, kTipWebPage = 3 };
    // The jumps of the tips' buttons, by the tips table's jump id.
    enum JumpId : int {
        kJumpChapters = 1,
        kJumpEliteChapters = 2,
        kJumpMissions = 3,
        kJumpNothing = 4,
        kJumpUnionTraining = 5,
        kJumpEquipmentFirst = 6,
        kJumpEquipmentSecond = 7,
        kJumpNothingToo = 8,
        kJumpSkills = 9,
        kJumpWorshipTower = 10,
        kJumpTeam = 11,
        kJumpUnlinked12 = 12,
        kJumpPetEquip = 13,
        kJumpUnlinked14 = 14,
        kJumpAlchemy = 15,
        kJumpChaptersToo = 16,
        kJumpBoardGame = 17,
        kJumpUnionTrainingKept = 18,
        kJumpUnionCheckIn = 19,
        kJumpUnlinked20 = 20,
        kJumpActivity = 21,
        kJumpBoardGameToo = 22,
        kJumpArena = 23,
        kJumpUnlinked24 = 24,
        kJumpFriends = 25,
        kJumpUnlinked26 = 26,
        kJumpWorldBoss = 27,
        kJumpCheckIn = 28,
        kJumpUnlinked29 = 29,
        kJumpVip = 30,
    };
    static constexpr int kFirstJump = kJumpChapters;
    static constexpr int kLastJump = kJumpVip;
    // The town sites and the system that some jumps need open.
    static constexpr int kBoardGameSite = 26;
    static constexpr int kWorldBossSite = 16;
    static constexpr int kCheckInSite = 12;
    static constexpr int kArenaSystem = 11;
    // The town site whose system a jump opens, for the jumps into a system that opens by its site; 0 for the others.
    static int siteOfJump(int jumpId);
    // The achievement statuses the board tells apart.
    static constexpr int kAchievementClaimable = 1;
    static constexpr int kAchievementClaimed = 2;

    static constexpr int kRowTag = 100;
    static constexpr float kButtonStep = 110;
    static constexpr float kRankRowHeight = 60;
    static constexpr float kTableInset = 5;
    static constexpr float kTableMargin = 10;
    static constexpr float kRowWidthShare = 0.88f;
    static constexpr float kRowExtraHeight = 10;
    static constexpr int kLineZ = 100;
    // Rankings list whole groups of five entries; the own line of a player not ranked.
    static constexpr int kRankGroup = 5;
    static constexpr int kNotRanked = 999;
    // The catalogue that tutorial step 119 opens on.
    static constexpr int kRunningsCatalogue = 6;

    static engine::Ref<CCBPopupDailyTipsView> create(CCBVillage* town);
    static engine::Ref<CCBPopupDailyTipsView> createView();
    ~CCBPopupDailyTipsView() override;

    void onLoadCompleted() override;
    void initWith(CCBVillage* town);
    // Selects the achievement catalogue as if its button were pressed; nothing without one.
    void setCurButtonTo();
    void handleNetworkResult(pb::Result* result);
    // Closes the board through the town (which may destroy it), then opens the jump's system.
    void actionJump(int jumpId);
    // A web page over the table area.
    void openUrl(const std::string& address);
    static bool checkSystemUnlocked(int jumpId);
    // The rows a ranking of that many entries shows: whole groups of five, or one less than the count.
    static int rankRowCount(int entries);
    // The entries of a ranking that every one of its parallel lists describes.
    static int rankEntryCount(const pb::PbPlayerCharacterValueList& ranking, bool withJobs);

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    void onClose(engine::Object* sender, unsigned event);
    void swapTip(engine::Object* sender, unsigned event);
    void tapAction(engine::Object* sender, unsigned event);
    void onClickGoto(engine::Object* sender, unsigned event);

    // What the board shows, for its tests.
    engine::Button* getCatalogueButton(int id) const;
    engine::Button* getCurrentButton() const { return currentButton_.get(); }
    engine::Button* getCurrentSubTab() const { return currentSubTab_.get(); }
    const Daily_Catelogy* getCurrentCatalogue() const { return catalogue_ ? &*catalogue_ : nullptr; }
    const pb::PbAchievementList* getAchievements() const { return achievements_ ? &*achievements_ : nullptr; }
    const pb::PbPlayerCharacterValueList* getTeamRanking() const { return teamRanking_ ? &*teamRanking_ : nullptr; }
    const pb::PbPlayerCharacterValueList* getCharacterRanking() const {
        return characterRanking_ ? &*characterRanking_ : nullptr;
    }
    const std::vector<TipsData>& getTips() const { return tips_; }
    AchievementCell* getSelectedCell() const { return selectedCell_.get(); }
    engine::TableView* getTable() const { return table_.get(); }
    CCBVillage* getTown() const { return town_.get(); }
    engine::Node* getNode(const std::string& name) const;
    engine::Label* getHeader(int number) const;
    engine::Label* getOwnLabel(int number) const;
    engine::Button* getPictureButton() const { return bigMapBut; }
    engine::Sprite* getPicture() const { return bigMapSpr; }
    engine::Label* getPictureText() const { return decLabel; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void setButtons();
    void handleTabAction(int catalogueId);
    void showSubTabs(int firstKey);
    void selectSubTab(engine::Button* button);
    void tableAtTop(float height);
    void reloadTable();
    // The ranking of the selected sub-tab, or null while it has not come.
    const pb::PbPlayerCharacterValueList* selectedRanking() const;
    bool teamSubTab() const;
    // Asks for the selected sub-tab's ranking unless it came or was asked for; whether it asked.
    bool requestRankingIfMissing();
    void getMyRank(const pb::PbPlayerCharacterValueList& ranking, int& rank, int& value, int& job) const;
    void refreshMyRankView();
    void refreshBigMap();
    void showSuccessInfo();
    // In the reward lesson's steps with no reward waiting in the list, the lesson goes on to the board's close.
    void stopGuideBy();
    pb::PbAchievementStatus* achievementAt(unsigned index);
    unsigned achievementCount() const;
    bool onSubTab(const pb::PbAchievementStatus& status) const;
    int type() const { return catalogue_ ? catalogue_->type() : 0; }

    engine::Layer* buttonLayer = nullptr;
    engine::Layer* tableLayer = nullptr;
    engine::Node* tapButtonNode = nullptr;
    engine::Node* rankNode = nullptr;
    engine::Node* bottomNode = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;
    engine::Label* label3 = nullptr;
    engine::Label* label4 = nullptr;
    engine::Label* label5 = nullptr;
    engine::Label* my_label1 = nullptr;
    engine::Label* my_label2 = nullptr;
    engine::Label* my_label3 = nullptr;
    engine::Label* my_label4 = nullptr;
    engine::Label* my_label5 = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* lineSpr = nullptr;
    engine::Node* bigMap = nullptr;
    engine::Sprite* bigMapSpr = nullptr;
    engine::Label* decLabel = nullptr;
    engine::Button* bigMapBut = nullptr;
    engine::Sprite* bgSpr1 = nullptr;
    engine::Label* expPercentLabel1 = nullptr;
    engine::Sprite* expValueBar1 = nullptr;
    engine::Label* levelLabel1 = nullptr;
    engine::LayerColor* scrollLayer = nullptr;
    engine::Button* startGameBtn = nullptr;
    engine::LayerColor* teamIconLayer1 = nullptr;

    engine::Weak<CCBVillage> town_;
    engine::Ref<engine::TableView> table_;
    float initialTableY_ = 0;
    engine::Size cellSize_;
    std::optional<pb::PbAchievementList> achievements_;
    std::vector<TipsData> tips_;
    std::optional<Daily_Catelogy> catalogue_;
    std::map<int, engine::Weak<engine::Button>> buttons_;
    engine::Weak<engine::Button> currentButton_;
    engine::Weak<engine::Button> achievementButton_;
    engine::Weak<engine::Button> currentSubTab_;
    engine::Weak<AchievementCell> selectedCell_;
    engine::Ref<ScrollArrowLayer> column_;
    std::optional<pb::PbPlayerCharacterValueList> teamRanking_;
    std::optional<pb::PbPlayerCharacterValueList> characterRanking_;
    bool teamAsked_ = false;
    bool characterAsked_ = false;
};

using CCBPopupDailyTipsViewLoader = CCBLoader<CCBPopupDailyTipsView>;
