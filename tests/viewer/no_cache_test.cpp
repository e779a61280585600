// The viewer keeps nothing of a database between two operations: a name text and a parent link
// changed on disk between two clicks are both seen by the second one.
#include "viewer/ViewerFixture.h"

namespace {

using namespace viewertest;

bool Shows(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

// The number of further persons and texts: none (every file is small and read whole), or enough
// that INDIV2.DAT and NAME2.DAT are large files read record by record.
class NoCacheTest : public ViewerTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoCacheTest, SecondClickSeesChangedTextAndParentLink) {
    kyntest::DatabaseBuilder builder = FullPedigree();
    const WORD surnameOf4 = builder.Text("S4");  // RIN 4's surname, a text of its own
    for (int k = 0; k < GetParam(); ++k) builder.AddPerson({.surname = "Extra" + std::to_string(k)});
    kyntest::DatabaseFiles files = builder.Build();
    files.Write(database.Path());
    WriteAutoOpenIni(database.Path(), 1, "Generations=4\n");
    ASSERT_NE(CreateViewer(), nullptr);

    PaintOn(1200, 800);
    ClickPosition(2);  // RIN 2 at position 1, his father RIN 4 at position 2 and RIN 8 at position 4
    ASSERT_EQ(TafelIndividual[2].RIN, 4);
    std::vector<std::string> before = Texts(PaintOn(1200, 800));
    ASSERT_TRUE(Shows(before, "G4 S4"));
    ASSERT_TRUE(Shows(before, "G8 S8"));

    // On disk: the text "S4" becomes "Newname", and RIN 4's parents become those of RIN 11 (22 and 23).
    const std::string renamed = "Newname";
    for (unsigned i = 0; i < 16; ++i)
        files.SetByte(kyntest::Name, surnameOf4, 2 + i, i < renamed.size() ? static_cast<std::uint8_t>(renamed[i]) : 0);
    files.SetWord(kyntest::Indiv, 4, 78, 12);  // ParentsMRIN of RIN 4: marriage 12 (RIN 22 and RIN 23)
    files.Write(database.Path());

    ClickPosition(2);  // to RIN 4
    EXPECT_EQ(TafelIndividual[1].RIN, 4);
    EXPECT_EQ(TafelIndividual[2].RIN, 22);
    EXPECT_EQ(TafelIndividual[3].RIN, 23);
    const std::vector<std::string> after = Texts(PaintOn(1200, 800));
    EXPECT_TRUE(Shows(after, "G4 NEWNAME"));
    EXPECT_TRUE(Shows(after, "G22 S22"));
    EXPECT_FALSE(Shows(after, "G8 S8"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, NoCacheTest, ::testing::Values(0, 20000));

}  // namespace
