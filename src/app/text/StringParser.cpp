#include "app/text/StringParser.h"

#include <Poco/RegularExpression.h>

#include "app/common/GameCommon.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/UserData.h"
#include "town/NpcMgr.h"

namespace {

constexpr const char* kMeTag = "<-me->";

// The argument of a plain tag is digits, or characters other than the four of "(->)".
const Poco::RegularExpression& plainTag() {
    static const Poco::RegularExpression pattern(
        R"(<-((npc)|(monster)|(item)|(city)|(chapter)|(color[1-4]))((\d*)|([^()>\-]+))->)");
    return pattern;
}

const Poco::RegularExpression& colorTag() {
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

int idOf(const std::string& argument) { return StringUtil::intValue(argument.c_str(), -1); }

// Names from the static data tables; empty when the id has none.
std::string staticDataName(StringParser::NameKind kind, int id) {
    switch (kind) {
        case StringParser::NameKind::Monster:
            return MonsterDataMgr::instance().getMonsterName(id);
        case StringParser::NameKind::Item: {
            const ItemData* item = ItemDataMgr::instance().getItemData(id);
            return item != nullptr ? item->itemName : std::string();
        }
        case StringParser::NameKind::Npc:
            return NpcMgr::instance()->getNpcNameWithNpcData(id);
        case StringParser::NameKind::City:
            return ChapterMgr::instance().getCityName(id);
        case StringParser::NameKind::Chapter:
            return ChapterMgr::instance().getChapterName(id);
    }
    return {};
}

}  // namespace

void StringParser::setNameSources(NameSources value) { sources() = std::move(value); }

std::string StringParser::nameOf(NameKind kind, int id, const char* unknown) {
    const std::string name = sources().nameOf ? sources().nameOf(kind, id) : staticDataName(kind, id);
    return name.empty() ? unknown : name;
}

std::string StringParser::playerName() {
    if (sources().playerName) return sources().playerName();
    return UserData::instance()->getName();
}

std::string StringParser::toNpcName(int id) { return nameOf(NameKind::Npc, id, "<unknown npc>"); }
std::string StringParser::toMonsterName(int id) { return nameOf(NameKind::Monster, id, "<unknown monster>"); }
std::string StringParser::toItemName(int id) { return nameOf(NameKind::Item, id, "<unknown item>"); }
std::string StringParser::toCityName(int id) { return nameOf(NameKind::City, id, "<unknown city>"); }
std::string StringParser::toChapterName(int id) { return nameOf(NameKind::Chapter, id, "<unknown chapter>"); }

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

// "<-me->" is replaced first, everywhere; the tags of the pieces between are expanded on their own, so the name is
// never read as markup.
std::string StringParser::expand(const std::string& text, bool colored) {
    const std::string name = text.find(kMeTag) == std::string::npos ? std::string() : playerName();
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = text.find(kMeTag); at != std::string::npos; at = text.find(kMeTag, start)) {
        out += expandTags(text.substr(start, at - start), colored) + name;
        start = at + std::char_traits<char>::length(kMeTag);
    }
    out += expandTags(text.substr(start), colored);
    if (colored) engine::logDebug("text=%s", out.c_str());
    return out;
}

namespace {

using Groups = Poco::RegularExpression::MatchVec;

std::string group(const std::string& text, const Groups& groups, std::size_t i) {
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
    return StringParser::toChapterName(id);
}

std::string coloredReplacement(const std::string& text, const Groups& match, const std::string& player) {
    const std::string kind = group(text, match, 1);
    const std::string argument = group(text, match, 9);
    if (kind.starts_with("color")) {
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
        from = match[0].offset + match[0].length;
    }
    if (from < text.size()) out.append(text, from, std::string::npos);
    return out;
}
