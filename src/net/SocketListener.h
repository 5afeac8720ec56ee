#pragma once

// Receiver of the game connection's events: the request facade. onConnect and onDisConnect come on the thread that
// connects or disconnects (the main thread in the game), onData on the sender thread with one complete reply body,
// valid only during the call. onTimeout and onError belong to the interface but are never raised.
class SocketListener {
public:
    virtual void onConnect() = 0;
    virtual void onDisConnect() = 0;
    virtual void onTimeout() = 0;
    virtual void onData(const unsigned char* bytes, unsigned int length) = 0;
    virtual void onError(int code) = 0;

protected:
    ~SocketListener() = default;
};
