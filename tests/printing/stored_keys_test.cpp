// The keys of KYNVW.INI that the print options dialogs keep, written out: the settings files in use
// rely on these names, defaults and order, so a key renamed in a dialog's table loses every stored
// choice. The viewer's own [KYNVW] and [Display] keys are literals of its code and its tests.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "printing/fgs_options.h"
#include "printing/ped_options.h"

namespace {

using Key = std::tuple<std::string, std::string, int>;  // section, key, default

template <class Options, std::size_t N>
void Append(std::vector<Key>* keys, const char* section, const OptionField<Options> (&table)[N]) {
    for (const OptionField<Options>& field : table) keys->emplace_back(section, field.key, field.defaultValue);
}

TEST(StoredKeys, ThePrintOptionsKeepTheirKeysDefaultsAndOrder) {
    const std::vector<Key> stored = {
        {"PrintFGS", "RINsAndMRINs", 1},
        {"PrintFGS", "ChildrensSpouses", 1},
        {"PrintFGS", "PreparersInfo", 1},
        {"PrintFGS", "DatePrepared", 1},
        {"PrintFGS", "CopyrightMessage", 1},
        {"PrintFGS", "Baptism", 1},
        {"PrintFGS", "Endowment", 1},
        {"PrintFGS", "SealingToParent", 1},
        {"PrintFGS", "SealingToSpouse", 1},
        {"PrintPedigree", "RINsAndMRINs", 1},
        {"PrintPedigree", "SpouseOf1", 1},
        {"PrintPedigree", "PreparersInfo", 1},
        {"PrintPedigree", "DatePrepared", 1},
        {"PrintPedigree", "CopyrightMessage", 1},
        {"PrintPedigree", "Baptism", 1},
        {"PrintPedigree", "Endowment", 1},
        {"PrintPedigree", "SealingToParent", 1},
        {"PrintPedigree", "SealingToSpouse", 1},
        {"PrintPedigree", "Cascading", 0},
    };
    std::vector<Key> tables;
    Append(&tables, "PrintFGS", FGS_OPTIONS);
    Append(&tables, "PrintPedigree", PEDIGREE_OPTIONS);
    EXPECT_EQ(tables, stored);
}

}  // namespace
