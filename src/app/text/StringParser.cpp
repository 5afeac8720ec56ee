/*
 * Expansion runs in two passes: expand swaps each "<-me->" for a one-byte mark, expandTags walks
 * the regex matches from left to right, copying the text between them and adding the replacements,
 * and expand then turns the marks into the name. Plain and coloured calls share that walk and
 * differ in the pattern and the replacement function. Names go through nameOf, which asks the
 * sources set by setNameSources before the game's lookups. Both tables are function-local statics
 * shared by the whole process.
 */
#include "app/text/StringParser.h"

#include <Poco/RegularExpression.h>

#include <array>

#include "app/common/GameCommon.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"

namespace {

constexpr const char* kMeTag = "<-me->";

// The argument of a plain tag is digits, or characters other than the four of "(->)".
const Poco::RegularExpression& plainTag() {
    // Group 1 is the kind, groups 2 to 7 are its alternatives and group 8 is the argument;
    // plainReplacement reads them by number, so an added group shifts them. An argument with a
    // hyphen does not match, and such a tag stays as written.
    static const Poco::RegularExpression pattern(
        R"(<-((npc)|(monster)|(item)|(city)|(chapter)|(color[1-4]))((\d*)|([^()>\-]+))->)");
    return pattern;
}

const Poco::RegularExpression& colorTag() {
    // The extra "(me)" alternative moves the argument to group 9. The argument runs to the first
    // "->" and may hold hyphens and brackets, but no line feed, which "." does not match.
    static const Poco::RegularExpression pattern(
        R"(<-((npc)|(monster)|(item)|(city)|(chapter)|(color[1-4])|(me))(((?!->).)*)->)");
    return pattern;
}

constexpr const char* kNpcColor = "0x002aff";
constexpr const char* kMonsterColor = "0xaf00e9";
constexpr const char* kItemColor = "0xb80000";
constexpr const char* kPlaceColor = "0x0e7a25";
constexpr const char* kPlayerColor = "0x002aff";

StringParser::NameSources& sources() {
    static StringParser::NameSources value;
    return value;
}

struct GameLookups {
    // Indexed by NameKind, so kNameKinds has to grow with the enum. An empty function stands for a
    // kind without names.
    std::array<std::function<std::string(int)>, StringParser::kNameKinds> names;
    std::function<std::string()> playerName;
};

GameLookups& lookups() {
    // Built on first use, so a setter that runs in another file's static initialisation finds it
    // ready.
    static GameLookups value;
    return value;
}

int idOf(const std::string& argument) { return StringUtil::intValue(argument.c_str(), -1); }

// The search resumes behind the inserted text, so a replacement that itself contains from is not
// replaced again. from must not be empty, as an empty one is found at every position.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The game's lookup of the kind; empty when it has none or the id has no name.
std::string gameName(StringParser::NameKind kind, int id) {
    const auto& lookup = lookups().names[static_cast<std::size_t>(kind)];
    return lookup ? lookup(id) : std::string();
}

}  // namespace

void StringParser::setNameLookup(NameKind kind, std::function<std::string(int)> lookup) {
    lookups().names[static_cast<std::size_t>(kind)] = std::move(lookup);
}

void StringParser::setPlayerNameLookup(std::function<std::string()> lookup) {
    lookups().playerName = std::move(lookup);
}

void StringParser::setNameSources(NameSources value) { sources() = std::move(value); }

std::string StringParser::nameOf(NameKind kind, int id, const char* unknown) {
    // A source that is set replaces the lookup completely: when it returns an empty name the
    // result is the unknown text, and the game's lookup is not tried.
    const std::string name = sources().nameOf ? sources().nameOf(kind, id) : gameName(kind, id);
    return name.empty() ? unknown : name;
}

std::string StringParser::playerName() {
    if (sources().playerName) return sources().playerName();
    return lookups().playerName ? lookups().playerName() : std::string();
}

std::string StringParser::toNpcName(int id) { return nameOf(NameKind::Npc, id, "<unknown npc>"); }
std::string StringParser::toMonsterName(int id) { return nameOf(NameKind::Monster, id, "<unknown monster>"); }
std::string StringParser::toItemName(int id) { return nameOf(NameKind::Item, id, "<unknown item>"); }
std::string StringParser::toCityName(int id) { return nameOf(NameKind::City, id, "<unknown city>"); }
std::string StringParser::toChapterName(int id) { return nameOf(NameKind::Chapter, id, "<unknown chapter>"); }

// The values equal the name colours above (1 places, 2 npcs and the player, 3 items, 4 monsters)
// but are written separately, so a change to one list does not reach the other. The tags admit
// only 1 to 4; white serves other callers.
std::string StringParser::getColor(int n) {
    switch (n) {
        case 1:
            return "0x0e7a25";
        case 2:
            return "0x002aff";
        case 3:
            return "0xb80000";
        case 4:
            return "0xaf00e9";
        default:
            return "0xffffff";
    }
}

