#pragma once

#include <string>
#include <vector>

#include "app/text/Language.h"
#include "app/text/TextFormat.h"

// The localised texts of the pet screens: by key, empty when absent, and filled through the checked formatter.
namespace pettext {

inline std::string text(const std::string& key) {
    const char* found = Language::instance()->getText(key.c_str(), "");
    return found ? found : "";
}

inline std::string format(const std::string& key, const std::vector<TextFormat::Arg>& args) {
    return TextFormat::format(text(key), args);
}

}  // namespace pettext
