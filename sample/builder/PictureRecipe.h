#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace builder {

// One picture to paint: its file name under the asset root, its kind ("panel", "fill", "emoji") and its
// parameters with "$" and "$i" already replaced.
struct PictureJob {
    std::string name;
    std::string kind;
    std::map<std::string, std::string> params;
    int line = 0;
};

// Reads the picture recipe of the sample content. Each line is
//
//     kind  name-pattern  key=value ...
//
// and the pattern holds at most one group: "{a,b,c}", "{key=value,...}" or "{1..100}". The line stands for one
// picture per item; in its values "$i" is the item's index from 0 and "$" its value (for "key=value" items the
// value, otherwise the item), so "glyph=U+1F345+$i" counts code points along a range. "palette name=#rrggbb ..."
// lines name colours for later lines. A line whose first word starts with "#" is a comment.
class PictureRecipe {
public:
    // Nothing, with the reason in error(), on the first bad line.
    std::optional<std::vector<PictureJob>> parse(const std::string& text);
    const std::string& error() const { return error_; }
    // The palette after parse(): colour names to "#rrggbb" or "#rrggbbaa".
    const std::map<std::string, std::string>& palette() const { return palette_; }

private:
    bool parseLine(const std::string& line, int number, std::vector<PictureJob>* jobs);
    bool fail(int line, const std::string& reason);

    std::map<std::string, std::string> palette_;
    std::string error_;
};

// Whether a generated name stays inside the asset root: relative, no "..", no backslash, no empty part.
bool isSafeAssetName(const std::string& name);

}  // namespace builder
