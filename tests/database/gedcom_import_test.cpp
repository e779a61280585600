// The GEDCOM import: databases of the builder exported and imported back equal in every field text
// and link, the parser's cases one table, the dates, and what the writer refuses.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>

#include "database/KYN2STR.h"
#include "database/RIN2String.h"
#include "database/database_writer.h"
#include "database/every_record.h"
#include "database/readers.h"
#include "database/record_files.h"
#include "database/records.h"
#include "gedcom/export.h"
#include "gedcom/import.h"
#include "gedcom/reader.h"
#include "platform/kernel/folder.h"
#include "platform/kernel/kernel.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

using namespace kyntest;

namespace {

// Everything the viewer and the forms can show of the database in the current directory, one line
// per item: every field code of every record that is not empty, the spouse and child lists, the
// submitter (a database without NAMADD2.DAT has an empty one: the import always writes the file).
std::map<std::string, std::string> Snapshot() {
    // Keys have the form "RIN 1 5", "MRIN 1 husband" or "submitter 1". The expectation tables
    // further down look items up by these exact strings, so the two must change together.
    std::map<std::string, std::string> items;
    RecordFiles files;
    // The highest numbers only bound the loops and are not items themselves. Empty records at the
    // end of one database and not of the other therefore make no difference to a comparison.
    const WORD rins = HighestRIN(), mrins = HighestMRIN();
    for (WORD rin = 1; rin <= rins; ++rin) {
        // An empty record gives no items at all, while a used one gives an item for each code even
        // when its text is empty. A record that became empty thus shows as missing keys.
        if (IsEmptyIndividual(rin)) continue;
        const std::string who = "RIN " + std::to_string(rin) + " ";
        // Codes below 88 are asked with a RIN, those from 88 on with an MRIN in the second loop.
        // Calling RIN2String with the wrong kind of number would read some other record.
        for (WORD code = 0; code < 88; ++code) items[who + std::to_string(code)] = RIN2String(rin, code);
        const Record person = IndivRecord(rin);
        // READSPOUSES returns the count and leaves the list in SpouseRIN and SpouseMRIN, which are
        // not local here, so they are turned into text at once. It needs the person's own first
        // marriage and sex to know which chain to follow.
        const WORD n = READSPOUSES(person.Word(indiv2::OwnMRIN), SexOf(person.Byte(indiv2::Sex)), rin);
        std::string spouses;
        // The spouse lists start at index 0. Each pair is written as spouse and marriage, so "2/1
        // 3/2 " means RIN 2 by MRIN 1, then RIN 3 by MRIN 2, and a change of order counts as a
        // difference.
        for (WORD k = 0; k < n; ++k)
            spouses += std::to_string(SpouseRIN[k]) + "/" + std::to_string(SpouseMRIN[k]) + " ";
        items[who + "spouses"] = spouses;
        // The links are kept as bare numbers beside the field texts, because two people with the
        // same name would look alike in the texts.
        items[who + "parents"] = std::to_string(person.Word(indiv2::ParentsMRIN));
    }
    for (WORD mrin = 1; mrin <= mrins; ++mrin) {
        if (IsEmptyMarriage(mrin)) continue;
        const std::string what = "MRIN " + std::to_string(mrin) + " ";
        for (WORD code = 88; code < kFieldCodes; ++code) items[what + std::to_string(code)] = RIN2String(mrin, code);
        const WORD n = READCHILDREN(mrin);
        std::string children;
        // ChildRIN is filled from index 1, unlike the spouse lists, so the loop runs from 1 up to
        // and including n.
        for (WORD k = 1; k <= n; ++k) children += std::to_string(ChildRIN[k]) + " ";
        items[what + "children"] = children;
        // Read from the marriage record itself: the field texts show names, but which partner
        // stands in which slot must survive as well. An empty slot gives "0".
        items[what + "husband"] = std::to_string(MarrRecord(mrin).Word(marr2::HusbandRIN));
        items[what + "wife"] = std::to_string(MarrRecord(mrin).Word(marr2::WifeRIN));
    }
    for (WORD line = 1; line <= 5; ++line) {
        const std::string text = Name2String(line, nullptr, 0);
        items["submitter " + std::to_string(line)] = text == "File Error" ? "" : text;
    }
    return items;
}

// Snapshot takes no path and reads whatever the current directory holds, so the change of
// directory must come before the call and last until it returns.
std::map<std::string, std::string> SnapshotOf(const std::string& directory) {
    CurrentDirectory here(directory);
    return Snapshot();
}

// Compares item by item instead of the two maps at once, so that a failure names the record and
// the field code that differ.
void ExpectSame(const std::map<std::string, std::string>& original,
                const std::map<std::string, std::string>& imported) {
    for (const auto& [key, value] : original) {
        const auto it = imported.find(key);
        if (it == imported.end())
            ADD_FAILURE() << key << " missing";
        else
            EXPECT_EQ(it->second, value) << key;
    }
    // The loop sees only keys of the original. Equal sizes on top of that prove that the import
    // added no item of its own.
    EXPECT_EQ(original.size(), imported.size());
}

// Exports the database in `from` to `ged` and imports that into `to`.
ImportResult RoundTrip(const std::string& from, const std::string& ged, const std::string& to,
                       int importCodePage = 1252) {
    {
        // The export reads the current directory, the import is given its target by path. The
        // inner block ends the change of directory before the import begins.
        CurrentDirectory here(from);
        std::string reason;
        EXPECT_TRUE(ExportGEDCOM(ged, nullptr, &reason)) << reason;
    }
    ImportOptions options;
    // The code page the imported texts are stored in. It is separate from kyn::SetTextCodePage, so
    // a test can read in one page and import into another.
    options.codePage = importCodePage;
    ImportResult result;
    EXPECT_TRUE(ImportGEDCOMFile(ged, to, options, &result)) << result.error;
    // A failed step is reported here but does not stop the test. The summary goes back to the
    // caller, which alone knows which losses to expect.
    return result;
}

// Every kind of field the export writes: titles (one with "/"), accents, "@",
// unrecorded sex, all events, dual years near and wide, places with empty levels and a 16-character
// level, ordinances with dates and every status, temples, a man with three wives, a woman married
// twice, a family without a husband, a chain of children, empty records between, a submitter.
DatabaseBuilder RichDatabase() {
    // AddPerson and AddMarriage hand out numbers in the order of the calls, and the links below
    // use the returned RINs. The test that uses this database also counts its people and families,
    // so an added record changes those numbers.
    DatabaseBuilder b;
    // Day takes day, month, year, modifier and the distance to the second year of a dual one. As
    // the date table below shows, the modifier is 0 for before, 1 for about, 2 for none and 3 for
    // after. The death Day(21, 4, 1509, 2, 1) is thus 21 Apr 1509/1510, and the burial has no
    // year. "Westminster Abbe" has exactly 16 characters, the most a level can hold uncut.
    const WORD henry = b.AddPerson({.surname = "Tudor",
                                    .given1 = "Henry",
                                    .given2 = "Owen",
                                    .given3 = "Ap",
                                    .title = "King of England",
                                    .sex = 'm',
                                    .birth = Day(28, 1, 1457),
                                    .birthPlace = {"Pembroke", "", "Wales", "UK"},
                                    .christening = Day(0, 2, 1457, 1),
                                    .christeningPlace = {"St Mary", "", "", ""},
                                    .death = Day(21, 4, 1509, 2, 1),
                                    .deathPlace = {"", "Surrey", "", "England"},
                                    .burial = Day(10, 5, 0),
                                    .burialPlace = {"Westminster Abbe", "", "", "Westminster"},
                                    .baptism = Day(3, 5, 1990),
                                    .baptismTemple = "SLAKE",
                                    .endowment = Status(17),
                                    .endowmentTemple = "LANGE",
                                    .sealingToParents = Status(15)});
    // The records hold bytes of a code page while this source is UTF-8, hence EncodeCp1252. The
    // death, about 3 Mar 1056/1060, is the wide dual year that the export has to write as an
    // interpreted date with a phrase.
    const WORD elizabeth = b.AddPerson({.surname = "York",
                                        .given1 = EncodeCp1252("Élisabeth"),
                                        .sex = 'F',
                                        .birth = Day(11, 2, 1466, 0, 1),
                                        .death = Day(3, 3, 1056, 1, 4),
                                        .baptism = Status(13),
                                        .endowment = Status(20),
                                        .sealingToParents = Status(23)});
    // A lower-case sex, a title that ends in the slash GEDCOM uses around surnames, and a death
    // after 935/950 with a year of three digits. She is the wife in two of the marriages below.
    const WORD catherine = b.AddPerson({.surname = "Aragon",
                                        .given1 = "Catherine",
                                        .title = "[SIR BARONET]/",
                                        .sex = 'f',
                                        .birth = Day(16, 12, 1485, 2, 3),
                                        .death = Day(0, 0, 935, 3, 15),
                                        .baptism = Status(18),
                                        .endowment = Status(14),
                                        .sealingToParents = Status(24)});
    // This takes RIN 4. The import has to leave the gap open, or the people after it would move
    // down by one and the comparison would fail from there on.
    b.AddPerson({.sex = '\0'});  // an empty record between people
    // The ordinance statuses of the people in this database use each code from 13 to 24 once.
    // Changing one of them here leaves a status that no person's round trip covers.
    const WORD arthur = b.AddPerson({.surname = "Tudor",
                                     .given1 = "Arthur",
                                     .sex = 'M',
                                     .baptism = Status(19),
                                     .endowment = Status(21),
                                     .sealingToParents = Status(22)});
    const WORD margaret = b.AddPerson({.surname = "Tudor",
                                       .given1 = "Margaret",
                                       .given2 = "Rose",
                                       .sex = 'F',
                                       .deathPlace = {"Perth", "", "", "Scotland"},
                                       .baptism = Status(16)});
    // "@" starts a pointer or an escape in GEDCOM and "/" marks the surname, so both have to
    // survive inside ordinary names. The christening has a month and a dual year but no year,
    // which the date table below shows as "(Mar /1)".
    const WORD mail =
        b.AddPerson({.surname = "@Home", .given1 = "Ann/Marie", .sex = ' ', .christening = Day(0, 3, 0, 2, 1)});
    // Dates that GEDCOM has no form for: a birth holding month 19, which is an ordinance status,
    // and a death with day and year but no month. The latter appears in the date table below as
    // the phrase "(29 1812)".
    const WORD orphan =
        b.AddPerson({.surname = "Nobody", .sex = 'U', .birth = Day(0, 19, 0), .death = Day(29, 0, 1812)});
    const WORD jane = b.AddPerson({.surname = "Seymour", .given1 = "Jane", .sex = 'F'});
    b.AddMarriage({.husband = henry,
                   .wife = elizabeth,
                   .children = {arthur, margaret, mail},
                   .date = Day(18, 1, 1486),
                   .place = {"Westminster", "", "London", "England"},
                   .sealing = Status(18),
                   .sealingTemple = "SLAKE"});
    b.AddMarriage({.husband = henry, .wife = catherine, .date = Day(0, 0, 1509, 1), .sealing = Day(1, 6, 1995)});
    // A family with no husband whose wife already stands in the marriage before it, so her chain
    // of marriages has to lead on from MRIN 2 to MRIN 3.
    b.AddMarriage({.wife = catherine, .children = {orphan}, .sealing = Status(15)});
    // This is MRIN 4. Like the empty person it keeps its number through the round trip, so that
    // Jane's marriage remains MRIN 5, and it is not among the 4 families counted.
    b.AddMarriage({});  // an empty family
    b.AddMarriage({.husband = henry, .wife = jane, .date = Day(30, 5, 1536, 3), .sealing = Status(21)});
    // Empty records after the last person, which neither the count of 8 individuals nor the
    // snapshot sees.
    b.AddEmptyPeople(2);
    // The second address line is empty and the third is not, so an import that closed up the lines
    // would put Springfield one line too high.
    b.SetSubmitter({.name = "Ann Example",
                    .address1 = "1 Main St",
                    .address2 = "",
                    .address3 = "Springfield",
                    .telephone = "555-0100"});
    b.SetNoise(11);
    return b;
}

class GedcomImport : public ::testing::Test {
protected:
    // Two directories, since the writer accepts only a new or an empty one: the source database
    // has `original` to itself, and `work` holds the GEDCOM files and the imports in
    // subdirectories that do not exist yet.
    TempDir work, original;
    // The text code page is a setting outside the fixture, and one of the tests ends with it at
    // 437. Without this reset the tests that run later would read their texts in that page.
    void TearDown() override { kyn::SetTextCodePage(1252); }
};

TEST_F(GedcomImport, ExportThenImportGivesTheSameDatabase) {
    RichDatabase().Write(original.Path());
    const ImportResult result = RoundTrip(original.Path(), work.File("rich.ged"), work.File("imported"));
    EXPECT_EQ(result.summary.individuals, 8u);
    EXPECT_EQ(result.summary.families, 4u);
    // The ids in the exported file served as record numbers. Numbering in file order would close
    // the gaps of RIN 4 and MRIN 4.
    EXPECT_TRUE(result.summary.individualsById && result.summary.familiesById);
    // The counters of loss are added up because none is expected: the sum is zero only if each of
    // them is.
    EXPECT_EQ(result.summary.textsCut + result.summary.datesApproximated + result.summary.datesDropped +
                  result.summary.charactersReplaced + result.summary.linksDropped + result.summary.tagsSkipped,
              0u);
    ExpectSame(SnapshotOf(original.Path()), SnapshotOf(work.File("imported")));

    // Exported again, the imported database gives the same database again.
    const ImportResult again = RoundTrip(work.File("imported"), work.File("again.ged"), work.File("again"));
    // Compared with the original and not with the first import, so that small changes cannot add
    // up from one round to the next unseen.
    ExpectSame(SnapshotOf(original.Path()), SnapshotOf(work.File("again")));
}

TEST_F(GedcomImport, TextsOfCodePage437ThatCodePage1252CannotHold) {
    DatabaseBuilder b;
    // The bytes are those of code page 437, written out as they stand in the records. Both letters
    // also exist in 1252, so they must come through the import unharmed under other byte values.
    const WORD dad = b.AddPerson({.surname = "M\x81ller", .given1 = "J\x94rg", .sex = 'M'});  // ü, ö
    const WORD kid = b.AddPerson({.surname = "M\x81ller", .given1 = "Anna", .sex = 'F'});
    b.AddMarriage({.husband = dad, .children = {kid}});
    const WORD box = b.AddPerson({.surname = "Box", .given1 = "\xCE\xCE", .sex = 'F'});  // two of ╬
    b.Write(original.Path());
    // Has to come before the snapshot and the export, since both read the stored bytes through
    // this page.
    kyn::SetTextCodePage(437);
    std::map<std::string, std::string> before = SnapshotOf(original.Path());
    const ImportResult result = RoundTrip(original.Path(), work.File("437.ged"), work.File("imported"), 1252);
    // Counted by character and not by text: the one name holds two that 1252 lacks.
    EXPECT_EQ(result.summary.charactersReplaced, 2u);
    // The import was stored in 1252, so the page is switched before its texts are read. Under 437
    // the ü and ö would come out as other characters.
    kyn::SetTextCodePage(1252);
    std::map<std::string, std::string> after = SnapshotOf(work.File("imported"));
    const std::string boxName = "RIN " + std::to_string(box) + " 2";
    EXPECT_EQ(before[boxName], "\u256C\u256C BOX ");
    EXPECT_EQ(after[boxName], "?? BOX ");
    // The one expected difference is checked above and then evened out, so that ExpectSame can
    // demand equality of the remaining items.
    after[boxName] = before[boxName];
    ExpectSame(before, after);

    // Imported into 437 itself, nothing is lost.
    kyn::SetTextCodePage(437);
    // The text page and the import page are now both 437, so `before` can be compared as it is.
    // The file and directory names are new because the first import already fills "imported".
    const ImportResult same = RoundTrip(original.Path(), work.File("437b.ged"), work.File("imported437"), 437);
    EXPECT_EQ(same.summary.charactersReplaced, 0u);
    ExpectSame(before, SnapshotOf(work.File("imported437")));
}

// ---- The parser's cases --------------------------------------------------------------------------------

std::string Utf16(const std::string& utf8, bool little) {
    // Starts with the byte-order mark, FF FE for little-endian and FE FF for big-endian, which is
    // how a reader can tell the two apart.
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned cp = static_cast<unsigned char>(utf8[i]);
        // Lead bytes from C0 up are taken as the start of a two-byte sequence and the next byte is
        // consumed with them. For ü, C3 BC, this gives (3 << 6) | 3C = FC. A longer sequence would
        // come out wrong, so the tables must keep to such letters.
        if (cp >= 0xC0)
            cp = ((cp & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);  // two-byte letters only
        const char hi = static_cast<char>(cp >> 8), lo = static_cast<char>(cp & 0xFF);
        // Built from a list of two chars because the high byte is zero for the letters used here,
        // and a zero would end a C string.
        out += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

// Puts `end` in place of each line feed. It need not be a line end alone: "\n  " keeps the break
// and indents the line that follows.
std::string WithLineEnds(std::string text, const std::string& end) {
    std::string out;
    for (char c : text) out += c == '\n' ? end : std::string(1, c);
    return out;
}

std::string Ged(const std::string& charset, const std::string& body) {
    return "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n" + (charset.empty() ? "" : "1 CHAR " + charset + "\n") + body + "0 TRLR\n";
}

// Ends in the middle of the PLAC line: a case adds the place, the line feed and any lines under
// it. The result is read as field code 5 of RIN 1.
const std::string kPlace = "0 @I1@ INDI\n1 NAME Ann /Doe/\n1 BIRT\n2 PLAC ";

struct ParseCase {
    const char* name;
    std::string file;
    WORD rin;
    // A field code as RIN2String takes it. In these tables 2 is the name, 3 the sex, 4 and 5 birth
    // date and place, 10 the death date, 14 to 19 dates and temples of the ordinances, 24 the
    // spouse, 46 the father and 68 the mother.
    WORD code;
    std::string text;
    // Points to the summary counter the case is about; null means that no counter is checked. A
    // counter given with count 0 is a check too: it demands that nothing was counted.
    unsigned ImportSummary::*counter = nullptr;
    unsigned count = 0;
};

TEST(GedcomImportParser, Cases) {
    // RIN2String gives UTF-8 whatever the file was written in, so a single expected text serves
    // the cases of the different charsets.
    const std::string zurich = "Z\xC3\xBCrich, Gen\xC3\xA8ve";  // Zürich, Genève
    // Some literals are split because a hex escape takes in any hex digit after it: "\xE1" "eve"
    // in one piece would swallow the e. Limits of 16 characters explain several results. "Bury
    // Saint Edmunds" loses its last two letters; of five given names, Anna and Maria fill two
    // fields and the third takes "Louisa Charlotte", exactly 16, so Sophia is cut. Skipped tags
    // count without the lines under them: _ODD, OCCU and _UID make 3, the DATE under OCCU adds
    // none.
    const ParseCase cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + Ged("UTF-8", kPlace + zurich + "\n"), 1, 5, zurich},
        {"UTF-8 without a mark or CHAR", Ged("", kPlace + zurich + "\n"), 1, 5, zurich},
        {"UTF-16LE", Utf16(Ged("UNICODE", kPlace + zurich + "\n"), true), 1, 5, zurich},
        {"UTF-16BE", Utf16(Ged("UNICODE", kPlace + zurich + "\n"), false), 1, 5, zurich},
        {"ANSI", Ged("ANSI", kPlace + "Z\xFCrich, Gen\xE8ve\n"), 1, 5, zurich},
        {"ASCII", Ged("ASCII", kPlace + "Zurich\n"), 1, 5, "Zurich"},
        {"ANSEL: marks before their letters",
         Ged("ANSEL", kPlace + "Z\xE8urich, Gen\xE1"
                               "eve\n"),
         1, 5, zurich},
        {"ANSEL: a letter of its own",
         Ged("ANSEL", kPlace + "\xA1"
                               "od\xB8\n"),
         1, 5, "Lodi", &ImportSummary::charactersReplaced, 2},
        {"IBMPC", Ged("IBMPC", kPlace + "Z\x81rich, Gen\x8Ave\n"), 1, 5, zurich},
        {"MACINTOSH (Mac OS Roman)", Ged("MACINTOSH", kPlace + "Z\x9Frich, Gen\x8Fve\n"), 1, 5, zurich},
        {"CR line ends", WithLineEnds(Ged("ASCII", kPlace + "Bern\n"), "\r"), 1, 5, "Bern"},
        {"CRLF line ends", WithLineEnds(Ged("ASCII", kPlace + "Bern\n"), "\r\n"), 1, 5, "Bern"},
        {"indented lines", WithLineEnds(Ged("ASCII", kPlace + "Bern\n"), "\n  "), 1, 5, "Bern"},
        {"CONC joins", Ged("UTF-8", kPlace + "Z\xC3\xBCr\n3 CONC ich\n"), 1, 5, "Z\xC3\xBCrich"},
        {"CONT joins with a space", Ged("UTF-8", kPlace + "Bern\n3 CONT Mitte\n"), 1, 5, "Bern Mitte"},
        {"a level jump: skipped", Ged("UTF-8", "0 @I1@ INDI\n1 BIRT\n3 PLAC Bern\n"), 1, 5, "",
         &ImportSummary::damagedLines, 1},
        {"unknown tags skipped", Ged("UTF-8", kPlace + "Bern\n2 _ODD x\n1 OCCU Baker\n2 DATE 1900\n1 _UID 12\n"), 1, 5,
         "Bern", &ImportSummary::tagsSkipped, 3},
        {"a dangling FAMC", Ged("UTF-8", "0 @I1@ INDI\n1 NAME Ann /Doe/\n1 FAMC @F9@\n"), 1, 44, "",
         &ImportSummary::linksDropped, 1},
        {"a dangling CHIL",
         Ged("UTF-8", "0 @I1@ INDI\n1 NAME Ann /Doe/\n1 SEX F\n1 FAMS @F1@\n0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I7@\n"), 1,
         24, "", &ImportSummary::linksDropped, 1},
        {"a text over 16 characters", Ged("UTF-8", kPlace + "Bury Saint Edmunds, Suffolk\n"), 1, 5,
         "Bury Saint Edmun, Suffolk", &ImportSummary::textsCut, 1},
        {"BET AND is about the first", Ged("UTF-8", "0 @I1@ INDI\n1 BIRT\n2 DATE BET 1850 AND 1860\n"), 1, 4,
         "Abt 1850", &ImportSummary::datesApproximated, 1},
        {"FROM alone is after", Ged("UTF-8", "0 @I1@ INDI\n1 BIRT\n2 DATE FROM 3 MAR 1850\n"), 1, 4, "Aft 3 Mar 1850",
         &ImportSummary::datesApproximated, 1},
        {"a phrase alone is no date", Ged("UTF-8", "0 @I1@ INDI\n1 BIRT\n2 DATE (the spring)\n"), 1, 4, "",
         &ImportSummary::datesDropped, 1},
        {"Julian as written", Ged("UTF-8", "0 @I1@ INDI\n1 BIRT\n2 DATE @#DJULIAN@ 11 FEB 1700/01\n"), 1, 4,
         "11 Feb 1700/1701", &ImportSummary::otherCalendars, 1},
        {"ids that are not numbers: file order",
         Ged("UTF-8", "0 @P7@ INDI\n1 NAME A /X/\n0 @JOHN@ INDI\n1 NAME John /Doe/\n"), 2, 2, "John DOE "},
        {"ids that are numbers: their RINs", Ged("UTF-8", "0 @I3@ INDI\n1 NAME C /X/\n0 @I1@ INDI\n1 NAME A /X/\n"), 3,
         2, "C X "},
        {"numbers without 1: file order", Ged("UTF-8", "0 @I3@ INDI\n1 NAME C /X/\n0 @I2@ INDI\n1 NAME B /X/\n"), 1, 2,
         "C X "},
        {"more than three given names",
         Ged("UTF-8", "0 @I1@ INDI\n1 NAME Anna Maria Louisa Charlotte Sophia /Hanover/\n"), 1, 2,
         "Anna Maria Louisa Charlotte HANOVER ", &ImportSummary::textsCut, 1},
        {"NSFX, else TITL", Ged("UTF-8", "0 @I1@ INDI\n1 NAME Ann /Doe/\n1 TITL Lady\n"), 1, 2, "Ann DOE Lady"},
        {"the export's wide dual year",
         Ged("UTF-8", "0 @I1@ INDI\n1 DEAT\n2 DATE INT ABT 3 MAR 1056 (Abt 3 Mar 1056/1060)\n"), 1, 10,
         "Abt 3 Mar 1056/1060"},
        {"the export's empty place levels", Ged("UTF-8", kPlace + ", Middlesex, , VA\n"), 1, 5, "Middlesex, VA"},
        {"more than four levels: the first three and the last, counted", Ged("UTF-8", kPlace + "a, b, c, d, e\n"), 1, 5,
         "a, b, c, e", &ImportSummary::placesShortened, 1},
        {"empty middle levels are no loss", Ged("UTF-8", kPlace + "Leeds, Yorks, , , , UK\n"), 1, 5, "Leeds, Yorks, UK",
         &ImportSummary::placesShortened, 0},
        {"a child of two families stays in the first FAMC",
         Ged("UTF-8",
             "0 @I1@ INDI\n1 FAMC @F2@\n1 FAMC @F1@\n0 @I2@ INDI\n1 NAME Dad /One/\n0 @I3@ INDI\n1 NAME Dad /Two/\n"
             "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n0 @F2@ FAM\n1 HUSB @I3@\n1 CHIL @I1@\n"),
         1, 46, "Dad TWO ", &ImportSummary::childrenInTwoFamilies, 1},
        {"FAMS where the family is silent",
         Ged("UTF-8",
             "0 @I1@ INDI\n1 SEX M\n1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Eve /Doe/\n"
             "0 @F1@ FAM\n1 WIFE @I2@\n"),
         1, 24, "Eve DOE "},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult result = ImportGEDCOM(c.file, ImportOptions{});
        // Checked before the image is used, since a refused file has a null image. A failed ASSERT
        // here ends the whole test, so the cases after it do not run.
        ASSERT_EQ(result.error, "");
        // A directory for each case, as the writer refuses one that already holds a database.
        TempDir dir;
        std::string reason;
        ASSERT_TRUE(WriteNewDatabase(dir.File("db"), *result.image, &reason)) << reason;
        // The directory is changed before the record files are used, as the readers work on the
        // current one. Leaving the loop body undoes these in reverse order: first the files, then
        // the change of directory, then the temporary directory.
        CurrentDirectory here(dir.File("db"));
        RecordFiles files;
        EXPECT_EQ(RIN2String(c.rin, c.code), c.text);
        if (c.counter) {
            EXPECT_EQ(result.summary.*c.counter, c.count);
        }
    }
}

// ---- What the KYN records can hold, from the files people have ------------------------------------------

struct FidelityCase {
    const char* name;
    std::string body;                                             // between HEAD and TRLR
    std::vector<std::pair<std::string, std::string>> expected;  // Snapshot items
    unsigned ImportSummary::*counter = nullptr;
    unsigned count = 0;
};

// Each file is imported and looked at through the field texts and the family dialog's lists (the
// snapshot); then exported and imported again, which must give the same again.
void CheckFidelity(const FidelityCase& c) {
    SCOPED_TRACE(c.name);
    const ImportResult result = ImportGEDCOM(Ged("UTF-8", c.body), ImportOptions{});
    ASSERT_EQ(result.error, "");
    TempDir dir;
    ASSERT_TRUE(WriteNewDatabase(dir.File("db"), *result.image, nullptr));
    std::map<std::string, std::string> imported = SnapshotOf(dir.File("db"));
    // The [] adds an empty item for a key the snapshot lacks, so an expected "" would pass for a
    // mistyped key. The comparison at the end catches it: the second snapshot has no such item and
    // the key is reported missing.
    for (const auto& [key, value] : c.expected) EXPECT_EQ(imported[key], value) << key;
    if (c.counter) {
        EXPECT_EQ(result.summary.*c.counter, c.count);
    }
    // Only the database is compared after the second import, not its summary: what the first
    // import dropped or moved is no longer in the exported file to be counted again.
    RoundTrip(dir.File("db"), dir.File("export.ged"), dir.File("again"));
    ExpectSame(imported, SnapshotOf(dir.File("again")));
}

// A man as RIN 1 and a woman as RIN 2, with no family yet. A case that adds lines of level 1
// straight after it continues the woman's record.
const std::string kCouple = "0 @I1@ INDI\n1 NAME Al /Ray/\n1 SEX M\n0 @I2@ INDI\n1 NAME Bea /Ray/\n1 SEX F\n";

TEST(GedcomFidelity, SexPartnersAndNames) {
    // Partners are placed by sex where it is known, and each family changed counts once in
    // partnersMoved. Sam has no SEX line and yet reads as F, having been moved to the wife's slot.
    // With two men nothing tells the slots apart, so they remain as written, and Al's list "2/1
    // 3/2 " shows that his chain is followed as the wife of both families. Of the sexes X and U,
    // which both end up empty, only one is counted.
    const FidelityCase cases[] = {
        {"SEX followed by CONT and CONC",
         "0 @I1@ INDI\n1 NAME Al /Ray/\n1 SEX M\n2 CONT\n0 @I2@ INDI\n1 NAME Bea /Ray/\n1 SEX F\n2 CONC emale\n"
         "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n",
         {{"RIN 1 3", "M"}, {"RIN 2 3", "F"}, {"RIN 1 spouses", "2/1 "}, {"RIN 2 spouses", "1/1 "}},
         &ImportSummary::tagsSkipped, 2},
        {"SEX words in any case; others not recorded",
         "0 @I1@ INDI\n1 SEX male\n0 @I2@ INDI\n1 SEX Female\n0 @I3@ INDI\n1 SEX X\n0 @I4@ INDI\n1 SEX U\n",
         {{"RIN 1 3", "M"}, {"RIN 2 3", "F"}, {"RIN 3 3", ""}, {"RIN 4 3", ""}}, &ImportSummary::sexesNotRecorded, 1},
        {"a man as WIFE and a woman as HUSB: swapped", kCouple + "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n",
         {{"MRIN 1 husband", "1"}, {"RIN 1 24", "Bea RAY "}, {"RIN 2 24", "Al RAY "}, {"RIN 1 spouses", "2/1 "}},
         &ImportSummary::partnersMoved, 1},
        {"a man as WIFE, the HUSB's sex not recorded: swapped",
         "0 @I1@ INDI\n1 NAME Al /Ray/\n1 SEX M\n0 @I2@ INDI\n1 NAME Sam /Ray/\n"
         "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n",
         {{"MRIN 1 husband", "1"}, {"RIN 2 3", "F"}, {"RIN 1 24", "Sam RAY "}}, &ImportSummary::partnersMoved, 1},
        {"a lone woman as HUSB goes to the wife's slot", kCouple + "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n",
         {{"MRIN 1 husband", "0"}, {"RIN 1 68", "Bea RAY "}, {"RIN 1 46", ""}}, &ImportSummary::partnersMoved, 1},
        {"two men: the slots stay, the chain of each slot is followed",
         "0 @I1@ INDI\n1 NAME Al /Ray/\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n0 @I2@ INDI\n1 NAME Cy /Fox/\n1 SEX M\n"
         "0 @I3@ INDI\n1 NAME Di /Fox/\n1 SEX M\n0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n"
         "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I1@\n",
         {{"RIN 1 spouses", "2/1 3/2 "}, {"RIN 1 24", "Cy FOX "}, {"RIN 2 24", "Al RAY "}, {"RIN 3 spouses", "1/2 "}},
         &ImportSummary::partnersMoved, 0},
        {"three slashes: the surname's slashes stand at spaces",
         "0 @I1@ INDI\n1 NAME OS/2 /Warp/\n0 @I2@ INDI\n1 NAME MS-IBM OS/2 /1.3/\n0 @I3@ INDI\n1 NAME PL/I /*/\n"
         "0 @I4@ INDI\n1 NAME Ann/Marie/\n",
         {{"RIN 1 2", "OS/2 WARP "}, {"RIN 2 2", "MS-IBM OS/2 1.3 "}, {"RIN 3 2", "PL/I * "}, {"RIN 4 2", "Ann MARIE "}}},
        {"spaces at the ends of texts",
         "0 @SUBM1@ SUBM\n1 NAME  Ann Example  \n1 PHON 555  \n0 @I1@ INDI\n1 NAME  Ann  /Doe /  Jr  \n1 BIRT\n"
         "2 PLAC  Bern , Mitte ,  \n",
         {{"RIN 1 2", "Ann DOE Jr"}, {"RIN 1 5", "Bern, Mitte"}, {"submitter 1", "Ann Example"}, {"submitter 5", "555"}}},
        {"a comma stays with its given name", "0 @I1@ INDI\n1 NAME Smith, John Henry /Doe/\n",
         {{"RIN 1 2", "Smith, John Henry DOE "}}},
        {"a family with no members", kCouple + "0 @F1@ FAM\n1 HUSB @I1@\n0 @F2@ FAM\n", {{"RIN 1 spouses", ""}},
         &ImportSummary::emptyFamilies, 1},
        {"a stray line inside a NOTE",
         "0 @I1@ INDI\n1 NAME Al /Ray/\n1 NOTE one\n2 CONT two\nthree\n2 CONT four\n1 SEX M\n1 BIRT\n2 DATE 1900\n",
         {{"RIN 1 3", "M"}, {"RIN 1 4", "1900"}}, &ImportSummary::damagedLines, 1},
    };
    // An ASSERT that fails inside CheckFidelity returns from that function only, so the remaining
    // cases still run.
    for (const FidelityCase& c : cases) CheckFidelity(c);
}

// The LDS ordinances in the forms of GEDCOM 5.5.1 and of the files of the KYN era.
TEST(GedcomFidelity, Ordinances) {
    struct Form {
        std::string lines;  // under "1 BAPL"
        // The texts expected in field codes 14 and 15 of RIN 1, the baptism's date and temple.
        std::string date, temple;
        unsigned ImportSummary::*counter = nullptr;
        unsigned count = 0;
    };
    // A last word of the DATE that is no part of the date is read as the temple, down to a single
    // letter. A TEMP line goes before it: "3 MAY 1990 SG" with TEMP LOGAN gives LOGAN. Likewise a
    // real date goes before a STAT, and the status that found no room is counted as an
    // approximation. CLEARED 11/88 keeps the status and loses the 11/88, counted the same way.
    std::vector<Form> forms = {
        {"2 DATE 22 AUG 1877 SG\n", "22 Aug 1877", "SG"},
        {"2 DATE 28 APR 1952 L\n", "28 Apr 1952", "L"},
        {"2 DATE ABT 1952 C\n", "Abt 1952", "C"},
        {"2 DATE CLEARED PV\n", "CLEARED", "PV"},
        {"2 DATE CLEARED 11/88\n", "CLEARED", "", &ImportSummary::datesApproximated, 1},
        {"2 DATE canceled\n", "CANCELLED", ""},
        {"2 DATE BET 2 JUL 1959 AND MAR\n", "Abt 2 Jul 1959", "", &ImportSummary::datesApproximated, 1},
        {"2 DATE 3 MAY 1990\n2 TEMP SLAKE\n2 PLAC Salt Lake City\n", "3 May 1990", "SLAKE", &ImportSummary::tagsSkipped,
         1},
        {"2 DATE 3 MAY 1990 SG\n2 TEMP LOGAN\n", "3 May 1990", "LOGAN"},
        {"2 STAT COMPLETED\n2 TEMP MANTI\n", "COMPLETED", "MANTI"},
        {"2 STAT PRE-1970\n", "COMPLETED", "", &ImportSummary::datesApproximated, 1},
        {"2 DATE 1 JUN 1960\n2 STAT SUBMITTED\n", "1 Jun 1960", "", &ImportSummary::datesApproximated, 1},
        {"2 TEMP SLAKE\n3 CONT Salt Lake\n", "", "SLAKE", &ImportSummary::tagsSkipped, 1},
        {"2 DATE (about 1900)\n", "", "", &ImportSummary::datesDropped, 1},
    };
    // Statuses are stored as months past December, 13 to 24. The same word is the input and the
    // expected text, so each has to be read back as itself.
    for (unsigned month = 13; month <= 24; ++month)  // each status alone, DNS/CAN before DNS
        forms.push_back({std::string("2 DATE ") + OrdinanceStatusWord(month) + "\n", OrdinanceStatusWord(month), ""});
    for (const Form& form : forms) {
        // The cases built here share one name, so the lines themselves are put in the trace to
        // tell which form failed.
        SCOPED_TRACE(form.lines);
        const FidelityCase c = {"an ordinance form", "0 @I1@ INDI\n1 NAME Al /Ray/\n1 BAPL\n" + form.lines,
                                {{"RIN 1 14", form.date}, {"RIN 1 15", form.temple}}, form.counter, form.count};
        CheckFidelity(c);
    }

    // Every ordinance of a family, and the sealing to parents written under the FAM's CHIL line: the
    // child's when the family is the parents' marriage and the INDI has none of its own.
    const FidelityCase family = {
        "a family's ordinances",
        kCouple + "1 ENDL\n2 DATE 4 JUL 1900 MESA\n0 @I3@ INDI\n1 NAME Cy /Ray/\n1 FAMC @F1@\n"
                  "0 @I4@ INDI\n1 NAME Di /Ray/\n1 SLGC\n2 DATE BIC\n0 @I5@ INDI\n1 NAME Ed /Ray/\n1 FAMC @F1@\n"
                  "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n2 SLGC\n3 DATE 1 JAN 1990 SLAKE\n"
                  "1 CHIL @I4@\n2 SLGC\n3 DATE 2 FEB 1991\n1 SLGS\n2 DATE DNS/CAN\n"
                  "0 @F2@ FAM\n1 HUSB @I1@\n1 CHIL @I5@\n2 SLGC\n3 DATE 3 MAR 1993\n",
        {{"RIN 2 16", "4 Jul 1900"},
         {"RIN 2 17", "MESA"},
         {"RIN 3 18", "1 Jan 1990"},
         {"RIN 3 19", "SLAKE"},
         {"RIN 4 18", "BIC"},
         {"RIN 5 18", ""},
         {"MRIN 1 90", "DNS/CAN"}},
        &ImportSummary::tagsSkipped,
        2};  // the SLGC of a child that has its own, and the one under a second family
    // I3 takes the sealing from under its CHIL line. I4 keeps its own BIC, so the one written
    // under F1 is skipped. I5 names F1 as its parents' family but the sealing stands under F2, so
    // it is skipped too and the field is left empty.
    CheckFidelity(family);
}

// A parent link that would make a person his or her own ancestor is left out: the one read last.
TEST(GedcomFidelity, LoopsOfAncestors) {
    // In the second case F1 makes I2 the father of I1 and F2 makes I3 the father of I2. F3 would
    // make I1 the father of I3 and close the circle, so only that link goes. In the first case the
    // marriage itself remains: Al still has Bea as his spouse. The second case is used again by
    // its index below, so the order matters.
    const FidelityCase cases[] = {
        {"a FAM whose CHIL is its own HUSB", kCouple + "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I1@\n",
         {{"RIN 1 46", ""}, {"RIN 1 24", "Bea RAY "}, {"MRIN 1 children", ""}}, &ImportSummary::loopsDropped, 1},
        {"three people in a loop: the link read last goes",
         "0 @I1@ INDI\n1 NAME A /X/\n1 FAMC @F1@\n0 @I2@ INDI\n1 NAME B /X/\n0 @I3@ INDI\n1 NAME C /X/\n"
         "0 @F1@ FAM\n1 HUSB @I2@\n0 @F2@ FAM\n1 HUSB @I3@\n1 CHIL @I2@\n0 @F3@ FAM\n1 HUSB @I1@\n1 CHIL @I3@\n",
         {{"RIN 1 46", "B X "}, {"RIN 2 46", "C X "}, {"RIN 3 46", ""}}, &ImportSummary::loopsDropped, 1},
    };
    for (const FidelityCase& c : cases) CheckFidelity(c);
    const ImportResult result = ImportGEDCOM(Ged("UTF-8", cases[1].body), ImportOptions{});
    const std::vector<std::string> lines = SummaryLines(result.summary);
    // The summary names the link by the ids of the file, I3 and F3, and not by record numbers, so
    // that a user can find it there.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "1 parent link that made a person his or her own ancestor, left out (I3 as a child of F3)"),
              lines.end());
}

