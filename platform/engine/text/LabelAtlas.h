#pragma once

#include <string>
#include <vector>

#include "render/Quad.h"
#include "scene/Node.h"

namespace engine {

class Texture;

// A label drawn from a picture of equal-sized glyphs: the glyph of character c is cell c − startChar, counted left to
// right, then row by row from the top. Used for digits and other fixed sets. A character outside the picture keeps its
// place but shows nothing. The tint and opacity colour the glyphs.
class LabelAtlas : public Node {
public:
    // Null, with a log line naming the picture, when it cannot be loaded.
    static Ref<LabelAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                  int itemHeight, int startChar);

    bool initWithString(const std::string& text, Texture* texture, int itemWidth, int itemHeight, int startChar);
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture* getTexture() const { return texture_.get(); }

    void draw() override;

private:
    void updateQuads();

    std::string text_;
    Ref<Texture> texture_;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
    std::vector<Quad> quads_;
};

}  // namespace engine
