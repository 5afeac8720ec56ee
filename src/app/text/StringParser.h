#pragma once

#include <functional>
#include <string>

// Expands the markup of story, mission and system texts: "<-me->" becomes the player's name, and tags such as
// "<-npc12->" or "<-color2Lv.5->" become the name of that id or the coloured text. patternString gives plain text,
// patternToColorString rich-text segments ("{s|text|0xrrggbb}") for the rich-text labels.
//
// The player's name is put in first, so a tag around "<-me->" takes it ("<-color2<-me->->" colours the name); but
// inserted text is never scanned again, so a player named "<-me->" or an item whose name holds a tag cannot make
// the expansion grow or change; a colour tag with nothing to colour is dropped.
class StringParser {
public:
    enum class NameKind { Npc, Monster, Item, City, Chapter };
    static constexpr int kNameKinds = 5;

    // The game's own lookups, one for each kind of name and one for the player's: the static data tables and the
    // player status, which live above the core and fill this table before main (startup/GameHooks). A kind without
    // a lookup has no names.
    static void setNameLookup(NameKind kind, std::function<std::string(int)> lookup);
    static void setPlayerNameLookup(std::function<std::string()> lookup);

    // Where names come from in place of the game's lookups; tests set their own. An empty member leaves its part
    // to the game's lookups.
    struct NameSources {
        std::function<std::string(NameKind, int)> nameOf;
        std::function<std::string()> playerName;
    };
    static void setNameSources(NameSources sources);

    static std::string patternString(const std::string& text);
    static std::string patternToColorString(const std::string& text);

    static std::string getColor(int n);
    static std::string toNpcName(int id);
    static std::string toMonsterName(int id);
    static std::string toItemName(int id);
    static std::string toCityName(int id);
    static std::string toChapterName(int id);

private:
    static std::string expand(const std::string& text, bool colored);
    static std::string expandTags(const std::string& text, bool colored);
    static std::string nameOf(NameKind kind, int id, const char* unknown);
    static std::string playerName();
};
