/*
 * Turns the sample's source files into the zips that the game ships. packageResources drives the
 * work: described tones are encoded into a scratch folder and read back, finished files and
 * compiled maps are gathered as named byte lists, and writePackage packs each list with its index
 * and a version file. The helpers add what goes wrong to one fault list passed by reference, so a
 * single run can report several problems. The icon and sprite folders are read from the output
 * folder, so they must be filled before packageResources runs.
 */
#include "ResourcePackager.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "SampleCities.h"
#include "writers/MapFileWriter.h"
#include "writers/PackedArchive.h"
#include "writers/ToneFile.h"
#include "writers/ZipWriter.h"

namespace builder {

namespace {

constexpr const char* kSoundRecipe = "sounds.txt";
constexpr const char* kTableFolder = "tables";
// Map descriptions "<name>.txt", each written as the map file "<name>.m2" into the table archive.
constexpr const char* kMapFolder = "maps";
// Painted pictures that the game reads out of the art archive rather than from the asset folder.
constexpr const char* kPackedPictureFolder = "icon";
// Sprite files, fragment files and their pictures, all read out of the art archive.
constexpr const char* kSpriteFolder = "sprite";
// Text files of the art archive as they stand: the frame lists of the tile atlases.
constexpr const char* kArtFolder = "art";
constexpr const char* kStringsFile = "Localizable_zhcn.strings";
constexpr const char* kPackExtension = "dat";
// The other package is unpacked into the art folder beside the default one, so its pack files need names of their
// own: with the default's names, unpacking it would empty the default art.
constexpr const char* kOtherPackExtension = "odat";
// ServerPackages.cpp declares its own constant with this value and lists it as the version of the
// copied packages, so the two must change together.
constexpr int kShippedVersion = 1;
constexpr double kDefaultAmplitude = 0.4;
// Limit on last minus first, both ends included, so one line can make at most 1001 sounds.
constexpr int kLongestRange = 1000;

using Entries = std::vector<std::pair<std::string, std::string>>;

// Reads in binary so that encoded sounds and pictures keep their exact bytes. A file that cannot
// be opened gives an empty string, the same as an empty file.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives nothing for a missing key, which lets the caller choose between a fault and a default.
std::optional<double> number(const std::map<std::string, std::string>& params, const std::string& key) {
    auto it = params.find(key);
    if (it == params.end()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(it->second.c_str(), &end);
    // The whole value has to be numeric: "0.5" passes, "440Hz" stops strtod at the "H" and is
    // refused, and an empty value is refused because nothing was consumed.
    if (end == it->second.c_str() || *end != '\0') return std::nullopt;
    return value;
}

// The numeric range "{first..last}" of a name: its place, length and bounds.
struct Range {
    // npos marks a name without a range. The zero bounds then make the loop in SoundRecipe::parse
    // run exactly once, so plain names need no separate path.
    std::size_t at = std::string::npos, length = 0;
    int first = 0, last = 0;
};

// Has three outcomes: nothing for malformed braces, a Range with "at" left at npos for a plain
// name, and a filled Range otherwise. The order of the bounds is not checked here; the caller does
// that.
std::optional<Range> findRange(const std::string& name) {
    Range range;
    range.at = name.find('{');
    // A closing brace without an opening one counts as malformed, not as part of a plain name.
    if (range.at == std::string::npos) return name.find('}') == std::string::npos ? std::optional(range) : std::nullopt;
    const auto dots = name.find("..", range.at);
    const auto close = name.find('}', range.at);
    if (dots == std::string::npos || close == std::string::npos || dots > close) return std::nullopt;
    // For "tone{1000..1011}" the brace is at 4, the dots at 9 and the closing brace at 15, so a is
    // "1000", b is "1011" and the length to replace is 15 + 1 - 4 = 12.
    const std::string a = name.substr(range.at + 1, dots - range.at - 1), b = name.substr(dots + 2, close - dots - 2);
    auto digits = [](const std::string& t) {
        // At most eight digits keeps std::stoi from throwing, since 99999999 fits an int, and
        // keeps last minus first from overflowing. Signs and spaces are refused too.
        return !t.empty() && t.size() < 9 &&
               std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(a) || !digits(b)) return std::nullopt;
    range.first = std::stoi(a);
    range.last = std::stoi(b);
    range.length = close + 1 - range.at;
    return range;
}

}  // namespace

// Works line by line and gives up at the first bad one, dropping the jobs collected so far. Text
// without any sound line gives an empty list, which is not a fault.
std::optional<std::vector<SoundJob>> SoundRecipe::parse(const std::string& text) {
    std::vector<SoundJob> jobs;
    std::istringstream lines(text);
    std::string line;
    for (int number_ = 1; std::getline(lines, line); ++number_) {
        std::istringstream words(line);
        std::string kind, name;
        // The "#" test looks at the first word only. A "#" further along is read as a parameter
        // and fails for lack of "=".
        if (!(words >> kind) || kind.starts_with("#")) continue;
        // Returns nullopt after storing the message, so "return fail(...)" both records the reason
        // and ends parse.
        auto fail = [&](const std::string& why) {
            error_ = "line " + std::to_string(number_) + ": " + why;
            return std::nullopt;
        };
        if (kind != "tone" || !(words >> name)) return fail("expected 'tone NAME key=value...'");
        const std::optional<Range> range = findRange(name);
        if (!range) return fail("bad range in '" + name + "'");
        // The name becomes a file directly inside the work folder in makeSounds, so a slash or a
        // leading dot, which covers "..", is refused before any path is built.
        if (name.find('/') != std::string::npos || name.starts_with(".")) return fail("a sound name has no folder");
        std::map<std::string, std::string> params;
        for (std::string word; words >> word;) {
            const auto eq = word.find('=');
            if (eq == std::string::npos) return fail("expected key=value, got '" + word + "'");
            // Splits at the first "=", so a value may contain more of them. A repeated key keeps
            // its last value.
            params[word.substr(0, eq)] = word.substr(eq + 1);
        }
        const auto seconds = number(params, "seconds"), hz = number(params, "hz");
        if (!seconds || !hz || *seconds <= 0 || *hz <= 0) return fail("seconds and hz must be positive numbers");
        const double amp = number(params, "amp").value_or(kDefaultAmplitude);
        const double step = number(params, "step").value_or(0);
        // Must come before the loop: a reversed range such as "{5..3}" would otherwise silently
        // produce no sound, and a huge one would flood the archive.
        if (range->last < range->first || range->last - range->first > kLongestRange) return fail("bad range");
        for (int i = range->first; i <= range->last; ++i) {
            std::string expanded = name;
            if (range->at != std::string::npos) expanded.replace(range->at, range->length, std::to_string(i));
            // The pitch counts from the start of the range, not from the number in the name: with
            // hz=440, step=10 and "{1000..1011}", sound 1000 gets 440 and sound 1011 gets 440 + 10
            // * 11 = 550.
            jobs.push_back({expanded, *seconds, *hz + step * (i - range->first), amp, number_});
        }
    }
    return jobs;
}

namespace {

// Appends the encoded sounds to files in recipe order. On false a fault has been added, and files
// may already hold the sounds made before the failing one.
bool makeSounds(const std::filesystem::path& content, const std::filesystem::path& work,
                std::vector<samplewriters::PackedFile>& files, std::vector<std::string>& faults) {
    SoundRecipe recipe;
    const auto jobs = recipe.parse(readAll(content / kSoundRecipe));
    if (!jobs) {
        faults.push_back((content / kSoundRecipe).string() + ": " + recipe.error());
        return false;
    }
    std::filesystem::create_directories(work);
    for (const SoundJob& job : *jobs) {
        // writeTone writes to a path, not to memory, hence the detour through a file that is read
        // back below. The caller removes the work folder.
        const auto path = work / job.name;
        if (!samplewriters::writeTone(path.string(), job.seconds, job.frequency, job.amplitude)) {
            faults.push_back((content / kSoundRecipe).string() + ":" + std::to_string(job.line) + ": cannot encode " +
                             job.name);
            return false;
        }
        const std::string bytes = readAll(path);
        files.push_back({job.name, std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
    return true;
}

// The files of a folder, in name order, under their own names.
std::vector<samplewriters::PackedFile> readFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    // With an error code the iterator of a missing folder is simply at its end, so an absent
    // folder counts as an empty one instead of throwing.
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
        if (entry.is_regular_file()) paths.push_back(entry.path());
    // Directory iteration has no defined order; sorting keeps the order of files in the archive
    // the same from run to run.
    std::sort(paths.begin(), paths.end());
    std::vector<samplewriters::PackedFile> files;
    for (const auto& path : paths) {
        const std::string bytes = readAll(path);
        files.push_back({path.filename().string(), std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
    return files;
}

// The maps of the map folder as map files, in name order; a fault names the description and its line.
std::vector<samplewriters::PackedFile> compileMaps(const std::filesystem::path& folder,
                                                   std::vector<std::string>& faults) {
    std::vector<samplewriters::PackedFile> maps;
    for (const samplewriters::PackedFile& text : readFolder(folder)) {
        if (!text.name.ends_with(".txt")) continue;
        samplewriters::MapFile map;
        std::string error;
        if (!samplewriters::parseMapText(std::string(text.bytes.begin(), text.bytes.end()), map, error)) {
            faults.push_back((folder / text.name).string() + ": " + error);
            // A bad map does not stop the others, so one run reports the faults of all maps. The
            // table archive is still written, without the bad map.
            continue;
        }
        // Dropping four characters removes ".txt", so "town.txt" becomes "town.m2". The ends_with
        // test above guarantees that the name is long enough.
        maps.push_back({text.name.substr(0, text.name.size() - 4) + ".m2", samplewriters::mapFileBytes(map)});
    }
    return maps;
}

// The city file of every sample town, under the name the server gives for it.
std::vector<samplewriters::PackedFile> cityFiles() {
    std::vector<samplewriters::PackedFile> files;
    for (int id : samplecities::cityIds()) {
        const std::string bytes = protocol::serializePartial(samplecities::city(id));
        files.push_back({samplecities::cityFileName(id), std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
    return files;
}

// Packs files under the given index name and writes the zip. Each failure is added to faults here,
// which is why packageResources can ignore the result.
bool writePackage(const std::filesystem::path& zip, const std::string& index, const std::string& version,
                  const std::vector<samplewriters::PackedFile>& files, std::vector<std::string>& faults,
                  const char* extension = kPackExtension) {
    Entries entries = samplewriters::packedArchiveEntries(index, extension, files);
    // No entries at all means that packing failed. This holds for the package without files as
    // well, which goes through the same test.
    if (entries.empty()) {
        faults.push_back("cannot pack " + zip.string());
        return false;
    }
    // The version file goes in as a plain zip entry beside the index and pack files, not inside
    // the packed data.
    entries.emplace_back(version, samplewriters::versionFileBytes(kShippedVersion));
    if (writeZip(zip.string(), entries)) return true;
    faults.push_back("cannot write " + zip.string());
    return false;
}

}  // namespace

std::vector<std::string> packageResources(const std::filesystem::path& content, const std::filesystem::path& out) {
    std::vector<std::string> faults;
    const auto resource = out / "resource";
    const auto work = out / ".sound-work";
    std::filesystem::create_directories(resource);
    std::vector<samplewriters::PackedFile> sounds;
    // When the sounds fail, none of the three zips is written, but the clean-up and the strings
    // copy below still run.
    if (makeSounds(content, work, sounds, faults)) {
        // Icons and sprites come from the output folder, where earlier steps left them, while the
        // frame lists come from the content folder.
        std::vector<samplewriters::PackedFile> art = readFolder(out / kPackedPictureFolder);
        const std::vector<samplewriters::PackedFile> sprites = readFolder(out / kSpriteFolder);
        art.insert(art.end(), sprites.begin(), sprites.end());
        const std::vector<samplewriters::PackedFile> artFiles = readFolder(content / kArtFolder);
        art.insert(art.end(), artFiles.begin(), artFiles.end());
        art.insert(art.end(), sounds.begin(), sounds.end());
        writePackage(resource / "default.zip", "d.idx", "d.ver", art, faults);
        std::vector<samplewriters::PackedFile> tables = readFolder(content / kTableFolder);
        const std::vector<samplewriters::PackedFile> maps = compileMaps(content / kMapFolder, faults);
        tables.insert(tables.end(), maps.begin(), maps.end());
        const std::vector<samplewriters::PackedFile> cities = cityFiles();
        tables.insert(tables.end(), cities.begin(), cities.end());
        writePackage(resource / "table.zip", "t.idx", "t.ver", tables, faults);
        // Holds no files, just what the packer makes for an empty list and the version file. Its
        // own extension keeps its pack files apart from the default ones.
        writePackage(resource / "other.zip", "o.idx", "o.ver", {}, faults, kOtherPackExtension);
    }
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    // Reuses the error code from the clean-up. copy_file clears it on success, so the test below
    // sees the result of the copy alone.
    std::filesystem::copy_file(content / kStringsFile, out / kStringsFile,
                               std::filesystem::copy_options::overwrite_existing, ignored);
    if (ignored) faults.push_back("cannot copy " + (content / kStringsFile).string() + ": " + ignored.message());
    return faults;
}

}  // namespace builder
