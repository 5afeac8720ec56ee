/*
 * Fills a head-and-level cell from one entry and tints both parts according to a single selected
 * flag. Loading leaves the cell unselected, and a press selects it.
 */
#include "ccb/friend/CCBCellCompareIcon.h"

#include "app/text/TextFormat.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr engine::Color3B kSelected{255, 255, 255};
constexpr engine::Color3B kUnselected{166, 166, 166};
constexpr engine::Color3B kStroke{0, 0, 0};
constexpr float kStrokeWidth = 2;

}  // namespace

void CCBCellCompareIcon::bind(engine::ScreenBindings& b) {
    b.member("icon", icon);
    b.member("level", level);
    b.handler("onBut", &CCBCellCompareIcon::onBut);
}

void CCBCellCompareIcon::onLoadCompleted() {
    level->enableStroke(kStroke, kStrokeWidth);
    // Applies the grey tint at once, so the look agrees with selected_ before any press.
    setIconSelected(false);
}

void CCBCellCompareIcon::refreshNodeByObject(const CompareIconData& entry) {
    ViewHelper::setSpriteTextureUsingRandomReader(
        icon, CharacterInfoDataMgr::instance().getCharacterIcon1(entry.job, entry.gender));
    // Level 30 reads "LV:30".
    level->setString(TextFormat::format(kLevelFormat, {static_cast<long long>(entry.level)}));
}

void CCBCellCompareIcon::setIconSelected(bool selected) {
    selected_ = selected;
    icon->setColor(selected ? kSelected : kUnselected);
    level->setColor(selected ? kSelected : kUnselected);
}

// A press only selects and never toggles; going back to grey takes a call of
// setIconSelected(false).
void CCBCellCompareIcon::onBut(engine::Object*, unsigned) { setIconSelected(true); }
