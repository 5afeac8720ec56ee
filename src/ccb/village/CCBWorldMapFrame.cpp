/*
 * Shows the current page by swapping marker textures. Loading must come first: it fetches the two
 * pictures and sorts the six bound sprites into rows and columns, and selectPage then resets the
 * markers before it lights one of each. A missing sprite or texture is passed over.
 */
#include "ccb/village/CCBWorldMapFrame.h"

#include "app/common/GameCommon.h"
#include "core/Log.h"
#include "scene/Sprite.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kFolder = "WorldMap";
constexpr const char* kSelectedPicture = "map_point2.png";
constexpr const char* kUnselectedPicture = "map_point1.png";

void setMarker(engine::Sprite* marker, engine::Texture* texture) {
    if (!marker || !texture) return;
    marker->setTexture(texture);
    // The rect is set along with the texture, so that it fits the new picture's size and not the
    // former one's.
    const engine::Size size = texture->getContentSize();
    marker->setTextureRect({0, 0, size.width, size.height});
}

}  // namespace

void CCBWorldMapFrame::bind(engine::ScreenBindings& b) {
    b.member("map_1", map_1);
    b.member("map_2", map_2);
    b.member("map_3", map_3);
    b.member("map_4", map_4);
    b.member("map_5", map_5);
    b.member("map_6", map_6);
}

void CCBWorldMapFrame::onLoadCompleted() {
    selected_ = ViewHelper::createTextureWithFile(GameCommon::getCcbResroucePath(kFolder, kSelectedPicture));
    unselected_ = ViewHelper::createTextureWithFile(GameCommon::getCcbResroucePath(kFolder, kUnselectedPicture));
    columns_ = {map_4, map_5, map_6};
    rows_ = {map_1, map_2, map_3};
}

void CCBWorldMapFrame::selectPage(int row, int col) {
    if (row < 0 || col < 0) return;
    // Resetting all six first means the former page needs no record. Page (1, 2) then lights map_2
    // and map_6.
    for (auto* markers : {&columns_, &rows_}) {
        for (engine::Sprite* marker : *markers) setMarker(marker, unselected_.get());
    }
    if (col < kMarkers) setMarker(columns_[static_cast<std::size_t>(col)], selected_.get());
    if (row < kMarkers) setMarker(rows_[static_cast<std::size_t>(row)], selected_.get());
}

void CCBWorldMapFrame::selectPage(int page) { engine::logDebug("CCBWorldMapFrame::selectPage page=%d", page); }

bool CCBWorldMapFrame::isSelected(const engine::Sprite* marker) const {
    return marker && selected_ && marker->getTexture() == selected_.get();
}