// An id given twice is told: the later record is read on its own and links to the id reach the first.
TEST(GedcomFidelity, IdsGivenTwice) {
    // The second @I1@ becomes RIN 3, but that does not make it @I3@: no record in the file has
    // that id, so the HUSB of the second family must not reach him and his spouse list remains
    // empty.
    const FidelityCase c = {"a second @I1@ and a second @F1@",
                            kCouple +
                                "0 @I1@ INDI\n1 NAME Cy /Fox/\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"
                                "0 @F1@ FAM\n1 HUSB @I3@\n",
                            {{"RIN 3 2", "Cy FOX "}, {"RIN 1 24", "Bea RAY "}, {"RIN 3 spouses", ""}},
                            &ImportSummary::duplicateIds,
                            2};
    CheckFidelity(c);
    const ImportResult result = ImportGEDCOM(Ged("UTF-8", c.body), ImportOptions{});
    const std::vector<std::string> lines = SummaryLines(result.summary);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "2 records whose ids earlier records have, read on their own: links to the id go to the first "
                        "(I1, F1)"),
              lines.end());
}

// A second event of a kind already read is named so in the summary.
TEST(GedcomFidelity, SecondEventsAreNamedSo) {
    // The first BIRT is read, the two after it are skipped, and with OCCU that makes 3. The DATE
    // under the second BIRT goes with its event and is not counted apart.
    const ImportResult result = ImportGEDCOM(
        Ged("UTF-8", "0 @I1@ INDI\n1 BIRT\n2 DATE 1900\n1 BIRT\n2 DATE 1901\n1 BIRT\n1 OCCU Baker\n"), ImportOptions{});
    const std::vector<std::string> lines = SummaryLines(result.summary);
    // This takes the last line of the summary, so it also requires that the skipped tags are told
    // at the end.
    EXPECT_EQ(lines.back(), "3 tags skipped (BIRT 2 (second and later events), OCCU 1)");
}

