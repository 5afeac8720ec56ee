#include "host/Host.h"

#include <atomic>

namespace host {

namespace {
std::atomic<Host*> currentHost{nullptr};
}

Host* current() { return currentHost.load(); }

void setCurrent(Host* host) { currentHost.store(host); }

}  // namespace host
