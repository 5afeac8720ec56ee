#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/file/ZipUtil.h"
#include "ccb/tips/AchievementCell.h"
#include "ccb/tips/CCBPopupAchievementRewardView.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "ccb/tips/CCBRewardCell.h"
#include "ccb/tips/DailyBox.h"
#include "data/DataTestSupport.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/reward/AchievementDataMgr.h"
#include "entry/ScreensStage.h"
#include "io/FileUtils.h"
#include "modes/arena/ArenaFixture.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "render/Image.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "support/core/TempDir.h"
#include "support/journey/EmptyStage.h"
#include "support/journey/JourneyDriver.h"
#include "support/paths/SamplePaths.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "widget/Button.h"
#include "widget/TableView.h"

namespace {

using arenatest::payloadOf;
using arenatest::takeQueued;

pb::PbPromotionReward reward(int id, int status, std::vector<std::vector<int>> parts, std::string name = "treat") {
    pb::PbPromotionReward r;
    r.set_rewardid(id);
    r.set_rewardstatus(status);
    r.set_name(std::move(name));
    for (const std::vector<int>& part : parts) {
        r.add_currencytype(part[0]);
        r.add_currencyvalue(part[1]);
        r.add_currencynum(part[2]);
    }
    return r;
}

// A catalogue of the achievements and the events 501 and 502, showing the entry given.
pb::PbPromotionData entry(int promoId, int showType, std::vector<pb::PbPromotionReward> rewards) {
    pb::PbPromotionData data;
    data.set_promoid(promoId);
    data.set_showrewardlist(true);
    data.set_name("Weekend feast");
    data.set_message("Take a treat for each day.");
    data.set_showrewardtype(showType);
    for (auto& r : rewards) *data.add_rewardlist() = std::move(r);
    for (int id : {-1000, 501, 502}) data.add_promoidlist(id);
    for (int type : {1, 2, 3}) data.add_promotypelist(type);
    return data;
}

pb::PbAchievementStatus achievement(int id, int count, int status) {
    pb::PbAchievementStatus s;
    s.set_id(id);
    s.set_count(count);
    s.set_status(status);
    return s;
}

pb::PbAchievementList achievements() {
    pb::PbAchievementList list;
    for (const auto& s :
         {achievement(101, 10, 1), achievement(102, 2, 0), achievement(103, 3, 2), achievement(104, 1, 1)})
        *list.add_achievementstatus() = s;
    return list;
}

std::vector<int> commandsOf(const std::vector<pb::Command>& sent) {
    std::vector<int> ids;
    for (const pb::Command& command : sent) ids.push_back(command.cmd());
    return ids;
}

template <class T>
std::vector<T*> childrenOf(engine::Node* node) {
    std::vector<T*> found;
    if (!node) return found;
    for (const auto& child : node->getChildren())
        if (auto* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
    return found;
}

class ServicesDailyReward : public ::testing::Test {
protected:
    ServicesDailyReward() : driver(stage, journey::sampleAssets()) {
        // The sample's art package, so that item icons come out of the art archive.
        FileUtil::setWritableRootSource([this] { return root.path(); });
        ZipUtil::unzipToFolder(std::string(VELTRANE_SAMPLE_ASSETS) + "/resource/default.zip", root.path() + "art/");
        RandomReaderMgr::instance().initArtReader();
        datatest::useSampleTables();
        ItemDataMgr::instance().loadFromFile();
        MonsterDataMgr::instance().loadMonsterDataFromFile();
        ChapterMgr::instance().loadChapterDataFromFile();
        AchievementDataMgr::instance().loadFromFile();
        driver.step(1);
        parent = engine::Layer::create();
        stage.scene->addChild(parent.get());
        setStatus(300, 0, 1, 1);
        takeQueued();
    }
    ~ServicesDailyReward() override {
        parent->removeFromParent();
        UserData::instance()->clean();
        driver.step(1);
        FileUtil::setWritableRootSource({});
        RandomReaderMgr::instance().initArtReader();
    }
    static void setStatus(int nextOnline, int secondsLeft, int nextPack, int level) {
        UserData::Status& status = UserData::instance()->mutableStatus();
        status.nextOLReward = nextOnline;
        status.nextOLRewardSecond = secondsLeft;
        status.levelPacksValue = nextPack;
        status.level = level;
    }
    CCBPopupDailyReward* open() {
        popup = CCBPopupDailyReward::createView();
        EXPECT_TRUE(popup);
        if (!popup) return nullptr;
        parent->addChild(popup.get());
        driver.step(1);
        return popup.get();
    }
    void feed(int cmd, const google::protobuf::MessageLite& message, int code = pb::CODE_SUCCESS) {
        pb::Result result;
        result.set_cmd(cmd);
        result.set_code(code);
        result.set_msg(code == pb::CODE_SUCCESS ? "" : "Refused by the server");
        result.set_obj(protocol::serializePartial(message));
        popup->handleNetworkResult(&result);
        driver.step(1);
    }
    static void press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    }
    std::vector<CCBRewardCell*> rows() const { return childrenOf<CCBRewardCell>(popup->getRewardContainer()); }
    // The toasts shown, each cut to the given length of its expected text (the toast view ends every text with a
    // white segment of its own).
    std::vector<std::string> toasts() const { return entryscreens::toastTexts(driver); }
    bool toastStartsWith(const std::string& text) const {
        const std::vector<std::string> shown = toasts();
        return shown.size() == 1 && shown[0].rfind(text, 0) == 0;
    }
    static std::string countOf(engine::Node* button) {
        const std::vector<engine::Label*> labels = childrenOf<engine::Label>(button);
        return labels.empty() ? "" : labels.back()->getString();
    }
    AchievementCell* tableRow(unsigned i) const {
        engine::TableViewCell* cell = popup->getTable()->cellAtIndex(i);
        return cell ? cell->getChildByTag<AchievementCell>(CCBPopupDailyReward::kRowTag) : nullptr;
    }

    TempDir root;
    datatest::SampleStrings strings;
    arenatest::ArenaState network;
    journey::EmptyStage stage;
    journey::Driver driver;
    engine::Ref<engine::Layer> parent;
    engine::Ref<CCBPopupDailyReward> popup;
};

// The column: the online tab, the level-pack tab, then the catalogue in its order, each 110 lower, in a container
// one slot taller than its tabs; the entry the reply names is the selected tab. Without an online reward and a level
// pack to come only the catalogue is listed; an entry the catalogue does not list leaves every tab unselected.
TEST_F(ServicesDailyReward, TheTabColumnFollowsTheStatusAndTheCatalogue) {
    ASSERT_TRUE(open());
    feed(pb::CmdTypePromotionList, entry(501, 0, {}));
    engine::Node* column = popup->getTabContainer();
    ASSERT_NE(column, nullptr);
    EXPECT_FLOAT_EQ(column->getContentSize().height, 6 * 110.0f);
    const int order[] = {-1001, -1002, -1000, 501, 502};
    for (int i = 0; i < 5; ++i) {
        engine::Button* tab = popup->getTab(order[i]);
        ASSERT_NE(tab, nullptr) << order[i];
        EXPECT_FLOAT_EQ(tab->getPositionY(), 660.0f - 110.0f * static_cast<float>(i)) << order[i];
    }
    EXPECT_EQ(popup->getCurrentTab(), popup->getTab(501));
    EXPECT_TRUE(popup->getTab(501)->isSelected());
    EXPECT_FALSE(popup->getTab(502)->isSelected());

    setStatus(-1, -1, -1, 1);
    pb::PbPromotionData odd = entry(777, 0, {});
    odd.add_promoidlist(503);  // without a type: the lists are parallel, so the catalogue stops before it
    feed(pb::CmdTypePromotionList, odd);
    EXPECT_FLOAT_EQ(popup->getTabContainer()->getContentSize().height, 4 * 110.0f);
    EXPECT_EQ(popup->getTab(-1001), nullptr);
    EXPECT_EQ(popup->getTab(-1002), nullptr);
    EXPECT_EQ(popup->getTab(503), nullptr);
    EXPECT_EQ(popup->getCurrentTab(), nullptr);
    for (int id : {-1000, 501, 502}) EXPECT_FALSE(popup->getTab(id)->isSelected()) << id;
}

// The current tab sends nothing again; another catalogue tab asks for its entry; the achievements are asked for on
// the first visit only, and their tab shows the table in place of the rewards.
TEST_F(ServicesDailyReward, TabsAskTheServerOnlyForWhatTheyLack) {
    ASSERT_TRUE(open());
    feed(pb::CmdTypePromotionList, entry(501, 0, {}));
    takeQueued();
    popup->swapTip(popup->getTab(501), 0);
    EXPECT_TRUE(takeQueued().empty());
    EXPECT_TRUE(popup->getTab(501)->isSelected());

    popup->swapTip(popup->getTab(502), 0);
    std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(commandsOf(sent), std::vector<int>{pb::CmdTypePromotionList});
    EXPECT_EQ(payloadOf<pb::NumCmdObj>(sent[0]).numvalue(), 502);

    popup->swapTip(popup->getTab(-1000), 0);
    EXPECT_EQ(commandsOf(takeQueued()), std::vector<int>{pb::CmdTypeAchievementList});
    EXPECT_TRUE(popup->getTableLayer()->isVisible());
    EXPECT_FALSE(popup->getRewardLayer()->isVisible());
    feed(pb::CmdTypeAchievementList, achievements());
    popup->swapTip(popup->getTab(501), 0);
    takeQueued();
    popup->swapTip(popup->getTab(-1000), 0);
    EXPECT_TRUE(takeQueued().empty()) << "the list is kept";
    EXPECT_EQ(popup->getAchievementStatusCount(), 3u);
}

// An entry of type 0 lists only its claimable rewards; a claim sends the entry and the reward; its answer marks the
// reward taken, so the row goes, and toasts each part in green. The answer is taken even when the reward id equals
// the entry's id; an answer for no listed reward redraws without a toast.
TEST_F(ServicesDailyReward, ClaimingACatalogueRewardRemovesItsRowWithAGreenToast) {
    ASSERT_TRUE(open());
    feed(pb::CmdTypePromotionList,
         entry(501, 0,
               {reward(501, 2, {{1, 1000, 0}, {0, 7001, 2}}), reward(2, 2, {{2, 20, 0}}), reward(3, 3, {{1, 5, 0}})}));
    ASSERT_EQ(rows().size(), 2u);
    takeQueued();
    press(rows()[0]->getButton());
    std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(commandsOf(sent), std::vector<int>{pb::CmdTypePromotionDo});
    EXPECT_EQ(payloadOf<pb::ObjData>(sent[0]).id(), 501);
    EXPECT_EQ(payloadOf<pb::ObjData>(sent[0]).index(), 501);

    pb::ObjData claimed;
    claimed.set_id(501);
    claimed.set_index(501);
    feed(pb::CmdTypePromotionDo, claimed);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(popup->getPromotion()->rewardlist(0).rewardstatus(), 3);
    EXPECT_TRUE(toastStartsWith("You received: {s|Coins+1000  |0x00ff00}{s|Red potion+2  |0x00ff00}"))
        << toasts().size();

    claimed.set_index(99);
    feed(pb::CmdTypePromotionDo, claimed);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(toasts().size(), 1u) << "no second toast";
}

// Type 2 shows the names in three columns (seven names fill them 3, 2 and 2 deep) and below them the claim rows;
// type 1 shows icon rows and no claim rows.
TEST_F(ServicesDailyReward, EntryTypesShowNamesInColumnsOrIconRows) {
    ASSERT_TRUE(open());
    pb::PbPromotionReward named = reward(11, 2, {{0, 7101, 1}, {1, 300, 0}, {11, 30, 0}});
    for (const char* name : {"n1", "n2", "n3", "n4", "n5", "n6", "n7"}) named.add_rewardnames(name);
    feed(pb::CmdTypePromotionList, entry(502, 2, {named}));
    std::vector<std::string> columns;
    for (engine::Label* label : childrenOf<engine::Label>(popup->getRewardContainer()))
        if (label->getString().rfind("n", 0) == 0) columns.push_back(label->getString());
    EXPECT_EQ(columns, (std::vector<std::string>{"n1\nn4\nn7", "n2\nn5", "n3\nn6"}));
    EXPECT_EQ(rows().size(), 1u);

    feed(pb::CmdTypePromotionList, entry(502, 1, {named}));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(childrenOf<engine::Button>(popup->getRewardContainer()).size(), 2u) << "the item and the honor";
}

// Online rewards: only the next one, with less than a second left, can be claimed (1055 with 11); taken rows are not
// listed. Level packs: every pack up to the level looks claimable, only the next one sends (1055 with 13), the
// others toast. A 1055 answer redraws the list and toasts the reward.
TEST_F(ServicesDailyReward, OnlineRewardsAndLevelPacksClaimOnlyTheNextOne) {
    setStatus(900, 0, 5, 10);
    ASSERT_TRUE(open());
    feed(pb::CmdTypePromotionList, entry(501, 0, {}));
    popup->swapTip(popup->getTab(-1001), 0);
    ASSERT_EQ(rows().size(), 2u) << "the 300 s reward is taken";
    EXPECT_EQ(rows()[0]->getStatus(), CCBRewardCell::kClaimable);
    EXPECT_EQ(rows()[1]->getStatus(), CCBRewardCell::kNotYet);
    EXPECT_FALSE(rows()[1]->getButton()->isVisible());
    takeQueued();
    press(rows()[0]->getButton());
    std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(commandsOf(sent), std::vector<int>{pb::CmdTypeRefreshUse});
    EXPECT_EQ(payloadOf<pb::NumCmdObj>(sent[0]).numvalue(), 11);
    setStatus(1800, 600, 5, 10);
    pb::PbRefreshRet ret;
    ret.set_system(11);
    ret.set_rettype(2);
    ret.set_retvalue(10);
    feed(pb::CmdTypeRefreshUse, ret);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->getStatus(), CCBRewardCell::kNotYet) << "600 s left";
    EXPECT_TRUE(toastStartsWith("You received: {s|Gems+10  |0x00ff00}")) << toasts().size();