TEST(GedcomImportParser, TheExportsFormsKeepTheirPositions) {
    // The address is given twice, as running text and as ADR1 and ADR3. Only the numbered tags
    // show that the second line is empty, so they have to win over the CONT, which would put
    // Springfield there. The place begins with a comma for an empty first level.
    const std::string file =
        Ged("UTF-8",
            "0 @SUBM1@ SUBM\n1 NAME Ann\n1 ADDR 1 Main St\n2 CONT Springfield\n2 ADR1 1 Main St\n"
            "2 ADR3 Springfield\n1 PHON 555\n"
            "0 @I1@ INDI\n1 NAME Cat /Aragon/\n2 NSFX [SIR BARONET]/\n1 BIRT\n2 PLAC , Middlesex, VA\n");
    const ImportResult result = ImportGEDCOM(file, ImportOptions{});
    ASSERT_EQ(result.error, "");
    TempDir dir;
    ASSERT_TRUE(WriteNewDatabase(dir.File("db"), *result.image, nullptr));
    CurrentDirectory here(dir.File("db"));
    RecordFiles files;
    // Read from the raw record, because the text of field code 5 leaves empty levels out and would
    // look the same if the levels had moved up.
    const Record person = IndivRecord(1);
    EXPECT_EQ(GetName(person.Word(indiv2::Title)), "[SIR BARONET]/");
    // Text number 0 stands for an empty text.
    EXPECT_EQ(person.Word(indiv2::BirthPlace1), 0);
    // The offsets are in bytes and each level is a two-byte text number, so + 2 is the second
    // level and + 4 the third.
    EXPECT_EQ(GetName(person.Word(indiv2::BirthPlace1 + 2)), "Middlesex");
    EXPECT_EQ(GetName(person.Word(indiv2::BirthPlace1 + 4)), "VA");
    const std::vector<std::string> lines = {Name2String(1, nullptr, 0), Name2String(2, nullptr, 0),
                                            Name2String(3, nullptr, 0), Name2String(4, nullptr, 0),
                                            Name2String(5, nullptr, 0)};
    EXPECT_EQ(lines, (std::vector<std::string>{"Ann", "1 Main St", "", "Springfield", "555"}));
}

