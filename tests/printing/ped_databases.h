// Databases of the pedigree chart tests: a complete ancestry of some generations, and two people
// whose links loop.
#pragma once
#include <string>

#include "support/DatabaseBuilder.h"

namespace pedtest {

// RIN p stands at Ahnentafel position p: 2^generations - 1 people named "P<p> <surname>", and for
// every position below the top generation the marriage of its parents.
inline kyntest::DatabaseBuilder FullAncestry(int generations, const std::string& surname = "Line") {
    kyntest::DatabaseBuilder db;
    const int people = (1 << generations) - 1;
    for (int p = 1; p <= people; ++p)
        db.AddPerson({.surname = surname, .given1 = "P" + std::to_string(p), .sex = p % 2 ? 'F' : 'M'});
    for (int p = 1; 2 * p + 1 <= people; ++p)
        db.AddMarriage({.husband = WORD(2 * p), .wife = WORD(2 * p + 1), .children = {WORD(p)}});
    return db;
}

// Adam (RIN 1) and Eve (RIN 2) are each other's parents: every line climbs for ever.
inline kyntest::DatabaseFiles LoopingAncestry() {
    kyntest::DatabaseBuilder db;
    const WORD a = db.AddPerson({.surname = "Loop", .given1 = "Adam", .sex = 'M'});
    const WORD b = db.AddPerson({.surname = "Loop", .given1 = "Eve", .sex = 'F'});
    const WORD m = db.AddMarriage({.husband = a, .wife = b});
    kyntest::DatabaseFiles files = db.Build();
    files.SetWord(kyntest::Indiv, a, 78, m);
    files.SetWord(kyntest::Indiv, b, 78, m);
    return files;
}

}  // namespace pedtest
