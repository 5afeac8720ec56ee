#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "standin/StandinServer.h"

namespace updatetest {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const Bytes& bytes);
void writeFile(const std::filesystem::path& path, const std::string& text);
// N bytes that differ from one position to the next, so a shifted or restarted copy shows.
Bytes pattern(std::size_t size, std::uint8_t seed = 0);

// A version file: the version as 4 big-endian bytes.
Bytes versionFile(int version);
// A delta that turns any file into `content`.
std::string replacingDelta(const std::string& content);
// Every file under the folder by its relative name, with its bytes.
std::map<std::string, Bytes> snapshot(const std::filesystem::path& folder);

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

// The stand-in server serving packages from its own temporary package root ("art/" and "table/").
class PackageServer {
public:
    PackageServer();
    std::string base() const;
    std::string artUrl() const { return base() + "/res/art"; }
    std::string tableUrl() const { return base() + "/res/table"; }
    std::filesystem::path art() const { return root.path() / "art"; }
    std::filesystem::path table() const { return root.path() / "table"; }

    TempFolder root;
    standin::StandinServer server;
};

}  // namespace updatetest
