#include <GLES2/gl2.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "SampleCities.h"
#include "app/Application.h"
#include "app/ApplicationDelegate.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/scene/BaseScene.h"
#include "app/util/DataBlock.h"
#include "battle/map/MapData.h"
#include "battle/world/World.h"
#include "ccb/battle/BattleMapScene.h"
#include "ccb/battle/BattleScene.h"
#include "ccb/campaign/CampaignMapScene.h"
#include "ccb/login/CCBAccountPopup.h"
#include "ccb/runnings/RunningsScene.h"
#include "ccb/stat/StatScene.h"
#include "ccb/title/CCBTitle.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "ccb/village/WorldMapScene.h"
#include "core/Clock.h"
#include "devtools/TestScene.h"
#include "devtools/battle/BattleFile.h"
#include "entry/RegisterUserScene.h"
#include "entry/TitleScene.h"
#include "fuzz/FuzzHost.h"
#include "fuzz/ProxyScope.h"
#include "fuzz/ReaderTable.h"
#include "fuzz/Scratch.h"
#include "io/FileUtils.h"
#include "loading/GotoBattleScene.h"
#include "loading/GotoBossScene.h"
#include "loading/GotoSingleBossScene.h"
#include "loading/GotoUnionScene.h"
#include "loading/GotoVillageScene.h"
#include "net/NetworkAction.h"
#include "net/http/HttpConnector.h"
#include "net/http/HttpListener.h"
#include "player/mission/MissionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"
#include "protocol/ThirdpartyAccProto.pb.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "story/DialogMgr.h"
#include "story/OpeningStoryScene.h"
#include "story/StoryScene.h"
#include "support/paths/SamplePaths.h"
#include "town/CityFile.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "writers/MapFileWriter.h"

namespace readerfuzz {

namespace {

constexpr const char* kCityFile = "city_10001";

// A city file from the table archive, taken into the town as the town's loading does (its NPCs, dialogs, missions
// and crossing table), and as a boss town's loading does (the map and NPC places only).
bool feedCity(std::span<const uint8_t> bytes) {
    packTable(kCityFile, bytes);
    const auto city = readCityFile(kCityFile);
    if (!city) return false;
    Village& village = *Village::instance();
    village.setVillageId(city->id());
    const bool taken = village.parseFromData(&*city);
    village.initializeMapWith(&*city);
    village.releaseVillage();
    NpcMgr::instance()->clean();
    DialogMgr::instance()->clean();
    MissionMgr::instance()->clean();
    return taken;
}

std::vector<Bytes> citySeeds() {
    std::vector<Bytes> seeds;
    for (int id : samplecities::cityIds()) {
        const std::string text = protocol::serializePartial(samplecities::city(id));
        seeds.emplace_back(text.begin(), text.end());
    }
    return seeds;
}

// The scenes that route server replies, each made as the game makes it.
struct SceneKind {
    const char* name;
    std::function<engine::Ref<BaseScene>()> make;
};

template <class SceneClass>
SceneKind kind(const char* name) {
    return {name, [] { return engine::Ref<BaseScene>(SceneClass::create()); }};
}

constexpr size_t kTitleScene = 1;
constexpr size_t kStoryScene = 12;

const std::vector<SceneKind>& sceneKinds() {
    static const std::vector<SceneKind> kinds = {
        kind<VillageScene>("town"),
        kind<TitleScene>("title"),
        kind<RegisterUserScene>("register"),
        kind<GotoVillageScene>("town loading"),
        kind<GotoUnionScene>("union loading"),
        kind<GotoBossScene>("world boss loading"),
        kind<GotoSingleBossScene>("single boss loading"),
        kind<GotoBattleScene>("fight loading"),
        kind<StatScene>("fight statistics"),
        kind<CampaignMapScene>("campaign map"),
        kind<BattleMapScene>("classic map"),
        kind<BattleScene>("classic fight"),
        kind<StoryScene>("story"),
        kind<RunningsScene>("board game"),
        kind<WorldMapScene>("world map"),
        kind<TestScene>("developer menu"),
        kind<OpeningStoryScene>("opening story"),
    };
    return kinds;
}

// The real application offscreen, on a manual clock, over the sample's assets: the stage the scenes run on. Made
// on the first reply and kept, as making the town anew for every input would cost more than the reply itself.
class ReplyStage : public engine::ApplicationDelegate {
public:
    ReplyStage() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Clock::instance().useManual(0);
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setWritablePath(scratch().freshFolder("stage"));
        files.setResourceRoot(VELTRANE_SAMPLE_ASSETS);
        engine::ApplicationOptions options;
        options.window.vsync = false;
        app_ = std::make_unique<engine::Application>(*this, options);
        std::string error;
        started_ = app_->start(error);
        engine::Director::instance().setRasterizing(false);
    }
    ~ReplyStage() override {
        scene_ = nullptr;
        app_.reset();
        engine::Clock::instance().useReal();
    }
    ReplyStage(const ReplyStage&) = delete;
    ReplyStage& operator=(const ReplyStage&) = delete;

    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    // The scene of that kind, running; made anew when the one before has left the stage, or when asked to.
    BaseScene* running(size_t kindIndex, bool fresh = false) {
        if (!started_) return nullptr;
        if (fresh || kindIndex != kind_ || !scene_ || engine::Director::instance().getRunningScene() != scene_.get()) {
            scene_ = sceneKinds()[kindIndex].make();
            kind_ = kindIndex;
            if (!scene_) return nullptr;
            engine::Director::instance().replaceScene(scene_.get());
            frame();
        }
        return engine::Director::instance().getRunningScene() == scene_.get() ? scene_.get() : nullptr;
    }

