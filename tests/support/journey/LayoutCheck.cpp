/*
 * Checks a drawn node tree against layout rules and returns one message line per break found.
 * checkLayout() builds a Checker, whose run() first has a Walker flatten the visible tree into a
 * list of Drawn entries in draw order. That order carries the rest: an entry with a higher index
 * lies on top, so the curtain and cover checks look only at later entries. Overlaps and overhangs
 * are decided by sampling alpha at points in world space, not by boxes alone. The entries hold raw
 * node pointers, so the tree must not change during a run.
 */
#include "support/journey/LayoutCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "render/Texture.h"
#include "scene/ClippingNode.h"
#include "scene/LayerColor.h"
#include "scene/Node.h"
#include "scene/Scale9Sprite.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "text/TextRasterizer.h"
#include "widget/ScrollView.h"

namespace journey {

namespace {

// Less than this is rounding, not a fault.
constexpr float kSlack = 1.0f;
// Pixels count as ink, and as covering, from this alpha on.
constexpr int kInk = 128;
// Where a picture reaches past the design area, fainter pixels (a glow's rim) do not count.
constexpr int kVisible = 64;
// The alpha from which a curtain hides what lies under it.
constexpr int kOpaque = 250;
// Sample points a rule needs before it reports: a stray pixel of antialiasing is no fault.
constexpr int kMinPoints = 3;
// The finest spacing of sample points, in design units; sample() doubles it until the estimated
// count is within kMaxSamples.
constexpr float kStep = 2.0f;
constexpr int kMaxSamples = 40000;

// Text entries go through the fit and cover rules. Pictures and fills meet the on-screen rule, and
// can act as a cover or a curtain.
enum class Kind { Text, Picture, Fill };

// A node as the frame drew it.
struct Drawn {
    engine::Node* node = nullptr;
    Kind kind = Kind::Fill;
    // World-space bounding box of the node's content size; for a rotated node it is larger than
    // what is drawn, which is why the rules also sample alpha.
    engine::Rect rect;
    // The innermost view that clips it, in world space; the whole plane when none does.
    engine::Rect clip;
    // While this is false, clip holds an empty rectangle that must not be used as a limit.
    bool clipped = false;
    // Set when something above the node scrolls or clips its content, or when the walk's root
    // does. A scroller below the root does not set it for itself, only for its children.
    bool scrolls = false;
};

std::string fullClassName(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer needs free as its deleter. It
    // is null on failure.
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                               &std::free);
    // The characters are copied into the returned string before the buffer is freed. If demangling
    // fails, the raw mangled name serves.
    return status == 0 && readable ? readable.get() : mangled;
}

// rfind with position 0 can match only at the start, so this is a prefix test: a game class with
// "engine::" later in its name does not pass.
bool isEngineClass(const engine::Node& node) { return fullClassName(node).rfind("engine::", 0) == 0; }

std::string className(const engine::Node& node) {
    std::string name = fullClassName(node);
    // Eight is the length of "engine::", so "engine::Sprite" becomes "Sprite", while other
    // namespaces stay in the name.
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

// The path of a node below the root: names, with the class of a game's screen before its name, or the class alone.
std::string pathOf(const engine::Node* node, const engine::Node* root) {
    // Collected from the node upwards and joined in reverse, so the outermost name comes first.
    // The root is left out, and its own path is therefore empty.
    std::vector<std::string> parts;
    for (; node && node != root; node = node->getParent()) {
        const std::string& name = node->getName();
        if (name.empty()) {
            parts.push_back(className(*node));
        } else if (!isEngineClass(*node)) {
            // For a game class Shop in a node named "main" this gives "Shop:main".
            parts.push_back(className(*node) + ":" + name);
        } else {
            parts.push_back(name);
        }
    }
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!out.empty()) out += " > ";
        out += *it;
    }
    return out;
}

// Rounds each value to the nearest whole number: origin (10.4, 20.6) and size 100 by 50 give
// "[10,21 100x50]".
std::string describe(const engine::Rect& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "[%d,%d %dx%d]", static_cast<int>(std::lround(r.minX())),
                  static_cast<int>(std::lround(r.minY())), static_cast<int>(std::lround(r.size.width)),
                  static_cast<int>(std::lround(r.size.height)));
    return buffer;
}