// Damaged lines are skipped with the lines under them; only a file that is not GEDCOM is refused.
TEST(GedcomImportParser, DamagedLinesAndFilesThatAreNotGEDCOM) {
    const std::string file = Ged("UTF-8",
                                 "0 @I1@ INDI\n1 NAME Ann /Doe/\n1 NOTE a note\n2 CONT more\nJohn Smith stray\n"
                                 "2 CONT still the note\n1 SEX F\n"       // 9: no level: only itself
                                 "1 BIRT\n3 DATE 1900\n4 _X x\n2 PLAC Bern\n"  // 13: a jump, one line under it
                                 "0 @I2 INDI\n1 NAME Lost /Record/\n"            // 16: a bad id: the record goes
                                 "0 @I3@ INDI\n1\n2 SOUR x\n1 NAME Cy /Doe/\n"  // 19: no tag
                                 "1 " + std::string(40, 'T') + " x\n1 SEX M\n");  // 22: a tag of 40 letters
    const ImportResult result = ImportGEDCOM(file, ImportOptions{});
    ASSERT_EQ(result.error, "");
    // Ann and Cy: the record with the broken id @I2 is gone together with its NAME line.
    EXPECT_EQ(result.summary.individuals, 2u);
    // The line with the long tag is one of these five and is counted in longTags besides.
    EXPECT_EQ(result.summary.damagedLines, 5u);
    // These are the _X under the level jump, the NAME of the lost record and the SOUR under the
    // line without a tag. The CONT after the stray text is not among them, as a line without a
    // level has nothing under it.
    EXPECT_EQ(result.summary.linesUnderDamaged, 3u);
    EXPECT_EQ(result.summary.longTags, 1u);
    EXPECT_EQ(result.summary.firstDamagedLines, (std::vector<unsigned>{9, 13, 16, 19, 22}));
    const std::vector<std::string> lines = SummaryLines(result.summary);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "5 damaged lines skipped with the 3 lines under them (lines 9, 13, 16, 19, 22); "
                        "1 has a tag longer than 31 characters"),
              lines.end());
    TempDir dir;
    ASSERT_TRUE(WriteNewDatabase(dir.File("db"), *result.image, nullptr));
    CurrentDirectory here(dir.File("db"));
    RecordFiles files;
    EXPECT_EQ(RIN2String(1, 3), "F");
    // The PLAC line returns to the level right under BIRT, so it is read again, while the DATE
    // before it was lost by its jump in level.
    EXPECT_EQ(RIN2String(1, 5), "Bern");
    EXPECT_EQ(RIN2String(1, 4), "");
    // Cy keeps RIN 3 from his id, although only two people were read.
    EXPECT_EQ(RIN2String(3, 2), "Cy DOE ");
    EXPECT_EQ(RIN2String(3, 3), "M");

    // The header must be a HEAD record of level 0 with exactly that tag: neither "1 HEAD" nor "0
    // HEADER" will do, nor a file that starts with well-formed records. The string with zero bytes
    // is given its length of 10, or it would end at the first zero.
    const std::string notGEDCOM[] = {
        "", "\n\n  \n", "\xEF\xBB\xBF", "<!DOCTYPE html>\n<html><body>0 HEAD</body></html>\n",
        std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10), "0 @I1@ INDI\n1 NAME A /B/\n0 TRLR\n", "1 HEAD\n",
        "0 HEADER\n",
    };
    for (const std::string& bytes : notGEDCOM) {
        const ImportResult refused = ImportGEDCOM(bytes, ImportOptions{});
        EXPECT_EQ(refused.error, "is not a GEDCOM file: it does not begin with a HEAD record") << bytes;
        EXPECT_EQ(refused.image, nullptr);
    }
    // The other side of the line: a mark, an empty line, indentation, small letters and a missing
    // TRLR are accepted. A file without people is not an error either, the summary only says so.
    for (const std::string& head : {std::string("\xEF\xBB\xBF\n  0 head\n"), Utf16("0 HEAD\n", true)}) {
        const ImportResult empty = ImportGEDCOM(head, ImportOptions{});
        ASSERT_EQ(empty.error, "");
        EXPECT_EQ(SummaryLines(empty.summary),
                  (std::vector<std::string>{std::string("0 individuals and 0 marriages read (") +
                                                CharsetName(empty.summary.charset) + ")",
                                            "the file holds no individuals"}));
    }
    std::string many = "0 HEAD\n";
    // One person more than the 65,535 that a 16-bit RIN can number.
    for (int k = 1; k <= 65536; ++k) many += "0 @I" + std::to_string(k) + "@ INDI\n";
    const ImportResult tooMany = ImportGEDCOM(many, ImportOptions{});
    EXPECT_NE(tooMany.error.find("65,535"), std::string::npos);
    // A refusal gives no image at all, so nothing can be written from it by mistake.
    EXPECT_EQ(tooMany.image, nullptr);

    // 16,400 people with four places of their own: 65,600 texts, more than NAME2.DAT can number.
    std::string places = "0 HEAD\n";
    // The letter before the number keeps the four places of a person apart. Equal texts share one
    // number in the pool, so with repeated places the limit would not be reached.
    for (int k = 1; k <= 16400; ++k) {
        const std::string n = std::to_string(k);
        places += "0 @I" + n + "@ INDI\n1 BIRT\n2 PLAC a" + n + ", b" + n + ", c" + n + ", d" + n + "\n";
    }
    const ImportResult tooManyTexts = ImportGEDCOM(places, ImportOptions{});
    EXPECT_EQ(tooManyTexts.error, "the file needs more than 65,535 different texts (names, places and temples)");
    EXPECT_EQ(tooManyTexts.image, nullptr);
}