    void frame() {
        engine::Clock::instance().advance(engine::Director::instance().getAnimationInterval());
        app_->step();
        app_->present();
        glFlush();
    }

private:
    std::unique_ptr<engine::Application> app_;
    bool started_ = false;
    engine::Ref<BaseScene> scene_;
    size_t kind_ = 0;
};

// Not ended at exit: the singletons its scenes use may already be gone then. releaseReaders ends it while they live.
ReplyStage*& replyStage() {
    static ReplyStage* stage = nullptr;
    return stage;
}

// A reply as the connection hands it over: queued for the main thread, then executed by the running scene's next
// frame and routed by it. The first byte picks the scene, the rest is the Result.
bool feedReply(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    HostScope host;
    if (!replyStage()) replyStage() = new ReplyStage();
    BaseScene* scene = replyStage()->running(bytes[0] % sceneKinds().size());
    if (!scene) return false;
    auto result = std::make_unique<pb::Result>();
    const bool parsed = protocol::parsePartial(
        *result, std::string_view(reinterpret_cast<const char*>(bytes.data() + 1), bytes.size() - 1));
    auto action = std::make_unique<NetworkAction>(nullptr);
    action->setResult(std::move(result));
    ActionManager::instance()->addAction(std::move(action));
    replyStage()->frame();
    // The reply is delivered when no scene left it queued; what the scene queued after it (the busy indicator that a
    // request sent with no connection takes down, say) is not the reply.
    bool delivered = true;
    while (std::unique_ptr<Action> left = ActionManager::instance()->getFirstAction()) {
        if (left->type == ACTION_NETWORK) delivered = false;
    }
    return parsed && delivered;
}

// The town services whose screens decode replies, by the tag the town HUD's dispatcher opens them with: the screens
// that ask the server first and open on its answer, and the ones that open at once and take the replies after.
constexpr int kServiceTags[] = {
    CCBVillage::TAG_PLAYER,
    CCBVillage::TAG_BAG,
    CCBVillage::TAG_TEAM,
    CCBVillage::TAG_EQUIPMENT,
    CCBVillage::TAG_PUB,
    CCBVillage::TAG_SKILLS,
    CCBVillage::TAG_FRIENDS,
    CCBVillage::TAG_UNION,
    CCBVillage::TAG_PET_EQUIP,
    CCBVillage::TAG_PET_MERGE,
    CCBVillage::TAG_PET_SACRIFICE,
    CCBVillage::TAG_DRAW,
    CCBVillage::TAG_SHOP,
    CCBVillage::TAG_VIP,
    CCBVillage::TAG_TIPS,
    CCBVillage::TAG_DAILY_REWARDS,
    CCBVillage::TAG_ONLINE_REWARD,
    CCBVillage::TAG_LEVEL_PACK,
    CCBVillage::TAG_MISSION,
    CCBVillage::TAG_USER_INFO,
    CCBVillage::TAG_SETTINGS,
    CCBVillage::TAG_CHECK_IN,
    CCBVillage::TAG_UNION_CHECK_IN,
    CCBVillage::TAG_ARENA,
};
// The popups that no tag opens, by the HUD's own open operations: the top-left panel's alchemy and energy, the union
// list and a union's view, and the union's buildings.
void (*const kServiceOpeners[])(CCBVillage&) = {
    [](CCBVillage& hud) { hud.openAlchemyView(); },
    [](CCBVillage& hud) { hud.openPowerChargeView(); },
    [](CCBVillage& hud) { hud.openUnionListView(); },
    [](CCBVillage& hud) { hud.openUnionView(1); },
    [](CCBVillage& hud) { hud.openUnionWarehouseView(); },
    [](CCBVillage& hud) { hud.openUnionWorshipTowerView(); },
    [](CCBVillage& hud) { hud.openUnionTrainingHouseView(nullptr); },
};
constexpr size_t kServiceCount = std::size(kServiceTags) + std::size(kServiceOpeners);

void openService(CCBVillage& hud, size_t index) {
    if (index < std::size(kServiceTags)) return hud.handleActionByTag(kServiceTags[index]);
    kServiceOpeners[index - std::size(kServiceTags)](hud);
}

// A reply to a town service's screen: a fresh town, the service opened by its tag (its request goes nowhere), a
// frame, then the reply as the connection hands it over, routed by the town to the open screen. The first byte
// picks the service, the rest is the Result.
bool feedScreenReply(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    HostScope host;
    if (!replyStage()) replyStage() = new ReplyStage();
    auto* town = dynamic_cast<VillageScene*>(replyStage()->running(0, true));
    CCBVillage* hud = town ? town->getVillageView() : nullptr;
    if (!hud) return false;
    openService(*hud, bytes[0] % kServiceCount);
    replyStage()->frame();
    auto result = std::make_unique<pb::Result>();
    const bool parsed = protocol::parsePartial(
        *result, std::string_view(reinterpret_cast<const char*>(bytes.data() + 1), bytes.size() - 1));
    auto action = std::make_unique<NetworkAction>(nullptr);
    action->setResult(std::move(result));
    ActionManager::instance()->addAction(std::move(action));
    replyStage()->frame();
    replyStage()->frame();
    while (ActionManager::instance()->getFirstAction()) {
    }
    return parsed;
}

// A recorded battle start of the developer menu, read from its file as the menu reads it, and the fight it holds
// started as the menu starts it, then ended.
bool feedBattleFile(std::span<const uint8_t> bytes) {
    HostScope host;
    if (!replyStage()) replyStage() = new ReplyStage();
    const std::optional<pb::FightInfo> fight = battlefile::read(scratch().file("battle.data", bytes));
    if (!fight) return false;
    battlefile::start(*fight);
    replyStage()->frame();
    World::instance()->cleanChapter();
    return true;
}

// A story map as a chapter's story loads it (the story scene plays the begin script of the world's story map), played
// by the story scene for a few seconds: its speeches, moves, camera and the units it names, then ended.
bool feedStoryPlay(std::span<const uint8_t> bytes) {
    constexpr int kFrames = 180;
    DataBlock block = bytes.empty() ? DataBlock() : DataBlock(bytes.data(), static_cast<unsigned int>(bytes.size()));
    auto map = engine::make<MapData>();
    if (!map->readBytes(block)) return false;
    HostScope host;
    if (!replyStage()) replyStage() = new ReplyStage();
    World* world = World::instance();
    world->units().layoutMapFile = map;
    const bool played = replyStage()->running(kStoryScene, true) != nullptr;
    for (int frame = 0; frame < kFrames && played; ++frame) replyStage()->frame();
    replyStage()->running(0, true);
    world->cleanSubChapter();
    world->units().layoutMapFile = nullptr;
    return played;
}

std::vector<Bytes> storyPlaySeeds() {
    std::vector<Bytes> seeds;
    std::ifstream in(std::string(VELTRANE_SAMPLE_CONTENT) + "/maps/story_102_start.txt", std::ios::binary);
    samplewriters::MapFile map;
    std::string error;
    if (samplewriters::parseMapText(std::string(std::istreambuf_iterator<char>(in), {}), map, error))
        seeds.push_back(samplewriters::mapFileBytes(map));
    return seeds;
}

std::vector<Bytes> battleFileSeeds() {
    std::vector<Bytes> seeds;
    for (int number = battlefile::kFirstFile; number <= battlefile::kFileCount; number += 5) {
        std::ifstream in(std::string(VELTRANE_SAMPLE_ASSETS) + "/" + battlefile::nameOf(number), std::ios::binary);
        Bytes seed{std::istreambuf_iterator<char>(in), {}};
        if (!seed.empty()) seeds.push_back(std::move(seed));
    }
    return seeds;
}

Bytes replyBytes(size_t kindIndex, int cmd, int code, const std::string& payload) {
    pb::Result result;
    result.set_cmd(cmd);
    result.set_code(code);
    result.set_msg("refused");
    if (!payload.empty()) result.set_obj(payload);
    const std::string text = protocol::serializePartial(result);
    Bytes seed{static_cast<uint8_t>(kindIndex)};
    seed.insert(seed.end(), text.begin(), text.end());
    return seed;
}

// Each command of the town's routing, accepted and refused; the common replies every scene handles, for each scene.
std::vector<Bytes> replySeeds() {
    std::vector<Bytes> seeds;
    for (const VillageScene::ReplyRoute& route : VillageScene::replyRoutes())
        for (int cmd : route.commands) {
            seeds.push_back(replyBytes(0, cmd, pb::CODE_SUCCESS, std::string("\x08\x01", 2)));
            seeds.push_back(replyBytes(0, cmd, pb::CODE_SUCCESS + 1, {}));
        }
    for (size_t scene = 1; scene < sceneKinds().size(); ++scene)
        for (int cmd : {int{pb::CmdTypeHeartbeat}, int{pb::CmdTypeLogin}, int{pb::CmdTypePlayerStatusUpdate}})
            seeds.push_back(replyBytes(scene, cmd, pb::CODE_SUCCESS, {}));
    return seeds;
}

// Each command of the town's routing, accepted, to one of the services in turn; the refusals go to the screens the
// scenes' pass already covers.
std::vector<Bytes> screenReplySeeds() {
    std::vector<Bytes> seeds;
    size_t next = 0;
    for (const VillageScene::ReplyRoute& route : VillageScene::replyRoutes())
        for (int cmd : route.commands)
            seeds.push_back(replyBytes(next++ % kServiceCount, cmd, pb::CODE_SUCCESS, std::string("\x08\x01", 2)));
    return seeds;
}

// The account service's replies to the title screen, each after the request that expects it: the first byte picks
// the account URL set (whose answer asks at once whether a guest may log in) or a social-network login; the rest is
// the body the service sent. The requests themselves, and the ones a reply leads to, go to the fuzzer's proxy.
enum class AccountRequest : uint8_t { UrlSet, SocialLogin, Count };

std::unique_ptr<ProxyScope>& accountProxy() {
    static std::unique_ptr<ProxyScope> proxy;
    return proxy;
}

bool feedAccountReply(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    HostScope host;
    if (!accountProxy()) accountProxy() = std::make_unique<ProxyScope>();
    if (!replyStage()) replyStage() = new ReplyStage();
    auto* scene = dynamic_cast<TitleScene*>(replyStage()->running(kTitleScene));
    CCBTitle* title = scene ? scene->getTitleView() : nullptr;
    if (!title) return false;
    switch (static_cast<AccountRequest>(bytes[0] % static_cast<uint8_t>(AccountRequest::Count))) {
        case AccountRequest::UrlSet:
        case AccountRequest::Count:
            title->requestAccountUrls();
            break;
        case AccountRequest::SocialLogin:
            title->facebookLogin("brannoc@example.org:social-token");
            break;
    }
    HttpListener* listener = HttpConnector::instance().getListener();
    if (listener != title) return false;
    listener->onHttpData(CCBAccountPopup::kHttpOk, bytes.data() + 1, static_cast<unsigned int>(bytes.size() - 1));
    replyStage()->frame();
    while (ActionManager::instance()->getFirstAction()) {
    }
    return true;
}

std::vector<Bytes> accountReplySeeds() {
    pb::PbTovaraUrl urls;
    urls.set_loginurl("http://127.0.0.1:11000/46pelacc/login.do");
    urls.set_registerurl("http://127.0.0.1:11000/46pelacc/register.do");
    urls.set_chpwdurl("http://127.0.0.1:11000/46pelacc/chpwd.do");
    urls.set_anonymousurl("http://127.0.0.1:11000/46pelacc/anonymous.do");
    urls.set_anonymousbindurl("http://127.0.0.1:11000/46pelacc/bind.do");
    urls.set_anonymousenableurl("http://127.0.0.1:11000/46pelacc/enable.do");
    pb::PbThirdPartyData login;
    login.set_code(pb::THIRD_PARTY_CODE_SUCCESS);
    login.set_token("social-token-0042");
    login.set_msg("ok");
    login.set_cananonymous(true);
    std::vector<Bytes> seeds;
    for (const auto& [request, body] : {std::pair{AccountRequest::UrlSet, protocol::serializePartial(urls)},
                                        std::pair{AccountRequest::SocialLogin, protocol::serializePartial(login)}}) {
        Bytes seed{static_cast<uint8_t>(request)};
        seed.insert(seed.end(), body.begin(), body.end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

}  // namespace

std::vector<ReaderEntry> townReaders() {
    return {
        {"city", feedCity, citySeeds},
        {"replies", feedReply, replySeeds},
        {"screen-replies", feedScreenReply, screenReplySeeds},
        {"battle-file", feedBattleFile, battleFileSeeds},
        {"story-play", feedStoryPlay, storyPlaySeeds},
        {"account-service", feedAccountReply, accountReplySeeds},
    };
}

void releaseReaders() {
    delete replyStage();
    replyStage() = nullptr;
    accountProxy().reset();
}

}  // namespace readerfuzz
