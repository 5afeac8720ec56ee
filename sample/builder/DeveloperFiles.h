#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace builder {

// The files the developer menu's checks read from the asset folder: a text and the delta that turns it into its
// new form ("test/vcdiff/text_old.txt" and "text_patch.bin", from content/developer/text_old.txt and
// text_new.txt), and the recorded battles below. Answers the faults, one line each.
std::vector<std::string> writeDeveloperFiles(const std::filesystem::path& content, const std::filesystem::path& out);

// The recorded battle starts of content/developer/battles.txt ("battle <n> chapter=<id>" a line): each chapter fight
// as the stand-in server opens it for the sample role's team, in the order listed, written as the fight-start reply
// "test/battle_<n>.data". Answers the faults, one line each.
std::vector<std::string> writeBattleFiles(const std::filesystem::path& content, const std::filesystem::path& out);

}  // namespace builder
