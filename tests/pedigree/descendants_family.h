// The family the descendants tests share: every case of the descendants rule in one database.
#pragma once
#include "support/DatabaseBuilder.h"

namespace desctest {

using namespace kyntest;

// John ROOT married twice; his daughter Anne married twice, the first time without children; her
// daughter Dora married her cousin Ed, son of John's son Bill; John's son Carl (sex not recorded)
// married twice; Bill's second wife is not recorded; Carl's son Hal is recorded as John's father (a loop). The builder
// chains children in the order given and the family dialog lists a chain's last child first, so each list below is
// given in reverse.
struct Family {
    DatabaseBuilder b;
    WORD john, anne, bill, carl, dora, ed, fay, hal, ivy, una;
    WORD firstMarriage, carlsSecond, carlsFirst;
    Family() {
        john = b.AddPerson({.surname = "Root",
                            .given1 = "John",
                            .sex = 'M',
                            .birth = Day(12, 1, 1850),
                            .birthPlace = {"Springfield", "", "", "USA"},
                            .death = Day(3, 3, 1920, 1),
                            .deathPlace = {"Chicago", "", "", ""}});
        const WORD mary = b.AddPerson({.surname = "First", .given1 = "Mary", .sex = 'F'});
        const WORD jane = b.AddPerson({.surname = "Second", .given1 = "Jane", .sex = 'F'});
        anne = b.AddPerson({.surname = "Root", .given1 = "Anne", .sex = 'F', .birth = Day(0, 0, 1875)});
        bill = b.AddPerson({.surname = "Root", .given1 = "Bill", .sex = 'M', .death = Day(1, 2, 1950)});
        carl = b.AddPerson({.surname = "Root", .given1 = "Carl", .sex = '?'});
        const WORD xavier = b.AddPerson({.surname = "Childless", .given1 = "Xavier", .sex = 'M'});
        const WORD yves = b.AddPerson({.surname = "Other", .given1 = "Yves", .sex = 'M'});
        const WORD beth = b.AddPerson({.surname = "Inlaw", .given1 = "Beth", .sex = 'F'});
        dora = b.AddPerson({.surname = "Other", .given1 = "Dora", .sex = 'F'});
        ed = b.AddPerson({.surname = "Root", .given1 = "Ed", .sex = 'M'});
        fay = b.AddPerson({.surname = "Root", .given1 = "Fay", .sex = 'F'});
        const WORD gina = b.AddPerson({.surname = "Gee", .given1 = "Gina", .sex = 'F'});
        const WORD iris = b.AddPerson({.surname = "Eye", .given1 = "Iris", .sex = 'F'});
        hal = b.AddPerson({.surname = "Root", .given1 = "Hal", .sex = 'M'});
        ivy = b.AddPerson({.surname = "Root", .given1 = "Ivy", .sex = 'F'});
        const WORD kim = b.AddPerson({.surname = "Kay", .given1 = "Kim", .sex = 'F'});
        una = b.AddPerson({.surname = "Root", .given1 = "Una", .sex = 'F'});

        firstMarriage = b.AddMarriage({.husband = john,
                                       .wife = mary,
                                       .children = {bill, anne},
                                       .date = Day(5, 6, 1872),
                                       .place = {"Springfield", "", "", "USA"}});
        b.AddMarriage({.husband = john, .wife = jane, .children = {carl}});
        b.AddMarriage({.husband = xavier, .wife = anne});
        b.AddMarriage({.husband = yves, .wife = anne, .children = {dora}});
        b.AddMarriage({.husband = bill, .wife = beth, .children = {ed}});
        b.AddMarriage({.husband = ed, .wife = dora, .children = {fay}});
        carlsFirst = b.AddMarriage({.husband = carl, .wife = gina, .children = {hal}});
        carlsSecond = b.AddMarriage({.husband = carl, .wife = iris, .children = {ivy}});
        b.AddMarriage({.husband = hal, .wife = kim, .children = {john}});
        b.AddMarriage({.husband = bill, .children = {una}});  // Bill's second, to a wife not recorded
    }
    // With damage: Ivy's sibling chain comes back to Ivy, and Carl's second marriage leads back to
    // his first.
    DatabaseFiles Damaged() const {
        DatabaseFiles files = b.Build();
        files.SetWord(Indiv, ivy, 74, ivy);
        files.SetWord(Marr, carlsSecond, 23, carlsFirst);
        return files;
    }
};

}  // namespace desctest
