/*
 * Builds random role names from two tables read through TableReader. Loading fills one surname
 * list and two given-name lists, and randomName then draws one entry from the surnames and one
 * from the list of the chosen gender. Nothing here triggers the load: until loadFromFile or the
 * two array methods have run, the lists are empty and the name is an empty string.
 */
#include "entry/UserNameDataMgr.h"

#include "app/util/Random.h"
#include "core/Log.h"

namespace {

const TableSpec kSurnameTable{"Surname.csv",
                              TableRead::HeaderDropped,
                              0,
                              CellCount::atLeast(1),
                              "load surname data is error! array is nil",
                              "",
                              "Surname.csv row %d has no fields",
                              BadRowArgs::Index,
                              1};
// Two cells are required because the conversion reads column 0 as the name and column 1 as the
// kind.
const TableSpec kGivenameTable{"Givename.csv",
                               TableRead::HeaderDropped,
                               0,
                               CellCount::atLeast(2),
                               "load givename data is error! array is nil",
                               "",
                               "Givename.csv row %d has %lu fields, needs 2",
                               BadRowArgs::IndexAndCount,
                               2};

// The cast to an unsigned type keeps the index in range even for a negative draw. The empty string
// is static because a reference to it is returned.
const std::string& pick(const std::vector<std::string>& list, Random& random) {
    static const std::string kNone;
    if (list.empty()) return kNone;
    return list[static_cast<std::size_t>(random.nextInt()) % list.size()];
}

}  // namespace

UserNameDataMgr& UserNameDataMgr::instance() {
    static UserNameDataMgr manager;
    return manager;
}

bool UserNameDataMgr::loadFromFile() {
    arrayToSurnameData(TableReader::read(kSurnameTable));
    return arrayToGivenameData(TableReader::read(kGivenameTable));
}

bool UserNameDataMgr::arrayToSurnameData(const TableReader::Rows& rows) {
    return TableReader::convert(
        rows, kSurnameTable, [this] { surnames_.clear(); },
        [this](const TableRow& row, int) { surnames_.push_back(row.text(0)); });
}

bool UserNameDataMgr::arrayToGivenameData(const TableReader::Rows& rows) {
    auto clear = [this] {
        maleGivenNames_.clear();
        femaleGivenNames_.clear();
    };
    return TableReader::convert(rows, kGivenameTable, clear, [this](const TableRow& row, int) {
        const int kind = row.integer(1);
        // A row of kind 3 passes both tests and lands in both lists; a kind outside 1 to 3 lands
        // in neither.
        if (kind == GIVEN_NAME_MALE || kind == GIVEN_NAME_BOTH) maleGivenNames_.push_back(row.text(0));
        if (kind == GIVEN_NAME_FEMALE || kind == GIVEN_NAME_BOTH) femaleGivenNames_.push_back(row.text(0));
    });
}

std::string UserNameDataMgr::randomName(bool male) const {
    Random random;
    random.random();
    return randomName(male, random.seed());
}

std::string UserNameDataMgr::randomName(bool male, long long seed) const {
    Random random;
    random.random(seed);
    // The surname is drawn in its own statement, so it takes the first number and a given seed
    // repeats the same name.
    std::string name = pick(surnames_, random);
    return name + pick(male ? maleGivenNames_ : femaleGivenNames_, random);
}
