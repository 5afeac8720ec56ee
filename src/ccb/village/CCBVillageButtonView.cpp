/*
 * Lays out the town's menu buttons as a bottom row, a right-hand column and a top-right row,
 * together with the chat strip and the player's name. The layout's nodes are attached through bind
 * first; initWith then measures a button, builds the bar layers and fills them, each step relying
 * on the one before. Union and boss towns get the bars and the chat but stop before the left
 * table, team icon and top-right row. Maps keyed by site or tag serve both to find a button and to
 * work out the next free place, so the order of insertion decides what the player sees.
 */
#include "ccb/village/CCBVillageButtonView.h"

#include <array>

#include <algorithm>
#include <cmath>
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBTeamIcon.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "data/unlock/UnlockReqMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "scene/ClippingNode.h"
#include "scene/DrawNode.h"
#include "scene/LayerColor.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "town/Village.h"
#include "ui/input/GameButton.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kUiFolder = "villageUI";
constexpr const char* kSizeIcon = "mainmenu_icon_1.png";
// Neighbouring buttons overlap a little: a width of 100 gives a step of 95. The right column
// climbs by this same step, taken from the width and not the height.
constexpr float kStepShare = 0.95f;
constexpr int kStencilVertices = 100;
constexpr const char* kLevelUpKey = "KEY_PLAYER_LEVEL_UP";
constexpr engine::Color3B kNameColor{255, 243, 175};
constexpr float kNameFontSize = 22;
constexpr float kNameStrokeWidth = 2;
constexpr float kNameRoom = 185;

// What a site shows: its icon's number ("mainmenu_icon_<n>.png", pressed with "a") and its name key.
struct SiteLook {
    int site;
    // Zero means no picture, and lookOf passes over such a row.
    int icon;
    // Null where a site has a picture but no name; getUISiteName then returns an empty string.
    const char* nameKey;
};

// Site numbers have gaps and icon numbers do not follow them, so each row states both; sites 6 and
// 7 share icon 22. A new row needs the count of 31 raised, or the array does not compile. A count
// set too high merely adds zero rows, which lookOf skips.
constexpr std::array<SiteLook, 31> kSiteLooks{{
    {1, 9, "VILLAGE_INFO_31"},
    {2, 1, "VILLAGE_INFO_32"},
    {3, 13, "VILLAGE_INFO_33"},
    {4, 3, "VILLAGE_INFO_34"},
    {5, 2, "VILLAGE_INFO_35"},
    {6, 22, "VILLAGE_INFO_36"},
    {7, 22, "VILLAGE_INFO_37"},
    {8, 8, "VILLAGE_INFO_38"},
    {10, 12, "VILLAGE_INFO_39"},
    {11, 7, "VILLAGE_INFO_40"},
    {12, 31, "VILLAGE_INFO_41"},
    {13, 28, "VILLAGE_INFO_42"},
    {14, 15, "VILLAGE_INFO_43"},
    {15, 6, "VILLAGE_INFO_44"},
    {16, 27, "VILLAGE_INFO_45"},
    {18, 10, "VILLAGE_INFO_46"},
    {22, 18, "VILLAGE_INFO_47"},
    {23, 23, "VILLAGE_INFO_48"},
    {24, 25, "VILLAGE_INFO_49"},
    {25, 24, "VILLAGE_INFO_50"},
    {26, 33, "VILLAGE_INFO_51"},
    {27, 34, nullptr},
    {30, 40, "VILLAGE_INFO_52"},
    {32, 42, nullptr},
    {33, 43, nullptr},
    {34, 44, "VILLAGE_INFO_54"},
    {100, 11, nullptr},
    {106, 38, nullptr},
    {109, 46, nullptr},
    {110, 47, nullptr},
    {0, 0, nullptr},
}};

// The result points into the constant table and so stays valid for the whole run. It is null for a
// site that is not listed, and also for site 0.
const SiteLook* lookOf(int site) {
    for (const SiteLook& look : kSiteLooks) {
        if (look.icon != 0 && look.site == site) return &look;
    }
    return nullptr;
}

