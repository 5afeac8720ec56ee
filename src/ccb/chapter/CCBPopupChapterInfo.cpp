/*
 * Fills the popup shown before a chapter fight from a section, a hint number and an energy cost,
 * then hands over to the line-up by queuing an action. initWith does all the filling once: plain
 * labels and the grade first, then whatever depends on the chapter's data. Cards and drop icons
 * are laid out from a placeholder node that marks only the first slot, and they become that node's
 * siblings, not its children. The kept copy of the section feeds both the drop lookup and the
 * later start press, so initWith must run before startFight.
 */
#include "ccb/chapter/CCBPopupChapterInfo.h"

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/StringParser.h"
#include "ccb/chapter/ChapterGuide.h"
#include "ccb/chapter/HeldDropInfo.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "core/Log.h"
#include "core/Missing.h"
#include "data/character/CharacterFragmentDataMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/drop/DropDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/text/LoadingDataMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/item/Item.h"
#include "scene/Sprite.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kGold{255, 239, 129};
constexpr engine::Color3B kTitleStroke{67, 0, 0};
constexpr engine::Color3B kCaptionStroke{69, 0, 0};
constexpr float kTextSize = 30;
constexpr float kStrokeWidth = 2;
constexpr float kButtonTitleSize = 28;
constexpr float kDialogSize = 28;
// The tutorial steps whose start button leads on to the line-up's own step.
int lineUpStep(int step) {
    // Any other step gives GUIDE_STEP_NONE, so an action queued outside these three steps carries
    // no tutorial step.
    switch (step) {
        case GUIDE_STEP_CHAPTER_FIGHT:
            return GUIDE_STEP_TEAM_UNLOCK_2;
        case GUIDE_STEP_CHAPTER_FIGHT_AGAIN:
            return GUIDE_STEP_TEAM_UNLOCK_3;
        case GUIDE_STEP_CHAPTER_FIGHT_THIRD:
            return GUIDE_STEP_TEAM_FIGHT;
        default:
            return GUIDE_STEP_NONE;
    }
}

// Grades run from 1 to 4, so grade 3 picks index 2, "s.png". Anything outside gives an empty
// string, which initWith takes as the order to hide the picture.
std::string gradePicture(int grade) {
    static constexpr const char* kGrades[] = {"b.png", "a.png", "s.png", "s_plus.png"};
    if (grade < 1 || grade > 4) return "";
    return GameCommon::getCcbResroucePath("stat", kGrades[grade - 1]);
}

}  // namespace

CCBPopupChapterInfo::CCBPopupChapterInfo() = default;
CCBPopupChapterInfo::~CCBPopupChapterInfo() = default;

// The strings are the names used by the screen layout, so renaming one here without the layout
// breaks the link. The pointers are usable only once the layout is loaded.
void CCBPopupChapterInfo::bind(engine::ScreenBindings& b) {
    b.member("closeBut", closeBut);
    b.member("button", button);
    b.member("gradeImage", gradeImage);
    b.member("itemNode", itemNode);
    b.member("label1", label1);
    b.member("label2", label2);
    b.member("label3", label3);
    b.member("label4", label4);
    b.member("label5", label5);
    b.member("lb_title", lb_title);
    b.member("monsterNode", monsterNode);
    b.handler("onClose", &CCBPopupChapterInfo::onClose);
    b.handler("startFight", &CCBPopupChapterInfo::startFight);
}

void CCBPopupChapterInfo::initWith(const pb::SectionInfo& section, int hint, int energy) {
    // Copied because addDrops and startFight read the section after the caller's reference may be
    // gone.
    mSection = section;
    const int id = section.sectionid();
    ChapterMgr& chapters = ChapterMgr::instance();
    Language* language = Language::instance();
    ViewHelper::setLabelProperty(lb_title, chapters.getChapterName(id).c_str(), kGold, kTitleStroke, kTextSize,
                                 kStrokeWidth);
    const std::pair<engine::Label*, const char*> captions[] = {
        {label1, "SELECT_CHAPTER_VIEW_26"}, {label2, "SELECT_CHAPTER_VIEW_27"}, {label3, "SELECT_CHAPTER_VIEW_28"}};
    for (const auto& [label, key] : captions)
        ViewHelper::setLabelProperty(label, language->getText(key, ""), kGold, kCaptionStroke, kTextSize, kStrokeWidth);
    ViewHelper::setLabelProperty(label4, std::to_string(energy).c_str(), engine::colors::white, engine::colors::black,
                                 kTextSize, kStrokeWidth);
    const std::string grade = gradePicture(section.grade());
    // An ungraded section hides the sprite, and the texture is touched only when there is a
    // picture to load.
    gradeImage->setVisible(!grade.empty());
    if (!grade.empty()) ViewHelper::setSpriteTexture(gradeImage, grade);
    const Chapter* chapter = chapters.getChapterData(id);
    // Without chapter data the popup still shows title, captions, energy and grade, but gets no
    // text, button title, cards or drops.
    if (chapter == nullptr) {
        engine::log("getChapterData error chapterID = %d", id);
        return;
    }
    addDialog(hint, chapter->mChapterDesc);
    ViewHelper::setControlButtonTitle(button, language->getText("SELECT_CHAPTER_VIEW_29", ""), kGold, kTitleStroke,
                                      kButtonTitleSize, kStrokeWidth);
    addMonsterCards();
    addDrops();
}

