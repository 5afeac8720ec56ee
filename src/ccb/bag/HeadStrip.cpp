/*
 * Builds the column of hero heads from the player's job list. addColumn asks unlockedJobs for the
 * jobs, makes a head for each, stacks them in a transparent container and puts that into a scroll
 * list.
 */
#include "ccb/bag/HeadStrip.h"

#include "ccb/bag/CCBBagHead.h"
#include "core/Log.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "scene/LayerColor.h"
#include "ui/scroll/ScrollArrowLayer.h"

namespace headstrip {

std::vector<int> unlockedJobs() {
    const std::vector<int> jobs = UserData::instance()->getJobArray();
    std::vector<int> shown;
    // Walks the job array backwards, so its last entry is shown first.
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) {
        const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(*it);
        if (!info) {
            engine::log("addPlayerHeader: error info == NULL jobID = %d", *it);
            continue;
        }
        if (info->unlocked) shown.push_back(*it);
    }
    return shown;
}

engine::Ref<CCBBagHead> makeHead(int job, const engine::Control::Handler& onPress) {
    engine::Ref<CCBBagHead> head = CCBBagHead::createView();
    if (head) head->initWith(job, UserData::instance()->getPlayerGender(job), onPress);
    return head;
}

Column addColumn(engine::Node* holder, int selectedJob, float step, const engine::Control::Handler& onPress) {
    const engine::Size area = holder->getContentSize();
    engine::Ref<engine::LayerColor> container = engine::LayerColor::create({0, 0, 0, 0}, area.width, 0);
    Column column;
    float selectedY = 0;
    float y = 0;
    for (const int job : unlockedJobs()) {
        engine::Ref<CCBBagHead> head = makeHead(job, onPress);
        // A head that fails to load takes no space, because y grows only after a head is added.
        if (!head) continue;
        head->setPosition(0, y);
        head->setBeTap(job == selectedJob);
        if (job == selectedJob) {
            column.selected = head.get();
            selectedY = y;
        }
        container->addChild(head.get());
        column.heads.push_back(head);
        y += step;
    }
    // y is now one step past the last head: three heads at step 100 sit at 0, 100 and 200 in a
    // height of 300.
    container->setContentSize({area.width, y});
    column.list = ScrollArrowLayer::create(area);
    column.list->setDirection(engine::ScrollDirection::Vertical);
    column.list->setContainer(container.get());
    column.list->setPosition(0, 0);
    holder->addChild(column.list.get());
    // With a 600-high area and the selected head at 200, the offset is 300 - 200 = 100, which
    // brings it to 300. Without a selected head, selectedY stays 0 and the first head is centred.
    column.list->setContentOffset({0, area.height / 2 - selectedY});
    return column;
}

}  // namespace headstrip
