// Surnames in the name forms: every letter whose capital the database's code page has is
// capitalised; a name followed by its RIN does not double the form's trailing space.
#include <gtest/gtest.h>

#include "database/field_text.h"
#include "platform/windows.h"

namespace {

struct CapitalCase {
    int codePage;
    const char* stored;
    const char* shown;
};

TEST(SurnameInCapitals, LettersWithACapitalInTheCodePage) {
    const CapitalCase cases[] = {
        {1252, "Brontë", "BRONTË"},
        {1252, "Café", "CAFÉ"},
        {1252, "Søndergård", "SØNDERGÅRD"},
        {1252, "Strauß", "STRAUß"},      // no single capital: stays
        {1252, "Ÿvonne ÿ", "ŸVONNE Ÿ"},  // Ÿ is in 1252
        {850, "ÿ", "ÿ"},                 // but not in 850
        {437, "Søren", "SøREN"},         // 437 has no Ø
        {850, "Søren", "SØREN"},
        {1252, "d'Orléans", "D'ORLÉANS"},
        {1252, "šœž", "ŠŒŽ"},
    };
    const int before = kyn::GetTextCodePage();
    for (const CapitalCase& c : cases) {
        kyn::SetTextCodePage(c.codePage);
        EXPECT_EQ(SurnameInCapitals(c.stored), c.shown) << c.codePage << " " << c.stored;
    }
    kyn::SetTextCodePage(before);
    EXPECT_EQ(SurnameInCapitals(std::string("A\xFF"
                                            "b")),
              "A\xFF"
              "B");  // a stray byte stays as it is
}

TEST(NameWithRin, TheTrailingSpaceIsNotDoubled) {
    EXPECT_EQ(NameWithRin("Margaret BEAUFORT ", " ", 4), "Margaret BEAUFORT 4");
    EXPECT_EQ(NameWithRin("Mary BALL ", " - ", 3), "Mary BALL - 3");
    EXPECT_EQ(NameWithRin("Henry TUDOR King", " - ", 1), "Henry TUDOR King - 1");
    EXPECT_EQ(NameWithRin("", " - ", 7), " - 7");
}

}  // namespace
