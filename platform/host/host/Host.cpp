#include "host/Host.h"

#include <atomic>

namespace host {

namespace {
std::atomic<Host*> currentHost{nullptr};
std::atomic<LoginEvents*> currentLoginEvents{nullptr};
}  // namespace

Host* current() { return currentHost.load(); }

void setCurrent(Host* host) { currentHost.store(host); }

LoginEvents* loginEvents() { return currentLoginEvents.load(); }

void setLoginEvents(LoginEvents* events) { currentLoginEvents.store(events); }

}  // namespace host
