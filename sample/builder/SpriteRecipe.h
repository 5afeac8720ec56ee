#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "writers/SpriteWriter.h"

namespace builder {

// A fragment file to write: its id, the painted picture it cuts (copied as "<id>.png") and the cut.
struct FragmentJob {
    int id = 0;
    std::string picture;
    FragmentFileDesc file;
    int line = 0;
};

struct SpriteJob {
    std::string name;
    SpriteFileDesc file;
    int line = 0;
};

struct SpriteRecipeResult {
    std::vector<FragmentJob> fragments;
    std::vector<SpriteJob> sprites;
};

// Reads the sprite recipe of the sample content, a line to a record:
//
//     fragments ID picture=NAME [blend=normal|additive]   a fragment file cutting a painted picture
//     cut N X Y W H                                       one piece of the last fragment file, pixels from top-left
//     sprite NAME.spr slots=S:ID,...                      a sprite file and its slot table
//     frame                                               a new frame of the last sprite
//     piece [slot=S] [n=N] [x=] [y=] [sx=] [sy=] [rot=] [alpha=] [mirror=]   a piece of the last frame
//     box [kind=] x= y= w= h=                             a collision box of the last frame
//     point [type=] [value=] [x=] [y=] [angle=]           a mount point of the last frame
//     anim id=ID steps=FRAME:DURATION,...                 an animation of the last sprite
//     unit NAME.spr body=ID [size=PX] [armor=ID] [helmet=ID] [weapon=ID] [shield=ID]
//                                                         a whole battle figure (see UnitSprite.h)
//     effect NAME.spr frag=ID [frames=N] [box=W:H] [anims=N]
//                                                         a picture that swells and fades; with a box, an attack;
//                                                         anims=N plays the same frames as animations 0 to N - 1
//
// "fragments ... size=S" also cuts piece 1 as the whole S x S picture.
//
// Numbers are the file's own units (see SpriteWriter.h). "#" starts a comment.
class SpriteRecipe {
public:
    std::optional<SpriteRecipeResult> parse(const std::string& text);
    const std::string& error() const { return error_; }

private:
    bool parseLine(const std::vector<std::string>& words, int line, SpriteRecipeResult& out);
    bool parseMadeSprite(const std::vector<std::string>& words, int line, SpriteRecipeResult& out);
    bool fail(int line, const std::string& reason);

    std::string error_;
};

}  // namespace builder
