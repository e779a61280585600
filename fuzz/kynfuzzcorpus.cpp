// Seed inputs for the fuzz targets, and a packer that turns a database directory into one input.
//
//   kynfuzzcorpus seeds CORPUSDIR     writes CORPUSDIR/<target>/<seed> for every target
//   kynfuzzcorpus pack DBDIR          writes the input of DBDIR (parameters all 0) to stdout
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz_database.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

using namespace kyntest;

namespace {

// Fills the parameter bytes from the front, one byte per list entry, without checking the index,
// so a list must not be longer than the parameter array. Each number is narrowed to a byte: 0xFF
// is stored as 255.
kynfuzz::Database FromFiles(const DatabaseFiles& files, std::initializer_list<int> params) {
    kynfuzz::Database db;
    int i = 0;
    for (int p : params) db.params[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(p);
    const std::vector<std::uint8_t>* bytes[] = {&files.indiv, &files.marr, &files.name, &files.namadd};
    for (int f = 0; f < kynfuzz::kFiles; ++f) {
        // The order of the pointers above is the order of the file slots: individuals, marriages,
        // names, then the added names. PrintSheet in the layouts target reads the presence flags
        // by the same indices.
        db.files[f] = *bytes[f];
        // The first three files count as present whatever they hold; the fourth counts only when
        // the builder made one.
        db.present[f] = f < 3 || files.hasNamadd;
    }
    return db;
}

// Three generations with a second marriage, children, events, ordinances and a submitter.
DatabaseFiles Family() {
    DatabaseBuilder b;
    const WORD me = b.AddPerson({.surname = "Smith",
                                 .given1 = "John",
                                 .given2 = "Henry",
                                 .title = "Jr",
                                 .sex = 'M',
                                 .birth = Day(12, 1, 1890),
                                 .birthPlace = {"Springfield", "Sangamon", "Illinois", "USA"},
                                 .death = Day(11, 2, 1950, 0, 1),
                                 .deathPlace = {"Boston", "", "", "USA"},
                                 .baptism = Status(17),
                                 .baptismTemple = "SLAKE",
                                 .endowment = Day(3, 5, 1990),
                                 .endowmentTemple = "LOGAN"});
    const WORD wife = b.AddPerson({.surname = "Jones", .given1 = "Mary", .sex = 'f', .birth = Day(0, 0, 1893, 1)});
    const WORD wife2 = b.AddPerson({.surname = "Brown", .given1 = "Ann", .sex = 'F'});
    const WORD dad = b.AddPerson({.surname = "Smith", .given1 = "Adam", .sex = 'm', .birth = Day(1, 1, 1860, 3)});
    const WORD mum = b.AddPerson({.surname = "Clark", .given1 = "Eve", .sex = 'F'});
    const WORD kid1 = b.AddPerson({.surname = "Smith", .given1 = "Cy", .sex = 'M', .birth = Day(5, 6, 1915)});
    const WORD kid2 = b.AddPerson({.surname = "Smith", .given1 = "Di", .sex = ' '});
    b.AddMarriage({.husband = me,
                   .wife = wife,
                   .children = {kid1, kid2},
                   .date = Day(3, 4, 1914),
                   .place = {"Leeds", "", "", "England"},
                   .sealing = Status(23),
                   .sealingTemple = "MESA"});
    // A second marriage of the same husband, so that the chain of his marriages has more than one
    // link to follow.
    b.AddMarriage({.husband = me, .wife = wife2});
    b.AddMarriage({.husband = dad, .wife = mum, .children = {me}});
    b.SetSubmitter({"Orrin Submitter", "1 Main St", "", "Provo UT", "555-0100"});
    b.SetNoise(3);
    return b.Build();
}

// Six generations above RIN 1, so that a cascading print continues every line once.
DatabaseFiles Deep() {
    DatabaseBuilder b;
    // The people are numbered like positions in an ancestor table: the father of p is 2p and the
    // mother 2p + 1, so even numbers are men and odd ones, apart from 1, women. The dates stay
    // valid to the end: person 63 gets month 63 % 12 + 1 = 4 and year 1837.
    for (int p = 1; p <= 63; ++p)
        b.AddPerson({.surname = "S" + std::to_string(p),
                     .given1 = "G" + std::to_string(p),
                     .sex = p == 1 || p % 2 == 0 ? 'M' : 'F',
                     .birth = Day(1, static_cast<WORD>(p % 12 + 1), static_cast<WORD>(1900 - p))});
    // Stops at 31 because its parents, 62 and 63, are the last people added. This relies on the
    // p-th person added having RIN p.
    for (WORD p = 1; p <= 31; ++p)
        b.AddMarriage({.husband = static_cast<WORD>(2 * p), .wife = static_cast<WORD>(2 * p + 1), .children = {p}});
    return b.Build();
}

// Damage: a person who is their own grandfather, a child chain and a marriage chain that loop,
// links and name indices past the end, texts with every byte value and format directives.
DatabaseFiles Damaged() {
    DatabaseBuilder b;
    std::string allBytes;
    // Starts at 1, so no text holds a NUL, and the character at index k is byte k + 1. The piece
    // taken at 120 therefore runs from byte 121 to 136 and crosses from ASCII into the high half.
    for (int c = 1; c < 256; ++c) allBytes += static_cast<char>(c);
    const WORD a = b.AddPerson({.surname = "%s%n%x", .given1 = allBytes.substr(0, 16), .sex = 'M'});
    const WORD w = b.AddPerson({.surname = allBytes.substr(200, 16), .given1 = "\x1b[2J\r\n\t", .sex = 'F'});
    const WORD kid = b.AddPerson({.surname = allBytes.substr(120, 16), .sex = 'M'});
    b.AddMarriage({.husband = a, .wife = w, .children = {kid}});
    // Together with the marriage above, each man is the other's father, so a walk up the parent
    // links never reaches an end by itself.
    b.AddMarriage({.husband = kid, .wife = w, .children = {a}});
    DatabaseFiles files = b.Build();
    files.SetWord(Indiv, kid, 74, kid);   // child chain loops
    files.SetWord(Marr, 1, 23, 1);        // the husband's next marriage is the same one
    files.SetWord(Indiv, w, 0, 0xFFF0);   // a name index past the end
    files.SetWord(Indiv, w, 78, 0x7FFF);  // parents past the end
    files.SetByte(Indiv, kid, 12, 0x0F);  // birth month 31
    files.SetByte(Indiv, kid, 13, 0x80);
    // Shortens the name file after it was built, so its last bytes are missing while the records
    // still refer to the texts by index.
    files.Truncate(Name, files.name.size() - 5);
    return files;
}

// Replaces an existing file. A failed open leaves the stream in a failed state, so the test after
// the output catches it too; the exception ends the run in main with exit code 1.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Writes one directory per target. The first four targets take packed databases, while the profile
// and GEDCOM targets read the raw bytes of a file, so their seeds are written without Pack.
int Seeds(const std::string& corpus) {
    namespace fs = std::filesystem;
    struct Seed {
        const char* name;
        DatabaseFiles files;
    };
    const Seed seeds[] = {{"family", Family()}, {"deep", Deep()}, {"damaged", Damaged()}};
    // Parameters per target: the RIN, a second word (MRIN or width), option bits.
    struct Target {
        const char* name;
        // The numbers behind the list live as long as the targets array, because they are given in
        // its own initializer. A list assigned to this member later would be left pointing at
        // numbers that are gone.
        std::initializer_list<int> params;
    };
    // The bytes mean what each target makes of them. For the layouts target, 0xFF switches every
    // option on and asks for 1 + 255 % 4 = 4 generations of descendants, and the top bit of 0x81
    // asks for the cascading charts. For the table target, 3 picks a depth of 31.
    const Target targets[] = {
        {"fuzz_records", {1, 0, 1, 0, 1, 0, 0, 8}},
        {"fuzz_tafel", {1, 0, 200, 0, 3, 1, 15, 20}},
        {"fuzz_cascade", {1, 0, 0, 0, 7, 0, 0, 0}},
        {"fuzz_layouts", {1, 0, 1, 0, 0xFF, 0xFF, 0x81, 0}},
    };
    for (const Target& target : targets) {
        const fs::path dir = fs::path(corpus) / target.name;
        fs::create_directories(dir);
        for (const Seed& seed : seeds)
            Write((dir / seed.name).string(), kynfuzz::Pack(FromFiles(seed.files, target.params)));
        // The same family with one required file marked absent, which takes the targets down the
        // path where the files cannot be opened; PrintSheet then expects FilesNotOpened.
        kynfuzz::Database missing = FromFiles(seeds[0].files, target.params);
        missing.present[2] = false;  // NAME2.DAT missing
        Write((dir / "missing-name").string(), kynfuzz::Pack(missing));
    }
    const fs::path profiles = fs::path(corpus) / "fuzz_profile";
    fs::create_directories(profiles);
    Write((profiles / "settings").string(),
          "[KYNVW]\nVersion=1.2\n\n[Display]\nAutoOpenPath=/home/user/KYN\nAutoOpenStartingRIN=12\n"
          "Generations=5\nNameFont=/-15/0/0/0/400/0/0/0/0/0/0/0/18/Times New Roman\nNameColor=16711680\n"
          "DataFont=Default\nShowRINs=0\n; a comment\n[PrintFGS]\nBaptism=1\n");
    // Keys and section in another letter case, fonts with missing or non-numeric parts, an
    // overlong face name, a section header without its bracket and a number beyond 32 bits.
    Write((profiles / "hostile").string(),
          "[display]\r\nnamefont=/-15/0/0\r\nDataFont=/0/0/0/0/400/0/0/0/0/0/0/0/18/Arial\r\n"
          "RINFont=/x/0/0/0/400/0/0/0/0/0/0/0/18/%s%n\r\nHelpFont=/-201/0/0/0/400/0/0/0/0/0/0/0/18/"
          "Times New Roman Times New Roman Times New Roman\r\nNameColor=-1\r\n[Display\r\nGenerations=99999999999\r\n");
    // The length is passed because the text holds a NUL, at which a plain literal would end. The
    // profile target expects a write to such a file to be refused.
    Write((profiles / "binary").string(), std::string("[Display]\nNameFont=\0/1/2", 22));
    const fs::path gedcom = fs::path(corpus) / "fuzz_gedcom";
    fs::create_directories(gedcom);
    Write((gedcom / "family").string(),
          "0 HEAD\n1 SOUR KYNVW\n1 SUBM @SUBM1@\n1 CHAR UTF-8\n0 @SUBM1@ SUBM\n1 NAME Ann\n1 ADDR 1 Main St\n"
          "2 CONT Springfield\n2 ADR1 1 Main St\n2 ADR3 Springfield\n2 CITY Provo\n1 PHON 555\n"
          "0 @I1@ INDI\n1 NAME Henry Owen Ap /Tudor/ King\n2 GIVN Henry Owen Ap\n2 SURN Tudor\n2 NSFX King/\n1 SEX M\n"
          "1 BIRT\n2 DATE BEF 11 FEB 1700/01\n2 PLAC , Pembroke, Wales, UK, Europe\n1 DEAT\n"
          "2 DATE INT ABT 3 MAR 1056 (Abt 3 Mar 1056/1060)\n1 BURI\n2 DATE (29 1812)\n1 CHR\n2 DATE BET 1 JAN 1800 AND "
          "1810\n"
          "1 BAPL\n2 STAT COMPLETED\n2 TEMP SLAKE\n1 ENDL\n2 NOTE SEE NOTES\n1 SLGC\n2 DATE 3 MAY 1990\n2 FAMC @F2@\n"
          "1 FAMS @F1@\n1 FAMC @F2@\n0 @I2@ INDI\n1 NAME Eliz/abeth\n1 SEX F\n1 FAMS @F1@\n0 @I3@ INDI\n1 FAMC @F1@\n"
          "1 FAMC @F9@\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE FROM 1486 TO 1490\n"
          "2 PLAC Westminster\n1 SLGS\n2 STAT CANCELED\n0 @F2@ FAM\n1 CHIL @I3@\n1 CHIL @I1@\n0 TRLR\n");
    // A hex escape runs on over every hex digit after it, so the letter that follows each one here
    // must not be 0 to 9 or a to f. The CONC at level 3 directly under level 1 is a level jump.
    Write((gedcom / "ansel").string(),
          "0 HEAD\r\n1 CHAR ANSEL\r\n0 @P1@ INDI\r\n1 NAME \xA1ukasz /D\xE2uran/\r\n3 CONC d\r\n1 BIRT\r\n"
          "2 DATE @#DJULIAN@ 1 JAN 1700\r\n2 PLAC Z\xE8urich\r\n0 @X@ INDI\r\n1 _UID 1\r\n0 TRLR\r\n");
    // UTF-16 with the low byte first, after its byte order mark. The literal is split before each
    // digit that follows a \0, as \01 would be read as one octal escape, and the length is passed
    // because of the NULs.
    Write((gedcom / "utf16").string(), std::string("\xFF\xFE"
                                                   "0\0 \0H\0E\0A\0D\0\n\0"
                                                   "0\0 \0@\0I\0"
                                                   "1\0@\0 \0I\0N\0D\0I\0\n\0",
                                                   34));
    // Long CONC chains up to the reader target's 1 MB, and the family above.
    const fs::path reader = fs::path(corpus) / "fuzz_gedcom_reader";
    fs::create_directories(reader);
    Write((reader / "chains").string(), LongConcChains((1 << 20) - 4096, 300 * 1024));
    // Needs the family file written above. Without overwrite_existing a second run over the same
    // corpus directory would throw here.
    fs::copy_file(gedcom / "family", reader / "family", fs::copy_options::overwrite_existing);
    return 0;
}

int PackDirectory(const std::string& directory) {
    const std::string bytes = kynfuzz::Pack(kynfuzz::ReadDirectory(directory));
    // Written with a length, as a packed input may hold NUL bytes. Only the input goes to stdout
    // and messages go to stderr, so the output can be redirected to a file.
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return 0;
}

}  // namespace

// Exit codes: 0 when the command has run, 1 when it threw, 2 when the arguments fit neither
// command.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "seeds") return Seeds(args[1]);
        if (args.size() == 2 && args[0] == "pack") return PackDirectory(args[1]);
    } catch (const std::exception& e) {
        std::cerr << "kynfuzzcorpus: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: kynfuzzcorpus seeds CORPUSDIR | pack DBDIR > INPUT\n";
    return 2;
}