// CONC and CONT are joined in place, "@@" undone in them too, whatever case the tag is in; a value
// is cut at 1 MB and a line with a tag longer than 31 characters is skipped, each counted.
TEST(GedcomImportParser, LongValuesAndTags) {
    // The note must read a@b, then c@d joined directly by CONC, then a line feed and e for CONT,
    // then f. That makes "a@bc@d\nef" with three continuations.
    std::string file = "0 HEAD\n0 @N1@ NOTE a@@b\n1 conc c@@d\n1 Cont e\n1 CONC f\n0 @N2@ NOTE\n";
    // 2100 lines of 999 bytes make 2,097,900 bytes, about twice what a value may hold. It is one
    // value, so valuesCut is 1 however many lines come too late.
    for (int k = 0; k < 2100; ++k) file += "1 CONC " + std::string(999, 'x') + "\n";
    // The tag is 2,097,152 letters long. Its line goes together with the DATE under it, and NAME,
    // back at level 1, becomes the first thing in the record.
    file += "0 @I1@ INDI\n1 " + std::string(2 << 20, 'T') + " value\n2 DATE 1900\n1 NAME Al /Ray/\n0 TRLR\n";
    const GEDCOMFile read = ReadGEDCOM(file);
    ASSERT_EQ(read.Error(), "");
    // HEAD, the two notes, the person and TRLR. Records() holds positions in the reader's node
    // list, hence the double indexing below.
    ASSERT_EQ(read.Records().size(), 5u);
    EXPECT_EQ(read[read.Records()[1]].value, "a@bc@d\nef");
    // FirstLine gives the value as it was before the first continuation was joined, with "@@"
    // undone in it as well.
    EXPECT_EQ(read.FirstLine(read.Records()[1]), "a@b");
    EXPECT_EQ(read[read.Records()[1]].continuations, 3u);
    EXPECT_EQ(read[read.Records()[2]].value.size(), kMostValueBytes);
    EXPECT_EQ(read.Damage().valuesCut, 1u);
    EXPECT_EQ(read.Damage().longTags, 1u);
    EXPECT_EQ(read.Damage().linesUnder, 1u);
    const int indi = read.Records()[3];
    EXPECT_EQ(read[read.FirstChild(indi)].tag, "NAME");
    // The same file through the whole import: the reader's counts have to arrive in the summary.
    const ImportResult result = ImportGEDCOM(file, ImportOptions{});
    EXPECT_EQ(result.summary.individuals, 1u);
    EXPECT_EQ(result.summary.valuesCut, 1u);
    EXPECT_EQ(result.summary.damagedLines, 1u);
}

