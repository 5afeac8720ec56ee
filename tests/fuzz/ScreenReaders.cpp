/*
 * Feeds the layout decoder and three markup parsers with input bytes taken as text. The layout,
 * rich label and text view feeds also use what was parsed, so that a result that breaks only when
 * it is walked or printed is found too. Each feed is paired with seeds in screenReaders(), and
 * prepareScreenReaders() gives the dialog parser its names beforehand.
 */
#include <filesystem>
#include <fstream>
#include <map>

#include "app/text/StringParser.h"
#include "fuzz/ReaderTable.h"
#include "screenfile/LayoutDecoder.h"
#include "screenfile/LayoutValues.h"
#include "support/paths/SamplePaths.h"
#include "ui/text/ZCHtmlNode.h"
#include "ui/text/ZCHtmlNodeParser.h"
#include "ui/text/ZNRichText.h"

namespace readerfuzz {

namespace {

namespace values = engine::layoutvalues;

// The fuzzed file is "fuzz.ccbi"; the files it includes are the sample's (read once), so that the sample screens'
// shared styles resolve. Including the fuzzed file itself is a cycle the decoder must refuse.
// Like the game's resource files, only a regular file is found: an include may name a folder.
std::string sampleScreen(const std::string& name) {
    const std::string path = std::string(VELTRANE_SAMPLE_CONTENT) + "/" + name;
    std::error_code error;
    // The error code overload answers false for a name the file system rejects, such as one that
    // is too long, where the other would throw.
    if (!std::filesystem::is_regular_file(path, error)) return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> includedFile(const std::string& file) {
    static std::map<std::string, std::string> read;
    auto found = read.find(file);
    if (found == read.end()) found = read.emplace(file, sampleScreen(file)).first;
    // A file that was not found is kept as an empty string, so the disk is asked once per name; an
    // empty file therefore counts as missing too.
    if (found->second.empty()) return std::nullopt;
    return found->second;
}

// Every attribute value goes through the value parsers the node builders use.
void parseValues(const engine::LayoutNode& node, int depth) {
    const engine::Size reference{1066, 640};
    // The key is not looked at: each value goes to each parser, so an anchor of "0.5,0.5" is also
    // tried as a colour and a boolean. The results are dropped, as only the parsing matters here.
    for (const auto& [key, value] : node.attributes) {
        values::number(value);
        values::integer(value);
        values::boolean(value);
        values::length(value, reference.width);
        values::pair(value, reference);
        values::size(value, reference);
        values::byte(value);
        values::color(value);
        values::color4(value);
    }
    for (const auto& child : node.children) parseValues(child, depth + 1);
}

bool feedLayout(std::span<const uint8_t> bytes) {
    const std::string text(bytes.begin(), bytes.end());
    // The lookup holds the text by reference, which lasts because the decoder does not outlive
    // this call.
    engine::LayoutDecoder decoder([&](const std::string& file) -> std::optional<std::string> {
        if (file == "fuzz.ccbi") return text;
        return includedFile(file);
    });
    const auto layout = decoder.decode("fuzz.ccbi", text);
    if (!layout) return false;
    parseValues(layout->root, 0);
    return true;
}

std::vector<Bytes> layoutSeeds() {
    std::vector<Bytes> seeds = {bytesOf(R"(<layout>
  <style name="title" anchor="0.5,0.5" scale="1.2"/>
  <Layer class="CCBTitle" size="100%,100%">
    <Sprite name="background" frame="ui/title_bg.png" pos="50%,50%" style="title"/>
    <Column pos="50%,40%" anchor="0.5,0.5" spacing="12">
      <Button name="startBtn" style="title" onClick="onClickStart"/>
      <Label name="caption" text="Hello" color="#ffe400" opacity="200" rotation="-12.5"/>
    </Column>
  </Layer>
  <timeline name="enter" length="0.4" autoplay="true">
    <track node="startBtn" opacity="0:0 0.4:255:out" scale="0:0.5 0.4:1:out"/>
  </timeline>
</layout>)")};
    for (const char* name :
         {"ccb/common/confirmView.ccbi", "ccb/title/serverListView.ccbi", "ccb/pvp/pvpMainView.ccbi"}) {
        const std::string text = sampleScreen(name);
        // A sample that cannot be read is left out rather than added as an empty seed; the layout
        // written above is there in any case.
        if (!text.empty()) seeds.push_back(bytesOf(text));
    }
    return seeds;
}

bool feedRichLabelMarkup(std::span<const uint8_t> bytes) {
    ZCHtmlNode root;
    ZCHtmlNodeParser::instance().parseHtmlString(std::string(bytes.begin(), bytes.end()), root, {255, 255, 255});
    // The string is dropped; the call is there to use the parsed tree.
    root.toString(0);
    // Text that gives the root no child counts as refused.
    return !root.getChildren().empty();
}

std::vector<Bytes> richLabelSeeds() {
    return {bytesOf("<font color=\"#ff0000\">Brannoc</font> sends <a href=\"item:3001\">a sword</a><br/>"
                    "<img src=\"icon/coin.png\"/> and 30 coins"),
            bytesOf("plain text &amp; more <a href=\"p:1\"><font size=\"30\">big</font></a>")};
}

bool feedTextViewMarkup(std::span<const uint8_t> bytes) {
    std::vector<engine::Ref<ZNRichText>> runs;
    ZNRichText::splitStringToRichText(std::string(bytes.begin(), bytes.end()), "{", "}", runs, {255, 255, 255});
    for (const auto& run : runs) {
        // Each run is arranged and printed as well, since splitting alone would not use what the
        // runs hold.
        run->arrangeString();
        run->toString();
    }
    return !runs.empty();
}

std::vector<Bytes> textViewSeeds() {
    // The first seed is well formed and ends in a four-byte UTF-8 character. The second has a
    // field too many, an unknown letter and a brace that never closes, so mutations start near
    // those paths as well.
    return {
        bytesOf("Take {s|the old key|ff8800} to {i|icon/key.png} the gate {i_r|item_3001.png}.\nDone \xF0\x9F\x98\x80"),
        bytesOf("{s|\xE4\xBD\xA0\xE5\xA5\xBD|00ff00}{s|a|b|c}{x|unknown} tail {")};
}

bool feedDialogMarkup(std::span<const uint8_t> bytes) {
    const std::string text(bytes.begin(), bytes.end());
    StringParser::patternString(text);
    StringParser::patternToColorString(text);
    // Neither result is looked at, so every input counts as taken, even one without markup.
    return true;
}

std::vector<Bytes> dialogSeeds() {
    // The second seed holds the odd forms: an npc with no number and one markup nested in another.
    return {bytesOf("<-me-> meets <-npc101-> at <-city1->: <-color2Lv.5-> <-item3001-> <-monster2001->"),
            bytesOf("<-chapter10001-> <-color9-> <-npc-> <-me-<-me->->")};
}

}  // namespace

void prepareScreenReaders() {
    // Any id gets a name whatever its kind, so 101 becomes "name101" and no game tables are
    // needed. The other source answers with a markup itself, so a parser that expanded its own
    // output again would meet the same markup each time.
    StringParser::setNameSources({[](StringParser::NameKind, int id) { return "name" + std::to_string(id); },
                                  [] { return std::string("<-me->"); }});
}

std::vector<ReaderEntry> screenReaders() {
    // findReader() matches these names exactly, so a changed name must change wherever it is
    // looked up.
    return {
        {"layout", feedLayout, layoutSeeds},
        {"rich-label-markup", feedRichLabelMarkup, richLabelSeeds},
        {"text-view-markup", feedTextViewMarkup, textViewSeeds},
        {"dialog-markup", feedDialogMarkup, dialogSeeds},
    };
}

}  // namespace readerfuzz
