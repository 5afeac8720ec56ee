/*
 * Refuses each call at once without looking at its arguments or keeping any state: queries and
 * conversions return an empty optional, actions return false. Code under test therefore meets a
 * host failure wherever a derived class doesn't override the call.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "host/Host.h"

// A device that can do nothing: every query answers "not available". Test hosts derive from it and answer only
// what their test is about.
class QuietHost : public host::Host {
public:
    // No value is not the same as an empty string: the caller can tell that there was no answer.
    std::optional<std::string> storageRoot() const override { return std::nullopt; }
    std::optional<std::string> version() const override { return std::nullopt; }
    std::optional<std::string> macAddress() const override { return std::nullopt; }
    std::optional<int> deviceLevel() const override { return std::nullopt; }
    bool copyToClipboard(const std::string&) override { return false; }
    bool exitApp() override { return false; }
    std::optional<std::string> expansionFilePath() const override { return std::nullopt; }
    // Three outcomes are possible here: no value means unknown, whereas false would be a definite
    // "not delivered".
    std::optional<bool> expansionFilesDelivered(const std::string&) override { return std::nullopt; }
    bool startExpansionFilesDownload() override { return false; }
    bool addWebView(const host::PixelRect&, const std::string&) override { return false; }
    bool removeWebView() override { return false; }
    bool openUrl(const std::string&) override { return false; }
    // The input is not handed back unchanged, so a caller can't mistake it for a converted result.
    std::optional<host::Bytes> encryptProtocol(std::span<const std::uint8_t>) override { return std::nullopt; }
    std::optional<host::Bytes> decryptProtocol(std::span<const std::uint8_t>) override { return std::nullopt; }
    std::optional<host::Bytes> seal(std::span<const std::uint8_t>) override { return std::nullopt; }
    std::optional<host::Bytes> unseal(std::span<const std::uint8_t>) override { return std::nullopt; }
};
