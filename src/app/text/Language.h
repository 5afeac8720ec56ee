#pragma once

#include <map>
#include <string>

// The player's texts by key, read from the strings file "Localizable_zhcn.strings" found on the engine's search
// paths (the folder "test/" is added to them first): on first use, and again at every start of the game, so that a
// second start in one process reads the strings of its own resources and not those of the start before. Within a
// start the table is not reread: a resource update that changes the file takes effect at the next start. An
// unreadable file leaves the table empty, so every key falls back to its default; the game's end empties it too.
//
// File form: entries end at a semicolon directly followed by a line feed; in each entry the first two unescaped
// double quotes enclose the key and the next two the value. A file with carriage-return line ends therefore has
// no separator and is a single entry; that is how the shipped files have always been read.
class Language {
public:
    static constexpr const char* kFileName = "Localizable_zhcn.strings";
    static constexpr const char* kExtraSearchPath = "test/";
    static constexpr const char* kEntrySeparator = ";\n";

    using Table = std::map<std::string, std::string>;

    static Language* instance();

    // The text of the key; when absent, defaultText, or "[key]" when that is null. A "[key]" text stays valid for the
    // life of the process, a text of the table until the table is replaced.
    const char* getText(const char* key, const char* defaultText);
    std::string text(const std::string& key, const std::string& defaultText);

    // Replaces the table with the entries of a strings text (start-up, and tests).
    void loadFromText(const std::string& text);
    // Reads the strings file along the search paths as they are now, for a start of the game: the language is made
    // (which reads it) or, when it was made before, reads it again.
    static void readAnew();
    // Empties the table at the game's end; a language never asked for is not made (and its file not read) for it.
    static void emptyIfMade();
    std::size_t size() const { return table_.size(); }

    static void parseStrings(const std::string& text, Table& table);
    static std::string unescape(const std::string& value);

private:
    Language();
    void readFromLocalizedFile();

    Table table_;
    Table missing_;  // "[key]" texts handed out for absent keys
};
