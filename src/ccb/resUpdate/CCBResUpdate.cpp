/*
 * Switches between asking the player about a download and showing its progress, and posts the
 * matching action to ActionManager. toConfirmMode either shows the question or confirms by itself,
 * at once or later in onEnter, and both ways end in onOkPressed. That method reads mUpdateMode at
 * the moment it posts, so the mode must be set before toConfirmMode is called.
 */
#include "ccb/resUpdate/CCBResUpdate.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/platform/AndroidUtil.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "scene/Layer.h"
#include "text/Label.h"
#include "widget/Button.h"

void CCBResUpdate::bind(engine::ScreenBindings& b) {
    // Used without a null test in both mode switches; the optional widgets below are tested before
    // each use.
    b.member("confirmLayer", confirmLayer);
    b.optional("confirmText", confirmText);
    b.optional("curVer", curVer);
    b.optional("updateLayer", updateLayer);
    b.optional("newestVer", newestVer);
    b.optional("updateInfo", updateInfo);
    b.handler("onOkPressed", &CCBResUpdate::onOkPressed);
    b.handler("onCancelPressed", &CCBResUpdate::onCancelPressed);
}

void CCBResUpdate::onLoadCompleted() { setUpdateInfo(Language::instance()->getText("RES_UPDATE_PREPARING", "")); }

void CCBResUpdate::onEnter() {
    CCBBase::onEnter();
    if (!confirmOnEnter_) return;
    // Cleared before confirming, so that entering again does not post the action a second time.
    confirmOnEnter_ = false;
    onOkPressed(nullptr, 0);
}

int CCBResUpdate::confirmAction(int mode) {
    // Any mode other than UPDATE_MODE_OTHER_PACK falls back to the pending action.
    return mode == UPDATE_MODE_OTHER_PACK ? ACTION_RES_UPDATE_OTHER_PACK : ACTION_RES_UPDATE_PENDING;
}

std::string CCBResUpdate::versionLine(const std::string& caption, int version) {
    return TextFormat::format("%s：%d", {caption, static_cast<long long>(version)});
}

void CCBResUpdate::toConfirmMode(std::uint64_t bytes) {
    if (updateLayer) updateLayer->setVisible(false);
    const double megabytes = static_cast<double>(static_cast<float>(bytes) / static_cast<float>(kBytesPerMegabyte));
    // Drops a confirmation left over from an earlier small size, which onEnter would otherwise
    // still post after a larger one.
    confirmOnEnter_ = false;
    // 524288 bytes give 0.5 and are confirmed without asking; 1048576 bytes give exactly 1.0 and
    // show the question.
    if (megabytes < 1.0) {
        confirmLayer->setVisible(false);
        if (isRunning())
            onOkPressed(nullptr, 0);
        else
            confirmOnEnter_ = true;
        return;
    }
    confirmLayer->setVisible(true);
    if (confirmText)
        confirmText->setString(
            TextFormat::format(Language::instance()->getText("TO_TITLE_VIEW_INFO_4", ""), {megabytes}));
}

void CCBResUpdate::toUpdateMode() {
    confirmLayer->setVisible(false);
    if (updateLayer) updateLayer->setVisible(true);
}

void CCBResUpdate::setUpdateInfo(const std::string& text) {
    if (updateInfo) updateInfo->setString(text);
}

void CCBResUpdate::setVersion(int current, int latest) {
    Language* language = Language::instance();
    if (curVer) curVer->setString(versionLine(language->getText("RES_UPDATE_VERSION_NOW", ""), current));
    if (newestVer) newestVer->setString(versionLine(language->getText("RES_UPDATE_VERSION_LATEST", ""), latest));
}

void CCBResUpdate::onOkPressed(engine::Button*, unsigned) {
    ActionManager::instance()->addAction(confirmAction(mUpdateMode));
}

void CCBResUpdate::onCancelPressed(engine::Button*, unsigned) { AndroidUtil::exitApp(); }