    setStatus(1800, 600, 5, 10);
    popup->swapTip(popup->getTab(-1002), 0);
    ASSERT_EQ(rows().size(), 2u) << "the level 1 pack is taken";
    EXPECT_TRUE(rows()[0]->getMayClaim());
    EXPECT_EQ(rows()[1]->getStatus(), CCBRewardCell::kClaimable);
    EXPECT_FALSE(rows()[1]->getMayClaim());
    takeQueued();
    press(rows()[1]->getButton());
    EXPECT_TRUE(takeQueued().empty());
    press(rows()[0]->getButton());
    sent = takeQueued();
    ASSERT_EQ(commandsOf(sent), std::vector<int>{pb::CmdTypeRefreshUse});
    EXPECT_EQ(payloadOf<pb::NumCmdObj>(sent[0]).numvalue(), 13);
}

// Sub-tab 1 lists what is not taken, sub-tab 2 what is. Touching a finished row lights it and claims it (1550);
// touching it again does nothing; a taken row lights up and sends nothing. The claim's answer replaces the list,
// clears the selection and toasts the reward.
TEST_F(ServicesDailyReward, AchievementRowsClaimWhenFinished) {
    ASSERT_TRUE(open());
    feed(pb::CmdTypePromotionList, entry(501, 0, {}));
    popup->swapTip(popup->getTab(-1000), 0);
    feed(pb::CmdTypeAchievementList, achievements());
    takeQueued();
    ASSERT_EQ(popup->getAchievementStatusCount(), 3u);
    AchievementCell* first = tableRow(0);
    ASSERT_NE(first, nullptr);
    popup->tableCellTouched(popup->getTable(), popup->getTable()->cellAtIndex(0));
    EXPECT_TRUE(first->isSelected());
    std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(commandsOf(sent), std::vector<int>{pb::CmdTypeAchievementReward});
    EXPECT_EQ(payloadOf<pb::NumCmdObj>(sent[0]).numvalue(), 101);
    popup->tableCellTouched(popup->getTable(), popup->getTable()->cellAtIndex(0));
    EXPECT_TRUE(takeQueued().empty()) << "the selected row again";

    pb::PbAchievementList answer = achievements();
    answer.mutable_achievementstatus(0)->set_status(2);
    answer.set_rewardcurrency(1);
    answer.set_rewardvalue(300);
    feed(pb::CmdTypeAchievementReward, answer);
    EXPECT_EQ(popup->getSelectedRow(), nullptr);
    EXPECT_EQ(popup->getAchievementStatusCount(), 2u);
    EXPECT_TRUE(toastStartsWith("You received: {s|Coins+300  |0x00ff00}")) << toasts().size();

    popup->tapAction(popup->getCurrentSubTab()->getParent()->getChildByTag(2), 0);
    EXPECT_EQ(popup->getAchievementStatusCount(), 2u) << "103 and 101, taken";
    popup->tableCellTouched(popup->getTable(), popup->getTable()->cellAtIndex(0));
    EXPECT_TRUE(tableRow(0)->isSelected());
    EXPECT_TRUE(takeQueued().empty());
}