// Site 3 has icon 13, so its files are "mainmenu_icon_13.png" and, with the pressed suffix,
// "mainmenu_icon_13a.png". A site without a row gives an empty path.
std::string iconFile(int site, const char* suffix) {
    const SiteLook* look = lookOf(site);
    if (!look) return {};
    std::string name("mainmenu_icon_");
    name.append(std::to_string(look->icon)).append(suffix).append(".png");
    return GameCommon::getCcbResroucePath(kUiFolder, name.c_str());
}

}  // namespace

// The order is the layout: the first site stands nearest the right-hand corner and the rest follow
// to the left. addButton counts the entries before a site, so moving one here moves its button.
const std::vector<int> CCBVillageButtonView::m_horizontalSite = {SITE_PETS, SITE_CIRCUS,    SITE_SKILLS, SITE_TEAM,
                                                                 SITE_PUB,  SITE_EQUIPMENT, SITE_BAG,    SITE_PLAYER};
// Listed from the bottom upwards; sites of neither list are stacked above these.
const std::vector<int> CCBVillageButtonView::m_verticalSite = {SITE_FRIENDS, SITE_UNION, SITE_WORLD_MAP};

// initWith reads nodes such as menuBtn that come from the layout, so it can run only after
// createView has succeeded.
engine::Ref<CCBVillageButtonView> CCBVillageButtonView::create(CCBVillage* hud, bool unionOrBoss) {
    engine::Ref<CCBVillageButtonView> view = createView();
    if (view) view->initWith(hud, unionOrBoss);
    return view;
}

CCBVillageButtonView::CCBVillageButtonView() = default;

// Undoes the registration made in onLoadCompleted, which used this view as the observer, so that
// the centre keeps no entry for a destroyed object.
CCBVillageButtonView::~CCBVillageButtonView() {
    engine::NotificationCenter::instance().removeObserver(this, kLevelUpKey);
}

std::string CCBVillageButtonView::getUISiteName(int site) {
    const SiteLook* look = lookOf(site);
    if (!look || !look->nameKey) return {};
    return Language::instance()->getText(look->nameKey, "");
}

std::string CCBVillageButtonView::getIconFile1(int site) { return iconFile(site, ""); }

std::string CCBVillageButtonView::getIconFile2(int site) { return iconFile(site, "a"); }

