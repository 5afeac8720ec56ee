/*
 * Parses the sprite recipe into descriptions of fragment and sprite files, without writing
 * anything. parse cuts the text into lines and words, and parseLine either starts a new record or
 * adds to the last one, so the order of lines carries the structure. Shorthand lines for whole
 * figures and effects go to parseMadeSprite, which has the sprite built by UnitSprite.h. The first
 * bad line ends the parse with its number in the error text.
 */
#include "SpriteRecipe.h"

#include "UnitSprite.h"

#include <charconv>
#include <sstream>

namespace builder {

namespace {

using Params = std::map<std::string, std::string>;

// Accepts a whole decimal integer and nothing else: "-3" passes, while "12px", "+5", an empty text
// and a value too large for int give nothing.
std::optional<int> number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Reads the words from index "from" on as key=value; callers pass 2 when a name or id follows the
// kind and 1 otherwise. An empty key is refused, an empty value is kept, and the last of repeated
// keys wins.
std::optional<Params> params(const std::vector<std::string>& words, size_t from) {
    Params out;
    for (size_t i = from; i < words.size(); ++i) {
        const size_t eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) return std::nullopt;
        out[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return out;
}

// Reads key into value when present; false when present and not a number.
bool take(const Params& p, const char* key, int& value) {
    auto it = p.find(key);
    // An absent key leaves value as the caller set it, so defaults are given by initialising the
    // variable before the call.
    if (it == p.end()) return true;
    auto n = number(it->second);
    if (n) value = *n;
    return n.has_value();
}

// "a:b,c:d" into pairs.
std::optional<std::vector<std::pair<int, int>>> pairs(const std::string& text) {
    // "0:6,1:8" gives (0,6) and (1,8). An empty text gives an empty list, not a failure, which
    // callers use for an absent key.
    std::vector<std::pair<int, int>> out;
    std::stringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        const size_t colon = item.find(':');
        if (colon == std::string::npos) return std::nullopt;
        auto a = number(item.substr(0, colon)), b = number(item.substr(colon + 1));
        if (!a || !b) return std::nullopt;
        out.emplace_back(*a, *b);
    }
    return out;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    // Cuts at the first "#" anywhere, even inside a word, so no value can contain one. Without a
    // "#", find gives npos and the whole line is kept.
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

}  // namespace

std::optional<SpriteRecipeResult> SpriteRecipe::parse(const std::string& text) {
    SpriteRecipeResult out;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const auto w = words(line);
        // Blank and comment lines are skipped here but still counted, and parseLine may rely on
        // w[0] being there.
        if (!w.empty() && !parseLine(w, number, out)) return std::nullopt;
    }
    return out;
}

// Always returns false, so a parser can store the reason and leave in one statement.
bool SpriteRecipe::fail(int line, const std::string& reason) {
    error_ = "line " + std::to_string(line) + ": " + reason;
    return false;
}

bool SpriteRecipe::parseMadeSprite(const std::vector<std::string>& w, int line, SpriteRecipeResult& out) {
    // The size test protects w[1], the sprite name, which is used further down.
    auto p = w.size() >= 2 ? params(w, 2) : std::nullopt;
    if (!p) return fail(line, w[0] + " NAME key=value...");
    if (w[0] == "effect") {
        int fragment = 0, frames = 4, animations = 1;
        if (!p->count("frag") || !take(*p, "frag", fragment) || !take(*p, "frames", frames) ||
            !take(*p, "anims", animations))
            return fail(line, "effect needs frag=ID [frames=N] [box=W,H] [anims=N]");
        int boxWidth = 0, boxHeight = 0;
        if (p->count("box")) {
            // The box borrows the pair syntax: "box=40:60" is one pair, width 40 and height 60.
            // Without the key both stay 0.
            auto box = pairs(p->at("box"));
            if (!box || box->size() != 1) return fail(line, "box is W:H");
            boxWidth = box->front().first;
            boxHeight = box->front().second;
        }
        out.sprites.push_back({w[1], makeEffectSprite(fragment, frames, boxWidth, boxHeight, animations), line});
        return true;
    }
    UnitLook look;
    int boss = 0;
    if (!p->count("body") || !take(*p, "body", look.body) || !take(*p, "size", look.bodySize) ||
        !take(*p, "boss", boss))
        return fail(line, "unit needs body=ID [size=PX] [boss=1]");
    look.boss = boss != 0;
    for (auto [key, part] : {std::pair{"armor", &look.armor}, std::pair{"helmet", &look.helmet},
                             std::pair{"weapon", &look.weapon}, std::pair{"shield", &look.shield}}) {
        int id = 0;
        // A part is set only when its key is given; otherwise it keeps the default of UnitLook.
        if (!p->count(key)) continue;
        if (!take(*p, key, id)) return fail(line, std::string(key) + " is a fragment id");
        *part = id;
    }
    out.sprites.push_back({w[1], makeUnitSprite(look), line});
    return true;
}

// Handles the kinds that begin or extend a file first, then those that need a current sprite, then
// those that need a current frame.
bool SpriteRecipe::parseLine(const std::vector<std::string>& w, int line, SpriteRecipeResult& out) {
    const std::string& kind = w[0];
    // Both pointers lead into vectors of out and may dangle once those grow, so each branch that
    // adds a sprite or frame returns at once. The last sprite may also be one made by a unit or
    // effect line.
    SpriteJob* sprite = out.sprites.empty() ? nullptr : &out.sprites.back();
    SprFrame* frame = sprite && !sprite->file.frames.empty() ? &sprite->file.frames.back() : nullptr;
    if (kind == "fragments" || kind == "sprite") {
        if (w.size() < 2) return fail(line, kind + " needs a name");
        auto p = params(w, 2);
        if (!p) return fail(line, "expected key=value");
        if (kind == "fragments") {
            auto id = number(w[1]);
            if (!id || !p->count("picture")) return fail(line, "fragments needs a numeric id and picture=");
            out.fragments.push_back(
                {*id, p->at("picture"), {{}, p->count("blend") && p->at("blend") == "additive"}, line});
            int size = 0;
            // The job is already in the list when size is checked. That does no harm, because a
            // failed line makes parse discard the whole result.
            if (!take(*p, "size", size)) return fail(line, "size is a number");
            // "size=64" adds piece 1 at 0, 0 with width and height 64. Cut lines that follow add
            // further pieces after it.
            if (size > 0) out.fragments.back().file.pieces.push_back({1, 0, 0, size, size});
            return true;
        }
        // A sprite without slots= gets an empty slot table.
        auto slots = pairs(p->count("slots") ? p->at("slots") : "");
        if (!slots) return fail(line, "slots are S:ID,...");
        SpriteJob job{w[1], {}, line};
        for (auto [slot, id] : *slots) job.file.slots.push_back({slot, id});
        out.sprites.push_back(job);
        return true;
    }
    if (kind == "unit" || kind == "effect") return parseMadeSprite(w, line, out);
    if (kind == "cut") {
        // Six words are the kind and five numbers. The piece goes to the latest fragments line,
        // even if sprite lines came in between.
        if (out.fragments.empty() || w.size() != 6) return fail(line, "cut N X Y W H after fragments");
        FrPiece piece;
        // Listed in the order of the words: "cut 2 0 32 16 16" is piece 2 at x 0, y 32, 16 wide
        // and 16 high.
        int* fields[] = {&piece.number, &piece.x, &piece.y, &piece.width, &piece.height};
        for (size_t i = 0; i < 5; ++i) {
            auto n = number(w[i + 1]);
            if (!n) return fail(line, "cut takes numbers");
            *fields[i] = *n;
        }
        out.fragments.back().file.pieces.push_back(piece);
        return true;
    }
    auto p = params(w, 1);
    if (!p) return fail(line, "expected key=value");
    if (kind == "frame") {
        if (!sprite) return fail(line, "frame outside a sprite");
        sprite->file.frames.emplace_back();
        return true;
    }
    if (kind == "anim") {
        auto steps = pairs(p->count("steps") ? p->at("steps") : "");
        SprAnimationDesc animation;
        if (!sprite || !steps || !take(*p, "id", animation.id))
            return fail(line, "anim id=ID steps=F:D,... in a sprite");
        // Each pair is a frame and its duration, so "steps=0:5,1:7" shows frame 0 for 5 and then
        // frame 1 for 7.
        for (auto [f, d] : *steps) animation.steps.push_back({f, d});
        sprite->file.animations.push_back(animation);
        return true;
    }
    // One test serves piece, box and point, which all use frame without checking it again.
    if (!frame) return fail(line, kind + " outside a frame");
    if (kind == "piece") {
        SprPiece piece;
        // Keys left out keep the defaults of SprPiece, so a line needs to name just what differs.
        if (!take(*p, "slot", piece.slot) || !take(*p, "n", piece.number) || !take(*p, "x", piece.x) ||
            !take(*p, "y", piece.y) || !take(*p, "sx", piece.scaleX) || !take(*p, "sy", piece.scaleY) ||
            !take(*p, "rot", piece.rotation) || !take(*p, "alpha", piece.opacity) || !take(*p, "mirror", piece.mirror))
            return fail(line, "piece values are numbers");
        frame->pieces.push_back(piece);
        return true;
    }
    if (kind == "box") {
        SprBox box;
        if (!take(*p, "kind", box.kind) || !take(*p, "x", box.left) || !take(*p, "y", box.top) ||
            !take(*p, "w", box.width) || !take(*p, "h", box.height))
            return fail(line, "box values are numbers");
        frame->boxes.push_back(box);
        return true;
    }
    if (kind == "point") {
        SprPoint point;
        if (!take(*p, "type", point.type) || !take(*p, "value", point.value) || !take(*p, "x", point.x) ||
            !take(*p, "y", point.y) || !take(*p, "angle", point.angle))
            return fail(line, "point values are numbers");
        frame->points.push_back(point);
        return true;
    }
    return fail(line, "unknown kind " + kind);
}

}  // namespace builder