std::string number(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

// Null means that the node is not a text node; a text node without characters gives a pointer to
// an empty string. The pointer refers to the node's own string, not to a copy.
const std::string* textOf(const engine::Node* node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) return &label->getString();
    if (const auto* atlas = dynamic_cast<const engine::LabelAtlas*>(node)) return &atlas->getString();
    return nullptr;
}

// What a node shows, for messages: its text in quotes, else its kind.
std::string shown(const Drawn& drawn, const engine::Node* root) {
    std::string out = className(*drawn.node);
    if (const std::string* text = textOf(drawn.node)) out += " \"" + *text + "\"";
    return out + " (" + pathOf(drawn.node, root) + ") at " + describe(drawn.rect);
}

// The bounding box of a rectangle of a node's space, in world space.
engine::Rect worldBox(const engine::Node& node, const engine::Rect& local) {
    // All four corners are needed because a rotated node's extremes can lie at any of them: a 10
    // by 10 square turned by 45 degrees has a box about 14.1 wide.
    const engine::Point corners[] = {
        node.convertToWorldSpace(local.origin),
        node.convertToWorldSpace(engine::Point(local.maxX(), local.minY())),
        node.convertToWorldSpace(engine::Point(local.minX(), local.maxY())),
        node.convertToWorldSpace(engine::Point(local.maxX(), local.maxY())),
    };
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    const float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    // Rectangles that only touch count as not overlapping: 0 to 10 and 10 to 20 give x0 = x1 = 10
    // and an empty result. Callers recognise this by a width of 0.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool contains(const engine::Rect& r, const engine::Point& p) {
    // All four edges belong to the rectangle, unlike in intersection().
    return p.x >= r.minX() && p.x <= r.maxX() && p.y >= r.minY() && p.y <= r.maxY();
}

// The alpha a sprite's texture gives a point of the node's space.
int spriteAlpha(engine::Sprite& sprite, const engine::Point& local) {
    engine::Texture* texture = sprite.getTexture();
    if (!texture) return 0;
    // The quad, not the content size, says where the picture lies in the node, so points of the
    // node outside the quad get alpha 0.
    const engine::Quad& quad = sprite.getQuad();
    const float x0 = quad.bl.x, x1 = quad.br.x, y0 = quad.bl.y, y1 = quad.tl.y;
    if (x1 <= x0 || y1 <= y0 || local.x < x0 || local.x >= x1 || local.y < y0 || local.y >= y1) return 0;
    // Fractions across the quad, from its left and from its top. With a quad 100 wide and 50 high
    // at the origin, the point (25, 40) gives kx = 0.25 and ky = 0.2. ky runs downwards because v
    // is interpolated from the top-left corner to the bottom-left one.
    const float kx = (local.x - x0) / (x1 - x0), ky = (y1 - local.y) / (y1 - y0);
    // Working from the corners' own coordinates also handles a mirrored quad, where tr.u is
    // smaller than tl.u.
    const float u = quad.tl.u + (quad.tr.u - quad.tl.u) * kx;
    const float v = quad.tl.v + (quad.bl.v - quad.tl.v) * ky;
    // The clamp keeps the index inside the texture when u reaches 1, which would otherwise give
    // pixelsWide(), one past the last column.
    const int px =
        std::clamp(static_cast<int>(u * static_cast<float>(texture->pixelsWide())), 0, texture->pixelsWide() - 1);
    const int py =
        std::clamp(static_cast<int>(v * static_cast<float>(texture->pixelsHigh())), 0, texture->pixelsHigh() - 1);
    // Pixel alpha is scaled by the node's opacity in whole numbers: 200 at opacity 128 gives 25600
    // / 255 = 100, below kInk although the pixel alone is above it.
    return texture->alphaAt(px, py) * sprite.getDisplayedOpacity() / 255;
}

// The alpha with which a drawn node covers a point of world space.
int alphaAt(const Drawn& drawn, const engine::Point& world) {
    // The clip is in world space, so it is tested before the point is converted to the node's
    // space.
    if (drawn.clipped && !contains(drawn.clip, world)) return 0;
    const engine::Point local = drawn.node->convertToNodeSpace(world);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(drawn.node)) return spriteAlpha(*sprite, local);
    const engine::Size size = drawn.node->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return 0;
    // Nodes that are not sprites count as evenly filled over their content box, so transparent
    // parts inside a nine-slice's picture are not noticed.
    return drawn.node->getDisplayedOpacity();
}