// Names are tied to members and methods by string, which the compiler cannot check: a member may
// be renamed in C++, but its string has to stay the one the layout uses. Code below uses menuBtn,
// bottomLayer, topRightLayer and others without a null test, so the layout must supply them.
void CCBVillageButtonView::bind(engine::ScreenBindings& b) {
    b.member("activityBtn", activityBtn);
    b.member("activityLayer", activityLayer);
    b.member("activityAni", activityAni);
    b.member("bottomLayer", bottomLayer);
    b.member("btnLayerTop", btnLayerTop);
    b.member("openPowerChargeBtn", openPowerChargeBtn);
    b.member("openAlchemyBtn", openAlchemyBtn);
    b.member("addGemBtn", addGemBtn);
    b.member("dailyBtn", dailyBtn);
    b.member("gemLabel", gemLabel);
    b.member("giftGemLabel", giftGemLabel);
    b.member("goldLabel", goldLabel);
    b.member("levelPackAni", levelPackAni);
    b.member("levelPackBtn", levelPackBtn);
    b.member("levelPackLabel", levelPackLabel);
    b.member("levelPackLabelSpr", levelPackLabelSpr);
    b.member("levelPackLayer", levelPackLayer);
    b.member("menuBtn", menuBtn);
    b.member("missionAni1", missionAni1);
    b.member("missionAni2", missionAni2);
    b.member("missionBtnFake", missionBtnFake);
    b.member("missionLayer", missionLayer);
    b.member("missionNameBg", missionNameBg);
    b.member("missionNameLabel", missionNameLabel);
    b.member("nextStepBtn", nextStepBtn);
    b.member("onlineRewardAni", onlineRewardAni);
    b.member("onlineRewardBtn", onlineRewardBtn);
    b.member("onlineRewardLabel", onlineRewardLabel);
    b.member("onlineRewardLabelSpr", onlineRewardLabelSpr);
    b.member("onlineRewardLayer", onlineRewardLayer);
    b.member("openChestBtn", openChestBtn);
    b.member("openMallBtn", openMallBtn);
    b.member("openVipBtn", openVipBtn);
    b.member("petBagBtn", petBagBtn);
    b.member("petMergeBtn", petMergeBtn);
    b.member("petSacriBtn", petSacriBtn);
    b.member("petMenu", petMenu);
    b.member("physicalPowerLabel", physicalPowerLabel);
    b.member("teamIconMainNode", teamIconMainNode);
    b.member("topLeftLayer", topLeftLayer);
    b.member("topLeftVipLearnBtn", topLeftVipLearnBtn);
    b.member("topLeftFirstChargeBtn", topLeftFirstChargeBtn);
    b.member("topRightLayer", topRightLayer);
    b.member("vipSpr", vipSpr);
    b.member("userNameLabel", userNameLabel);
    b.member("spriteNode", spriteNode);
    b.member("guideImage", guideImage);
    b.member("chestLayer", chestLayer);
    b.member("chestAni", chestAni);
    b.handler("btnPressed", &CCBVillageButtonView::btnPressed);
    b.handler("refreshMenu", &CCBVillageButtonView::refreshMenu);
    b.handler("leftBtnPressed", &CCBVillageButtonView::leftBtnPressed);
    b.handler("openPowerChargeView", &CCBVillageButtonView::openPowerChargeView);
    b.handler("openAlchemyView", &CCBVillageButtonView::openAlchemyView);
    b.handler("addGem", &CCBVillageButtonView::addGem);
    b.handler("openVipLearn", &CCBVillageButtonView::openVipLearn);
    b.handler("nextStep", &CCBVillageButtonView::nextStep);
}

// --- creation -------------------------------------------------------------------------------------------------------

void CCBVillageButtonView::onLoadCompleted() {
    initCompletionEffects();
    // The notification centre holds this handler outside the view's ownership, so it captures a
    // weak handle and does nothing once the view is gone.
    engine::Weak<CCBVillageButtonView> alive(this);
    engine::NotificationCenter::instance().addObserver(this, kLevelUpKey, [alive](engine::Object*) {
        if (!alive) return;
        alive->playLevelUpSprite();
        alive->refreshMenuAni();
    });
}

void CCBVillageButtonView::initWith(CCBVillage* hud, bool unionOrBoss) {
    hud_ = hud;
    unionOrBoss_ = unionOrBoss;
    const engine::Size measured =
        GameCommon::getImageSize(GameCommon::getCcbResroucePath(kUiFolder, kSizeIcon).c_str());
    // A picture that cannot be measured leaves buttonSize_ at the value it already had, rather
    // than collapsing the bars to zero size.
    if (measured.width > 0 && measured.height > 0) buttonSize_ = measured;
    // The step and the bar layers derive from buttonSize_, and the buttons need the layers to be
    // added to, so measuring, layers and buttons must stay in this order.
    step_ = buttonSize_.width * kStepShare;
    initButtonLayer();
    initButtons();
    initChatText();
    // The panels are hidden, not removed, in union and boss towns, so their nodes and the
    // positions read in initButtonLayer stay usable.
    for (engine::Node* panel : {static_cast<engine::Node*>(topLeftLayer), static_cast<engine::Node*>(btnLayerTop),
                                static_cast<engine::Node*>(topRightLayer)}) {
        if (panel) panel->setVisible(!unionOrBoss_);
    }
    // Every town runs the frame: a started effect must end even where the bars refresh nothing else.
    scheduleUpdate();
    // From here on the work is for ordinary towns; in the others this method leaves leftView_ and
    // topRight_ unfilled, which is why lookups there can come back empty.
    if (unionOrBoss_) return;
    initLeftView();
    initTopLeft();
    refreshTopLeftLabel();
    initTopRightLabel();
    initNewButtonAnimation();
    // The town's loading refreshes the leader, so a level gained away from the town, in a fight, is announced while
    // no bars listen: what it opened is taken in here and introduced as the town comes back.
    if (!Village::instance()->getUnlockedUIArray().empty()) refreshMenuAni();
}

