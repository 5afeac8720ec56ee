#pragma once

#include <array>

#include "core/Ref.h"
#include "render/Texture.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Sprite;
}

// The page indicator around the world map: three column markers and three row markers, of which the page's
// column and row show the selected picture.
class CCBWorldMapFrame : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"village", "worldMapFrame"};
    static constexpr int kMarkers = 3;

    static engine::Ref<CCBWorldMapFrame> createView() { return ::createView<CCBWorldMapFrame>(); }

    void onLoadCompleted() override;
    // Marks the page's row and column; a negative index changes nothing, an index past the markers is skipped.
    void selectPage(int row, int col);
    // Pages are given as row and column; this form only logs.
    void selectPage(int page);

    bool isSelected(const engine::Sprite* marker) const;
    engine::Sprite* rowMarker(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    engine::Sprite* columnMarker(int col) const { return columns_.at(static_cast<std::size_t>(col)); }

protected:
    void bind(engine::ScreenBindings& bindings) override;

private:
    engine::Ref<engine::Texture> selected_;
    engine::Ref<engine::Texture> unselected_;
    std::array<engine::Sprite*, kMarkers> columns_{};
    std::array<engine::Sprite*, kMarkers> rows_{};

    engine::Sprite* map_1 = nullptr;
    engine::Sprite* map_2 = nullptr;
    engine::Sprite* map_3 = nullptr;
    engine::Sprite* map_4 = nullptr;
    engine::Sprite* map_5 = nullptr;
    engine::Sprite* map_6 = nullptr;
};

using CCBWorldMapFrameLoader = CCBLoader<CCBWorldMapFrame>;