std::string CCBPopupChapterInfo::monsterCardPicture(int aniId) { return "mcard_s" + std::to_string(aniId) + "@2x.png"; }

// Three cases: kNoHint gives an empty string, kTeamJobHint builds a sentence around the wanted
// jobs, and any other number is looked up as a loading message of type kHintMessageType. An
// unknown message also gives an empty string.
std::string CCBPopupChapterInfo::getDialogText(int hint) {
    if (hint == kNoHint) return "";
    Language* language = Language::instance();
    if (hint == kTeamJobHint) {
        std::string jobs;
        // With no current sub-chapter the job list stays empty and the sentence is built around
        // the gap.
        if (const SubChapter* sub = ChapterMgr::instance().getCurSubChapterData()) {
            for (int job : sub->mTeamJobs) {
                if (!jobs.empty()) jobs += "、";
                jobs += CharacterInfoDataMgr::instance().getJobName(job, true);
            }
        }
        // The pieces join in reading order: a gold lead, white text, the gold job names, white
        // text.
        return GameCommon::createColorString(language->getText("CHAPTER_INFO_14", ""), "0xffef81") +
               GameCommon::createColorString(language->getText("CHAPTER_INFO_2", ""), "0xffffff") +
               GameCommon::createColorString(jobs, "0xffef81") +
               GameCommon::createColorString(language->getText("CHAPTER_INFO_3", ""), "0xffffff");
    }
    const LoadingMessage* message = LoadingDataMgr::instance().getLoadingMessage(kHintMessageType, hint);
    return message ? GameCommon::createColorString(message->messageText, "0xffffff") : "";
}

void CCBPopupChapterInfo::addDialog(int hint, const std::string& description) {
    // A hint takes the place of the chapter's description; only kNoHint shows the description,
    // whose own colour patterns are converted first.
    dialog_ = hint == kNoHint ? StringParser::patternToColorString(description) : getDialogText(hint);
    engine::logDebug("======= name =  %s", dialog_.c_str());
    // label5 serves as a frame: its width sets the line wrap and its height the top edge of the
    // text.
    const engine::Size frame = label5->getDimensions();
    engine::Ref<ZNTextView> text = ZNTextView::create({0, 0, 0, 0}, dialog_, frame.width, ViewHelper::kFontName,
                                                      kDialogSize, engine::colors::white);
    if (!text) return;
    // Anchoring the top left corner at the frame's height makes longer text grow downwards from
    // the top of the frame.
    text->setAnchorPoint({0, 1});
    text->setPosition(0, frame.height);
    label5->addChild(text.get());
}

void CCBPopupChapterInfo::addMonsterCards() {
    // The cards are added to the placeholder's parent, so without one there is nowhere to put
    // them.
    if (!monsterNode->getParent()) return;
    engine::Point at = monsterNode->getPosition();
    const MonsterDataMgr& monsters = MonsterDataMgr::instance();
    // One card stands for each kind of monster, however many of it fight, so the count goes
    // unused.
    for (const auto& [id, count] : ChapterMgr::instance().calculateMonstersInCurSubChapter()) {
        (void)count;
        const MonsterData* monster = monsters.getMonster(id);
        if (!monster) {
            engine::log("monster data is nil! monsterID = %d", id);
            continue;
        }
        // The border follows the rarity of the monster whose id equals the animation id, not that
        // of the listed monster. If there is no such record, kDefaultCardFrame is used.
        const MonsterData* framed = monsters.getMonster(monster->mAniId);
        const int frame = framed ? framed->mRarity : kDefaultCardFrame;
        const std::string card = monsterCardPicture(monster->mAniId);
        const std::string border = "ccb/ccbResources/animal/mcard_f" + std::to_string(frame) + "s.png";
        // The order matters: the card is added first and the border is drawn over it.
        engine::Ref<engine::Sprite> pictures[] = {ViewHelper::createSpriteWithFileUsingRandomReader(card),
                                                  ViewHelper::createSpriteWithFile(border)};
        for (const engine::Ref<engine::Sprite>& picture : pictures) {
            if (!picture) continue;
            picture->setAnchorPoint(monsterNode->getAnchorPoint());
            picture->setPosition(at);
            monsterNode->getParent()->addChild(picture.get());
        }
        // Recorded even if a picture failed to load, and the slot is used up as well. With a step
        // of 110 the third card sits 220 to the right of the placeholder.
        monsterIds_.push_back(id);
        at.x += kStep;
    }
}

