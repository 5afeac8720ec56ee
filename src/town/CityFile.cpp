/*
 * Turns a file name into a city message in three steps, the name check, the archive read and the
 * parse. Each step logs its own failure and ends the read without a value.
 */
#include "town/CityFile.h"

#include "app/archive/RandomReaderMgr.h"
#include "core/Log.h"
#include "core/Missing.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"

std::optional<pb::PbCity> readCityFile(const std::string& name) {
    // A reply that names no city (a garbled one) asks for no file: nothing of the resources is missing.
    if (name.empty()) {
        engine::log("readCityData: the server named no city file");
        return std::nullopt;
    }
    const auto bytes = RandomReaderMgr::instance().readTableFile(name.c_str());
    engine::logDebug("readCityData mCityFileName=%s, size = %d", name.c_str(),
                     bytes ? static_cast<int>(bytes->size()) : 0);
    if (!bytes) {
        // A file that was named but not found goes to the log of missing resources; an empty name
        // or a failed parse goes to the plain log.
        engine::logMissing("fetal error. read m2 file fail. %s", name.c_str());
        return std::nullopt;
    }
    pb::PbCity city;
    if (!protocol::parsePartial(city, {reinterpret_cast<const char*>(bytes->data()), bytes->size()})) {
        engine::log("readCityData %s does not parse", name.c_str());
        return std::nullopt;
    }
    return city;
}