TEST(GedcomImportWriter, TheTextPoolHolds65535TextsOnce) {
    DatabaseImage image(1, 0);
    WORD index = 0;
    for (unsigned k = 1; k <= 65535; ++k) {
        // ASSERT and not EXPECT, or one early fault would be reported again for each of the
        // remaining texts.
        ASSERT_TRUE(image.Text("t" + std::to_string(k), &index));
        ASSERT_EQ(index, k);
    }
    // The pool is full at this point, yet a text that is already stored needs no new number, so
    // the call succeeds and gives the old one.
    EXPECT_TRUE(image.Text("t777", &index));  // a text stored already
    EXPECT_EQ(index, 777);
    EXPECT_TRUE(image.Text("", &index));
    EXPECT_EQ(index, 0);
    // All the numbers from 1 to 65535 are taken and 0 belongs to the empty text, so a new text is
    // refused instead of the number wrapping round.
    EXPECT_FALSE(image.Text("one more", &index));
    // One slot of 21 bytes for each number from 0 to 65535, that of the empty text included.
    EXPECT_EQ(image.NameBytes().size(), 65536u * 21);
    // Slot 777 begins at byte 16,317 and its text two bytes further on. The expected string is
    // given a length of 5 so that the zero after the text is compared too.
    EXPECT_EQ(image.NameBytes().substr(777 * 21 + 2, 5), std::string("t777\0", 5));
}

