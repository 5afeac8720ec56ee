/*
 * Makes a shared desktop host current while a HostScope lives and puts the former one back in the
 * destructor.
 */
#include "fuzz/FuzzHost.h"

#include "app/file/FileUtil.h"
#include "desktop/DesktopHost.h"
#include "fuzz/Scratch.h"
#include "host/Host.h"

namespace readerfuzz {

namespace {

host::DesktopHost& fuzzHost() {
    // Built on first use and kept until exit, so all scopes share one host.
    static const std::unique_ptr<host::DesktopHost> desktop = [] {
        host::DesktopHostOptions options;
        options.dataDir = HostScope::storageRoot();
        auto made = host::makeDesktopHost(options);
        made->setProtocolKey(HostScope::kProtocolKey);
        return made;
    }();
    return *desktop;
}

}  // namespace

std::string HostScope::storageRoot() { return scratch().folder() + "host/"; }

HostScope::HostScope() : previous_(host::current()) {
    host::setCurrent(&fuzzHost());
    // Comes after setCurrent, so the next lookup resolves the root from the new host.
    FileUtil::forgetWritableRoot();
}

HostScope::~HostScope() {
    host::setCurrent(previous_);
    FileUtil::forgetWritableRoot();
}

}  // namespace readerfuzz
