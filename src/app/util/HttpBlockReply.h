#pragma once

#include <cstdint>
#include <vector>

// What a blocking HTTP request returned: the status the server sent and the whole body.
struct HttpBlockReply {
    int code = 0;
    std::vector<std::uint8_t> data;
    // The body outgrew the bound of the request: the transfer was stopped and data is empty.
    bool tooLarge = false;
};