// A write that fails half way (the disk full at the last file) leaves nothing: the files written
// are removed, and so is the directory the import made; an empty directory that was there stays.
int DiskFullAtIndiv(const std::string& path, bool) {
    // Looks only at the last ten characters, the length of the file name, so it works in any
    // directory. A result of 0 lets the write go ahead, another value is the error it fails with.
    return path.size() >= 10 && path.compare(path.size() - 10, 10, "INDIV2.DAT") == 0 ? ENOSPC : 0;
}

TEST(GedcomImportWriter, AFailedWriteLeavesNothingBehind) {
    kyntest::TempDir work;
    kyntest::WriteFile(work.File("one.ged"), "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Ash/\n0 TRLR\n");
    // The two cases differ here: "empty" exists before the import and "new" does not, so only
    // "new" is the import's to remove.
    std::filesystem::create_directory(work.File("empty"));
    kyn::SetFolderWriteHook(DiskFullAtIndiv);
    for (const char* directory : {"new", "empty"}) {
        SCOPED_TRACE(directory);
        ImportResult result;
        EXPECT_FALSE(ImportGEDCOMFile(work.File("one.ged"), work.File(directory), ImportOptions(), &result));
        EXPECT_EQ(result.error, "cannot be written (INDIV2.DAT: No space left on device)");
    }
    // The hook acts on writes outside this test as well, so it must be taken out again. The loop
    // uses EXPECT alone for that reason: a failed ASSERT would return before this line.
    kyn::SetFolderWriteHook(nullptr);
    EXPECT_FALSE(std::filesystem::exists(work.File("new")));
    EXPECT_TRUE(std::filesystem::is_empty(work.File("empty")));
}

