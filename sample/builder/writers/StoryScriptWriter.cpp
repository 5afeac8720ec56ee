/*
 * Builds story records as byte strings and parses the text form of a script into them. The record
 * functions each return one complete record, starting with its type byte, and know nothing of each
 * other. The parser reads a line, picks the record function by its first word, and calls itself
 * for a channel, whose children are wrapped by listRecord. Its line position is shared by all
 * nesting levels, so an inner call leaves off where the outer one goes on.
 */
#include "writers/StoryScriptWriter.h"

#include <sstream>

namespace samplewriters {

namespace {

// These values are the first byte of each record, so changing one changes the format.
enum RecordType : uint8_t {
    kSpeech = 1,
    kMoveCamera = 7,
    kLockCamera = 8,
    kParallel = 17,
    kSequence = 18,
    kSystemMessage = 26,
    kUnlockCamera = 28,
    kBlackBars = 53,
    kFlash = 60,
    kWalk = 64,
    kEmote = 65,
    kZoom = 89,
    kDelay = 90,
};

// The position bit for a portrait on the left; the right side is 0.
constexpr int kLeft = 0x04;

packbytes::Bytes typed(uint8_t type) { return {type}; }

// Writes the low 16 bits, so -1 becomes 255, 255.
void put16(packbytes::Bytes& out, int value) { packbytes::putBE(out, static_cast<uint16_t>(value), 2); }

}  // namespace

// The optional fields have no placeholder: the flag byte alone tells whether a name and then a
// head follow, so it must come before them and match them.
packbytes::Bytes speechRecord(const std::string& text, int actor, const std::string& name, int head, int position) {
    packbytes::Bytes out = typed(kSpeech);
    packbytes::putString(out, text);
    put16(out, actor);
    // A name with head 12 gives 3, no name with head 0 gives 2, and neither gives 0. Head 0 is a
    // real head; only a negative one means none.
    const int flags = (name.empty() ? 0 : 1) | (head < 0 ? 0 : 2);
    out.push_back(static_cast<uint8_t>(flags));
    if (!name.empty()) packbytes::putString(out, name);
    if (head >= 0) out.push_back(static_cast<uint8_t>(head));
    out.push_back(static_cast<uint8_t>(position));
    out.push_back(0);
    return out;
}

packbytes::Bytes systemMessageRecord(const std::string& text) {
    packbytes::Bytes out = typed(kSystemMessage);
    packbytes::putString(out, text);
    out.push_back(0);
    return out;
}

// A fixed 14 bytes: only the speed and the NPC vary, the other parameters are written as zero.
packbytes::Bytes moveCameraRecord(int npc, int speed) {
    packbytes::Bytes out = typed(kMoveCamera);
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(speed));
    packbytes::putBE(out, 0, 4);
    packbytes::putBE(out, 0, 4);
    put16(out, npc);
    out.push_back(0);
    return out;
}

packbytes::Bytes lockCameraRecord(int npc) {
    packbytes::Bytes out = typed(kLockCamera);
    put16(out, npc);
    return out;
}

packbytes::Bytes unlockCameraRecord() { return typed(kUnlockCamera); }

packbytes::Bytes blackBarsRecord() { return typed(kBlackBars); }

packbytes::Bytes flashRecord(int count, int stopFrame) {
    return {kFlash, static_cast<uint8_t>(count), static_cast<uint8_t>(stopFrame)};
}

// Ten bytes, the last five of them fixed zeros.
packbytes::Bytes walkRecord(int npc, int targetKey) {
    packbytes::Bytes out = typed(kWalk);
    put16(out, npc);
    put16(out, targetKey);
    out.insert(out.end(), {0, 0, 0, 0, 0});
    return out;
}

// The count is stored as a signed byte, so -1 is written as 255.
packbytes::Bytes emoteRecord(int npc, int face, int times) {
    packbytes::Bytes out = typed(kEmote);
    put16(out, npc);
    out.push_back(static_cast<uint8_t>(face));
    out.push_back(static_cast<uint8_t>(static_cast<int8_t>(times)));
    return out;
}

packbytes::Bytes zoomRecord(const std::string& factor) {
    packbytes::Bytes out = typed(kZoom);
    packbytes::putString(out, factor);
    return out;
}

// A delay of 1500 is written as 90, 0, 0, 5, 220.
packbytes::Bytes delayRecord(int milliseconds) {
    packbytes::Bytes out = typed(kDelay);
    packbytes::putBE(out, static_cast<uint32_t>(milliseconds), 4);
    return out;
}

// The count covers direct children only; a nested channel counts as one. Children follow each
// other with no length between them, so each must be a complete record. A sequence of bars and
// unlock gives 18, 0, 2, 53, 28.
packbytes::Bytes listRecord(int type, const std::vector<packbytes::Bytes>& children) {
    packbytes::Bytes out = typed(static_cast<uint8_t>(type));
    put16(out, static_cast<int>(children.size()));
    for (const packbytes::Bytes& child : children) out.insert(out.end(), child.begin(), child.end());
    return out;
}

namespace {

// Reads one script block by recursive descent; each instance is used for a single pass.
class StoryParser {
public:
    explicit StoryParser(const std::vector<std::string>& lines) : lines_(lines) {}