void CCBVillageButtonView::initChatText() {
    chatText_ = CCBChatText::createView();
    // Under the bars: a button that slides over the strip stays whole.
    if (chatText_) bottomLayer->addChild(chatText_.get(), -1);
}

void CCBVillageButtonView::initLeftView() {
    leftView_ = CCBLeftVillageView::create(hud_, this);
    if (!leftView_) return;
    // One table width to the left of the origin puts the table just off the screen until something
    // moves it in.
    leftView_->setPosition({-leftView_->getLeftTableSize().width, 0});
    addChild(leftView_.get());
    refreshLeftTable();
}

void CCBVillageButtonView::initTopLeft() {
    engine::Ref<CCBTeamIcon> head = CCBTeamIcon::create(hud_, false);
    if (head) {
        // No member keeps the icon, so this tag is how refreshTeamIcon finds it again.
        head->setTag(kTeamIconTag);
        head->ignoreAnchorPointForPosition(false);
        head->setAnchorPoint(teamIconMainNode->getAnchorPoint());
        head->setPosition(teamIconMainNode->getPosition());
        topLeftLayer->addChild(head.get());
    }
    refreshUserName();
}

void CCBVillageButtonView::refreshUserName() {
    ViewHelper::setLabelProperty(userNameLabel, UserData::instance()->getName().c_str(), kNameColor,
                                 engine::colors::black, kNameFontSize, kNameStrokeWidth);
    // A long name shrinks to the room left of the VIP badge rather than running under it.
    const float width = userNameLabel->getContentSize().width;
    // A name 250 wide is scaled by 185 / 250 = 0.74. The scale of 1 is set explicitly so that a
    // shorter name undoes an earlier shrink.
    userNameLabel->setScale(width > kNameRoom ? kNameRoom / width : 1.0f);
}

void CCBVillageButtonView::refreshTeamIcon() {
    // The icon is absent where initTopLeft did not run or could not create it; the name is
    // refreshed either way.
    if (auto* head = topLeftLayer->getChildByTag<CCBTeamIcon>(kTeamIconTag)) head->refreshView();
    refreshUserName();
}

// --- the bars -------------------------------------------------------------------------------------------------------

