/*
 * Passes the login request to the current host; a missing host and one that answers false give the
 * same log line.
 */
#include "entry/FacebookInterface.h"

#include "core/Log.h"
#include "host/Host.h"

void FacebookInterface::login(int cbIndex, const char* text) {
    host::Host* device = host::current();
    if (!device || !device->socialLogin(cbIndex, text)) engine::log("FacebookInterface::login method not found.....");
}