// Calls visit for sample points over the rectangle, spaced so that a large one stays affordable.
template <class Visit>
void sample(const engine::Rect& area, Visit visit) {
    if (area.size.width <= 0 || area.size.height <= 0) return;
    // An area of 1066 by 640 needs about 170560 points at step 2 and 42640 at step 4, so it is
    // sampled at step 8 with about 10660.
    float step = kStep;
    while ((area.size.width / step) * (area.size.height / step) > kMaxSamples) step *= 2;
    // Points sit in the middle of their cells: an area from 0 to 10 at step 2 is visited at 1, 3,
    // 5, 7 and 9. At that step a strip one unit wide or less gets no point at all.
    for (float y = area.minY() + step / 2; y < area.maxY(); y += step) {
        for (float x = area.minX() + step / 2; x < area.maxX(); x += step) visit(engine::Point(x, y));
    }
}

// Flattens the tree depth first into drawn, handing clip and scroll state down by value so that
// siblings do not affect each other.
struct Walker {
    const LayoutRules& rules;
    std::vector<Drawn> drawn;

    bool scrollsItself(const engine::Node& node) const {
        if (dynamic_cast<const engine::ScrollView*>(&node) || dynamic_cast<const engine::ClippingNode*>(&node))
            return true;
        return std::any_of(rules.scrolling.begin(), rules.scrolling.end(),
                           [&](const auto& scrolls) { return scrolls(node); });
    }

    // Tells whether the node puts something on the screen itself. kind may be set even when the
    // answer is false, so it counts only after true.
    static bool draws(engine::Node& node, Kind& kind) {
        if (node.getDisplayedOpacity() == 0) return false;
        // Text is asked for before sprites, and the answer is final: an empty label is dropped
        // here and never tried as a picture.
        if (const std::string* text = textOf(&node)) {
            kind = Kind::Text;
            return !text->empty() && node.getContentSize().width > 0;
        }
        if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) {
            kind = Kind::Picture;
            return sprite->getTexture() && sprite->getTextureRect().size.width > 0;
        }
        if (auto* nine = dynamic_cast<engine::Scale9Sprite*>(&node)) {
            kind = Kind::Fill;
            return nine->getTexture() != nullptr;
        }
        if (dynamic_cast<engine::LayerColor*>(&node)) {
            kind = Kind::Fill;
            return true;
        }
        // Plain containers are not recorded, but visit() still goes through their children.
        return false;
    }

    void visit(engine::Node& node, engine::Rect clip, bool clipped, bool scrolls) {
        // An invisible node hides its whole subtree, so the walk stops here.
        if (!node.isVisible()) return;
        Kind kind = Kind::Fill;
        const bool drawsItself = draws(node, kind);
        // Sorting works on a list of pointers, which leaves the node's own child order untouched.
        // Ties in z-order fall back to the order of arrival, so the later arrival ends up on top.
        std::vector<engine::Node*> children;
        for (const auto& child : node.getChildren()) children.push_back(child.get());
        std::stable_sort(children.begin(), children.end(), [](const engine::Node* a, const engine::Node* b) {
            if (a->getZOrder() != b->getZOrder()) return a->getZOrder() < b->getZOrder();
            return a->getOrderOfArrival() < b->getOrderOfArrival();
        });
        bool childScrolls = scrolls;
        engine::Rect childClip = clip;
        bool childClipped = clipped;
        if (scrollsItself(node)) {
            childScrolls = true;
            // Only a ScrollView narrows the clip. Clipping nodes and those matched by
            // rules.scrolling mark their content as scrolling but leave the clip as it is.
            if (auto* view = dynamic_cast<engine::ScrollView*>(&node)) {
                const engine::Size size = view->getViewSize();
                const engine::Rect box = worldBox(node, engine::Rect(0, 0, size.width, size.height));
                // Nested views clip to their common part. If that is empty, childClipped is still
                // true, so alphaAt() does not mistake the content for unclipped.
                childClip = childClipped ? intersection(childClip, box) : box;
                childClipped = true;
            }
        }
        // Children with a negative z-order go before the node and the rest after it. The index
        // runs on into the second loop, so each child is visited once.
        size_t i = 0;
        for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
            visit(*children[i], childClip, childClipped, childScrolls);
        if (drawsItself) {
            const engine::Size size = node.getContentSize();
            // The node's entry takes the clip and scroll state it was given, not childClip: a view
            // limits its content, not itself.
            drawn.push_back(
                {&node, kind, worldBox(node, engine::Rect(0, 0, size.width, size.height)), clip, clipped, scrolls});
        }
        for (; i < children.size(); ++i) visit(*children[i], childClip, childClipped, childScrolls);
    }
};