// A refused reply toasts its message and changes nothing.
TEST_F(ServicesDailyReward, ARefusalOnlyToasts) {
    ASSERT_TRUE(open());
    feed(pb::CmdTypePromotionList, entry(501, 0, {reward(1, 2, {{1, 5, 0}})}));
    pb::ObjData claimed;
    claimed.set_index(1);
    feed(pb::CmdTypePromotionDo, claimed, pb::CODE_ERROR_9997);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_TRUE(toastStartsWith("Refused by the server")) << toasts().size();
}

// A catalogue row lays an item button, a coin amount and an honor button out 10 apart; the parallel lists stop at
// the shortest; an item of a refresh row always counts 1; a currency without an icon keeps its bare button.
TEST_F(ServicesDailyReward, RewardRowsLayTheirPartsOutTenApart) {
    ASSERT_TRUE(open());
    engine::Ref<CCBRewardCell> row = CCBRewardCell::createView();
    ASSERT_TRUE(row);
    pb::PbPromotionReward three = reward(1, 2, {{0, 7001, 3}, {1, 250, 0}, {11, 40, 0}});
    three.add_currencytype(2);  // a part without value or count
    row->initRewardViewBy(three, 501, popup.get());
    std::vector<engine::Node*> parts;
    for (const auto& child : row->getRewardNode()->getChildren()) parts.push_back(child.get());
    const std::vector<engine::Button*> buttons = childrenOf<engine::Button>(row->getRewardNode());
    ASSERT_EQ(buttons.size(), 2u) << "the item and the honor; the fourth part is dropped";
    EXPECT_EQ(buttons[0]->getTag(), 7001);
    EXPECT_EQ(buttons[1]->getTag(), CCBPopupDailyReward::kHonorIconTag);
    const float itemWidth = buttons[0]->getContentSize().width;
    EXPECT_FLOAT_EQ(buttons[0]->getPositionX(), 0);
    const std::vector<engine::Sprite*> coin = childrenOf<engine::Sprite>(row->getRewardNode());
    ASSERT_FALSE(coin.empty());
    EXPECT_FLOAT_EQ(coin.front()->getPositionX(), itemWidth + 10) << "the coin icon";
    EXPECT_GT(buttons[1]->getPositionX(), coin.front()->getPositionX() + coin.front()->getContentSize().width + 10);
    EXPECT_EQ(countOf(buttons[0]), "X3");

    RefreshData pack;
    pack.values[0] = 13;
    pack.values[7] = 1;
    pack.values[8] = 0;
    pack.values[9] = 7001;
    engine::Ref<CCBRewardCell> packRow = CCBRewardCell::createView();
    packRow->initRewardViewBy(pack, popup.get());
    const std::vector<engine::Button*> item = childrenOf<engine::Button>(packRow->getRewardNode());
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(countOf(item[0]), "X1");

    engine::Ref<CCBRewardCell> odd = CCBRewardCell::createView();
    odd->initRewardViewBy(reward(2, 2, {{4, 7, 0}}), 501, popup.get());
    const std::vector<engine::Button*> bare = childrenOf<engine::Button>(odd->getRewardNode());
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0]->getTag(), CCBPopupDailyReward::kCurrencyIconTag);
    EXPECT_EQ(countOf(bare[0]), "X7") << "currency 4 has no icon, only its count";
}

