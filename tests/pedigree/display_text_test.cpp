// Date texts and the fitting of names, dates and places into a width, on the recording back end
// (every character there is tmAveCharWidth wide).
#include <gtest/gtest.h>

#include "pedigree/display_date.h"
#include "pedigree/display_text.h"
#include "platform/gdi/recording.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

using kyntest::Day;
using kyntest::Status;

TEST(DateText, Forms) {
    struct Case {
        // Day takes day, month, year, a qualifier and a dual-year offset. The qualifier is 0 for
        // Bef, 1 for Abt, 2 for no word and 3 for Aft; an offset of 1 turns 1700 into 1700/1701.
        // Month 17 gives a status word in place of the whole date.
        KYNDATE date;
        // Missing parts are left out but their neighbours stay: without a year the space after the
        // month remains, and an offset alone still gives its slash, 0 + 1 as /1. With no day,
        // month or year the text is empty, whatever the qualifier.
        const char* text;
    } cases[] = {
        {Day(12, 1, 1890, 2, 0), "12 Jan 1890"},
        {Day(0, 0, 1850, 1), "Abt 1850"},
        {Day(0, 5, 1900, 3), "Aft May 1900"},
        {Day(11, 2, 1700, 0, 1), "Bef 11 Feb 1700/1701"},
        {Day(3, 4, 0, 2), "3 Apr "},
        {Day(0, 0, 1850, 0), "Bef 1850"},
        {Day(0, 3, 0, 2, 1), "Mar /1"},
        {Day(0, 0, 0, 2, 1), ""},
        {Day(0, 0, 0, 3), ""},
        {Day(5, 17, 1990, 1, 1), "COMPLETED"},
        {Status(13), "SEE NOTES"},
        {Status(24), "CHILD"},
        {Status(21), "DNS/CAN"},
        {Status(30), ""},
        {Day(9, 12, 2001, 2, 0), "9 Dec 2001"},
        {Day(31, 0, 1999, 0), "Bef 31 1999"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateText(c.date), c.text) << c.text;
}

// Gives each test a recording device context with a font selected. Widths are written as a number
// of characters times w, so each limit can be checked by counting letters.
class Fitting : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDatabaseGlobals();
        dc = kyn::CreateRecordingDC();
        font = CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
        old = SelectObject(dc, font);
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        w = tm.tmAveCharWidth;
        // With a zero width every limit below would be 0 and the cases could not be told apart.
        ASSERT_GT(w, 0);
    }
    void TearDown() override {
        // The font must be out of the device context before it is deleted, so the earlier one is
        // put back first.
        SelectObject(dc, old);
        DeleteObject(kyn::ToGdiObject(font));
        DeleteDC(dc);
        ResetDatabaseGlobals();
    }
    HDC dc = nullptr;
    HFONT font = nullptr, old = nullptr;
    int w = 0;
};

TEST_F(Fitting, DisplayDateTitles) {
    const KYNDATE date = Day(12, 1, 1890);  // "12 Jan 1890": 11 characters
    // The full title is tried first, then its initial, then the bare date: 6 + 11 characters fit
    // in 17, 3 + 11 in 14. An exact fit counts, and the bare date is returned uncut even when it
    // is too wide.
    struct Case {
        const char* title;
        int chars;
        const char* text;
    } cases[] = {
        {"Died", 17, "Died: 12 Jan 1890"}, {"Died", 16, "D: 12 Jan 1890"}, {"Died", 14, "D: 12 Jan 1890"},
        {"Died", 13, "12 Jan 1890"},       {"Died", 2, "12 Jan 1890"},     {"", 2, "12 Jan 1890"},
        {"Born", -1, "Born: 12 Jan 1890"},  // negative: a very large width
    };
    for (const Case& c : cases) EXPECT_EQ(GetDisplayDate(dc, c.chars * w, date, c.title), c.text) << c.chars;
    // An empty date has no text, but the title stays.
    EXPECT_EQ(GetDisplayDate(dc, 100 * w, KYNDATE{}, "Born"), "Born: ");
    EXPECT_EQ(GetDisplayDate(dc, -32768, date, "Married"), "Married: 12 Jan 1890");
}