void CCBPopupChapterInfo::addDrops() {
    const int id = mSection.sectionid();
    const ChapterDrop* drop = DropDataMgr::instance().getChapterDropData(id);
    if (!drop) {
        engine::logMissing("getChapterDropData error chapterId = %d", id);
        return;
    }
    if (!itemNode->getParent()) return;
    engine::Point at = itemNode->getPosition();
    // Zero entries are empty places in the table and leave no gap in the row.
    for (int item : drop->mDropItems)
        if (item != 0) addDropIcon(item, at);
    // A job is turned into its monster id, then into the fragment of that character, whose item is
    // shown. Jobs without a fragment are skipped. The row goes on from where the items ended,
    // since addDropIcon moves the point.
    for (int job : drop->mFragmentJobs) {
        const CharacterFragmentData* fragment =
            CharacterFragmentDataMgr::instance().getCharacterFragment(MonsterDataMgr::getMonsterIdByJobId(job));
        if (fragment) addDropIcon(fragment->fragmentItemId, at);
    }
}

// Stacks a touchable frame, the item's background and its picture at one point, then moves the
// point one step right for the next icon.
void CCBPopupChapterInfo::addDropIcon(int itemId, engine::Point& at) {
    engine::Node* parent = itemNode->getParent();
    const std::string frame = GameCommon::getCcbResroucePath("bag", "b_icon1.png");
    engine::Ref<engine::Button> icon = ViewHelper::createControlButton(frame, frame, nullptr);
    if (icon) {
        // The tag carries the item id with the button, which showItemInfo passes on as the sender.
        icon->setTag(itemId);
        icon->setAnchorPoint(itemNode->getAnchorPoint());
        icon->setPosition(at);
        // Touching down opens the information and lifting inside the icon closes it, so it shows
        // while the icon is held. Both handlers capture the popup by plain pointer, so the icons
        // must not outlive it.
        icon->addHandler(engine::ControlEvent::TouchDown,
                         [this](engine::Object* sender, unsigned event) { showItemInfo(sender, event); });
        icon->addHandler(engine::ControlEvent::TouchUpInside,
                         [this](engine::Object* sender, unsigned event) { closeItemInfo(sender, event); });
        parent->addChild(icon.get());
    }
    const ItemDataMgr& items = ItemDataMgr::instance();
    const std::string background = items.getBagIconBgFile(itemId, false);
    const std::string picture = items.getItemIconFile(itemId);
    // An empty file name means the layer does not exist, so no load is tried for it.
    engine::Ref<engine::Sprite> layers[] = {
        background.empty() ? nullptr : ViewHelper::createSpriteWithFile(background),
        picture.empty() ? nullptr : ViewHelper::createSpriteWithFileUsingRandomReader(picture)};
    for (const engine::Ref<engine::Sprite>& layer : layers) {
        if (!layer) continue;
        layer->setAnchorPoint(itemNode->getAnchorPoint());
        layer->setPosition(at);
        parent->addChild(layer.get());
    }
    dropIds_.push_back(itemId);
    at.x += kStep;
}

void CCBPopupChapterInfo::showItemInfo(engine::Object* sender, unsigned) { helddrop::show(this, sender, this); }

// Both callbacks of the information view end in the same close; the null sender and zero event are
// fine because closeItemInfo ignores its arguments.
void CCBPopupChapterInfo::handleItemInfoViewButton(int, CCBPopupItemInfo*) { closeItemInfo(nullptr, 0); }

void CCBPopupChapterInfo::removeItemInfoView(CCBPopupItemInfo*) { closeItemInfo(nullptr, 0); }

void CCBPopupChapterInfo::closeItemInfo(engine::Object*, unsigned) { helddrop::close(this); }

void CCBPopupChapterInfo::hideCloseButton() { closeBut->setVisible(false); }

void CCBPopupChapterInfo::onClose(engine::Button*, unsigned) {
    // Leaving the parent may drop the last reference, so this one keeps the popup alive until the
    // method returns.
    engine::Ref<CCBPopupChapterInfo> keep(this);
    removeFromParent();
}

void CCBPopupChapterInfo::startFight(engine::Button*, unsigned) {
    engine::Ref<CCBPopupChapterInfo> keep(this);
    // The action carries all the line-up needs: the view mode, the section and the tutorial step.
    // It must be complete before it is moved into the queue.
    auto action = std::make_unique<Action>(ACTION_OPEN_TEAM_SELECT);
    action->iParam1 = kChapterLineUp;
    action->iParam2 = mSection.sectionid();
    const int step = chapterguide::currentStep();
    action->setGuideStep(lineUpStep(step));
    ActionManager::instance()->addAction(std::move(action));
    // In the tutorial the popup goes away at once; otherwise it stays underneath the line-up.
    if (step != GUIDE_STEP_NONE) removeFromParent();
}