// The relative brightness of a colour, and the contrast of two such (1 for the same colour, 21 for black and white).
double luminance(int red, int green, int blue) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(red) + 0.7152 * channel(green) + 0.0722 * channel(blue);
}

double contrast(double one, double other) { return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05); }

// A reward icon's count, drawn as the rows draw it (the toolkit's colour, no outline), reads on whatever cell lies
// under its digits: the icon's bare plate (honor, other currencies, items of the quality without a frame) and the
// frame of every other item quality. Each picture is read where the count's last digit stands, by the count's right
// edge and in the middle of its line.
TEST_F(ServicesDailyReward, ARewardIconsCountReadsOnTheCellUnderIt) {
    ASSERT_TRUE(open());
    engine::Ref<CCBRewardCell> row = CCBRewardCell::createView();
    ASSERT_TRUE(row);
    row->initRewardViewBy(reward(1, 2, {{11, 40, 0}}), 501, popup.get());
    const std::vector<engine::Button*> icons = childrenOf<engine::Button>(row->getRewardNode());
    ASSERT_EQ(icons.size(), 1u);
    const std::vector<engine::Label*> labels = childrenOf<engine::Label>(icons[0]);
    ASSERT_FALSE(labels.empty());
    const engine::Label& count = *labels.back();
    ASSERT_EQ(count.getString(), "X40");
    const engine::Size cell = icons[0]->getContentSize();
    const engine::Point digit{count.getPositionX() + count.getContentSize().width - 6,
                              count.getPositionY() + count.getContentSize().height / 2};
    const engine::Color3B& ink = count.getColor();

    std::vector<std::string> pictures{"ccb/ccbResources/bag/b_icon1.png"};
    for (int quality = 0; quality <= 5; ++quality)
        if (std::string frame = ItemDataMgr::qualityFrameFile(false, quality, false); !frame.empty())
            pictures.push_back(std::move(frame));
    ASSERT_EQ(pictures.size(), 6u) << "the plate and five quality frames";
    for (const std::string& file : pictures) {
        const std::optional<std::vector<uint8_t>> bytes = engine::FileUtils::instance().getFileData(file);
        ASSERT_TRUE(bytes) << file;
        engine::Ref<engine::Image> picture = engine::Image::createWithBytes(*bytes, file);
        ASSERT_TRUE(picture) << file;
        // The pictures are centred on the icon, whose y runs up where a picture's rows run down.
        const int x = static_cast<int>(digit.x - (cell.width - picture->width()) / 2);
        const int y = static_cast<int>(picture->height() - (digit.y - (cell.height - picture->height()) / 2));
        const engine::Color4B under = picture->pixel(x, y);
        EXPECT_GE(contrast(luminance(ink.r, ink.g, ink.b), luminance(under.r, under.g, under.b)), 4.5)
            << file << " at (" << x << ", " << y << ")";
    }
}

