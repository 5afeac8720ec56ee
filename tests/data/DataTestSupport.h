#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/archive/RandomReaderMgr.h"
#include "app/file/ZipUtil.h"
#include "app/text/Language.h"
#include "core/Log.h"
#include "support/core/TempDir.h"
#include "support/paths/SamplePaths.h"
#include "writers/PackedArchive.h"

namespace datatest {

constexpr const char* kTableIndex = "t.idx";
constexpr const char* kTableExtension = "dat";

// How often the table archive was pointed at another folder than before: rows a manager read before the count moved
// may be another folder's (a fixture's, a game's of its own).
inline int& tableFolderChanges() {
    static int changes = 0;
    return changes;
}

// Points the game's table archive at a folder holding "t.idx".
inline void useTableFolder(const std::string& folder) {
    RandomReader& tables = RandomReaderMgr::instance().tableReader();
    if (tables.getPath() != folder) ++tableFolderChanges();
    tables.initWithPath(folder, {kTableIndex});
}

// The sample world's shipped table package, unpacked once per process into a folder of its own.
inline void useSampleTables() {
    static TempDir unpacked;
    // Appended in place: the release optimiser warns about the temporary of a "+".
    static const std::string package = std::string(VELTRANE_SAMPLE_ASSETS).append("/resource/table.zip");
    static const bool ready = ZipUtil::unzipToFolder(package, unpacked.path()) == ZipUtil::kOk;
    if (ready) useTableFolder(unpacked.path());
}

// The sample world's strings for the lifetime of the object; the table is empty again afterwards.
class SampleStrings {
public:
    SampleStrings() {
        std::ifstream in(std::string(VELTRANE_SAMPLE_ASSETS).append("/Localizable_zhcn.strings"), std::ios::binary);
        Language::instance()->loadFromText(
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    ~SampleStrings() { Language::instance()->loadFromText(""); }
    SampleStrings(const SampleStrings&) = delete;
    SampleStrings& operator=(const SampleStrings&) = delete;
};

// A small table archive of its own, written with the shared packer and read through the real reader.
class FixtureTables {
public:
    FixtureTables& add(const std::string& name, const std::string& text) {
        files_.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
        return *this;
    }
    void install() {
        std::string error;
        samplewriters::writePackedArchive(dir_.path(), kTableIndex, kTableExtension, files_, &error);
        useTableFolder(dir_.path());
    }

private:
    TempDir dir_;
    std::vector<samplewriters::PackedFile> files_;
};

// Collects log lines for the duration of a test.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& part) const { return count(part) > 0; }
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& line : lines_)
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace datatest
