// The title's, login's, loading, test and developer screens, and the others that are handed nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/common/GameCommon.h"
#include "app/profile/SettingMgr.h"
#include "app/profile/UserProfile.h"
#include "app/text/Language.h"
#include "ccb/ScreenCatalog.h"
#include "ccb/ScreenCatalogFill.h"
#include "ccb/ScreenCatalogFixtures.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/battle/CCBPopupPasswordInputView.h"
#include "ccb/battle/CCBPopupRoomEnterView.h"
#include "ccb/debug/CCBDebug.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/loading/CCBLoading.h"
#include "ccb/loading/CCBPopupLoadingLayer.h"
#include "ccb/login/CCBLoginView.h"
#include "ccb/login/CCBPopupPasswordChangeView.h"
#include "ccb/login/CCBPopupRegisterView.h"
#include "ccb/pet/CCBPetBagView.h"
#include "ccb/test/CCBBaseTest.h"
#include "ccb/test/CCBCellMenu.h"
#include "ccb/test/CCBMainTest.h"
#include "ccb/test/CCBPopupArtResTest.h"
#include "ccb/test/CCBPopupGameSpriteTest.h"
#include "ccb/test/CCBPopupTest1.h"
#include "ccb/test/CCBTest1.h"
#include "ccb/test/CCBTest2.h"
#include "ccb/title/CCBPopupGameBulletinView.h"
#include "ccb/title/CCBRegisterUser.h"
#include "ccb/title/CCBServerBtn.h"
#include "ccb/title/CCBTitle.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "devtools/DevSettings.h"
#include "net/update/ServerMgr.h"
#include "protocol/ServerProto.pb.h"
#include "scene/Sprite.h"
#include "support/core/QuietHost.h"
#include "text/Label.h"
#include "ui/scroll/CCBPopupPageControlButton.h"
#include "ui/view/CCBPopupCoverView.h"
#include "ui/view/CCBPopupUILoadingView.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

