#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devtools/BaseTest.h"

class RandomReader;

namespace engine {
class Sprite;
}

// A developer check of the data side by hand: every table loader, pictures read out of the packed archives and
// shown, and a plist's sprite frames. Results go to the log; a picture or plist that cannot be read is logged and
// skipped.
class FileReaderTest : public BaseTest {
public:
    static const char* getName() { return "FileReader"; }
    static engine::Ref<FileReaderTest> create() { return createTestScene<FileReaderTest>(); }
    FileReaderTest();
    ~FileReaderTest() override;

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void readAssistantSkillDataMgr();
    void initPath();
    void readData();
    void randomReader();
    void readAllTabel();
    void readMusic();
    void readSound();
    void readDaily();
    void readItemSet();
    void readWorldMapPoint();
    void readLoading();
    void readUnion();
    void readPostMessageDataMgr();
    void readNpc();
    void readMission();
    void readCharAidBuffer();
    void readPetCard();
    void readDonate();
    void readVip();
    void readBattle();
    void readCharacterInfo();
    void readItem();
    void readAssistantSkill();
    void readPlist();

    // Logs each sprite frame of a plist's "frames" dictionary; false (logged) when the bytes hold none.
    static bool logPlistFrames(const std::vector<std::uint8_t>& bytes);

    RandomReader* getReader() const { return reader_.get(); }

private:
    // Shows a picture of the archive's bytes at the point; false (logged) when the bytes hold no picture.
    bool showPicture(const std::vector<std::uint8_t>& bytes, const std::string& name, float x, float y);

    std::unique_ptr<RandomReader> reader_;
};
