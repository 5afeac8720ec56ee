#pragma once

#include <cstdint>
#include <vector>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "render/Texture.h"

class DataBlock;

// One numbered piece of a fragment file: its source rectangle in pixels of the picture, from the top-left.
struct Fragment {
    int16_t number = 0;
    int16_t x = 0, y = 0, width = 0, height = 0;
};

// A fragment file ("<id>.fr"): the cut of one picture ("<id>.png") into numbered pieces, and whether they are drawn
// additively. A picture that is missing or does not decode leaves the file without a texture, and its pieces are
// then skipped when drawn.
class FragmentFile : public engine::Object {
public:
    static constexpr uint32_t kOne = 1, kOneMinusDstColor = 775, kSrcAlpha = 770, kOneMinusSrcAlpha = 771;
    static constexpr int kAdditiveBlend = 1;

    explicit FragmentFile(int id) : id_(id) {}

    // Drops earlier contents, loads the picture, then reads the pieces and the blend byte. Always true.
    bool initWithBytes(DataBlock& block);
    // Reads the picture of the id from the art archive; logs when one is already held and loads again.
    void loadImage();
    void clean();
    // Takes the pieces and the additive flag of another file's cut.
    void setFragmentFileData(const std::vector<Fragment>& pieces, bool additive);

    int getId() const { return id_; }
    bool isAdditive() const { return additive_; }
    const std::vector<Fragment>& getFragments() const { return pieces_; }
    const Fragment* getFragment(int number) const;
    engine::Texture* getTexture() const { return texture_.get(); }
    // The GL factors for a piece of this file; translucent pieces (opacity not exactly 1) blend by their alpha.
    // Answers the additive flag.
    bool getBlend(engine::BlendFunc& blend, bool translucent) const;

private:
    int id_;
    bool additive_ = false;
    std::vector<Fragment> pieces_;
    engine::Ref<engine::Texture> texture_;
};
