// The submitter lines of NAMADD2.DAT.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "database/KYN2STR.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

using namespace kyntest;

TEST(Name2String, SubmitterLines) {
    DatabaseBuilder b;
    b.AddPerson({.surname = "X"});
    const std::string forty(40, 'n'), phone(25, '5');
    b.SetSubmitter({.name = "Margaret Elwood",
                    .address1 = "12 Orchard Lane",
                    .address2 = "Cedar Falls",
                    .address3 = "",
                    .telephone = phone});
    b.SetNoise(5);
    TestDatabase db(b.Build());
    struct Case {
        WORD line;
        std::string text;
    } cases[] = {
        {1, "Margaret Elwood"}, {2, "12 Orchard Lane"}, {3, "Cedar Falls"}, {4, ""}, {5, phone}, {0, ""}, {6, ""}};
    for (const Case& c : cases) EXPECT_EQ(Name2String(c.line, 0, 0), c.text) << c.line;
}

TEST(Name2String, FieldsWithoutTerminatorStopAtTheirLimit) {
    DatabaseBuilder b;
    b.AddPerson({.surname = "X"});
    b.SetSubmitter({});
    DatabaseFiles files = b.Build();
    // Every byte of the five fields non-zero: name and address lines give 40, the telephone 25.
    for (unsigned k = 224; k < 414; ++k) files.SetByte(Namadd, 0, k, 'a' + (k % 26));
    TestDatabase db(files);
    for (WORD line = 1; line <= 4; ++line) EXPECT_EQ(Name2String(line, 0, 0).size(), 40u) << line;
    EXPECT_EQ(Name2String(5, 0, 0).size(), 25u);
    EXPECT_EQ(Name2String(2, 0, 0).front(), 'a' + (265 % 26));
}

TEST(Name2String, MissingOrShortFile) {
    DatabaseBuilder b;
    b.AddPerson({.surname = "X"});
    b.SetSubmitter({.name = "Margaret Elwood", .address1 = "12 Orchard Lane"});
    DatabaseFiles files = b.Build();
    files.Truncate(Namadd, 265 + 5);  // the first address line cut after five bytes
    TestDatabase db(files);
    EXPECT_EQ(Name2String(1, 0, 0), "Margaret Elwood");
    EXPECT_EQ(Name2String(2, 0, 0), "12 Or");
    EXPECT_EQ(Name2String(3, 0, 0), "");
    std::remove((db.Path() + "/NAMADD2.DAT").c_str());
    for (WORD line = 0; line <= 6; ++line) EXPECT_EQ(Name2String(line, 0, 0), "File Error");
    // One that cannot be read is told the same way: a folder or a FIFO in its place.
    const std::string namadd = kyntest::ShellArgument(db.Path() + "/NAMADD2.DAT");
    for (const std::string& make : {"mkdir " + namadd, "mkfifo " + namadd}) {
        SCOPED_TRACE(make);
        ASSERT_EQ(std::system(make.c_str()), 0);
        EXPECT_EQ(Name2String(1, 0, 0), "File Error");
        // Frees the path, or the mkfifo of the next round would fail.
        std::system(("rm -rf " + namadd).c_str());
    }
}

TEST(Name2String, FoundInLowerCase) {
    DatabaseBuilder b;
    b.AddPerson({.surname = "X"});
    b.SetSubmitter({.name = "Ann"});
    TestDatabase db(b.Build());
    std::rename((db.Path() + "/NAMADD2.DAT").c_str(), (db.Path() + "/namadd2.dat").c_str());
    EXPECT_EQ(Name2String(1, 0, 0), "Ann");
}
