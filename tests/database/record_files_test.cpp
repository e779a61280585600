// The read-only record files, their layout and the code pages of their texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "database/KYN2STR.h"
#include "database/record_files.h"
#include "database/records.h"
#include "platform/kernel/kernel.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

using namespace kyntest;

// Checks the path from a directory on disk to a decoded record: finding a file by name, opening
// it, reading its bytes, cutting them into records and turning the packed fields into dates and
// UTF-8 text. Most tests write small files into a TempDir and compare what comes back; the record
// tests build a database and open it through RecordFiles, which sets the shared handles hINDIV2,
// hMARR2 and hNAME2. RecordFiles takes no path, so the directory must be current before it is
// constructed. The code page and the SOURCE_DATE_EPOCH variable are process-wide, so tests that
// change them set them again at the end.
TEST(Files, OpenFindsAnyCaseAndNeverWrites) {
    TempDir dir;
    WriteFile(dir.File("Indiv2.Dat"), "abcdef");
    for (const char* name : {"INDIV2.DAT", "indiv2.dat", "Indiv2.Dat", "iNDIV2.dAT"}) {
        const HFILE file = _lopen((dir.Path() + "/" + name).c_str(), OF_READ);
        ASSERT_NE(file, HFILE_ERROR) << name;
        EXPECT_EQ(filelength(file), 6);
        EXPECT_EQ(_lclose(file), 0);
    }
    // Modes other than reading are refused at the open, even though the file exists; the content
    // check at the end shows that the refused opens left the bytes alone.
    EXPECT_EQ(_lopen(dir.File("INDIV2.DAT").c_str(), 1), HFILE_ERROR);  // OF_WRITE
    EXPECT_EQ(_lopen(dir.File("INDIV2.DAT").c_str(), 2), HFILE_ERROR);  // OF_READWRITE
    EXPECT_EQ(_lopen(dir.File("MARR2.DAT").c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen(dir.Path().c_str(), OF_READ), HFILE_ERROR);  // a directory is no record file
    EXPECT_EQ(ReadFile(dir.File("Indiv2.Dat")), "abcdef");
}

// Names that differ only in case: the exact upper-case name wins, else the bytewise-smallest one,
// whatever order the directory lists them in.
TEST(Files, CaseDuplicatesAreDecidedByTheirNames) {
    // In the second row the exact upper-case name is absent, so byte order decides: 'I' (0x49)
    // sorts before 'i' (0x69), which puts "Indiv2.dat" first.
    struct Case {
        std::vector<const char*> names;
        const char* chosen;
    } cases[] = {
        {{"indiv2.dat", "INDIV2.DAT", "Indiv2.Dat"}, "INDIV2.DAT"},
        {{"indiv2.dat", "Indiv2.dat", "iNDIV2.DAT"}, "Indiv2.dat"},
    };
    for (const Case& c : cases) {
        // A directory may list its files in the order they were created, so both orders of
        // creation must give the same choice.
        for (bool reversed : {false, true}) {
            TempDir dir;
            std::vector<const char*> names = c.names;
            if (reversed) std::reverse(names.begin(), names.end());
            // The content of a file is its own name, so the view below tells which file was
            // opened. The three names must stay three files, which needs a file system that tells
            // case apart.
            for (const char* name : names) WriteFile(dir.File(name), name);
            EXPECT_EQ(kyn::FindFileNoCase(dir.Path(), "INDIV2.DAT"), dir.File(c.chosen));
            const HFILE file = _lopen(dir.File("INDIV2.DAT").c_str(), OF_READ);
            EXPECT_EQ(kyn::FileView(file, SIZE_MAX), c.chosen);
            _lclose(file);
        }
    }
}

TEST(Files, SeekReadAndViewAgree) {
    TempDir dir;
    WriteFile(dir.File("f.dat"), "0123456789");
    const HFILE file = _lopen(dir.File("f.dat").c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char buffer[8] = {};
    EXPECT_EQ(_llseek(file, 7, SEEK_FROM_START), 7);
    // From position 7 of 10 bytes only 3 are left, so a request for 8 returns 3.
    EXPECT_EQ(_lread(file, buffer, 8), 3u);  // short at the end
    EXPECT_EQ(std::string(buffer, 3), "789");
    // Seeking past the end succeeds and gives the new position; only the read after it shows that
    // nothing is there, with a count of 0.
    EXPECT_EQ(_llseek(file, 20, SEEK_FROM_START), 20);
    EXPECT_EQ(_lread(file, buffer, 4), 0u);
    // The view starts at byte 0 whatever the file position is, here still 20.
    EXPECT_EQ(kyn::FileView(file, SIZE_MAX), "0123456789");
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);  // no double close
    // A failed read gives 0xFFFF, which keeps it apart from the 0 of a read at the end of the
    // file.
    EXPECT_EQ(_lread(file, buffer, 1), 0xFFFFu);
    EXPECT_EQ(filelength(file), -1);
    EXPECT_TRUE(kyn::FileView(file, SIZE_MAX).empty());
}

TEST(Files, LargeFilesAreViewedWhole) {
    TempDir dir;
    std::string big(600 * 1024 + 7, '\0');
    // The pattern repeats after 251 bytes, a prime, so a block of a power-of-two size that is put
    // in the wrong place or read twice shows up as a difference.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
    WriteFile(dir.File("big.dat"), big);
    for (int round = 0; round < 2; ++round) {  // a descriptor used again after a close starts afresh
        const HFILE file = _lopen(dir.File("BIG.DAT").c_str(), OF_READ);
        ASSERT_NE(file, HFILE_ERROR);
        EXPECT_EQ(kyn::FileView(file, SIZE_MAX), big);
        EXPECT_EQ(_llseek(file, -7, SEEK_FROM_END), static_cast<LONG>(big.size() - 7));
        char tail[7];
        EXPECT_EQ(_lread(file, tail, 7), 7u);
        EXPECT_EQ(std::string(tail, 7), big.substr(big.size() - 7));
        _lclose(file);
        // Changes byte 0 from 0 to 'x' for the second round. If content were kept under the
        // descriptor number after the close, the second view would still begin with the old byte.
        big[0] = 'x';
        WriteFile(dir.File("big.dat"), big);
    }
}

// Positioned reads of a file of 100 KB: each copies the bytes inside the file, also after the file
// has gone over to being read whole; nothing is kept past the close.
TEST(Files, ReadsByPosition) {
    TempDir dir;
    std::string content(100 * 1024, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 % 253);
    WriteFile(dir.File("big.dat"), content);
    auto read = [](HFILE file, std::size_t offset, std::size_t length) {
        // The string is shrunk to the count returned, so a short read gives a short string and
        // bytes counted but not copied would show as '?'.
        std::string out(length, '?');
        out.resize(kyn::ReadFileBytes(file, offset, out.data(), length));
        return out;
    };
    for (int round = 0; round < 2; ++round) {
        const HFILE file = _lopen(dir.File("big.dat").c_str(), OF_READ);
        ASSERT_NE(file, HFILE_ERROR);
        // The file has 102400 bytes. A read of 92 at 102390 finds 10, one at 102400 or 107400
        // finds none, and a length of 0 copies nothing.
        struct Case {
            std::size_t offset, length;
            std::size_t expected;
        } cases[] = {{0, 92, 92},
                     {92 * 300, 92, 92},
                     {content.size() - 10, 92, 10},
                     {content.size(), 92, 0},
                     {content.size() + 5000, 92, 0},
                     {17, 0, 0}};
        // The empty string is chosen without calling substr, because substr throws when the offset
        // lies beyond the end, as 107400 does.
        for (const Case& c : cases)
            EXPECT_EQ(read(file, c.offset, c.length), c.expected ? content.substr(c.offset, c.expected) : std::string())
                << c.offset;
        // Enough scattered reads make the whole file cheaper: the copies stay the same.
        for (std::size_t k = 0; k < 40; ++k) EXPECT_EQ(read(file, k * 2111, 21), content.substr(k * 2111, 21));
        // The tail read is repeated here because the scattered reads may have changed how the
        // bytes are fetched, and the cut at the end must hold either way.
        EXPECT_EQ(read(file, content.size() - 10, 92), content.substr(content.size() - 10));
        EXPECT_EQ(kyn::FileView(file, SIZE_MAX), content);
        _lclose(file);
        EXPECT_EQ(read(file, 0, 92), "");
        // Byte 27600 was 27600 * 7 % 253 = 161 and becomes 'x' (120); the second case of the next
        // round reads exactly there.
        content[92 * 300] = 'x';  // seen by the next open
        WriteFile(dir.File("big.dat"), content);
    }
}

TEST(Files, SmallFilesAreReadWhole) {
    TempDir dir;
    WriteFile(dir.File("small.dat"), "0123456789");
    const HFILE file = _lopen(dir.File("small.dat").c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char out[4] = {};
    EXPECT_EQ(kyn::ReadFileBytes(file, 3, out, 4), 4u);
    EXPECT_EQ(std::string(out, 4), "3456");
    // Two bytes are left from offset 8, so only the first two of the buffer are compared; the rest
    // still holds the earlier read.
    EXPECT_EQ(kyn::ReadFileBytes(file, 8, out, 4), 2u);
    EXPECT_EQ(std::string(out, 2), "89");
    EXPECT_EQ(kyn::FileView(file, SIZE_MAX), "0123456789");
    _lclose(file);
}

// A record keeps its own bytes: one taken from a database stays as it was after its files are
// closed and the descriptors are reused by another database's files.
TEST(Records, OutliveTheirFiles) {
    DatabaseBuilder first, second;
    first.AddPerson({.surname = "First", .sex = 'F'});
    second.AddPerson({.surname = "Second", .sex = 'M'});
    second.AddPerson({.surname = "Other", .sex = 'M'});
    Record kept;
    {
        // The database comes before RecordFiles, so on leaving the block the files are closed
        // first and their directory is given up after that.
        TestDatabase db(first.Build());
        const RecordFiles open;
        ASSERT_TRUE(open.AllOpen());
        kept = IndivRecord(1);
    }
    TestDatabase db(second.Build());
    const RecordFiles open;
    ASSERT_TRUE(open.AllOpen());
    EXPECT_EQ(IndivRecord(1).Byte(indiv2::Sex), 'M');
    // The sex byte is what tells the two databases apart. The surname field holds a number in the
    // name file, not the text, and 1 is simply the first name stored.
    EXPECT_EQ(kept.Byte(indiv2::Sex), 'F');
    EXPECT_EQ(kept.Word(indiv2::Surname), 1);
}

TEST(Files, MissingRecordFilesTellADatabaseDirectory) {
    TempDir dir;
    EXPECT_EQ(MissingRecordFiles(dir.Path()), (std::vector<std::string>{"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}));
    // Empty files are enough, because only their presence is asked for, in whatever case the name
    // is written.
    WriteFile(dir.File("indiv2.dat"), "");
    WriteFile(dir.File("NAME2.DAT"), "");
    EXPECT_EQ(MissingRecordFiles(dir.Path()), std::vector<std::string>{"MARR2.DAT"});
    std::filesystem::create_directory(dir.File("Marr2.Dat"));  // a directory is no record file
    EXPECT_EQ(MissingRecordFiles(dir.Path()), std::vector<std::string>{"MARR2.DAT"});
    // The directory has to go before a plain file can take the same name.
    std::filesystem::remove(dir.File("Marr2.Dat"));
    WriteFile(dir.File("Marr2.Dat"), "");
    EXPECT_TRUE(MissingRecordFiles(dir.Path()).empty());
}

TEST(Files, HighestRecordFromLength) {
    TempDir dir;
    // The result is the number of whole records less one, since numbering starts at 0. 970 bytes
    // hold 10 whole records and 50 spare bytes, so the highest is 9; 91 bytes hold none, which
    // gives -1.
    struct Case {
        std::size_t length;
        LONG highest;
    } cases[] = {{92 * 10, 9}, {92 * 10 + 50, 9}, {0, -1}, {91, -1}, {92, 0}};
    for (const Case& c : cases) {
        WriteFile(dir.File("INDIV2.DAT"), std::string(c.length, 'x'));
        const HFILE file = _lopen(dir.File("INDIV2.DAT").c_str(), OF_READ);
        EXPECT_EQ(HighestRecord(file, INDIV2_SIZE), c.highest) << c.length;
        _lclose(file);
    }
    EXPECT_EQ(HighestRecord(HFILE_ERROR, INDIV2_SIZE), -1);
}

TEST(Records, PackedDates) {
    // The three bytes form one big-endian number: year 12 bits, month 5, day 5, modifier 2.
    // 0x7620B2 splits into 0x762 = 1890, then 00001 = 1, 01100 = 12 and 10 = 2. Values outside the
    // calendar, such as month 17, come through unchanged.
    struct Case {
        BYTE b0, b1, b2;
        WORD year, month, day, modifier;
    } cases[] = {
        {0x76, 0x20, 0xB2, 1890, 1, 12, 2},
        {0x00, 0x08, 0x80, 0, 17, 0, 0},
        {0x6A, 0x41, 0x2C, 1700, 2, 11, 0},
        {0xFF, 0xFF, 0xFF, 4095, 31, 31, 3},
    };
    for (const Case& c : cases) {
        const KYNDATE d = UnpackDate(c.b0, c.b1, c.b2, 1);
        EXPECT_EQ(d.Year, c.year);
        EXPECT_EQ(d.Month, c.month);
        EXPECT_EQ(d.Day, c.day);
        EXPECT_EQ(d.Modifier, c.modifier);
        EXPECT_EQ(d.DualYear, 1);
    }
}

TEST(Records, FieldsCutByTheEndOfTheFileReadZero) {
    DatabaseBuilder builder;
    builder.AddPerson({.surname = "Abcdefghijklmnop", .sex = 'F', .birth = Day(12, 1, 1890, 2, 1)});
    DatabaseFiles files = builder.Build();
    // Record 1 ends inside its birth date (bytes 11 to 13): the date and everything after read 0.
    files.Truncate(Indiv, INDIV2_SIZE + 13);
    // The only text, "Abcdefghijklmnop", is cut after 5 bytes: the bytes present make it.
    files.Truncate(Name, NAME2_SIZE + 2 + 5);
    TestDatabase db(files);
    const RecordFiles open;
    ASSERT_TRUE(open.AllOpen());
    const Record person = IndivRecord(1);
    EXPECT_EQ(person.Word(indiv2::Surname), 1);
    EXPECT_EQ(person.Byte(indiv2::Sex), 'F');
    const KYNDATE birth = person.Date(indiv2::BirthDate, indiv2::BirthDualYear);
    // Bytes 11 and 12 are present and hold the whole 12-bit year, yet the year reads 0: a date cut
    // anywhere is dropped as a unit, so no half-read date appears.
    EXPECT_EQ(birth.Year, 0);
    EXPECT_EQ(birth.Month, 0);
    EXPECT_EQ(birth.DualYear, 0);
    EXPECT_EQ(person.Word(indiv2::OwnMRIN), 0);
    // Record 2 starts beyond the end of the file. Reading it is no error and gives zeros, as for
    // an empty record.
    const Record past = IndivRecord(2);
    EXPECT_EQ(past.Word(indiv2::Surname), 0);
    // Text differs from numbers and dates here: 16 bytes are asked for and the 5 that exist are
    // kept.
    EXPECT_EQ(Record(hNAME2, 1, NAME2_SIZE).Bytes(name2::NameText, 16), "Abcde");
}

TEST(RecordFilesScope, OpensTheCurrentDirectoryAndClosesOnLeaving) {
    DatabaseBuilder builder;
    builder.AddPerson({.surname = "Smith"});
    DatabaseFiles files = builder.Build();
    TestDatabase db(files);
    EXPECT_FALSE(RecordFiles::IsOpen());
    {
        const RecordFiles outer;
        EXPECT_TRUE(outer.AllOpen());
        const HFILE indiv = hINDIV2;
        {
            const RecordFiles inner;  // reuses the open files
            EXPECT_EQ(hINDIV2, indiv);
        }
        // An unchanged handle does not prove that the file is still open, so the view is checked
        // too; on a closed handle it would be empty.
        EXPECT_EQ(hINDIV2, indiv);
        EXPECT_NE(kyn::FileView(hINDIV2, SIZE_MAX).size(), 0u);
    }
    EXPECT_FALSE(RecordFiles::IsOpen());
    EXPECT_EQ(hINDIV2, HFILE_ERROR);
    EXPECT_EQ(hMARR2, HFILE_ERROR);
    EXPECT_EQ(hNAME2, HFILE_ERROR);
}

TEST(RecordFilesScope, MissingFileIsMarkedNotOpen) {
    TempDir dir;
    DatabaseBuilder builder;
    builder.AddPerson({.surname = "Smith"});
    builder.Write(dir.Path());
    // One missing file must not stop the others from opening, so callers have to ask AllOpen or
    // test the single handle.
    std::remove(dir.File("MARR2.DAT").c_str());
    const CurrentDirectory current(dir.Path());
    const RecordFiles files;
    EXPECT_FALSE(files.AllOpen());
    EXPECT_NE(hINDIV2, HFILE_ERROR);
    EXPECT_EQ(hMARR2, HFILE_ERROR);
}

TEST(CodePages, DecodeToUtf8) {
    struct Case {
        const char* bytes;
        int codePage;
        const char* utf8;
    } cases[] = {
        {"Jos\xE9", 1252, "Jos\xC3\xA9"},  // é
        {"\x80", 1252, "\xE2\x82\xAC"},    // €
        {"\x9C", 1252, "\xC5\x93"},        // œ
        {"\x81", 1252, " "},               // unassigned: a C1 control, given as a space
        {"\x80", 437, "\xC3\x87"},         // Ç
        {"\xE9", 437, "\xCE\x98"},         // Θ
        {"\x9B", 850, "\xC3\xB8"},         // ø (437 has ¢ there)
        {"\x9B", 437, "\xC2\xA2"},
        {"ab\0cd", 1252, "ab"},  // stops at the first zero
    };
    // The row starting with 'a' is passed with its full 5 bytes, because measuring it would stop
    // at the zero and the decoder would never meet that byte.
    for (const Case& c : cases)
        EXPECT_EQ(
            kyn::DecodeText(std::string_view(c.bytes, c.bytes[0] == 'a' ? 5 : std::char_traits<char>::length(c.bytes)),
                            c.codePage),
            c.utf8)
            << c.bytes << " " << c.codePage;
    kyn::SetTextCodePage(437);
    EXPECT_EQ(kyn::GetTextCodePage(), 437);
    kyn::SetTextCodePage(65001);  // not offered: ignored
    EXPECT_EQ(kyn::GetTextCodePage(), 437);
    // Without a page argument the current one applies: byte 0x80 is Ç in 437, where 1252 would
    // give €.
    EXPECT_EQ(kyn::DecodeText("\x80"), "\xC3\x87");
    // The setting outlives the test, so it is left at 1252 for whatever runs next in this process.
    kyn::SetTextCodePage(1252);
}

// Texts from files shown in messages, on a terminal or as output lines: every control character,
// C0, DEL and C1 (as UTF-8 or as a lone byte), is one space; a cut keeps whole characters and adds "…".
TEST(Kernel, TextsFromFilesAreShownAsData) {
    const std::string a64(64, 'a');
    struct Case {
        std::string text;
        std::size_t most;
        std::string shown;
    };
    const Case cases[] = {
        {"a\x1B[31mb\n\tc\x7F", 0, "a [31mb  c "},
        {"\xC2\x9B"
         "31m\xC2\x85"
         "x\xC2\xA0"
         "y",
         0, " 31m x\xC2\xA0y"},  // CSI and NEL as UTF-8; a no-break space stays
        {"\x9B"
         "31m\x80\xE9",
         0, " 31m \xE9"},  // lone bytes: C1 ones become spaces
        {"Caf\xC3\xA9", 0, "Caf\xC3\xA9"},
        {a64, 64, a64},
        {a64 + "b", 64, a64 + "\xE2\x80\xA6"},
        {std::string(70, '\x01'), 3, "   \xE2\x80\xA6"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9\xE2\x80\xA6"},  // never inside a character
    };
    for (const Case& c : cases) EXPECT_EQ(kyn::SanitizeText(c.text, c.most), c.shown) << c.text;
    EXPECT_EQ(kyn::SanitizeText(std::string(20 << 20, 'T'), kyn::kMessageTextLength).size(), 64u + 3u);
}

TEST(Kernel, DateFollowsSourceDateEpoch) {
    struct Case {
        const char* epoch;
        int year, month, day;
    } cases[] = {{"726192000", 1993, 1, 5}, {"723513600", 1992, 12, 5}, {"0", 1970, 1, 1}};
    for (const Case& c : cases) {
        setenv("SOURCE_DATE_EPOCH", c.epoch, 1);
        date today{};
        getdate(&today);
        EXPECT_EQ(today.da_year, c.year);
        EXPECT_EQ(today.da_mon, c.month);
        EXPECT_EQ(today.da_day, c.day);
    }
    setenv("SOURCE_DATE_EPOCH", "726192000", 1);
    EXPECT_EQ(Date2String(), "5 Jan 1993");
    setenv("SOURCE_DATE_EPOCH", "723513600", 1);
    EXPECT_EQ(Date2String(), "5 Dec 1992");
    EXPECT_EQ(kyn::SourceDateEpoch(), 723513600);
    // Anything but a plain decimal number is no epoch: today's date stands.
    // So is a number past the end of the year 9999 ("0 Jan 219250468" once); the last second of it is one.
    for (const char* bad :
         {"", "-5", "+5", " 5", "5x", "1.5", "99999999999999999999999", "6918928531200000", "253402300800"}) {
        setenv("SOURCE_DATE_EPOCH", bad, 1);
        EXPECT_EQ(kyn::SourceDateEpoch(), -1) << bad;
        EXPECT_EQ(kyn::SourceDateEpochIgnored(), *bad != '\0') << bad;
    }
    setenv("SOURCE_DATE_EPOCH", "253402300799", 1);
    EXPECT_EQ(Date2String(), "31 Dec 9999");
    EXPECT_FALSE(kyn::SourceDateEpochIgnored());
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(kyn::SourceDateEpoch(), -1);
}

TEST(Kernel, DirectoriesAndTheOneDrive) {
    TempDir dir;
    const std::string before = getcwd();
    EXPECT_EQ(chdir(dir.Path()), 0);
    // The temporary directory may be reached through a symbolic link, while getcwd gives the
    // resolved path, so the expected path is resolved too.
    EXPECT_EQ(getcwd(), std::filesystem::canonical(dir.Path()).string());
    EXPECT_EQ(chdir(dir.Path() + "/missing"), -1);
    EXPECT_EQ(chdir(before), 0);
    EXPECT_EQ(getdisk(), 0);
    EXPECT_EQ(setdisk(0), 1);
    // setdisk returns the number of drives, 1, and not a success flag; asking for drive 3 leaves
    // drive 0 current.
    EXPECT_EQ(setdisk(3), 1);
    EXPECT_EQ(getdisk(), 0);
    EXPECT_TRUE(kyn::DirectoryExists(dir.Path()));
    WriteFile(dir.File("plain"), "x");
    EXPECT_FALSE(kyn::DirectoryExists(dir.File("plain")));
    EXPECT_FALSE(kyn::DirectoryExists(dir.File("plain") + "/sub"));  // ENOTDIR
}

TEST(Kernel, GlobalMemory) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4000);
    ASSERT_NE(block, nullptr);
    // A movable block is known by a handle, and its address is had only by locking it.
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 4000; ++i) ASSERT_EQ(bytes[i], 0);
    bytes[3999] = 7;
    // FALSE is the good result here: it says that the lock count has dropped to zero. Likewise
    // GlobalFree returns null when it succeeds.
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    EXPECT_EQ(GlobalFree(block), nullptr);
}