TEST_F(Fitting, PersonNameForms) {
    // Parts are dropped step by step: the last argument, the third given name, the second to an
    // initial and then altogether, the first to an initial. The surname alone is the last form,
    // whatever the width.
    struct Case {
        int chars;
        const char* text;
    } cases[] = {{27, "John William Henry SMITH Jr"},
                 {26, "John William Henry SMITH"},
                 {24, "John William Henry SMITH"},
                 {23, "John William SMITH"},
                 {13, "John W. SMITH"},
                 {12, "John SMITH"},
                 {8, "J. SMITH"},
                 {7, "SMITH"},
                 {0, "SMITH"},
                 {-1, "John William Henry SMITH Jr"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetDisplayPersonName(dc, c.chars * w, "Smith", "John", "William", "Henry", "Jr"), c.text) << c.chars;
    // The whole form keeps the space before the empty last part, which makes 11 characters; at a
    // width of 10 the next form, without that space, fits exactly.
    EXPECT_EQ(GetDisplayPersonName(dc, -1, "Jones", "Mary", "", "", ""), "Mary JONES ");
    EXPECT_EQ(GetDisplayPersonName(dc, 10 * w, "Jones", "Mary", "", "", ""), "Mary JONES");
    EXPECT_EQ(GetDisplayPersonName(dc, 10 * w, "Smith", "John", "", "Henry", ""),
              "John SMITH");  // no initial of an empty Given2
    // The last form is the surname alone, so an empty surname gives an empty text although there
    // is a given name.
    EXPECT_EQ(GetDisplayPersonName(dc, 1, "", "John", "", "", ""), "");
    EXPECT_EQ(GetDisplayPersonName(dc, -1, "d'Orléans", "Élise", "", "", ""), "Élise D'ORLÉANS ");
    // The initial must be the whole letter É, which is two bytes in UTF-8; the form is then
    // exactly 10 characters.
    EXPECT_EQ(GetDisplayPersonName(dc, 10 * w, "Orléans", "Élise", "Anne", "", ""), "É. ORLÉANS");  // a code point
    // Five 16-character parts: the whole form has 84 characters and is kept whole.
    const std::string p(16, 'a');
    // Five parts of 16 and four spaces make 84.
    EXPECT_EQ(GetDisplayPersonName(dc, -1, p, p, p, p, p).size(), 84u);
}

TEST_F(Fitting, PlaceForms) {
    // The whole place needs 31 characters, first and last part 21; below that only the last part
    // is left, even if it is too wide. Empty parts bring no comma.
    struct Case {
        int chars;
        const char* text;
    } cases[] = {{31, "Springfield, Sangamon, Illinois"},
                 {30, "Springfield, Illinois"},
                 {21, "Springfield, Illinois"},
                 {20, "Illinois"},
                 {1, "Illinois"},
                 {-1, "Springfield, Sangamon, Illinois"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetDisplayPlaceName(dc, c.chars * w, "Springfield", "", "Sangamon", "Illinois"), c.text) << c.chars;
    EXPECT_EQ(GetDisplayPlaceName(dc, 1, "", "Boston", "", ""), "Boston");
    EXPECT_EQ(GetDisplayPlaceName(dc, 1, "", "", "", ""), "");
    EXPECT_EQ(GetDisplayPlaceName(dc, 1, "A", "", "", "A"), "A");
    const std::string p(16, 'p');
    // Four parts of 16 and three separators of two characters make 70.
    EXPECT_EQ(GetDisplayPlaceName(dc, -1, p, p, p, p).size(), 70u);
}

TEST_F(Fitting, UpdateDisplayVarsByPosition) {
    hDisplayFontName = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    hDisplayFontData = font;
    // Positions 0, 1 and 4 get marriage texts; 5 gets none although its marriage fields are filled
    // here too, so the position decides.
    for (int j : {0, 1, 4, 5}) {
        TAFEL_INDIVIDUAL& e = TafelIndividual[j];
        e.RIN = static_cast<WORD>(10 + j);
        e.Surname = "Smith";
        e.Given1 = "John";
        e.BirthDate = Day(12, 1, 1890);
        e.BirthPlace1 = "Boston";
        e.DeathDate = Day(0, 0, 1950, 1);
        e.MarriageDate = Day(3, 4, 1915);
        e.MarriagePlace4 = "USA";
    }
    TafelIndividual[0].MarriageDate = KYNDATE{};
    // RIN 0 marks an empty position, whose old display texts must be cleared.
    TafelIndividual[7].RIN = 0;
    TafelIndividual[7].Surname = "Stale";
    TafelIndividual[7].DisplayName = "Stale";
    for (int j : {0, 1, 4, 5, 7}) UPDATEDISPLAYVARS(dc, 200 * w, 1, j);
    const TAFEL_INDIVIDUAL& father = TafelIndividual[4];
    EXPECT_EQ(father.DisplayName, "John SMITH ");
    EXPECT_EQ(father.DisplayBirthDate, "Born: 12 Jan 1890");
    EXPECT_EQ(father.DisplayBirthPlace, "Boston");
    EXPECT_EQ(father.DisplayDeathDate, "Died: Abt 1950");
    EXPECT_EQ(father.DisplayMarriageDate, "Married: 3 Apr 1915");
    EXPECT_EQ(father.DisplayMarriagePlace, "USA");
    EXPECT_EQ(TafelIndividual[1].DisplayMarriageDate, "Married: 3 Apr 1915");
    EXPECT_EQ(TafelIndividual[5].DisplayMarriageDate, "");  // a mother: no marriage texts
    EXPECT_EQ(TafelIndividual[5].DisplayMarriagePlace, "");
    EXPECT_EQ(TafelIndividual[0].DisplayMarriageDate, "Married: ");  // its unfilled date: a bare title
    for (const std::string* t :
         {&TafelIndividual[7].DisplayName, &TafelIndividual[7].DisplayBirthDate, &TafelIndividual[7].DisplayDeathPlace})
        EXPECT_EQ(*t, "");
    // The name is measured in the name font (twice as wide here), the rest in the data font, which
    // stays selected.
    UPDATEDISPLAYVARS(dc, 12 * w, 0, 4);
    // In the name font John SMITH needs 20 widths and J. SMITH 16, so only SMITH, with 10, fits in
    // 12. Measured in the data font the full name would have fitted.
    EXPECT_EQ(father.DisplayName, "SMITH");
    EXPECT_EQ(father.DisplayBirthDate, "12 Jan 1890");
    EXPECT_EQ(father.DisplayMarriageDate, "3 Apr 1915");
    // SelectObject returns the font selected until now, which shows that the data font was left in
    // place and that the name font can be deleted next.
    EXPECT_EQ(SelectObject(dc, font), font);
    DeleteObject(kyn::ToGdiObject(hDisplayFontName));
}
