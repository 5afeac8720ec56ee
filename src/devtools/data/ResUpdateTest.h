#pragma once

#include <deque>
#include <string>
#include <vector>

#include "devtools/BaseTest.h"
#include "net/http/HttpListener.h"

// A developer check of the resource update, one step at a time: unzipping, the server list and version requests,
// the update lists, a patch's download and application, and a delta applied to a text. Replies are paired with
// requests by order only. As the HTTP connector's listener, the scene withdraws itself when it goes.
class ResUpdateTest : public BaseTest, public HttpListener {
public:
    enum PendingKind : int { KIND_SERVER_LIST = 0, KIND_ART_VERSIONS = 1, KIND_TABLE_VERSIONS = 2 };
    static constexpr int kHttpOk = 200;
    static constexpr int kHttpPartial = 206;
    static constexpr const char* kServerListPath = "/kr5acc/server";
    static constexpr const char* kPatchName = "delta_default_128_129.zip";
    static constexpr const char* kPatchPath = "/data/dist/delta_default_128_129.zip";

    static const char* getName() { return "ResUpdate"; }
    static engine::Ref<ResUpdateTest> create() { return createTestScene<ResUpdateTest>(); }
    ~ResUpdateTest() override;

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void unzipRes();
    void unzipSD();
    void sendHttpGetURL();
    void getLoaclVersion();
    void sendHttpGetServerVersion();
    void checkNeedUpdate();
    void downLoadRes();
    void patchFile();
    void patchRes();
    void getUpdateFileSize();

    // The oldest pending kind takes the reply. Only 200 and 206 are taken; any other status is logged.
    void onHttpData(int code, const unsigned char* data, unsigned int length) override;

    const std::deque<int>& getPending() const { return pending_; }

private:
    std::deque<int> pending_;
};
