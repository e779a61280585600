// Set-up shared by the tests of find by name, Back and the keys, the character set and the GEDCOM
// export: a small family database opened in the main window.
#pragma once
#include "viewer/ViewerFixture.h"
#include "viewer/commands.h"

namespace viewertest {

// RIN 1 Luc, son of 2 Jean (son of 4 and 5) and 3 Marie (daughter of 6 and 7); 8 is Luc's wife;
// 9 has no parents. Surnames with code page bytes: 0x82 is é in code page 437, ‚ in 1252.
inline kyntest::DatabaseBuilder SmallFamily() {
    kyntest::DatabaseBuilder db;
    auto person = [&db](const char* surname, const char* given, char sex, WORD year) {
        return db.AddPerson({.surname = surname, .given1 = given, .sex = sex, .birth = kyntest::Day(1, 1, year)});
    };
    person("Caf\x82", "Luc", 'M', 1900);
    person("Caf\x82", "Jean", 'M', 1870);
    person("Roux", "Marie", 'F', 1872);
    person("Caf\x82", "Pierre", 'M', 1840);
    person("Blanc", "Anne", 'F', 1842);
    person("Roux", "Paul", 'M', 1845);
    person("Noir", "Claire", 'F', 1847);
    person("Vert", "Rose", 'F', 1902);
    person("Seul", "Yves", 'M', 1950);
    db.AddMarriage({.husband = 1, .wife = 8});
    db.AddMarriage({.husband = 2, .wife = 3, .children = {1}});
    db.AddMarriage({.husband = 4, .wife = 5, .children = {2}});
    db.AddMarriage({.husband = 6, .wife = 7, .children = {3}});
    return db;
}

class FeaturesTest : public ViewerTest {
protected:
    // The viewer with `builder`'s database open at start, four generations, and `more` in [Display].
    void OpenViewer(const kyntest::DatabaseBuilder& builder, const std::string& more = "") {
        builder.Write(database.Path());
        WriteAutoOpenIni(database.Path(), 1, "Generations=4\n" + more);
        ASSERT_NE(CreateViewer(), nullptr);
        ASSERT_EQ(AreFilesOpened, 1);
        PaintOn(640, 400);
    }
    WORD Position1() const { return TafelIndividual[1].RIN; }
    bool Grey(UINT id) { return (MenuState(id) & MF_GRAYED) != 0; }
    void Key(UINT vk) { SendMessage(hwnd, WM_KEYDOWN, vk, 1); }
};

}  // namespace viewertest