TEST(GedcomImportDates, Forms) {
    struct Case {
        const char* value;
        KYNDATE date;
        DateReading reading;
    };
    // For "5 JAN 1699/00" the second year is 1700, the next one that ends in 00, so the distance
    // is 1. A range keeps its first year as about, FROM alone becomes after and TO alone before,
    // each marked as approximated. 1700/1999 is 299 years apart, more than a byte holds, so only
    // 1700 is kept. A Julian date is taken as written, without conversion, and only flagged. After
    // INT a phrase that is itself a date is preferred, and "Independence Day" leaves the date
    // before it in force.
    const Case cases[] = {
        {"12 JAN 1890", Day(12, 1, 1890), DateReading::Exact},
        {"abt 1850", Day(0, 0, 1850, 1), DateReading::Exact},
        {"CAL 1850", Day(0, 0, 1850, 1), DateReading::Exact},
        {"EST MAR 1850", Day(0, 3, 1850, 1), DateReading::Exact},
        {"BEF 11 FEB 1700/01", Day(11, 2, 1700, 0, 1), DateReading::Exact},
        {"5 JAN 1699/00", Day(5, 1, 1699, 2, 1), DateReading::Exact},
        {"16 DEC 1485/1488", Day(16, 12, 1485, 2, 3), DateReading::Exact},
        {"AFT MAY 1900", Day(0, 5, 1900, 3), DateReading::Exact},
        {"Saturday, 3rd June 1865", Day(3, 6, 1865), DateReading::Exact},  // as Gedcom.pm writes dates
        {"Wed, 21st April 1926", Day(21, 4, 1926), DateReading::Exact},
        {"abt September 1850", Day(0, 9, 1850, 1), DateReading::Exact},
        {"(3 Apr)", Day(3, 4, 0), DateReading::Exact},
        {"(Abt 3 Apr)", Day(3, 4, 0, 1), DateReading::Exact},
        {"(29 1812)", Day(29, 0, 1812), DateReading::Exact},
        {"(Mar /1)", Day(0, 3, 0, 2, 1), DateReading::Exact},
        {"(COMPLETED)", Day(0, 17, 0), DateReading::Exact},
        {"INT 1056 (1056/1060)", Day(0, 0, 1056, 2, 4), DateReading::Exact},
        {"INT ABT 3 MAR 1056 (Abt 3 Mar 1056/1060)", Day(3, 3, 1056, 1, 4), DateReading::Exact},
        {"INT 4 JUL 1776 (Independence Day)", Day(4, 7, 1776), DateReading::Exact},
        {"BET 1850 AND 1860", Day(0, 0, 1850, 1), DateReading::Approximated},
        {"FROM 1850 TO 1860", Day(0, 0, 1850, 1), DateReading::Approximated},
        {"FROM 1850", Day(0, 0, 1850, 3), DateReading::Approximated},
        {"TO 1860", Day(0, 0, 1860, 0), DateReading::Approximated},
        {"1700/1999", Day(0, 0, 1700), DateReading::Approximated},  // an offset above 255
        {"@#DJULIAN@ 1 JAN 1700", Day(1, 1, 1700), DateReading::OtherCalendar},
        {"@#DGREGORIAN@ 1 JAN 1700", Day(1, 1, 1700), DateReading::Exact},
        {"(about the spring)", KYNDATE{}, DateReading::Dropped},
        {"32 JAN 1900", KYNDATE{}, DateReading::Dropped},
        {"1850-03-12", KYNDATE{}, DateReading::Dropped},
        {"5000", KYNDATE{}, DateReading::Dropped},
        {"@#DHEBREW@ 5 TSH 5700", KYNDATE{}, DateReading::Dropped},
        {"@#DHEBREW@ 1800", KYNDATE{}, DateReading::Dropped},  // not the year 1800 of the KYN date
        {"@#DFRENCH R@ 4", KYNDATE{}, DateReading::Dropped},
        {"@#DFRENCH R@ 1 VEND 12", KYNDATE{}, DateReading::Dropped},
        {"@#DUNKNOWN@ 1800", Day(0, 0, 1800), DateReading::OtherCalendar},
        {"", KYNDATE{}, DateReading::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        KYNDATE date;
        EXPECT_EQ(ReadGEDCOMDate(c.value, &date), c.reading);
        // Compared field by field, so that a failure tells which part of the date was misread.
        EXPECT_EQ(date.Day, c.date.Day);
        EXPECT_EQ(date.Month, c.date.Month);
        EXPECT_EQ(date.Year, c.date.Year);
        EXPECT_EQ(date.Modifier, c.date.Modifier);
        EXPECT_EQ(date.DualYear, c.date.DualYear);
    }
}

TEST(GedcomImportWriter, WritesOnlyIntoANewOrEmptyDirectory) {
    TempDir dir;
    DatabaseBuilder b;
    b.AddPerson({.surname = "Kept"});
    b.Write(dir.Path());
    // The bytes are kept so that the refusal can be shown to have happened before anything was
    // touched.
    const std::string before = ReadFile(dir.File("INDIV2.DAT"));
    WriteFile(dir.File("plain"), "x");
    // Three individuals and one marriage with nothing filled in: the sizes checked below depend
    // only on these numbers.
    const DatabaseImage image(3, 1);
    std::string reason;
    EXPECT_FALSE(WriteNewDatabase(dir.Path(), image, &reason));  // an existing database
    EXPECT_EQ(reason, "the directory is not empty");
    EXPECT_EQ(ReadFile(dir.File("INDIV2.DAT")), before);
    EXPECT_FALSE(WriteNewDatabase(dir.File("plain"), image, &reason));
    EXPECT_EQ(reason, "not a directory");
    // The parent directory does not exist either, and the writer makes only the last one of a
    // path.
    EXPECT_FALSE(WriteNewDatabase(dir.File("no/such"), image, &reason));
    EXPECT_TRUE(WriteNewDatabase(dir.File("new"), image, &reason)) << reason;
    // One record more than the image has people: number 0 takes a place as well, so RIN n begins
    // at n * 92. The marriages below follow the same rule with 28 bytes each.
    EXPECT_EQ(ReadFile(dir.File("new/INDIV2.DAT")).size(), 4u * 92);
    EXPECT_EQ(ReadFile(dir.File("new/MARR2.DAT")).size(), 2u * 28);
    // The submitter's file is written at its full size even though the image was given no
    // submitter.
    EXPECT_EQ(ReadFile(dir.File("new/NAMADD2.DAT")).size(), 414u);
    // The same call that succeeded a moment ago must now fail, since its own output fills the
    // directory.
    EXPECT_FALSE(WriteNewDatabase(dir.File("new"), image, &reason));  // now it is a database
}

}  // namespace