struct Description {
    int id, count;
    const char* expected;
};

// The description tokens by kind, with the progress and the names in red: a monster that is part of the chapter's
// name is not highlighted on its own; kind 140 writes its target as a number.
TEST_F(ServicesDailyReward, AchievementDescriptionsFillTheirTokens) {
    const Description cases[] = {
        {101, 3, "Win 10 fights {s|(3/10)|0xff0000}"},
        {102, 2, "Golem at {s|Golem Forge|0xff0000}, {s|Emberhold|0xff0000} {s|(2/5)|0xff0000}"},
        {103, 1, "{s|Skeleton|0xff0000} of {s|Sunken Crypt|0xff0000}, {s|Emberhold|0xff0000} {s|(1/3)|0xff0000}"},
        {104, 1, "Save 5000 coins {s|(1/1)|0xff0000}"},
    };
    for (const Description& c : cases) {
        const AchievementData* data = AchievementDataMgr::instance().getAchievementDataWithID(c.id);
        ASSERT_NE(data, nullptr) << c.id;
        EXPECT_EQ(AchievementCell::descReplacement(data->desc, achievement(c.id, c.count, 0), *data), c.expected);
    }
    AchievementData twice;
    twice.kind = 10;
    twice.value6 = 10;
    twice.desc = "(#nowdata/#value) and (#nowdata/#value), not (1/2)";
    EXPECT_EQ(AchievementCell::descReplacement(twice.desc, achievement(1, 3, 0), twice),
              "{s|(3/10)|0xff0000} and {s|(3/10)|0xff0000}, not (1/2)");
}