std::string StringParser::patternString(const std::string& text) { return expand(text, false); }

std::string StringParser::patternToColorString(const std::string& text) { return expand(text, true); }

// "<-me->" is replaced first, everywhere, as the tags are read after it: a tag around it takes the name as its
// argument ("<-color2<-me->->" colours the name). While the tags are expanded the name stands in the text as a mark
// that valid UTF-8 never holds, so that the name's own text is never read as markup.
std::string StringParser::expand(const std::string& text, bool colored) {
    // The patterns are compiled without the UTF-8 option and match byte by byte, so this lone byte
    // can be part of a tag's argument.
    constexpr std::string_view kNameMark = "\xFF";
    const bool named = text.find(kMeTag) != std::string::npos;
    const std::string name = named ? playerName() : std::string();
    // With an empty name the tag is removed instead of marked: "<-color2<-me->->" becomes
    // "<-color2->", whose empty argument then makes the colour tag vanish as well.
    std::string out = expandTags(named ? replaceAll(text, kMeTag, name.empty() ? "" : kNameMark) : text, colored);
    if (named && !name.empty()) out = replaceAll(out, kNameMark, name);
    if (colored) engine::logDebug("text=%s", out.c_str());
    return out;
}

namespace {

using Groups = Poco::RegularExpression::MatchVec;

std::string group(const std::string& text, const Groups& groups, std::size_t i) {
    // A group that took no part has the offset npos, and unset groups at the end may be absent
    // from the vector; both read as empty.
    if (i >= groups.size() || groups[i].offset == std::string::npos) return {};
    return text.substr(groups[i].offset, groups[i].length);
}

std::string plainReplacement(const std::string& text, const Groups& match) {
    const std::string kind = group(text, match, 1);
    const std::string argument = group(text, match, 8);
    if (kind.starts_with("color")) return argument;
    const int id = idOf(argument);
    if (kind == "npc") return StringParser::toNpcName(id);
    if (kind == "monster") return StringParser::toMonsterName(id);
    if (kind == "item") return StringParser::toItemName(id);
    if (kind == "city") return StringParser::toCityName(id);
    // Chapter is the one kind left that the pattern lets through.
    return StringParser::toChapterName(id);
}

std::string coloredReplacement(const std::string& text, const Groups& match, const std::string& player) {
    const std::string kind = group(text, match, 1);
    const std::string argument = group(text, match, 9);
    if (kind.starts_with("color")) {
        // The pattern guarantees a last digit of 1 to 4, so "color2" gives 2.
        const int n = kind.back() - '0';
        engine::logDebug("color =%d, text=%s", n, argument.c_str());
        return argument.empty() ? std::string() : GameCommon::createColorString(argument, StringParser::getColor(n));
    }
    const int id = idOf(argument);
    if (kind == "npc") return GameCommon::createColorString(StringParser::toNpcName(id), kNpcColor);
    if (kind == "monster") return GameCommon::createColorString(StringParser::toMonsterName(id), kMonsterColor);
    if (kind == "item") return GameCommon::createColorString(StringParser::toItemName(id), kItemColor);
    if (kind == "city") return GameCommon::createColorString(StringParser::toCityName(id), kPlaceColor);
    if (kind == "chapter") return GameCommon::createColorString(StringParser::toChapterName(id), kPlaceColor);
    // Reached for "me" followed by more characters, such as "<-me1->". An exact "<-me->" was
    // already taken by expand and gets no colour of its own.
    return GameCommon::createColorString(player, kPlayerColor);
}

}  // namespace

std::string StringParser::expandTags(const std::string& text, bool colored) {
    const Poco::RegularExpression& pattern = colored ? colorTag() : plainTag();
    std::string out;
    std::size_t from = 0;
    Groups match;
    while (from <= text.size() && pattern.match(text, from, match) > 0) {
        if (colored) {
            engine::logDebug("ret = %d", static_cast<int>(match.size()));
            for (std::size_t i = 0; i < match.size(); ++i)
                engine::logDebug("index =%d offset=%ld length=%ld", static_cast<int>(i),
                                 static_cast<long>(match[i].offset), static_cast<long>(match[i].length));
        }
        const std::string replacement =
            colored ? coloredReplacement(text, match, playerName()) : plainReplacement(text, match);
        if (colored && !replacement.empty()) engine::logDebug("colorstring=%s", replacement.c_str());
        out.append(text, from, match[0].offset - from);
        out += replacement;
        // A match holds at least "<-", a kind and "->", so from moves forward each time and the
        // loop ends. In "Hi <-npc12->!" the match has offset 3 and length 9, from becomes 12, and
        // the "!" is appended after the loop.
        from = match[0].offset + match[0].length;
    }
    if (from < text.size()) out.append(text, from, std::string::npos);
    return out;
}