namespace catalogfixtures {

namespace {

// The sample's character table has twelve jobs, which the sprite viewer pages through.
constexpr std::size_t kSampleJobs = 12;
// The percentage the chapter loading's first step shows.
constexpr int kFirstStepPercent = 40;
// The bag's item views: the first of its seven full pages.
constexpr std::size_t kBagPageViews = CCBPopupBag::kSlotsOnPage;
const std::string kBulletinAddress = "http://127.0.0.1/bulletin";

// The node of that name in the screen's tree, as its file names it; null where there is none.
engine::Node* named(engine::Node& node, const std::string& name) {
    if (node.getName() == name) return &node;
    for (const auto& child : node.getChildren())
        if (engine::Node* found = named(*child, name)) return found;
    return nullptr;
}

std::size_t shown(engine::Node& screen, const std::string& name) {
    const engine::Node* node = named(screen, name);
    return node && node->isVisible();
}

std::size_t labelFilled(engine::Node& screen, const std::string& name) {
    const auto* label = dynamic_cast<const engine::Label*>(named(screen, name));
    return label && !label->getString().empty();
}

// Two test scenes of the registry, as the test menu lists them.
void twoTestsListed(CCBMainTest& menu) { menu.refreshMenu({"Bag", "Title"}); }

// Two entries of a test scene, as the test's screen lists them.
void twoEntriesListed(CCBBaseTest& test) { test.refreshMenu({"addSprite", "addAlchemyView"}); }

void rowOfBag(CCBCellMenu& row) { row.refreshNodeByObject("Bag"); }
std::size_t rowNamed(CCBCellMenu& row) { return !row.getMenuText()->getString().empty(); }

void entryOfSprite(CCBCellMenuSmall& row) { row.refreshNodeByObject("addSprite"); }
std::size_t entryNamed(CCBCellMenuSmall& row) {
    return !row.getMenuButton()->getTitleForState(engine::ControlState::Normal).empty();
}

// A new server in good health, as the server list hands it to one of its buttons.
void newServerListed(CCBServerBtn& button) {
    pb::PbServerInfo server;
    server.set_serverid(1);
    server.set_name("Greenvale");
    server.set_status(pb::SERVER_STATUS_GOOD);
    server.set_tag(pb::SERVER_TAG_SECONDARY);
    button.initButtonWithServerInfo(server);
    button.setButtonType(CCBServerBtn::BUTTON_TYPE_HISTORY);
}

// Its name, its status and its mark.
std::size_t serverShown(CCBServerBtn& button) {
    return labelFilled(button, "serverNameLabel") + labelFilled(button, "serverStatusLabel") +
           shown(button, "serverTag");
}

// The pages of the pet bag, as the bag makes its page buttons.
void petBagPages(CCBPopupPageControlButton& control) {
    control.initPageConrol(CCBPetBagView::kPages);
    control.setCurrentPage(0);
}

// The count of pages the label shows after its "current/".
std::size_t pagesCounted(CCBPopupPageControlButton& control) {
    const std::string& label = control.getPageLabel()->getString();
    const std::size_t slash = label.find('/');
    return slash == std::string::npos ? 0 : std::stoul(label.substr(slash + 1));
}

// The account the login popup remembers from the last login.
void accountRemembered() { UserProfile::instance()->saveKeyValue(ServerMgr::kUserNameKey, "rowan@example.org"); }

// The account box filled in, and its caption gone.
std::size_t rememberedShown(CCBLoginView& login) {
    return !login.textOf(CCBAccountPopup::FIELD_ACCOUNT).empty() +
           !login.captionOf(CCBAccountPopup::FIELD_ACCOUNT)->isVisible();
}

// The music, sound and developer switches as they were before the title's fixture turned them.
struct Switches {
    bool music;
    bool sound;
    bool developer;
};
std::optional<Switches> switchesBefore;

// A player who keeps the music on and the sounds off, on a developer's build.
void musicOnlyForADeveloper() {
    if (!switchesBefore) {
        switchesBefore = Switches{SettingMgr::instance()->isMusicOn(), SettingMgr::instance()->isSoundOn(),
                                  DevSettings::instance().menuEnabled()};
    }
    SettingMgr::instance()->setMusicOn(true);
    SettingMgr::instance()->setSoundOn(false);
    DevSettings::instance().setMenuEnabled(true);
}

// The toggles that show the saved settings, and the developer's button.
std::size_t settingsShown(CCBTitle& title) {
    return shown(title, "musicOnBtn") + shown(title, "soundOffBtn") + shown(title, "debugBtn");
}

// The device's web view: it records the page it is asked for.
class PageProbe : public QuietHost {
public:
    bool addWebView(const host::PixelRect&, const std::string& url) override {
        address = url;
        return true;
    }
    bool removeWebView() override { return true; }
    std::string address;
};

PageProbe& pageProbe() {
    static PageProbe probe;
    return probe;
}

// The bulletin of the chosen server for a player who has no role yet, as the title scene opens it, on a device that
// shows web pages.
void bulletinOfTheServer(CCBPopupGameBulletinView& bulletin) {
    PageProbe& probe = pageProbe();
    probe.address.clear();
    host::Host* device = host::current();
    host::setCurrent(&probe);
    bulletin.initBulletinView(kBulletinAddress, true);
    host::setCurrent(device);
}

// The page asked for, and the marker that makes way for it.
std::size_t pageShown(CCBPopupGameBulletinView& bulletin) {
    return (pageProbe().address == kBulletinAddress) + !shown(bulletin, "scrollLayer");
}

// The game's first start, on which the loading screen shows its first picture and the welcome tip.
void firstStart() { GameCommon::resetFirstOpenCaches(); }

// The chapter loading's bar, at its first step.
void chapterLoading(CCBLoading& loading) {
    loading.setBarText(Language::instance()->getText("LOADING_TEXT", ""));
    loading.setBarProgress(kFirstStepPercent);
}

// The tip, the bar's text and the bar's progress.
std::size_t loadingShown(CCBLoading& loading) {
    const auto* bar = dynamic_cast<const engine::Sprite*>(named(loading, "bar"));
    return labelFilled(loading, "infoText") + labelFilled(loading, "barText") +
           (bar && bar->getTextureRect().size.width > 0);
}

// The character table, whose jobs the sprite viewer pages through.
void characterTable() { CharacterInfoDataMgr::instance().loadDataFromFile(); }

std::size_t jobsListed(CCBPopupGameSpriteTest& viewer) { return viewer.getJobs().size(); }

// The bag as the catalogue opens it, full; the item views of the page it shows.
FilledScreen fullBag() {
    const ScreenEntry* bag = ScreenCatalog::find(CCBPopupBag::kScreenFile.path());
    return {bag ? *bag : screenEntry<CCBPopupBag>(), [](engine::Node& screen) { return countOf<CCBDragItem>(screen); },
            kBagPageViews};
}

}  // namespace

void forgetPlainScreensState() {
    UserProfile::instance()->removeKey(ServerMgr::kUserNameKey);
    if (!switchesBefore) return;
    SettingMgr::instance()->setMusicOn(switchesBefore->music);
    SettingMgr::instance()->setSoundOn(switchesBefore->sound);
    DevSettings::instance().setMenuEnabled(switchesBefore->developer);
    switchesBefore.reset();
}

std::vector<FilledScreen> plainScreens() {
    return {
        fullBag(),
        filled<CCBMainTest, CCBCellMenu, 2>(twoTestsListed),
        filled<CCBBaseTest, CCBCellMenuSmall, 2>(twoEntriesListed),
        filledAndCounted<CCBCellMenu>(rowOfBag, rowNamed, 1),
        filledAndCounted<CCBCellMenuSmall>(entryOfSprite, entryNamed, 1),
        filledAndCounted<CCBServerBtn>(newServerListed, serverShown, 3),
        filledAndCounted<CCBPopupPageControlButton>(petBagPages, pagesCounted, CCBPetBagView::kPages),
        filledAndCounted<CCBLoginView>(asLoaded, rememberedShown, 2, accountRemembered),
        filledAndCounted<CCBTitle>(asLoaded, settingsShown, 3, musicOnlyForADeveloper),
        filledAndCounted<CCBPopupGameBulletinView>(bulletinOfTheServer, pageShown, 2),
        filledAndCounted<CCBLoading>(chapterLoading, loadingShown, 3, firstStart),
        filledAndCounted<CCBPopupGameSpriteTest>(asLoaded, jobsListed, kSampleJobs, characterTable),
        bare<CCBDebug>("a form: two number boxes over the grid of commands"),
        bare<CCBRegisterUser>("a form: the gender and a name, drawn from the names table it reads itself"),
        bare<CCBPopupRegisterView>("a form: the account and the password twice; the addresses it is handed show "
                                   "nothing"),
        bare<CCBPopupPasswordChangeView>("a form: the account, its password and the new one twice"),
        bare<CCBPopupPasswordInputView>("a form: one password box"),
        bare<CCBPopupRoomEnterView>("a form: one room-number box"),
        bare<CCBPopupArtResTest>("a viewer: shows the picture whose name the developer types"),
        bare<CCBPopupCoverView>("an invisible cover that only takes touches"),
        bare<CCBPopupUILoadingView>("the busy indicator, which shows no text"),
        bare<CCBPopupLoadingLayer>("a test layer that binds nothing"),
        bare<CCBPopupTest1>("a test popup whose six rows are its own"),
        bare<CCBTest1>("the test popup's twin, whose six rows are its own"),
        bare<CCBTest2>("a test screen that binds nothing and records its file's names"),
    };
}

}  // namespace catalogfixtures
