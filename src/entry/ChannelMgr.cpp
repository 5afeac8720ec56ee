/*
 * Owns the single manager, built on first use, and passes init on to ChannelLoginMgr.
 */
#include "entry/ChannelMgr.h"

#include "entry/ChannelLoginMgr.h"

ChannelMgr* ChannelMgr::instance() {
    static ChannelMgr manager;
    return &manager;
}

void ChannelMgr::init() { ChannelLoginMgr::init(); }
