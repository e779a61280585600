// The readers that walk the links between records: name texts, parents, children, spouses and
// LDS ordinances. They read through hINDIV2, hMARR2 and hNAME2, which the caller opens (RecordFiles);
// a file that is not open, or a record past the end of a file, reads as zeros. The result arrays
// ChildRIN, SpouseRIN and SpouseMRIN (KYNVW.h) are overwritten by every call of their reader.
#pragma once
#include <string>
#include <vector>
#include "database/KYNVW.h"
#include "database/records.h"

// Text of NAME2 record x (at most 16 bytes, up to the first zero), decoded to UTF-8; empty for
// x = 0 or NAME2.DAT not open.
std::string GetName(WORD x);

// Mother of RIN x: WifeRIN of the marriage named by x's ParentsMRIN; 0 when none.
WORD GETMOTHERSRIN(WORD x);

// Father of RIN x: HusbandRIN of the parents' marriage. Whenever that marriage exists (even with
// no husband), TafelIndividual[t] receives its date and places; t is the father's position.
WORD GETFATHERSRIN(WORD x, int t);

// Children of a marriage in ChildRIN[1..n], last of the chain first; at most 19. Returns n.
WORD READCHILDREN(WORD MRIN);

// Every child of a marriage in the order READCHILDREN lists them (the last of the chain first),
// without its limit: the chain is followed to its end, or to a child it has already listed (a
// chain that loops). None for MRIN 0.
std::vector<WORD> ReadAllChildren(WORD MRIN);

// Marriages of a person (Sex 1 husband, 2 wife) from FirstMRIN along the next-marriage chain of
// that role: SpouseMRIN[i] and SpouseRIN[i] from entry 0; at most 20. Returns the count; 0 when
// there is no first marriage (FirstMRIN 0) or it names no spouse. With the person's RIN, the role
// is decided marriage by marriage by RoleInMarriage (the slot the person stands in), and the person
// is never listed as his or her own spouse.
WORD READSPOUSES(WORD FirstMRIN, int Sex, WORD RIN = 0);

// Whether an ordinance counts as done: Flag 1 baptism, 2 endowment, 3 sealing to parents,
// 4 sealing to spouse (of the first marriage). 1 or 0.
WORD ISORDINANCE(WORD IncomingRIN, int Flag);

// The rule of ISORDINANCE for one ordinance date: done when day, month and year are all given, or
// when its month holds the status SEE NOTES, COMPLETED or BIC.
bool OrdinanceDone(const KYNDATE& date);

// The role of person `rin`, of recorded sex `sex` (SexOf: 1, 2 or 0), in a marriage whose partners
// are `husbandRIN` and `wifeRIN`: 1 husband, 2 wife. The slot the person stands in decides, whatever
// the sex says; a person in both slots or in neither takes the role of the recorded sex, and one
// whose sex is not recorded either is the husband when the record names the person so, else the wife.
int RoleInMarriage(WORD rin, short sex, WORD husbandRIN, WORD wifeRIN);
int RoleInMarriage(WORD rin, short sex, const Record& marriage);
// The spouse of that person in that marriage: the partner in the other slot by the role (the wife
// of a husband, the husband of a wife); 0 where that is the person.
WORD SpouseInMarriage(WORD rin, short sex, WORD husbandRIN, WORD wifeRIN);
// The spouse of `rin` in the first marriage of its record (OwnMRIN): the spouse the field texts of
// group 1 speak of; 0 when there is none.
WORD FirstSpouse(WORD rin);
// The next marriage of the person's chain after `marriage`: HusbandNextMRIN in the husband's role,
// WifeNextMRIN in the wife's.
WORD NextMarriage(WORD rin, short sex, const Record& marriage);

// The four levels of the place field at `offset` of a record: the name texts of the indices at
// +0, +2, +4 and +6.
struct PlaceLevels {
    std::string Level1, Level2, Level3, Level4;
};
PlaceLevels ReadPlace(const Record& record, unsigned offset);

// Place text of the levels: the non-empty ones joined by ", ".
std::string PlaceText(const PlaceLevels& place);
