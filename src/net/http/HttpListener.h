#pragma once

// Receives the replies of the asynchronous requests of HttpConnector, on the main thread. `code` is the HTTP status,
// or the engine client's value for a failed transfer; anything but 200 is a failed exchange. `data` is valid only
// during the call and is never null, also for an empty body.
class HttpListener {
public:
    virtual ~HttpListener() = default;
    virtual void onHttpData(int code, const unsigned char* data, unsigned int length) = 0;
};
