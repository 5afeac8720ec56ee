#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/archive/RandomReader.h"
#include "app/util/CSVReader.h"
#include "app/util/HttpBlockReply.h"
#include "core/Ref.h"

namespace engine {
class Texture;
}

// Owns the two packed archives under the writable root: art ("art/", indexes "d.idx" then "o.idx") and tables
// ("table_<server id>/", index "t.idx"), and gives the rest of the game its file and table readers.
//
// Not locked: init() runs on the start-up worker while the main thread only shows progress, and scenes read after
// it; a rebuild and a read never overlap.
class RandomReaderMgr {
public:
    static RandomReaderMgr& instance();

    // Rebuilds both indexes from the current folders.
    void init();
    void initArtReader();
    void initTableReader();

    std::string getArtDir() const;
    std::string getTableDir() const;
    std::string getSoundDir() const;

    std::optional<std::vector<uint8_t>> readArtFile(const char* name) const { return artReader_.read(name); }
    std::optional<std::vector<uint8_t>> readTableFile(const char* name) const { return tableReader_.read(name); }
    // The name itself when the art archive lists it, else the name without "@2x".
    std::string getFileName(const char* name) const;
    // The picture named by getFileName(name) as a texture; null when missing or undecodable. A picture the archive
    // does not hold logs "[Missing] art archive: <name>" once until the art index is built again. Not cached: callers
    // that reuse a texture put it into the engine's texture cache under its name.
    engine::Ref<engine::Texture> readArtTexture(const char* name) const;
    CSVReader::Table readTable2DArray(const char* name) const { return readTable2DArray(name, 0); }
    CSVReader::Table readTable2DArray(const char* name, int skipRows) const;
    std::vector<std::string> getArtNameList() const { return artReader_.getAllFileName(); }
    // A table fetched over HTTP; empty (logged) when there is no usable reply. No part of the game calls it.
    CSVReader::Table urlTo2DArray(const std::string& url) const;

    // The server whose table folder is read; set by the connection layer when it is made. Server 0 before.
    void setServerIdSource(std::function<int()> source) { serverId_ = std::move(source); }
    // How urlTo2DArray fetches: a blocking GET, nothing when the transfer failed. The connection layer's client,
    // which the game installs before main (startup/GameHooks); without one nothing is fetched.
    using BlockFetch = std::function<std::optional<HttpBlockReply>(const std::string& url, std::size_t maxBytes)>;
    static void setBlockFetch(BlockFetch fetch);

    RandomReader& artReader() { return artReader_; }
    RandomReader& tableReader() { return tableReader_; }

private:
    RandomReaderMgr() = default;
    int currentServerId() const;

    RandomReader artReader_;
    RandomReader tableReader_;
    std::function<int()> serverId_;
};