struct Checker {
    const LayoutRules& rules;
    engine::Node& root;
    const std::string& screen;
    std::vector<Drawn> drawn;
    std::vector<std::string> out;

    // An exception matching any ancestor covers the whole subtree. One marked coverOnly applies
    // only when the node is asked about as the cover, so the same node's own text is still
    // checked.
    bool excepted(const engine::Node* node, LayoutRule rule, bool asCover = false) const {
        for (const LayoutException& exception : rules.exceptions) {
            if (exception.rule != rule || (exception.coverOnly && !asCover)) continue;
            for (const engine::Node* n = node; n; n = n->getParent()) {
                if (exception.matches(*n)) return true;
            }
        }
        return false;
    }

    // Whether the node's world rectangle shows anything of the design area at all: a node wholly outside (a drawer
    // parked off the edge, a panel slid away) or scaled to nothing is not seen, so it cannot look cut or covered.
    bool seen(const Drawn& d) const {
        const engine::Rect inside = intersection(d.rect, rules.designArea);
        return inside.size.width > 0 && inside.size.height > 0;
    }

    // The tag has to stay the same as the one in DriverOptions::problemPrefixes, by which the
    // driver recognises a failing line.
    void report(const std::string& what) { out.push_back("[Layout]" + screen + ": " + what); }

    // Words that must fit a wrapping width whole: scripts that break anywhere do not count.
    static std::vector<std::string> words(const std::string& text) {
        std::vector<std::string> out;
        std::string word;
        bool breaksAnywhere = false;
        // Ends the current word and resets the flag, so a word that may break anywhere is dropped
        // without affecting the next one.
        auto flush = [&] {
            if (!word.empty() && !breaksAnywhere) out.push_back(word);
            word.clear();
            breaksAnywhere = false;
        };
        for (const char c : text) {
            if (c == ' ' || c == '\n' || c == '\t') {
                flush();
                continue;
            }
            // In UTF-8 a lead byte of 0xE3 or more starts a character from U+3000 on, which takes
            // in kana, Chinese characters and Hangul syllables. Continuation bytes stay below 0xC0
            // and accented Latin letters start lower, so neither sets the flag. One such character
            // exempts the whole word.
            if (static_cast<unsigned char>(c) >= 0xE3) breaksAnywhere = true;
            word += c;
        }
        // The last word has no separator after it and would be lost without this.
        flush();
        return out;
    }

    // Whether letters reach the top or bottom row of a label's picture: where the lines are taller than the box, only
    // the spacing around them may be cut, not the letters.
    static bool inkOnCutEdge(engine::Label& label) {
        engine::Texture* texture = label.getTexture();
        // Without a picture to look at, the measured height alone decides.
        if (!texture) return true;
        const int last = texture->pixelsHigh() - 1;
        for (int x = 0; x < texture->pixelsWide(); ++x) {
            if (texture->alphaAt(x, 0) >= kInk || texture->alphaAt(x, last) >= kInk) return true;
        }
        return false;
    }

    void checkBoxedText(const Drawn& d, const engine::Label& label) {
        const engine::TextStyle& style = label.getStyle();
        const engine::Size box = style.dimensions;
        // Clearing the dimensions makes the word measure at its natural width, without wrapping.
        // In a box 100 wide, a word of 120 is reported and one of 100.6 passes within kSlack.
        engine::TextStyle loose = style;
        loose.dimensions = engine::Size();
        for (const std::string& word : words(label.getString())) {
            const float width = engine::TextRasterizer::measure(word, loose).width;
            if (width > box.width + kSlack) {
                report(shown(d, &root) + ": the word \"" + word + "\" is " + number(width) + " wide in a box " +
                       number(box.width) + " wide");
                // One report per label is enough; further wide words and the height are not looked
                // at.
                return;
            }
        }
        // A box without a height sets no limit on the lines.
        if (box.height <= 0) return;
        // Keeping the width but leaving the height open makes the measurement give the height that
        // all wrapped lines need.
        engine::TextStyle wrapped = style;
        wrapped.dimensions = engine::Size(box.width, 0);
        const float height = engine::TextRasterizer::measure(label.getString(), wrapped).height;
        if (height > box.height + kSlack && inkOnCutEdge(const_cast<engine::Label&>(label))) {
            report(shown(d, &root) + ": its lines need " + number(height) + " of height in a box " +
                   number(box.height) + " high, so the last are cut");
        }
    }

