#pragma once

#include <map>
#include <vector>

namespace standin::world {

// A role's skills beside its characters' own active skill: the level of the first skill of each hero's tree (by
// job; a job not listed has not learned it), the team skills (skill books, learned skills by level, those that may
// still be learned, the equipped two) and the support skills (each named by the job it calls in: the learned ones
// by level, the unlocked ones, one entry for each open equip slot with the job in it or -1, and the fragments held
// of each job). A new role starts with the sample's skills.
struct SkillRecord {
    std::map<int, int> treeLevels;
    int skillBooks = 60;
    std::map<int, int> teamLevels{{2, 1}, {3, 1}};
    std::vector<int> teamLearnable{1, 4, 5};
    std::vector<int> teamEquipped{2};
    std::map<int, int> supportLevels{{1, 1}};
    std::vector<int> supportUnlocked{1, 2};
    std::vector<int> supportSlots{-1};
    std::map<int, int> fragments{{1, 25}, {2, 4}};
};

}  // namespace standin::world
