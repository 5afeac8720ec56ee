/*
 * Holds the one installed town in a function-local static; installing another destroys the
 * previous one.
 */
#include "story/GuideTown.h"

namespace {

std::unique_ptr<GuideTown>& theTown() {
    static std::unique_ptr<GuideTown> town;
    return town;
}

}  // namespace

void GuideTown::install(std::unique_ptr<GuideTown> town) { theTown() = std::move(town); }

GuideTown* GuideTown::installed() { return theTown().get(); }
