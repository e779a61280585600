// The record layout checked against bytes written by hand from the record tables, not by the
// database builder (which writes with the same offsets as the readers and so cannot catch a wrong
// one). One individual, his own marriage and his parents' marriage, and a pool of name texts, read
// through every field code and the link readers.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "database/KYNVW.h"
#include "database/RIN2String.h"
#include "database/every_record.h"
#include "database/readers.h"
#include "database/record_files.h"
#include "support/TestSupport.h"

namespace {

// Hex pairs, spaces and line breaks ignored.
std::string Hex(const std::string& text) {
    std::string bytes, digits;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

// INDIV2 record 1. Name indices and links are little-endian; dates are big-endian year:12 month:5
// day:5 modifier:2, modifier 2 being a plain date (11 Feb 1700 = 0x6A412E).
const char* const kIndividual =
    "04 00  01 00  02 00  03 00  05 00"      //  0 surname, given 1-3, title
    "4D"                                     // 10 sex "M"
    "6A 41 2E  01  06 00 07 00 08 00 09 00"  // 11 birth 11 Feb 1700, dual 1, places 6 7 8 9
    "6A 62 0E  02  09 00 08 00 07 00 06 00"  // 23 christening 3 Apr 1702, dual 2, places 9 8 7 6
    "6E 06 52  00  07 00 00 00 09 00 00 00"  // 35 death 20 Dec 1760, places 7 - 9 -
    "6E 06 5A  03  00 00 06 00 00 00 08 00"  // 47 burial 22 Dec 1760, dual 3, places - 6 - 8
    "76 C2 96  0A 00"                        // 59 baptism 5 May 1900, temple 10
    "76 D3 1A  0B 00"                        // 64 endowment 6 Jun 1901, temple 11
    "76 E3 9E  0C 00"                        // 69 sealing to parents 7 Jul 1902, temple 12
    "05 00  01 00  02 00"                    // 74 next sibling 5, own marriage 1, parents' marriage 2
    "A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5";   // 80 not interpreted

// MARR2 records 1 (his marriage) and 2 (his parents').
const char* const kMarriages =
    "01 00  02 00  00 00"                    //  0 husband 1, wife 2, no children
    "6B D4 22  01  08 00 09 00 06 00 07 00"  //  6 8 Aug 1725, dual 1, places 8 9 6 7
    "76 F4 A6  0D 00"                        // 18 sealing to spouse 9 Sep 1903, temple 13
    "02 00  00 00"                           // 23 husband's next marriage 2, wife's next none
    "A5"                                     // 27 not interpreted
    "03 00  04 00  01 00"                    //  0 husband 3, wife 4, first child 1
    "69 A0 86  00  06 00 00 00 00 00 00 00"  //  6 1 Jan 1690, place 6
    "00 00 00  00 00"                        // 18 no sealing
    "00 00  00 00"                           // 23 no next marriages
    "A5";                                    // 27 not interpreted

// NAME2 records: bytes 0-1 and 18-20 not interpreted (noise here), the text in bytes 2-17.
std::string NameRecords(const std::vector<std::string>& texts) {
    std::string bytes(21, '\0');  // record 0
    for (const std::string& text : texts) {
        std::string record(21, '\xEE');
        for (int i = 2; i < 18; ++i) record[i] = '\0';
        record.replace(2, text.size(), text);
        bytes += record;
    }
    return bytes;
}

class RecordLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDatabaseGlobals();
        kyntest::WriteFile(dir_.File("INDIV2.DAT"), std::string(92, '\0') + Hex(kIndividual));
        kyntest::WriteFile(dir_.File("MARR2.DAT"), std::string(28, '\0') + Hex(kMarriages));
        kyntest::WriteFile(dir_.File("NAME2.DAT"),
                           NameRecords({"Ann", "Bea", "Cy", "Dow", "ABCDEFGHIJKLMNOP", "Leeds", "York", "Kent", "Wales",
                                        "SLAKE", "LOGAN", "MANTI", "SGEOR"}));
    }
    kyntest::TempDir dir_;
    kyntest::CurrentDirectory current_{dir_.Path()};
};

