/*
 * Assembles the world map and walks the leader between its cities. A touched point sets the
 * leader's target, the scene's frames move him through update, and a notification on arrival calls
 * hasReachTarget, which changes the village and the scene. The map layer, the city points and the
 * leader are built in that order because each step uses what the one before it stored. The scroll
 * view reports page changes back here, and they are handed on to the frame's markers.
 */
#include "ccb/village/WorldMapView.h"

#include "app/scene/SceneMgr.h"
#include "app/text/TextFormat.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "ccb/village/CCBWorldMapFrame.h"
#include "ccb/village/WorldMapPoint.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "data/world/WorldMapPointMgr.h"
#include "entry/ResUpdateScene.h"
#include "loading/GotoVillageScene.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

engine::Ref<WorldMapView> WorldMapView::create() {
    auto view = engine::make<WorldMapView>();
    return view->initView() ? view : nullptr;
}

bool WorldMapView::initView() {
    if (!init()) return false;
    Camera::instance().setCameraMode(kCameraModeWorldMap);
    setMapSize();
    initScrollView();
    initCityPoint();
    if (engine::Ref<CCBWorldMapFrame> frame = CCBWorldMapFrame::createView()) {
        frame_ = frame.get();
        addChild(frame.get());
        // The first page was shown before the frame existed, so its markers are set by hand to the
        // centre cell.
        frame_->selectPage(1, 1);
    }
    initPlayer();
    // Comes after the frame and the leader: it reads the leader's target, and the page it opens
    // reaches the markers through the delegate.
    selectFocusCity();
    engine::NotificationCenter::instance().addObserver(this, kReachTargetNotification,
                                                       [this](engine::Object*) { hasReachTarget(); });
    constexpr int kWorldMapMission = 31;
    GuideMgr& guide = GuideMgr::instance();
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    // The event goes out only on this mission and while the guide's flag is unset; the flag is
    // saved straight after.
    if (leader && leader->getCurMissionId() == kWorldMapMission && !guide.getFlag()) {
        guide.sendAnalyticsGuideEventAfterRegister("寻路打开世界地图", "Step_041");
        guide.saveOpenWorldMapFlag();
    }
    return true;
}

WorldMapView::~WorldMapView() {
    Camera::instance().setCameraMode(Camera::CAMERA_MODE_MAP);
    // The leader outlives this view, so he is taken off the map layer before the layer goes.
    if (mapLayer_ && leader_) {
        leader_->removeFromParent();
        leader_->setParentNode(nullptr);
    }
    cityPoints_.clear();
    // The observer's callback holds a bare this, so it must not outlive the view.
    engine::NotificationCenter::instance().removeObserver(this, kReachTargetNotification);
    engine::logDebug("~WorldMapView!!!!");
    GuideMgr::instance().stopGuide();
}

void WorldMapView::update(float dt) {
    if (leader_) leader_->update(dt);
}

void WorldMapView::setMapSize() {
    mapWidth_ = kMapWidth;
    mapHeight_ = kMapHeight;
    Camera& camera = Camera::instance();
    camera.setMaxSize({kMapWidth, kMapHeight});
    camera.setScreenSize({kWindowWidth, kWindowHeight});
    camera.reset();
    camera.updateViewRect();
    engine::logDebug("initCamera (%f,%f,%f)", camera.getX(), camera.getY(), camera.getZ());
}

void WorldMapView::initScrollView() {
    auto layer = engine::make<engine::Layer>();
    layer->init();
    layer->setContentSize({kMapWidth, kMapHeight});
    // Pictures are numbered row by row from the top left, unlike the pages, which run in a spiral.
    // Picture 5 has its top left corner at (960, 1920 - 640 = 1280) and is the centre, which is
    // page 1.
    for (int k = 1; k <= kPictureCount; ++k) {
        auto picture =
            ViewHelper::createSpriteWithFile(TextFormat::format(kPictureFormat, {static_cast<long long>(k)}));
        if (!picture) continue;
        picture->setAnchorPoint({0, 1});
        picture->setPosition(
            {static_cast<float>((k - 1) % 3) * kPageWidth, kMapHeight - static_cast<float>((k - 1) / 3) * kPageHeight});
        layer->addChild(picture);
    }
    engine::Ref<WorldMapScrollView> window = WorldMapScrollView::create({kWindowWidth, kWindowHeight}, layer.get());
    // On failure both scrollView_ and mapLayer_ stay null, and the later steps test for that.
    if (!window) return;
    scrollView_ = window.get();
    mapLayer_ = layer.get();
    addChild(window);
    // The page size must be known before setDefaultPage works out an offset from it.
    scrollView_->setPage(WorldMapScrollView::kGridSize, WorldMapScrollView::kGridSize);
    scrollView_->setScrollDelegate(this);
    scrollView_->setDefaultPage(WorldMapScrollView::kFirstPage);
}

engine::Point WorldMapView::getTopLeftUsingPage(int page) {
    if (page < WorldMapScrollView::kFirstPage || page > WorldMapScrollView::kLastPage) return {0, 0};
    const WorldMapScrollView::PageCell cell = WorldMapScrollView::cellOf(page);
    return {cell.column * kMapWidth / 3, cell.row * kMapHeight / 3};
}

