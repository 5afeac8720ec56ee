#pragma once

#include <cstdint>

// What the resource updater reports, on its worker thread.
class ResUpdateListener {
public:
    virtual ~ResUpdateListener() = default;
    virtual void onDownload(std::uint64_t done, std::uint64_t total) = 0;
    virtual void onPatching(int percent) = 0;
    virtual void onPatchStart() = 0;
    virtual void onPatchEnd() = 0;
    virtual void onUncompressSound(float progress) = 0;
    virtual void onDone() = 0;
    virtual void onUpdateNewOtherDone() = 0;
};