TEST_F(RecordLayout, HandWrittenRecordsReadThroughEveryFieldCode) {
    ASSERT_EQ(Hex(kIndividual).size(), 92u);
    ASSERT_EQ(Hex(kMarriages).size(), 56u);
    const RecordFiles files;
    ASSERT_TRUE(files.AllOpen());
    const std::string marriageDate = "8 Aug 1725/1726", marriagePlace = "Kent, Wales, Leeds, York";
    const std::map<WORD, std::string> want = {
        {2, "Ann Bea Cy DOW ABCDEFGHIJKLMNOP"},  // a 16-byte text has no terminator
        {3, "M"},
        {4, "11 Feb 1700/1701"},
        {5, "Leeds, York, Kent, Wales"},
        {6, "3 Apr 1702/1704"},
        {7, "Wales, Kent, York, Leeds"},
        {8, marriageDate},
        {9, marriagePlace},
        {10, "20 Dec 1760"},
        {11, "York, Wales"},
        {12, "22 Dec 1760/1763"},
        {13, "Leeds, Kent"},
        {14, "5 May 1900"},
        {15, "SLAKE"},
        {16, "6 Jun 1901"},
        {17, "LOGAN"},
        {18, "7 Jul 1902"},
        {19, "MANTI"},
        {20, "9 Sep 1903"},
        {21, "SGEOR"},
        // The spouse (RIN 2, no record) has only the marriage's fields.
        {30, marriageDate},
        {31, marriagePlace},
        {42, "9 Sep 1903"},
        {43, "SGEOR"},
        // Father (RIN 3) and mother (RIN 4) have no records: their marriage is the parents' one.
        {52, "1 Jan 1690"},
        {53, "Leeds"},
        {74, "1 Jan 1690"},
        {75, "Leeds"},
        // RIN 1 taken as MRIN 1.
        {88, marriageDate},
        {89, marriagePlace},
        {90, "9 Sep 1903"},
        {91, "SGEOR"},
    };
    for (WORD code = 0; code < kFieldCodes; ++code) {
        auto it = want.find(code);
        EXPECT_EQ(RIN2String(1, code), it == want.end() ? "" : it->second) << "code " << code;
    }
}

TEST_F(RecordLayout, HandWrittenLinksAndNamePartsReadThroughTheReaders) {
    const RecordFiles files;
    EXPECT_EQ(GETFATHERSRIN(1, 2), 3);
    EXPECT_EQ(TafelIndividual[2].MarriageDate.Year, 1690);
    EXPECT_EQ(TafelIndividual[2].MarriagePlace1, "Leeds");
    EXPECT_EQ(GETMOTHERSRIN(1), 4);
    // The parents' children: 1, then his next sibling 5 (no record: the chain ends), last first.
    ASSERT_EQ(READCHILDREN(2), 2);
    EXPECT_EQ(ChildRIN[1], 5);
    EXPECT_EQ(ChildRIN[2], 1);
    EXPECT_EQ(READCHILDREN(1), 0);
    // As husband the chain goes on to marriage 2 (its wife 4); as wife it ends after marriage 1.
    ASSERT_EQ(READSPOUSES(1, 1), 2);
    EXPECT_EQ(SpouseMRIN[0], 1);
    EXPECT_EQ(SpouseRIN[0], 2);
    EXPECT_EQ(SpouseMRIN[1], 2);
    EXPECT_EQ(SpouseRIN[1], 4);
    ASSERT_EQ(READSPOUSES(1, 2), 1);
    EXPECT_EQ(SpouseRIN[0], 1);
    EXPECT_EQ(GetName(13), "SGEOR");
    // The name parts one by one, as the export reads them.
    const PersonName name = ReadPersonName(1);
    EXPECT_EQ(name.surname, "Dow");
    EXPECT_EQ(name.given, "Ann Bea Cy");
    EXPECT_EQ(name.title, "ABCDEFGHIJKLMNOP");
}

}  // namespace