// A row of an unknown achievement is empty; refilled with a known one it builds what it lacked; a row refilled
// with an unknown one shows nothing of the achievement before. Without an owner the reward icons take no handler.
TEST_F(ServicesDailyReward, AchievementRowsOfUnknownIdsStayEmpty) {
    pb::PbAchievementStatus unknown = achievement(999, 0, 1);
    pb::PbAchievementStatus known = achievement(102, 2, 0);
    engine::Ref<AchievementCell> row = AchievementCell::create(&unknown, nullptr);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->getChildren().empty());
    row->setStatusData(&known, nullptr);
    ASSERT_NE(row->getRewardNode(), nullptr);
    EXPECT_FALSE(row->isEmpty());
    EXPECT_EQ(childrenOf<engine::Button>(row->getRewardNode()).size(), 1u) << "the potion";
    EXPECT_NE(row->getNameText()->getText().find("Golem breaker："), std::string::npos);
    engine::Button* potion = childrenOf<engine::Button>(row->getRewardNode()).at(0);
    potion->sendActionsForControlEvents(engine::ControlEvent::TouchDown);
    potion->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);  // no owner: nothing to call
    row->setStatusData(&unknown, nullptr);
    EXPECT_TRUE(row->isEmpty());
    EXPECT_TRUE(row->getRewardNode()->getChildren().empty());
}

