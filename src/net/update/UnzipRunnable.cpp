#include "net/update/UnzipRunnable.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/SoundManager.h"
#include "core/Log.h"
#include "net/update/ResUpdateHelper.h"
#include "net/update/ResUpdater.h"

void UnzipRunnable::run() {
    ResUpdateHelper& helper = ResUpdateHelper::instance();
    switch (step_) {
        case STEP_UNZIP_DEFAULT:
            if (helper.installDefault() != 0) engine::logError("doUnzipLocalDefaultRes 解压错误");
            ActionManager::instance()->addAction(ACTION_UNZIP_DEFAULT_DONE);
            break;
        case STEP_OTHER:
            if (helper.isOtherPackageMissing()) ResUpdater::setOtherPackageMissing(true);
            ActionManager::instance()->addAction(ACTION_UNZIP_OTHER_DONE);
            break;
        case STEP_UNZIP_TABLE:
            if (helper.installTable() != 0) engine::logError("doUnzipLocalTableRes 解压错误");
            ActionManager::instance()->addAction(ACTION_UNZIP_TABLE_DONE);
            break;
        case STEP_SOUND:
            SoundManager::instance()->doLoadSoundMusic();
            ActionManager::instance()->addAction(ACTION_UNZIP_SOUND_DONE);
            break;
        default:
            break;
    }
}
