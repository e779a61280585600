// A family large enough for a descendants report of several pages, shared by the report's tests.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/DatabaseBuilder.h"

namespace desctest {

using namespace kyntest;

// A root with three wives and eight children by each, every child married 0 to 2 times with 0 to 3
// children. C7, listed first, is also recorded as the child of a late marriage of C16, listed last:
// a reference from the last page to the first.
inline DatabaseBuilder LargeFamily() {
    DatabaseBuilder b;
    std::map<int, WORD> child;
    const WORD root = b.AddPerson({.surname = "Big", .given1 = "Root", .sex = 'M', .birth = Day(1, 1, 1800)});
    for (int w = 0; w < 3; ++w) {
        const WORD wife = b.AddPerson({.surname = "Wife" + std::to_string(w), .given1 = "W", .sex = 'F'});
        std::vector<WORD> children;
        for (int c = 0; c < 8; ++c) {
            const int k = w * 8 + c;
            const char sex = k % 2 ? 'F' : 'M';
            const WORD rin = b.AddPerson({.surname = "Big",
                                          .given1 = "C" + std::to_string(k),
                                          .sex = sex,
                                          .birth = Day(2, 2, static_cast<WORD>(1830 + k)),
                                          .birthPlace = {"Town" + std::to_string(k), "County", "", "Land"}});
            children.push_back(child[k] = rin);
            for (int m = 0; m < k % 3; ++m) {
                const WORD spouse = b.AddPerson({.surname = "Spouse" + std::to_string(k),
                                                 .given1 = "S" + std::to_string(m),
                                                 .sex = sex == 'M' ? 'F' : 'M'});
                std::vector<WORD> grandchildren;
                for (int g = 0; g < (k + m) % 4; ++g)
                    grandchildren.push_back(
                        b.AddPerson({.surname = "Big", .given1 = "G" + std::to_string(k) + "x" + std::to_string(g)}));
                b.AddMarriage({.husband = sex == 'M' ? rin : spouse,
                               .wife = sex == 'M' ? spouse : rin,
                               .children = grandchildren,
                               .date = Day(3, 3, static_cast<WORD>(1860 + k)),
                               .place = {"Chapel" + std::to_string(k), "", "", "Land"}});
            }
        }
        b.AddMarriage({.husband = root, .wife = wife, .children = children});
    }
    const WORD late = b.AddPerson({.surname = "Late", .given1 = "Wife", .sex = 'F'});
    b.AddMarriage({.husband = child[16], .wife = late, .children = {child[7]}});
    b.SetSubmitter({"Ann Preparer", "1 Main St", "Springfield", "", "555-0100"});
    return b;
}

}  // namespace desctest