void WorldMapView::initCityPoint() {
    cityPoints_.clear();
    const WorldMapPointMgr& table = WorldMapPointMgr::instance();
    const int currentCity = Village::instance()->getVillageId();
    for (int i = 0; i < table.getDataCount(); ++i) {
        const WorldMapData* row = table.getWorldMapData(i);
        // A row with a page below 1 gets no button, so getMapPoint finds nothing for its city.
        if (row == nullptr || row->page < WorldMapScrollView::kFirstPage) continue;
        const engine::Point corner = getTopLeftUsingPage(row->page);
        engine::Ref<WorldMapPoint> point = WorldMapPoint::create(*row, corner, this);
        const engine::Point p{corner.x + row->offsetX, corner.y + row->offsetY};
        // Kept with y downwards here; initPlayer turns it round. An offset of (300, 200) on page
        // 6, whose corner is (1920, 640), gives (2220, 840), and the button's node stands at y =
        // 1080.
        if (row->cityId == currentCity) curCityPoint_ = p;
        point->setPosition({p.x, kMapHeight - p.y});
        if (mapLayer_) mapLayer_->addChild(point);
        cityPoints_.push_back(point);
    }
}

void WorldMapView::initPlayer() {
    leader_ = Village::instance()->getTeamLeader();
    if (leader_ == nullptr) return;
    leader_->setIsInWorldMap(true);
    if (mapLayer_ == nullptr) return;
    // Converts the stored point in place, so this may run only once after each initCityPoint. A
    // city at y = 840 puts the leader at 1920 - 840 - 60 = 1020.
    curCityPoint_.y = kMapHeight - curCityPoint_.y - kLeaderBelowCity;
    leader_->setPosition(curCityPoint_);
    leader_->setScale(engine::Point(kLeaderScale, kLeaderScale));
    // He may still hang in another scene's tree, and a node can have only one parent.
    leader_->removeFromParent();
    mapLayer_->addChild(leader_);
    leader_->setParentNode(nullptr);
    // A walk across villages goes on by itself; a target without a button gives null, which
    // setTarget ignores.
    if (leader_->getFindRoadState() == VillagePlayer::kFindRoadAcrossVillages)
        setTarget(getMapPoint(leader_->getTargetVillage()));
}

void WorldMapView::selectFocusCity() {
    const bool autoWalk = leader_ && leader_->getFindRoadState() == VillagePlayer::kFindRoadAcrossVillages &&
                          leader_->getTargetVillage() >= 1;
    // On such a walk the map opens on the destination, otherwise on the current village.
    const int focus = autoWalk ? leader_->getTargetVillage() : Village::instance()->getVillageId();
    for (const auto& point : cityPoints_) point->setSelected(point->getCityId() == focus);
    if (const WorldMapData* row = WorldMapPointMgr::instance().getWorldMapDataByCityId(focus)) {
        engine::logDebug("============= city=%d page=%d", focus, row->page);
        if (scrollView_) scrollView_->setDefaultPage(row->page);
    }
}

WorldMapPoint* WorldMapView::getMapPoint(int cityId) const {
    for (const auto& point : cityPoints_)
        if (point->getCityId() == cityId) return point.get();
    return nullptr;
}

void WorldMapView::setTarget(WorldMapPoint* point) {
    if (point == nullptr || leader_ == nullptr) return;
    leader_->setTargetVillage(point->getCityId());
    const engine::Point position = point->getPosition();
    leader_->setSimpleWalking(true);
    leader_->setMovingTarget({position.x, position.y - kLeaderBelowCity});
}

void WorldMapView::didTouchMapPoint(WorldMapPoint* point) {
    // Goes through all cities so that selecting one clears the others.
    for (const auto& city : cityPoints_) city->setSelected(city.get() == point);
}

void WorldMapView::hasReachTarget() {
    if (leader_ == nullptr) return;
    // Read before the calls below change the leader's state.
    const int target = leader_->getTargetVillage();
    leader_->changeState(0);
    if (leader_->isAutoFindRoad()) leader_->changeFindRoadState(VillagePlayer::kFindRoadInVillage);
    leader_->setSimpleWalking(false);
    engine::logDebug("hasReachTarget %d", target);
    // The village is changed before either scene is created.
    Village::instance()->setVillageId(target);
    if (World::instance()->isInsideDefaultCity(target) || !World::isOtherPackageMissing()) {
        SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
        return;
    }
    engine::Ref<ResUpdateScene> update = ResUpdateScene::create();
    if (update) update->initMode(kResUpdateOtherPack);
    SceneMgr::instance()->gotoScene(update.get());
}

void WorldMapView::startGuide() {
    GuideMgr& guide = GuideMgr::instance();
    // Called on each frame, so the step stays pending until the city's button exists and has a
    // parent.
    if (guide.mNextStep != GUIDE_STEP_WORLD_MAP_CITY) return;
    WorldMapPoint* city = getMapPoint(Village::kSecondVillageId);
    engine::Button* button = city ? city->getButton() : nullptr;
    if (!button || !button->getParent()) return;
    // The guide takes a point in world space, which depends on the page the map is scrolled to.
    engine::Point point = button->getParent()->convertToWorldSpace(button->getPosition());
    point.y -= kGuideArrowBelow;
    guide.startGuide(GUIDE_STEP_WORLD_MAP_CITY, point);
    // Clearing the step makes the following frames return at the first test.
    guide.mNextStep = GUIDE_STEP_NONE;
}

void WorldMapView::didScrollToPage(int page) {
    // frame_ is still null when initScrollView shows the first page.
    if (frame_) frame_->selectPage(page);
}

void WorldMapView::didScrollTo(int row, int column) {
    if (frame_) frame_->selectPage(row, column);
}