    void checkTextInParent(const Drawn& d) {
        const engine::Node* parent = d.node->getParent();
        if (!parent || parent == &root || dynamic_cast<const engine::Scene*>(parent)) return;
        const engine::Size box = parent->getContentSize();
        if (box.width <= 0 || box.height <= 0) return;
        // A parent at least as large as the design area is a screen-wide container, not a box
        // drawn around the text.
        if (box.width >= rules.designArea.size.width && box.height >= rules.designArea.size.height) return;
        const engine::Size size = d.node->getContentSize();
        // The way through world space takes in the label's own scale and rotation; converting back
        // gives units comparable with the parent's content size. A mirrored parent can swap the
        // two corners, hence the minimum and the absolute values.
        const engine::Rect inParent = [&] {
            const engine::Rect world = worldBox(*d.node, engine::Rect(0, 0, size.width, size.height));
            const engine::Point a = parent->convertToNodeSpace(world.origin);
            const engine::Point b = parent->convertToNodeSpace(engine::Point(world.maxX(), world.maxY()));
            return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        }();
        // A label whose middle lies outside its parent (a caption above a panel, an amount beside its icon) is
        // placed by it, not in it.
        const engine::Point middle(inParent.minX() + inParent.size.width / 2,
                                   inParent.minY() + inParent.size.height / 2);
        if (middle.x < 0 || middle.x > box.width || middle.y < 0 || middle.y > box.height) return;
        // Only the width is judged. Text 130 wide centred in a box of 100 spans -15 to 115: its
        // middle at 50 is inside, so it is reported. When both sides overrun, the message names
        // the left.
        if (inParent.minX() >= -kSlack && inParent.maxX() <= box.width + kSlack) return;
        const engine::Rect parentBox = worldBox(*parent, engine::Rect(0, 0, box.width, box.height));
        report(shown(d, &root) + ": its text, " + number(inParent.size.width) + " wide, runs past its box " +
               describe(parentBox) + " (" + pathOf(parent, &root) + ") on the " +
               (inParent.minX() < -kSlack ? "left" : "right"));
    }

    void checkFits(const Drawn& d) {
        if (excepted(d.node, LayoutRule::TextFits)) return;
        const auto* label = dynamic_cast<const engine::Label*>(d.node);
        // A label with a wrapping width is measured against its own box; other text is measured
        // against its parent's.
        if (label && label->getDimensions().width > 0) {
            checkBoxedText(d, *label);
        } else {
            checkTextInParent(d);
        }
    }

    // Whether something drawn after the node spreads over the whole design area: the node is behind a curtain. Asked
    // for an opaque one, a see-through curtain (a popup's dimming) does not count: what lies under it still shows.
    bool behindCurtain(size_t index, bool opaqueOnly = false) const {
        const engine::Rect& area = rules.designArea;
        // Opacity is sampled at this one point only, taken to stand for the whole curtain.
        const engine::Point middle(area.minX() + area.size.width / 2, area.minY() + area.size.height / 2);
        for (size_t j = index + 1; j < drawn.size(); ++j) {
            const Drawn& later = drawn[j];
            // An ancestor can come later in the list when the node sits at a negative z-order, but
            // it does not count as a curtain over its own content. A clipped node is not taken for
            // one either.
            if (later.node->isAncestorOf(drawn[index].node) || later.clipped) continue;
            if (later.kind != Kind::Text && later.rect.minX() <= area.minX() + kSlack &&
                later.rect.minY() <= area.minY() + kSlack && later.rect.maxX() >= area.maxX() - kSlack &&
                later.rect.maxY() >= area.maxY() - kSlack && (!opaqueOnly || alphaAt(later, middle) >= kOpaque))
                return true;
        }
        return false;
    }

