#pragma once

#include <atomic>

// Whether the distribution channel's SDK has reported itself ready. The flag turns true once, from the SDK's init
// callback (which may come on the SDK's own thread), and never back; the title screen polls it every frame.
class ChannelMgr {
public:
    static ChannelMgr* instance();
    virtual ~ChannelMgr() = default;

    virtual bool getIsInitSuccess() const { return isInitSuccess_.load(); }
    virtual void setIsInitSuccess(bool success) { isInitSuccess_.store(success); }

    // Called once when the application has finished launching: installs the receiver of the SDK callbacks and
    // starts the SDK.
    void init();

private:
    ChannelMgr() = default;
    std::atomic<bool> isInitSuccess_{false};
};
