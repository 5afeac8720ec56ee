#pragma once

#include <string>
#include <vector>

#include "data/table/TableReader.h"

// The pieces of the random role names: surnames ("Surname.csv") and given names by gender ("Givename.csv", whose
// second column is 1 male, 2 female, 3 both). A name is a surname followed directly by a given name.
class UserNameDataMgr {
public:
    enum GivenNameKind : int { GIVEN_NAME_MALE = 1, GIVEN_NAME_FEMALE = 2, GIVEN_NAME_BOTH = 3 };

    static UserNameDataMgr& instance();

    // Reads both tables again, replacing the lists; whether the given-name table was loaded.
    bool loadFromFile();
    // False for an empty table, which leaves the lists as they were; else true after replacing them.
    bool arrayToSurnameData(const TableReader::Rows& rows);
    bool arrayToGivenameData(const TableReader::Rows& rows);

    // A surname and a given name of the gender drawn by a generator seeded from the clock. An empty list gives an
    // empty half instead of a draw from nothing.
    std::string randomName(bool male) const;
    // The same draw from a generator seeded with `seed`.
    std::string randomName(bool male, long long seed) const;

    const std::vector<std::string>& getSurnames() const { return surnames_; }
    const std::vector<std::string>& getMaleGivenNames() const { return maleGivenNames_; }
    const std::vector<std::string>& getFemaleGivenNames() const { return femaleGivenNames_; }

private:
    UserNameDataMgr() = default;

    std::vector<std::string> surnames_;
    std::vector<std::string> maleGivenNames_;
    std::vector<std::string> femaleGivenNames_;
};