    void checkUncovered(size_t index) {
        const Drawn& label = drawn[index];
        if (excepted(label.node, LayoutRule::TextUncovered)) return;
        // Only the part of the label that its clip and the design area let through can be covered.
        engine::Rect text = label.clipped ? intersection(label.rect, label.clip) : label.rect;
        text = intersection(text, rules.designArea);
        if (text.size.width <= 0) return;
        for (size_t j = index + 1; j < drawn.size(); ++j) {
            const Drawn& cover = drawn[j];
            // Nodes of the label's own branch are parts of the same construction and do not count
            // as covers.
            if (cover.node->isAncestorOf(label.node) || label.node->isAncestorOf(cover.node)) continue;
            if (excepted(cover.node, LayoutRule::TextUncovered, true)) continue;
            const engine::Rect overlap = intersection(text, cover.rect);
            if (overlap.size.width <= 0) continue;
            int hidden = 0;
            // Grows from the first hidden point; starting the union from an empty rectangle would
            // stretch the reported area to the origin.
            engine::Rect where;
            sample(overlap, [&](const engine::Point& p) {
                // Both must be solid at the same point, so a cover lying over the gaps between
                // letters, or a transparent part of a picture over the letters, hides nothing.
                if (alphaAt(label, p) < kInk || alphaAt(cover, p) < kInk) return;
                where = hidden++ ? where.united(engine::Rect(p.x, p.y, 0, 0)) : engine::Rect(p.x, p.y, 0, 0);
            });
            if (hidden < kMinPoints) continue;
            report("label " + shown(label, &root) + " is covered by " + shown(cover, &root) +
                   ", drawn above it, over " + describe(where));
        }
    }

    void checkOnScreen(const Drawn& d) {
        const engine::Rect& area = rules.designArea;
        // Scrolled content may lie outside the area, since it can be moved into view.
        if (d.scrolls || excepted(d.node, LayoutRule::OnScreen)) return;
        // The cheap box test settles most ordinary cases; only a box that sticks out is sampled,
        // because its overhang may be transparent.
        if (d.rect.minX() >= area.minX() - kSlack && d.rect.minY() >= area.minY() - kSlack &&
            d.rect.maxX() <= area.maxX() + kSlack && d.rect.maxY() <= area.maxY() + kSlack)
            return;
        int outside = 0;
        engine::Rect where;
        sample(d.rect, [&](const engine::Point& p) {
            if (contains(area, p) || alphaAt(d, p) < kVisible) return;
            where = outside++ ? where.united(engine::Rect(p.x, p.y, 0, 0)) : engine::Rect(p.x, p.y, 0, 0);
        });
        if (outside < kMinPoints) return;
        report(shown(d, &root) + " reaches outside the design area " + describe(area) + ", over " + describe(where));
    }

    void run() {
        Walker walker{rules, {}};
        // The root starts without a clip, and if it scrolls itself, its own entry is marked as
        // scrolling too.
        walker.visit(root, engine::Rect(), false, walker.scrollsItself(root));
        drawn = std::move(walker.drawn);
        // Entries are passed by index because behindCurtain() and checkUncovered() need the
        // position to find what is drawn later.
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (!seen(drawn[i])) continue;
            // A piece cut by the screen's edge shows through a popup's dimming as well.
            if (!behindCurtain(i, true)) checkOnScreen(drawn[i]);
            // Any curtain, even a see-through one, ends the text checks here. With a dimming layer
            // of alpha 150 over the screen, a label below is still checked for the screen's edge
            // but not for fit or covers.
            if (drawn[i].kind != Kind::Text || behindCurtain(i)) continue;
            checkFits(drawn[i]);
            checkUncovered(i);
        }
    }
};

}  // namespace

LayoutRules& journeyLayoutRules() {
    // One instance shared by the whole process: a rule or exception added by one caller stays in
    // force for later ones.
    static LayoutRules rules;
    return rules;
}

std::vector<std::string> checkLayout(engine::Node& root, const LayoutRules& rules, const std::string& screen) {
    Checker checker{rules, root, screen, {}, {}};
    checker.run();
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return; without it the list would be copied.
    return std::move(checker.out);
}

}  // namespace journey
