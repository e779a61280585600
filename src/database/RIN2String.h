// The text of one database field, chosen by a field code 0 to 91:
//   base + k for the individual (base 0), the spouse of the first marriage (22), the father (44) and
//   the mother (66), k = 0 RIN, 1 MRIN, 2 name, 3 sex, 4/5 birth, 6/7 christening, 8/9 marriage,
//   10/11 death, 12/13 burial, 14/15 baptism, 16/17 endowment, 18/19 sealing to parents,
//   20/21 sealing to spouse (date, then place or temple);
//   88 to 91 for a marriage itself (IncomingRIN is then an MRIN): marriage date, marriage place,
//   sealing to spouse date, sealing to spouse temple.
// The caller holds the record files open (RecordFiles). `fits`, when given, fits a name: the first
// name form it takes (FittedPersonName); otherwise every text is whole.
#pragma once
#include <string>
#include "database/KYNVW.h"
#include "database/field_text.h"

constexpr WORD kFieldCodes = 92;

std::string RIN2String(WORD IncomingRIN, WORD Flag, const TextFits& fits = {});
