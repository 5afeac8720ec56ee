/*
 * Feeds raw bytes to the readers of sprites, sprite fragments, maps, story events and network
 * frames, and builds valid seeds with the sample writers. After reading, most feed functions also
 * use the result as the game would, because damaged values may do harm only on a later lookup. The
 * map feed passes through the shared TileMap and clears it before returning. The returned flag
 * tells whether the input gave something usable.
 */
#include <algorithm>
#include <fstream>
#include <string_view>

#include "app/util/DataBlock.h"
#include "battle/map/MapData.h"
#include "battle/map/TileMap.h"
#include "fuzz/ReaderTable.h"
#include "net/FrameCodec.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "story/GameEvent.h"
#include "support/paths/SamplePaths.h"
#include "ui/sprite/FragmentFile.h"
#include "ui/sprite/SpriteData.h"
#include "writers/MapFileWriter.h"
#include "writers/SpriteWriter.h"
#include "writers/StoryScriptWriter.h"

namespace readerfuzz {

namespace {

// An empty span may carry a null pointer, so it becomes a default block instead of being passed on
// as pointer and size.
DataBlock blockOf(std::span<const uint8_t> bytes) {
    return bytes.empty() ? DataBlock() : DataBlock(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

// A file that cannot be opened yields an empty string, not an error; the caller notices it when
// the text is parsed.
std::string sampleMap(const std::string& name) {
    std::ifstream in(std::string(VELTRANE_SAMPLE_CONTENT) + "/maps/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every animation is walked step by step as the player would, frames and their pieces looked up.
void walkAnimations(const SpriteData& sprite) {
    for (int a = 0; a < sprite.getAnimationCount(); ++a) {
        const SprAnimation* animation = sprite.getAnimationByIndex(a);
        sprite.getBoundingBoxByAnimationID(animation->id);
        for (int s = 0; s < animation->frameCount; ++s) {
            const AnimationFrameInfo* step = animation->getFrameInfo(s);
            const Frame* frame = step ? sprite.getFrame(step->frameNumber) : nullptr;
            // The frame number comes from the input and may name no frame, and the step itself may
            // be null. Such steps are skipped, so the rest of the animation is still walked.
            if (!frame) continue;
            for (int p = 0; p < frame->getFragmentCount(); ++p) frame->getFragment(p);
            for (int b = 0; b < frame->getCollisionRectCount(); ++b) frame->getCollisionRect(b);
            for (int d = 0; d < frame->getDirPointCount(); ++d) frame->getDirPoint(d);
        }
    }
}

bool feedSprite(std::span<const uint8_t> bytes) {
    DataBlock block = blockOf(bytes);
    auto sprite = engine::make<SpriteData>();
    const bool read = sprite->initWithBytes(block);
    // The walk and the clone also run when reading failed, so a sprite that was filled only in
    // part must still have counts that match its contents.
    walkAnimations(*sprite);
    sprite->clone();
    return read && sprite->getAnimationCount() > 0;
}

std::vector<Bytes> spriteSeeds() {
    using namespace builder;
    SpriteFileDesc hero;
    hero.slots = {{0, 9001}, {1, SpriteData::DEFAULT_EMPTY_FR_ID}};
    SprFrame stand;
    stand.pieces = {{0, 1, -30, 50, 100, 100, 0, 10, 0}, {1, 2, 15, -20, -120, 80, 45, 5, 1}};
    stand.boxes = {{0, -20, 40, 40, 80}};
    stand.points = {{3, 7, 10, 20, 90}};
    // The second frame starts as a copy of the first and gets one more point, so the seed holds
    // frames with different point counts.
    SprFrame strike = stand;
    strike.points.push_back({1, 0, 30, 10, 0});
    hero.frames = {stand, strike};
    hero.animations = {{0, 0, {{0, 4}, {1, 2}}}, {2, 1, {{1, 3}, {0, 3}, {1, 1}}}};
    return {writeSpriteFile(hero)};
}

// The result of initWithBytes is not used; what counts is whether any fragment was stored. Each is
// then looked up by its own number, which in damaged input may occur twice.
bool feedFragment(std::span<const uint8_t> bytes) {
    DataBlock block = blockOf(bytes);
    auto file = engine::make<FragmentFile>(9001);
    file->initWithBytes(block);
    for (const Fragment& piece : file->getFragments()) file->getFragment(piece.number);
    return !file->getFragments().empty();
}

std::vector<Bytes> fragmentSeeds() {
    return {builder::writeFragmentFile({{{1, 0, 0, 32, 48}, {2, 32, 0, 16, 16}}, true})};
}

bool feedMap(std::span<const uint8_t> bytes) {
    DataBlock block = blockOf(bytes);
    auto map = engine::make<MapData>();
    if (!map->readBytes(block)) return false;
    // The strides keep huge maps affordable: 40 rows give a stride of 2, so rows -1, 1, 3 up to 39
    // are probed. With 5 rows the division gives 0, and max raises it to 1, without which the
    // loops would never end.
    const int rowStep = std::max(1, map->getTileSet().mapRow / 16),
              columnStep = std::max(1, map->getTileSet().mapCol / 16);
    // The probes start at -1 and may reach the count itself, so positions just outside the map are
    // asked for as well and have to be answered without reading past the layers.
    for (int row = -1; row <= map->getTileSet().mapRow; row += rowStep)
        for (int column = -1; column <= map->getTileSet().mapCol; column += columnStep) map->canCrossWith(row, column);
    for (const NpcData& npc : map->getNpcData()) map->getNpcPoint(npc.npcId);
    // The battle's grid takes the tile layers as they were read.
    TileMap& grid = TileMap::instance();
    grid.initTileSetData(map->getTileSet());
    // The bounds now come from the grid and no longer from the map. Mind the argument order too:
    // the grid takes the column first, while canCrossWith takes the row first.
    for (int row = -1; row <= grid.getRows(); row += rowStep)
        for (int column = -1; column <= grid.getCols(); column += columnStep) {
            grid.walkTypeAt(column, row);
            grid.getTileIndex(column, row);
        }
    // The grid is shared by the whole process, so the tiles of this input must be gone before the
    // next one runs.
    grid.clearMap();
    return true;
}

std::vector<Bytes> mapSeeds() {
    std::vector<Bytes> seeds;
    for (const char* name : {"story_102_start.txt", "field_1.txt"}) {
        samplewriters::MapFile map;
        std::string error;
        // A sample that is missing or does not parse is left out, so the number of seeds can vary.
        if (samplewriters::parseMapText(sampleMap(name), map, error)) seeds.push_back(samplewriters::mapFileBytes(map));
    }
    // This small map is spelled out in the code, so there is a seed with open and blocked cells,
    // an npc, a point and a story even without the sample files.
    samplewriters::MapFile small;
    std::string error;
    samplewriters::parseMapText(
        "defaults 0 0 1 1 1 2\nfragment 1 maps\ncell . 0 0 open\ncell # 1 1 blocked\n"
        "row ..#.\nrow ####\nnpc 1 101 1 0 1 60001 1 Brannoc\npoint 50 2 0\n"
        "story begin\n  bars\n  delay 600\nend\n",
        small, error);
    seeds.push_back(samplewriters::mapFileBytes(small));
    return seeds;
}

// An input without a readable root ends here with false. Otherwise the event tree is reset and
// asked for its description, which makes it use the values it has read.
bool feedStory(std::span<const uint8_t> bytes) {
    DataBlock block = blockOf(bytes);
    const engine::Ref<GameEvent> root = GameEvent::readRoot(block, GameEvent::kBeginRoot);
    if (!root) return false;
    root->reset();
    root->getEventDesc();
    return true;
}

// Puts the record count in four bytes before the script's own bytes, because the script holds only
// the records while readRoot expects the count first.
Bytes rootBytes(const samplewriters::StoryScript& script) {
    Bytes bytes;
    packbytes::putBE(bytes, static_cast<uint32_t>(script.records), 4);
    bytes.insert(bytes.end(), script.bytes.begin(), script.bytes.end());
    return bytes;
}

// The scripts mix single events with parallel and sequence blocks, so the reader also has to
// descend into nested events.
std::vector<Bytes> storySeeds() {
    std::vector<Bytes> seeds;
    const std::vector<std::vector<std::string>> scripts = {
        {"bars", "message : Ember Gate, at dusk.#PThe road runs through goblin country.",
         "speech 101 left 21 Brannoc : The gate is quiet.#pStay close.", "parallel", "  walk 101 50", "  zoom 0.8",
         "end", "flash 3 3", "delay 600"},
        {"lock 101", "camera 201 4", "unlock", "sequence", "  emote 201 2 3", "  speech 201 right - - : Go!", "end"},
    };
    for (const auto& lines : scripts) {
        samplewriters::StoryScript script;
        std::string error;
        if (samplewriters::parseStoryLines(lines, script, error)) seeds.push_back(rootBytes(script));
    }
    return seeds;
}

// The first byte sets the size of the chunks the bytes arrive in, as the socket would cut them.
bool feedFrame(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    // The size lies between 1 and 64: a first byte of 7 gives chunks of 8, and 64 gives 1. Without
    // the added 1, a first byte of 0 would offer empty chunks and no input would be consumed.
    const size_t chunk = 1 + bytes[0] % 64;
    bytes = bytes.subspan(1);
    FrameCodec codec;
    int frames = 0;
    while (!bytes.empty() && !codec.invalid()) {
        // The codec may take less than it was offered, so the input moves on only by the amount
        // taken and the rest is offered again in the next round.
        const size_t taken = codec.put(bytes.first(std::min(chunk, bytes.size())));
        bytes = bytes.subspan(taken);
        if (auto body = codec.takeFrame()) {
            pb::Result result;
            // The outcome of the parse is ignored: a frame counts once its body was cut out, even
            // if the body is no valid message.
            protocol::parsePartial(result, std::string_view(reinterpret_cast<const char*>(body->data()), body->size()));
            ++frames;
        } else if (taken == 0) {
            // Nothing was taken and no frame came out, so another round would change nothing and
            // the loop would never end.
            break;
        }
    }
    return frames > 0 && !codec.invalid();
}

std::vector<Bytes> frameSeeds() {
    pb::Result result;
    result.set_seqid(12);
    const std::string body = protocol::serializePartial(result);
    // The leading 7 makes feedFrame deliver the stream in chunks of 8 bytes, so frames arrive in
    // pieces and a chunk can hold the end of one and the start of the next. The second body is
    // plain text, to have a frame whose content is not a Result.
    Bytes seed{7};
    for (const Bytes& frame :
         {FrameCodec::encode(Bytes(body.begin(), body.end())), FrameCodec::encode(bytesOf("second body, longer"))})
        seed.insert(seed.end(), frame.begin(), frame.end());
    return {seed};
}

}  // namespace

// Each row joins a reader's name with its feed function and the function that makes its seeds. The
// seeds are functions, so listing the readers builds none of them.
std::vector<ReaderEntry> battleReaders() {
    return {
        {"sprite", feedSprite, spriteSeeds}, {"fragment", feedFragment, fragmentSeeds}, {"map", feedMap, mapSeeds},
        {"story", feedStory, storySeeds},    {"frame", feedFrame, frameSeeds},
    };
}

}  // namespace readerfuzz
