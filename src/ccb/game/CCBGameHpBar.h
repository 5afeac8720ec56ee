#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Model;

// The HP and MP bar of a member panel: two HP layers cut to the share of HP left, and three MP bands of 100 points
// each, 80 points wide when full. HP outside 0 to the maximum, and a maximum of 0 or less, are clamped, so the cut
// never leaves the picture.
class CCBGameHpBar : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"game", "gameHpBar"};
    static constexpr int kMpPerBand = 100;
    static constexpr float kBandWidth = 80;
    static constexpr int kBands = 3;

    static engine::Ref<CCBGameHpBar> createView() { return ::createView<CCBGameHpBar>(); }

    // The unit shown; not held.
    void initWith(Model* model) { model_ = model; }
    Model* getModel() const { return model_; }
    void update(float dt) override;

    // The width of the HP layers for a full width, HP and maximum.
    static float hpWidth(float fullWidth, long long hp, int maxHp);
    // The drawn width of MP band 0, 1 or 2.
    static float bandWidth(int mp, int band);
    engine::Sprite* getHpLayer(int i) const { return i == 0 ? h1 : h2; }
    engine::Sprite* getMpBand(int band) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* h1 = nullptr;
    engine::Sprite* h2 = nullptr;
    engine::Sprite* m1 = nullptr;
    engine::Sprite* m2 = nullptr;
    engine::Sprite* m3 = nullptr;
    engine::Node* m_hpNode = nullptr;
    engine::Node* mpNode = nullptr;
    Model* model_ = nullptr;
};

using CCBGameHpBarLoader = CCBLoader<CCBGameHpBar>;
