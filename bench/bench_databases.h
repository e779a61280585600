// The two databases the benchmarks run on, made with the test database builder.
//
//   people  64,999 individuals in which everybody has six generations of ancestors on record, every
//           field filled, about 30,000 distinct texts; one couple has 19 children (the sheet).
//   charts  a complete ancestry of 13 generations from RIN 1 (8,191 distinct people): the cascading
//           print of RIN 1 fills all 499 charts.
#pragma once
#include <string>

#include "platform/types.h"

namespace kynbench {

// In `people`: the couple of the family group sheet (RIN 1 and his second wife) and its children.
constexpr WORD kSheetMRIN = 32491;
constexpr int kSheetChildren = 19;
constexpr int kPeopleCount = 64999;

void WritePeopleDatabase(const std::string& directory);
void WriteChartsDatabase(const std::string& directory);

}  // namespace kynbench