// The reward popup: an item alone stands at 10 % of the band; after a currency it starts at the middle.
TEST_F(ServicesDailyReward, TheAchievementRewardPopupPlacesItsRewards) {
    pb::PbAchievementList list;
    list.set_rewarditem(7001);
    list.set_rewardquantity(2);
    engine::Ref<CCBPopupAchievementRewardView> view = CCBPopupAchievementRewardView::create(&list);
    ASSERT_TRUE(view);
    const float width = view->getContentLayer()->getContentSize().width;
    std::vector<engine::Sprite*> icons;
    for (engine::Sprite* sprite : childrenOf<engine::Sprite>(view->getContentLayer()))
        if (!dynamic_cast<engine::Label*>(sprite)) icons.push_back(sprite);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_FLOAT_EQ(icons[0]->getPositionX(), 0.1f * width);

    list.set_rewardcurrency(1);
    list.set_rewardvalue(50);
    view = CCBPopupAchievementRewardView::create(&list);
    icons.clear();
    for (engine::Sprite* sprite : childrenOf<engine::Sprite>(view->getContentLayer()))
        if (!dynamic_cast<engine::Label*>(sprite)) icons.push_back(sprite);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_FLOAT_EQ(icons[1]->getPositionX(), 0.5f * width);
}

// The box opens on gems (type 2) with the gift-gem icon and lets it rise; a currency without icon shows nothing.
TEST_F(ServicesDailyReward, TheRewardBoxOpensOnlyOnAPicture) {
    EXPECT_EQ(DailyBox::getCurrencyFileBy(2, 0), "ccb/ccbResources/stat/t19.png");
    EXPECT_EQ(DailyBox::getCurrencyFileBy(0, 7001), "ccb/ccbResources/stat/i_7001.png");
    EXPECT_EQ(DailyBox::getCurrencyFileBy(4, 1), "");
    engine::Ref<DailyBox> box = DailyBox::createView(3, 0);
    box->setPosition(250, 250);
    parent->addChild(box.get());
    box->showOpenAni(4, 1);
    EXPECT_EQ(box->getBoxSprite(), nullptr);
    box->showOpenAni(2, 5);
    ASSERT_NE(box->getBoxSprite(), nullptr);
    ASSERT_NE(box->getItemSprite(), nullptr);
    EXPECT_FALSE(box->getItemSprite()->isVisible());
    EXPECT_FLOAT_EQ(box->getShadow()->getPositionY(), -50);
    driver.step(60 * 4 + 5);
    ASSERT_NE(box->getItemSprite(), nullptr);
    EXPECT_TRUE(box->getItemSprite()->isVisible());
    EXPECT_FLOAT_EQ(box->getItemSprite()->getPositionX(), 20);
    driver.step(60 * 2 + 5);
    EXPECT_EQ(box->getItemSprite(), nullptr) << "risen and gone";
}

}  // namespace