    // The records up to an "end" line (nested) or the end of the block (top level).
    bool records(std::vector<packbytes::Bytes>& out, bool nested, std::string& error) {
        while (next_ < lines_.size()) {
            // The position moves on before the line is parsed, which is what makes the number in
            // fail count from 1.
            const std::string line = lines_[next_++];
            std::istringstream words(line);
            std::string kind;
            // Blank lines and comments are skipped inside channels too, yet still count towards
            // the line number.
            if (!(words >> kind) || kind.starts_with("#")) continue;
            // An "end" closes the innermost open channel by returning to the call that opened it.
            if (kind == "end") {
                if (nested) return true;
                return fail("an 'end' without its channel", error);
            }
            packbytes::Bytes record;
            if (!one(kind, words, line, record, error)) return false;
            out.push_back(std::move(record));
        }
        // Running out of lines is the normal finish at the top level, but an error inside a
        // channel.
        return nested ? fail("a channel without its 'end'", error) : true;
    }

private:
    // Makes the one record that starts at this line; words stands just after kind. A missing or
    // non-numeric parameter makes its branch condition false, and as no later branch matches the
    // same kind, control reaches the final failure.
    bool one(const std::string& kind, std::istringstream& words, const std::string& line, packbytes::Bytes& out,
             std::string& error) {
        if (kind == "parallel" || kind == "sequence") {
            std::vector<packbytes::Bytes> children;
            // This reads on through the channel's matching "end", so the caller resumes on the
            // line after it.
            if (!records(children, true, error)) return false;
            out = listRecord(kind == "parallel" ? kParallel : kSequence, children);
            return true;
        }
        if (kind == "speech" || kind == "message") return textRecord(kind, words, line, out, error);
        int a = 0, b = 0, c = 0;
        std::string word;
        if (kind == "bars")
            out = blackBarsRecord();
        else if (kind == "unlock")
            out = unlockCameraRecord();
        else if (kind == "lock" && words >> a)
            out = lockCameraRecord(a);
        else if (kind == "camera" && words >> a >> b)
            out = moveCameraRecord(a, b);
        else if (kind == "zoom" && words >> word)
            out = zoomRecord(word);
        else if (kind == "flash" && words >> a >> b)
            out = flashRecord(a, b);
        else if (kind == "walk" && words >> a >> b)
            out = walkRecord(a, b);
        else if (kind == "emote" && words >> a >> b >> c)
            out = emoteRecord(a, b, c);
        else if (kind == "delay" && words >> a)
            out = delayRecord(a);
        else
            return fail("cannot read '" + line + "'", error);
        return true;
    }

    bool textRecord(const std::string& kind, std::istringstream& words, const std::string& line, packbytes::Bytes& out,
                    std::string& error) {
        // The first " : " splits the line, so later ones belong to the text: "message : Wait :
        // now" gives "Wait : now".
        const size_t colon = line.find(" : ");
        if (colon == std::string::npos) return fail("a " + kind + " needs ' : TEXT'", error);
        const std::string text = line.substr(colon + 3);
        if (kind == "message") {
            out = systemMessageRecord(text);
            return true;
        }
        int actor = 0;
        std::string side, head;
        if (!(words >> actor >> side >> head) || (side != "left" && side != "right"))
            return fail("expected 'speech ACTOR left|right HEAD NAME : TEXT'", error);
        // The name may hold several words, so the part before the colon is read again and its
        // first four words (kind, actor, side, head) are skipped. In "speech 3 left 12 Old Tobin :
        // Hi" that leaves "Old Tobin". Runs of spaces within a name become one.
        std::istringstream rest(line.substr(0, colon));
        std::string skip, name, part;
        for (int i = 0; i < 4; ++i) rest >> skip;
        while (rest >> part) name += (name.empty() ? "" : " ") + part;
        // A lone "-" stands for no speaker name, and the empty string then leaves the name flag
        // clear.
        if (name == "-") name.clear();
        const bool noHead = head == "-";
        // Only digits are let through, so "-1" and "12a" are refused before the conversion below.
        if (!noHead && (head.empty() || head.find_first_not_of("0123456789") != std::string::npos))
            return fail("a head is a number or '-'", error);
        out = speechRecord(text, actor, name, noHead ? -1 : std::stoi(head), side == "left" ? kLeft : 0);
        return true;
    }

    // Always returns false, so a caller can store the reason and return in one statement.
    bool fail(const std::string& why, std::string& error) {
        error = "story line " + std::to_string(next_) + ": " + why;
        return false;
    }

    // Held by reference: the lines must outlive the parser.
    const std::vector<std::string>& lines_;
    // Index of the next unread line, shared by every level of recursion.
    size_t next_ = 0;
};

}  // namespace

// Parses into a local list first, so script keeps its old content on failure. On success it is
// replaced, not added to; an empty block gives 0 records and no bytes.
bool parseStoryLines(const std::vector<std::string>& lines, StoryScript& script, std::string& error) {
    StoryParser parser(lines);
    std::vector<packbytes::Bytes> records;
    if (!parser.records(records, false, error)) return false;
    script.records = static_cast<int>(records.size());
    script.bytes.clear();
    for (const packbytes::Bytes& record : records)
        script.bytes.insert(script.bytes.end(), record.begin(), record.end());
    return true;
}

}  // namespace samplewriters
