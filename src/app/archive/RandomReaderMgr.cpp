/*
 * Turns names into bytes, textures and tables through two archive readers, one for art and one for
 * tables. The init functions must run first, since they point the readers at their folders and
 * build the indexes that later reads search. Archive tables and tables fetched over HTTP end in
 * the same CSV parser, and a failed load comes back as an empty result.
 */
#include "app/archive/RandomReaderMgr.h"

#include "app/archive/SharedArtTextures.h"
#include "app/file/FileUtil.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "core/Missing.h"
#include "render/Image.h"
#include "render/Texture.h"

namespace {

// Built on first use, so that a fetch set before main, during another file's static
// initialisation, finds the function object already constructed.
RandomReaderMgr::BlockFetch& blockFetch() {
    static RandomReaderMgr::BlockFetch fetch;
    return fetch;
}

// Art pictures already reported missing since the art index was last built.
engine::MissingNames& missingArt() {
    static engine::MissingNames names;
    return names;
}

}  // namespace

RandomReaderMgr& RandomReaderMgr::instance() {
    static RandomReaderMgr manager;
    return manager;
}

void RandomReaderMgr::init() {
    initArtReader();
    initTableReader();
}

void RandomReaderMgr::initArtReader() {
    const std::string folder = getArtDir();
    engine::logDebug("RandomReaderMgr::initArtReader path = %s", folder.c_str());
    artReader_.initWithPath(folder, {"d.idx", "o.idx"});
    // Both calls follow the rebuild because they drop what was learned from the old index: a name
    // once missing may now be listed, and a shared texture may show a replaced picture.
    missingArt().clear();
    SharedArtTextures::forget();
}

// The server id is read here: after a change of server, tables still come from the old folder
// until this runs again.
void RandomReaderMgr::initTableReader() { tableReader_.initWithPath(getTableDir(), {"t.idx"}); }

std::string RandomReaderMgr::getArtDir() const { return FileUtil::getWritableRoot() + "art/"; }

std::string RandomReaderMgr::getTableDir() const {
    return FileUtil::getWritableRoot() + "table_" + std::to_string(currentServerId()) + "/";
}

std::string RandomReaderMgr::getSoundDir() const { return FileUtil::getWritableRoot() + "sound/"; }

void RandomReaderMgr::setBlockFetch(BlockFetch fetch) { blockFetch() = std::move(fetch); }

int RandomReaderMgr::currentServerId() const { return serverId_ ? serverId_() : 0; }

std::string RandomReaderMgr::getFileName(const char* name) const {
    if (name == nullptr) return {};
    if (artReader_.isExistFile(name)) return name;
    return StringUtil::replaceStr(name, "@2x", "");
}

engine::Ref<engine::Texture> RandomReaderMgr::readArtTexture(const char* name) const {
    const std::string packed = getFileName(name);
    const auto bytes = readArtFile(packed.c_str());
    if (!bytes) {
        if (!packed.empty() && missingArt().first(packed)) engine::logMissing("art archive: %s", packed.c_str());
        return {};
    }
    return engine::Texture::adopt(engine::Image::createWithBytes(*bytes, packed));
}

CSVReader::Table RandomReaderMgr::readTable2DArray(const char* name, int skipRows) const {
    const auto bytes = readTableFile(name);
    if (!bytes) return {};
    return CSVReader::dataTo2DArray(bytes->data(), static_cast<int>(bytes->size()), skipRows);
}

constexpr int kHttpOk = 200;
// A table is small; a reply that runs past this is not one, and is cut off before it fills the memory.
constexpr std::size_t kMaxTableBytes = 16u << 20;

CSVReader::Table RandomReaderMgr::urlTo2DArray(const std::string& url) const {
    const std::optional<HttpBlockReply> reply = blockFetch() ? blockFetch()(url, kMaxTableBytes) : std::nullopt;
    // Tested before the status, because a reply cut off at the limit could still carry code 200
    // and would then parse as a shortened table.
    if (reply && reply->tooLarge) {
        engine::log("Load data from url refused: the table is larger than %zu bytes, fullUr=%s", kMaxTableBytes,
                    url.c_str());
        return {};
    }
    if (!reply || reply->code != kHttpOk || reply->data.empty()) {
        engine::log("Load data from url not ok, fullUr=%s", url.c_str());
        return {};
    }
    return CSVReader::dataTo2DArray(reply->data.data(), static_cast<int>(reply->data.size()));
}
