/*
 * Generates test files for an asset folder from the sources in the content's developer folder.
 * writeDeveloperFiles() copies the old text, encodes the delta to the new one and then calls
 * writeBattleFiles(), which opens one chapter fight for each line of a list and stores it as a
 * serialized reply. Problems are collected as lines of text and returned, and an empty list means
 * that no fault was noticed.
 */
#include "DeveloperFiles.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "handlers/BattleHandlers.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "world/GameState.h"
#include "writers/DeltaWriter.h"

namespace builder {

namespace {

constexpr std::size_t kWindowBytes = 64;

// False means the file could not be opened; an empty file succeeds with no bytes.
bool readBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // The error code is not looked at: if the folder could not be made, opening the stream fails
    // and the result below is false.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The account whose role plays the recorded battles: a copy of the sample role.
constexpr const char* kBattleAccount = "developer";
constexpr int kTeamSize = 3;
constexpr int kNoJob = -1;

// The role's fighting characters in their places; -1 for an empty place.
std::vector<int> teamOf(const standin::world::Role& role) {
    std::vector<int> team(kTeamSize, kNoJob);
    for (const auto& character : role.characters)
        if (character.status() == 1 && character.idx() >= 0 && character.idx() < kTeamSize)
            team[static_cast<std::size_t>(character.idx())] = character.characherid();
    return team;
}

// "battle <n> chapter=<id>": the file's number and the chapter, or nothing.
std::optional<std::pair<int, int>> battleLine(const std::string& line) {
    std::istringstream words(line);
    std::string kind, chapter;
    int number = 0;
    // "battle 3 chapter=101" gives 3 and 101, as substr(8) skips the eight characters of
    // "chapter=". A chapter that is no number, or is too big for int, makes stoi throw, and that
    // is answered with nothing as well.
    if (!(words >> kind >> number >> chapter) || kind != "battle" || chapter.rfind("chapter=", 0) != 0) return {};
    try {
        return std::make_pair(number, std::stoi(chapter.substr(8)));
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

std::vector<std::string> writeBattleFiles(const std::filesystem::path& content, const std::filesystem::path& out) {
    const std::filesystem::path file = content / "developer" / "battles.txt";
    std::ifstream in(file);
    if (!in) return {"cannot read " + file.string()};
    standin::world::GameState state;
    std::optional<standin::world::Role> role = state.roleForLogin(kBattleAccount);
    if (!role) return {"no sample role for the recorded battles"};
    const std::vector<int> team = teamOf(*role);
    std::vector<std::string> faults;
    std::string line;
    // Blank lines and comments are counted too, so the number in a fault is the line's number in
    // the file.
    for (int at = 1; std::getline(in, line); ++at) {
        if (line.empty() || line[0] == '#') continue;
        const std::optional<std::pair<int, int>> battle = battleLine(line);
        const std::string where = file.string() + ":" + std::to_string(at) + ": ";
        if (!battle) {
            // A bad line is noted and the loop goes on, so one run reports the faults of the whole
            // list.
            faults.push_back(where + "expected battle <n> chapter=<id>");
            continue;
        }
        const std::optional<pb::FightInfo> fight = standin::openChapterFight(
            *role, battle->second, team, std::vector<int>(kTeamSize, kNoJob), standin::FightKind::Chapter);
        if (!fight) {
            faults.push_back(where + "no sample chapter " + std::to_string(battle->second));
            continue;
        }
        pb::Result reply;
        reply.set_cmd(pb::CmdTypeStartBattle);
        reply.set_code(pb::CODE_SUCCESS);
        // Serialized twice: the fight becomes the bytes of the reply's obj field, then the reply
        // around it is serialized. A reader has to unpack in the reverse order.
        reply.set_obj(protocol::serializePartial(*fight));
        const std::string bytes = protocol::serializePartial(reply);
        // The number from the line names the file, so 3 gives battle_3.data, and a number listed
        // twice leaves only the later fight.
        const std::filesystem::path target = out / "test" / ("battle_" + std::to_string(battle->first) + ".data");
        if (!writeBytes(target, std::vector<uint8_t>(bytes.begin(), bytes.end())))
            faults.push_back("cannot write " + target.string());
    }
    return faults;
}

std::vector<std::string> writeDeveloperFiles(const std::filesystem::path& content, const std::filesystem::path& out) {
    const std::filesystem::path from = content / "developer";
    std::vector<uint8_t> oldText, newText;
    // Both texts are read before anything is written, so a missing source leaves no half-made pair
    // behind.
    if (!readBytes(from / "text_old.txt", oldText) || !readBytes(from / "text_new.txt", newText)) {
        return {"cannot read the developer texts in " + from.string()};
    }
    const std::filesystem::path to = out / "test" / "vcdiff";
    // The old text is written byte for byte because the delta is encoded against exactly these
    // bytes; any change to them, even to line ends, would break the match.
    if (!writeBytes(to / "text_old.txt", oldText) ||
        !writeBytes(to / "text_patch.bin", deltawriter::encodeAligned(oldText, newText, kWindowBytes))) {
        return {"cannot write the developer files in " + to.string()};
    }
    // Reached only when the texts and the delta were written; a fault there is returned alone,
    // without trying the battles.
    return writeBattleFiles(content, out);
}

}  // namespace builder
