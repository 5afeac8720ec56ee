// The seeded pass over every reader of outside bytes: good inputs are taken, damaged ones fail cleanly.

#include <gtest/gtest.h>

#include <string>

#include "fuzz/Mutations.h"
#include "fuzz/ReaderTable.h"

namespace readerfuzz {
namespace {

// Mutants per reader: enough to reach the length checks of every seed, a second or less under the sanitizers.
constexpr int kMutantsPerReader = 400;
constexpr uint64_t kPassSeed = 20261229;

// FNV-1a of the reader's name, so each reader sees its own mutants and adding a reader changes no other's.
uint64_t nameSeed(const std::string& name) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash ^ kPassSeed;
}

class WholeReaders : public ::testing::TestWithParam<ReaderEntry> {
protected:
    void SetUp() override { prepareReaders(); }
    void TearDown() override { releaseReaders(); }
};

TEST_P(WholeReaders, TakeTheirSeeds) {
    const auto seeds = GetParam().seeds();
    ASSERT_FALSE(seeds.empty());
    for (size_t i = 0; i < seeds.size(); ++i) EXPECT_TRUE(GetParam().feed(seeds[i])) << "seed " << i;
}

// A crash, a hang or a sanitizer report ends the test; a refusal is an answer like any other.
TEST_P(WholeReaders, SurviveDamagedSeeds) {
    const auto seeds = GetParam().seeds();
    ASSERT_FALSE(seeds.empty());
    Mutator mutator(nameSeed(GetParam().name));
    for (int i = 0; i < kMutantsPerReader; ++i) GetParam().feed(mutator.mutate(seeds[i % seeds.size()]));
    GetParam().feed({});
}

std::string readerName(const ::testing::TestParamInfo<ReaderEntry>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Whole, WholeReaders, ::testing::ValuesIn(readerTable()), readerName);

TEST(WholeReaderFinds, FoundInputsFailCleanly) {
    prepareReaders();
    for (const FoundInput& found : foundInputs()) {
        const ReaderEntry* reader = findReader(found.reader);
        ASSERT_NE(reader, nullptr) << found.reader;
        reader->feed(found.bytes);
    }
    releaseReaders();
}

}  // namespace
}  // namespace readerfuzz
