#pragma once

#include <string>
#include <vector>

#include "data/character/CharacterRecords.h"
#include "data/table/DataTable.h"

// The playable characters by job and gender ("CharacterInfo.csv") and the names of their pictures. Loading it also
// registers each job with the player status, in the order the table first names them. The status forgets its jobs
// when a session ends, so a reading of the table registers every job the status lacks, not only those it has not
// seen before: a second login in one run needs them as much as the first.
class CharacterInfoDataMgr {
public:
    static CharacterInfoDataMgr& instance();

    bool loadDataFromFile();
    bool arrayToData(const TableReader::Rows& rows);
    // The only row of the job whatever its gender; of several, the first of that gender, else null.
    const CharacterInfo* getCharacterInfo(int job, int gender) const;
    const std::vector<CharacterInfo>& getAllCharacterInfo() const { return table_.store().all(); }
    // The jobs in the order the table first names them.
    const std::vector<int>& jobsInTableOrder() const { return jobs_; }
    std::string getCharacterName(int job, bool ownName) const;
    std::string getJobName(int job, bool ownName) const;
    std::string getJobImage(int job, int n) const;
    std::string getCharacterImage(int job, int gender) const;
    std::string getCharacterIcon1(int job, int gender) const;
    std::string getCharacterIcon2(int job, int gender) const;
    std::string getCharacterIcon3(int job, int gender) const;

private:
    CharacterInfoDataMgr();
    void registerJob(int job);
    std::string icon(const char* name, const char* missingLine, int job, int gender) const;

    DataTable<CharacterInfo> table_;
    std::vector<int> jobs_;
};
