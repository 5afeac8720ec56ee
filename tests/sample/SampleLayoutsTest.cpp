#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Log.h"
#include "core/Object.h"
#include "io/FileUtils.h"
#include "scene/Node.h"
#include "screenfile/LayoutDecoder.h"
#include "screenfile/ScreenFileReader.h"
#include "support/engine/GlTestContext.h"
#include "support/paths/SamplePaths.h"

namespace {

// Every layout the builder put into the sample assets loads with the default loaders, and names no missing picture.
class EngineSampleLayouts : public GlTestContext {};

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(EngineSampleLayouts, EveryLayoutLoadsWithItsPictures) {
    const std::filesystem::path assets = VELTRANE_SAMPLE_ASSETS;
    ASSERT_TRUE(std::filesystem::is_directory(assets / "ccb")) << assets;
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string previousRoot = files.getResourceRoot();
    files.setResourceRoot(assets.string() + "/");

    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    engine::LoaderLibrary library;
    engine::ScreenFileReader reader(library);
    reader.setRootReferenceSize({1066, 640});
    int screens = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "ccb")) {
        if (entry.path().extension() != ".ccbi") continue;
        const std::string name = std::filesystem::relative(entry.path(), assets).generic_string();
        engine::LayoutDecoder decoder(
            [&assets](const std::string& file) { return std::optional<std::string>(readAll(assets / file)); });
        if (!decoder.decode(name, readAll(entry.path())) && decoder.decodeStyleSheet(name, readAll(entry.path()))) {
            continue;  // a style sheet, read only through includes
        }
        ++screens;
        lines.clear();
        engine::Ref<engine::Node> root = reader.readNodeGraph(name);
        EXPECT_NE(root, nullptr) << name << (lines.empty() ? "" : ": " + lines.back());
        for (const std::string& line : lines) EXPECT_EQ(line.find("[Missing]"), std::string::npos) << name << line;
    }
    engine::setLogSink(nullptr);
    files.setResourceRoot(previousRoot);
    EXPECT_GE(screens, 3);
}

}  // namespace