void CCBVillageButtonView::initButtonLayer() {
    barLayer_ = engine::make<engine::Layer>();
    barLayer_->init();
    barLayer_->setContentSize({kScreenWidth, kScreenHeight});
    // Both colour layers are fully transparent and serve as containers, so a whole bar can be
    // moved by moving one node. This one is a button wide along the right edge, the other a button
    // high along the bottom.
    verticalLayer_ = engine::LayerColor::create({0, 0, 0, 0}, buttonSize_.width, kScreenHeight);
    verticalLayer_->setPosition({kScreenWidth - buttonSize_.width, 0});
    horizontalLayer_ = engine::LayerColor::create({0, 0, 0, 0}, kScreenWidth, buttonSize_.height);
    horizontalLayer_->setPosition({0, 0});
    barLayer_->addChild(verticalLayer_.get());
    barLayer_->addChild(horizontalLayer_.get());

    const engine::Point menu = menuBtn->getPosition();
    // The menu button's position is taken as its lower right corner. With buttons of 100 by 100
    // and the menu at (1000, 0), the circle's centre is (950, 50) and its radius 50.
    const engine::Point centre(menu.x - buttonSize_.width / 2, menu.y + buttonSize_.height / 2);
    auto stencil = engine::make<engine::DrawNode>();
    stencil->init();
    std::vector<engine::Point> circle;
    circle.reserve(kStencilVertices);
    const float radius = buttonSize_.height / 2;
    // The circle is a polygon of 100 points, 3.6 degrees apart.
    for (int i = 0; i < kStencilVertices; ++i) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kStencilVertices;
        circle.emplace_back(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
    stencil->drawPolygon(circle, {1, 1, 1, 1}, 0, {1, 1, 1, 1});
    clipper_ = engine::ClippingNode::create(stencil.get());
    // Inverted, the stencil lets the bars show everywhere except inside the circle, so buttons
    // vanish as they slide beneath the menu button. Both bars hang under barLayer_, so one clipper
    // covers them.
    clipper_->setInverted(true);
    clipper_->addChild(barLayer_.get());
    bottomLayer->addChild(clipper_.get());

    // Both panels hang from the top-right corner, so they hide by their own width to the right and their own
    // height upwards, the same places hiding all sends them to.
    topRightHidden_ = topRightLayer->getPosition() + engine::Point(topRightLayer->getContentSize().width, 0);
    btnLayerTopHidden_ = btnLayerTop->getPosition() + engine::Point(0, btnLayerTop->getContentSize().height);
    // The resting positions are read now, before any bar has moved; read during a slide they would
    // record a point on the way.
    verticalHome_ = verticalLayer_->getPosition();
    horizontalHome_ = horizontalLayer_->getPosition();
}

void CCBVillageButtonView::initButtons() {
    // Going through each list in order means the buttons nearer the corner already stand when the
    // next one counts them.
    for (int site : m_horizontalSite) addButton(site);
    for (int site : m_verticalSite) addButton(site);
    // These three come from the layout instead of makeBarButton, which tags a button with its
    // site, so they get their tags by hand.
    petBagBtn->setTag(CCBVillage::TAG_PET_EQUIP);
    petMergeBtn->setTag(CCBVillage::TAG_PET_MERGE);
    petSacriBtn->setTag(CCBVillage::TAG_PET_SACRIFICE);
}

// Friends count in each town without an unlock check. Union and world map are refused in union and
// boss towns even when the player has opened them.
bool CCBVillageButtonView::rightColumnCounts(int site) const {
    if (unionOrBoss_ && (site == SITE_UNION || site == SITE_WORLD_MAP)) return false;
    return site == SITE_FRIENDS || Village::instance()->isUnlocked(site);
}

engine::Ref<engine::Button> CCBVillageButtonView::makeBarButton(int site) {
    engine::Weak<CCBVillageButtonView> alive(this);
    engine::Ref<engine::Button> button = ViewHelper::createControlButton(
        getIconFile1(site), getIconFile2(site), [alive](engine::Object* sender, unsigned) {
            if (alive) alive->btnPressed(sender, engine::ControlEvent::TouchUpInside);
        });
    if (!button) return nullptr;
    button->setTag(site);
    // Pictures of different sizes are brought to one size, because the spacing of both bars
    // assumes buttonSize_.
    button->setPreferredSize(buttonSize_);
    button->ignoreAnchorPointForPosition(false);
    // A button added while the menu is folded away starts hidden like the rest of its bar.
    button->setVisible(showingMenu_);
    return button;
}

// Returns a copy, so extending the column with the other sites leaves the shared static list
// unchanged. Those sites follow in the order they were added.
std::vector<int> CCBVillageButtonView::barOrder(bool horizontal) const {
    if (horizontal) return m_horizontalSite;
    std::vector<int> order = m_verticalSite;
    order.insert(order.end(), otherSites_.begin(), otherSites_.end());
    return order;
}

// True only when a new button was placed. A site that already has one, is not open, or whose
// button cannot be made gives false, and nothing is recorded for it.
bool CCBVillageButtonView::addButton(int site) {
    if (getBarButton(site)) {
        // Making room for a new button adds it again, which is no fault.
        engine::logDebug("CCBVillageButtonView::addButton site %d has a button already", site);
        return false;
    }
    const bool horizontal = std::find(m_horizontalSite.begin(), m_horizontalSite.end(), site) != m_horizontalSite.end();
    const bool counts = horizontal ? Village::instance()->isUnlocked(site) : rightColumnCounts(site);
    if (!counts) return false;
    // Each button placed before it in its bar takes a step, the corner itself is the menu button's. A site opened
    // at the same time but not introduced yet takes no step: it makes its own room when it comes, and counting it
    // here as well would push this button one step too far. A site of neither bar, as the board game's, goes on
    // top of the right column, above those of neither bar that came before it.
    float offset = step_;
    // With a step of 95 and both pets and circus placed, skills gets 95 + 2 * 95 = 285; with
    // circus absent it gets 190. A site that is not in the order yet never meets the break, so it
    // counts the whole column and lands on top.
    for (int other : barOrder(horizontal)) {
        if (other == site) break;
        if (getBarButton(other)) offset += step_;
    }
    engine::Ref<engine::Button> button = makeBarButton(site);
    if (!button) return false;
    if (horizontal) {
        // Anchored at its lower right corner, the button has its right edge at the offset from the
        // screen's right side. In the column the anchor is the lower left corner and the offset
        // runs upwards.
        button->setAnchorPoint({1, 0});
        button->setPosition({kScreenWidth - offset, 0});
        horizontalLayer_->addChild(button.get());
        bottomRow_[site] = button;
    } else {
        // The site joins otherSites_ only once its button exists, so a failed creation leaves no
        // entry in the column's order.
        if (std::find(m_verticalSite.begin(), m_verticalSite.end(), site) == m_verticalSite.end())
            otherSites_.push_back(site);
        button->setAnchorPoint({0, 0});
        button->setPosition({0, offset});
        verticalLayer_->addChild(button.get());
        rightColumn_[site] = button;
    }
    // Keeps the button's resting place within its bar layer, apart from wherever the button may be
    // moved later.
    homes_[site] = button->getPosition();
    return true;
}

// The pointer is borrowed from the bar's map, and null means the site has no button in either bar.
engine::Button* CCBVillageButtonView::getBarButton(int site) const {
    if (auto found = bottomRow_.find(site); found != bottomRow_.end()) return found->second.get();
    if (auto found = rightColumn_.find(site); found != rightColumn_.end()) return found->second.get();
    return nullptr;
}

// Returns a node and not a button because some entries are whole layers, such as activityLayer.
engine::Node* CCBVillageButtonView::getTopRightButton(int site) const {
    auto found = topRight_.find(site);
    return found == topRight_.end() ? nullptr : found->second.get();
}

// --- the top-right row ----------------------------------------------------------------------------------------------

void CCBVillageButtonView::initTopRightLabel() {
    // Comes first because the unlock test below needs missionBtn_, and nextTopRightSlot takes its
    // slot width from it.
    initMissionButton();
    const std::pair<engine::Button*, int> tags[] = {
        {openChestBtn, CCBVillage::TAG_DRAW},
        {activityBtn, CCBVillage::TAG_DAILY_REWARDS_2},
        {onlineRewardBtn, CCBVillage::TAG_ONLINE_REWARD},
        {dailyBtn, CCBVillage::TAG_TIPS_GUIDE},
        {levelPackBtn, CCBVillage::TAG_LEVEL_PACK},
        {openMallBtn, CCBVillage::TAG_SHOP},
        {openVipBtn, CCBVillage::TAG_VIP},
    };
    for (const auto& [button, tag] : tags) button->setTag(tag);
    // Everything that has to qualify starts hidden and is shown again as it is placed. The mall
    // and VIP buttons are tagged above but take no part in this row.
    for (engine::Node* node : {static_cast<engine::Node*>(missionLayer), static_cast<engine::Node*>(openChestBtn),
                               static_cast<engine::Node*>(activityLayer), static_cast<engine::Node*>(onlineRewardLayer),
                               static_cast<engine::Node*>(dailyBtn), static_cast<engine::Node*>(levelPackLayer)})
        node->setVisible(false);
    if (Village::instance()->isUnlocked(SITE_MISSION) && missionBtn_) {
        missionLayer->setVisible(true);
        // Entered directly and not through addTopRight: missionLayer is the point the row is
        // measured from, so it must not be moved to a slot. The map holds the button inside the
        // layer, not the layer.
        topRight_[CCBVillage::TAG_MISSION] = engine::Ref<engine::Node>(missionBtn_.get());
    }
    addTopRight(CCBVillage::TAG_DRAW, openChestBtn);
    if (UnlockReqMgr::instance().isUnlock(static_cast<SYSTEM_TYPE>(kDailyRewardSystem), 1, 0)) {
        // The key is TAG_DAILY_REWARDS while activityBtn carries TAG_DAILY_REWARDS_2, so look this
        // entry up by the key and not by the button's tag.
        addTopRight(CCBVillage::TAG_DAILY_REWARDS, activityLayer);
    }
    addDailyCheckInButton();
}

void CCBVillageButtonView::initMissionButton() {
    auto background = engine::Scale9Sprite::create(GameCommon::getCcbResroucePath(kUiFolder, kMissionIcon));
    // Either early return leaves missionBtn_ empty; the mission entry is then not made and slots
    // fall back to the width of a bar button.
    if (!background) return;
    const engine::Size size = background->getContentSize();
    missionBtn_ = GameButton::create(background.get());
    if (!missionBtn_) return;
    missionBtn_->setPreferredSize(size);
    missionBtn_->setTag(CCBVillage::TAG_MISSION);
    missionBtn_->ignoreAnchorPointForPosition(false);
    missionBtn_->setAnchorPoint({0.5f, 0.5f});
    missionBtn_->setPosition({missionLayer->getContentSize().width / 2, missionLayer->getContentSize().height / 2});
    engine::Weak<CCBVillageButtonView> alive(this);
    missionBtn_->addHandler(engine::ControlEvent::TouchUpInside, [alive](engine::Object* sender, unsigned event) {
        if (alive) alive->btnPressed(sender, event);
    });
    // A second event on the same button leads to btnLong, while an ordinary release goes to
    // btnPressed.
    missionBtn_->addHandler(engine::ControlEvent::ValueChanged, [alive](engine::Object* sender, unsigned event) {
        if (alive) alive->btnLong(sender, event);
    });
    // The negative order draws the button beneath the layer's other children.
    missionLayer->addChild(missionBtn_.get(), -1);
}

// The mission's place is reserved even when it is not entered, so the row does not shift when it
// opens. With the mission at x 900 and 80 points per slot, the first other entry gets 820 in both
// cases: one entry counted, or none plus the reserved one.
engine::Point CCBVillageButtonView::nextTopRightSlot() const {
    const bool missionEntered = topRight_.count(CCBVillage::TAG_MISSION) != 0;
    const float width = missionBtn_ ? missionBtn_->getPreferredSize().width : buttonSize_.width;
    const float count = static_cast<float>(topRight_.size() + (missionEntered ? 0 : 1));
    const engine::Point anchor = missionLayer->getPosition();
    return {anchor.x - (width - kTopRightOverlap) * count, anchor.y};
}

void CCBVillageButtonView::addTopRight(int tag, engine::Node* node) {
    // The slot is worked out before the entry goes into the map; the other way round the node
    // would count itself and leave a gap. A tag already present would also be given a fresh slot,
    // so callers add each tag once.
    node->setPosition(nextTopRightSlot());
    node->setVisible(true);
    topRight_[tag] = node;
}

void CCBVillageButtonView::addDailyCheckInButton() {
    // Calling this again after the button is in the row changes nothing, so its slot stays put.
    if (topRight_.count(CCBVillage::TAG_TIPS_GUIDE) != 0) return;
    // Needs both the mission site and the daily tips system to be open; while either is closed the
    // button is kept hidden and takes no slot.
    const bool open = Village::instance()->isUnlocked(SITE_MISSION) &&
                      UnlockReqMgr::instance().isUnlock(static_cast<SYSTEM_TYPE>(kDailyTipsSystem), 1, 0);
    if (!open || dailyBtn->isVisible()) {
        if (!open) dailyBtn->setVisible(false);
        return;
    }
    addTopRight(CCBVillage::TAG_TIPS_GUIDE, dailyBtn);
}
