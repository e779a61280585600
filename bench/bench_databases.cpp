#include "bench_databases.h"

#include <stdexcept>
#include <vector>

#include "support/DatabaseBuilder.h"

namespace kynbench {
namespace {

// Names and places put together from syllables, so that there are many distinct texts of
// realistic lengths, some with letters outside ASCII.
const char* const kFront[] = {"And",   "Berg", "Carl", "Dahl", "Eng",  "Fors", "Gran",  "Hag", "Is",   "Jo",
                              "Kjell", "Lind", "Malm", "Nor",  "Ols",  "Pet",  "Quist", "Ros", "Sand", "Tör",
                              "Ulf",   "Vall", "Wik",  "Ystr", "Åker", "Öst",  "Bj",    "Kr",  "Lun",  "Sjö"};
const char* const kBack[] = {"son",   "berg", "ström", "quist", "gren", "lund", "man",  "holm", "dal", "bäck",
                             "feldt", "ling", "stedt", "vall",  "by",   "borg", "mark", "näs",  "rud", "hed"};
const char* const kGiven[] = {"Anna",     "Johan",  "Maria",  "Erik",   "Kristina", "Lars",   "Margareta", "Nils",
                              "Elisabet", "Anders", "Brita",  "Per",    "Karin",    "Olof",   "Ingrid",    "Sven",
                              "Helena",   "Gustaf", "Sofia",  "Carl",   "Cecilia",  "Magnus", "Eva",       "Jöns",
                              "Agneta",   "Håkan",  "Ulrika", "Petter", "Stina",    "Mårten", "Greta",     "Jacob"};
const char* const kTitle[] = {"", "", "", "", "Jr.", "Sr.", "Rev.", "Capt.", "Dr.", "III"};
const char* const kCountry[] = {"Sweden",   "Norway",  "Denmark", "Finland", "England",
                                "Scotland", "Germany", "USA",     "Canada",  "Iceland"};
const char* const kTemple[] = {"SLAKE", "LOGAN", "MANTI", "STGEO", "LANGE", "IFALL", "SWISS", "LONDO"};

template <std::size_t N>
const char* Pick(const char* const (&list)[N], unsigned i) {
    return list[i % N];
}

unsigned Mix(unsigned x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

std::string Encoded(const std::string& utf8) { return kyntest::EncodeCp1252(utf8); }

std::string Surname(unsigned n) {
    std::string s = std::string(Pick(kFront, n)) + Pick(kBack, n / 30);
    if (n / 600 % 3 == 1) s += Pick(kBack, n / 1800);
    return Encoded(s);
}

// About 20,000 towns, 2,000 counties, 200 provinces, 10 countries.
kyntest::Place PlaceOf(unsigned n) {
    const unsigned town = n % 20000;
    return {Encoded(std::string(Pick(kFront, town)) + Pick(kBack, town / 30) +
                    (town / 600 ? "s " + std::to_string(town / 600) : "")),
            Encoded(std::string(Pick(kBack, town % 2000)) + " Co. " + std::to_string(town % 2000 / 20)),
            Encoded(std::string(Pick(kFront, town % 200)) + "land " + std::to_string(town % 200 / 30)),
            Pick(kCountry, town % 10)};
}

KYNDATE DateOf(unsigned seed, WORD year) {
    const unsigned m = Mix(seed);
    const WORD modifier = m % 11 == 0 ? 1 : m % 13 == 0 ? 0 : m % 17 == 0 ? 3 : 2;
    const WORD dual = (m % 29 == 0 && year < 1752) ? 1 : 0;
    return kyntest::Day(static_cast<WORD>(1 + m % 28), static_cast<WORD>(1 + m / 28 % 12), year, modifier, dual);
}

// Everybody with every field, as a well-kept database has them. `generation` 0 is the youngest.
kyntest::Person MakePerson(unsigned id, bool male, int generation) {
    const unsigned m = Mix(id * 2654435761U + 17);
    const WORD born = static_cast<WORD>(1950 - 28 * (generation % 30) - m % 10);
    kyntest::Person p;
    p.surname = Surname(m % 12000);
    p.given1 = Encoded(Pick(kGiven, m / 7 + (male ? 0 : 1)));
    p.given2 = Encoded(Pick(kGiven, m / 91));
    p.given3 = m % 3 == 0 ? Encoded(Pick(kGiven, m / 1301)) : std::string();
    p.title = Pick(kTitle, m / 5003);
    p.sex = male ? 'M' : 'F';
    p.birth = DateOf(m + 1, born);
    p.birthPlace = PlaceOf(m / 3);
    p.christening = DateOf(m + 2, born);
    p.christeningPlace = p.birthPlace;
    p.death = DateOf(m + 3, static_cast<WORD>(born + 40 + m % 50));
    p.deathPlace = PlaceOf(m / 5 + 7);
    p.burial = DateOf(m + 4, static_cast<WORD>(born + 40 + m % 50));
    p.burialPlace = p.deathPlace;
    p.baptism = m % 4 == 0 ? kyntest::Status(17) : DateOf(m + 5, 1980);
    p.baptismTemple = Pick(kTemple, m / 11);
    p.endowment = DateOf(m + 6, 1981);
    p.endowmentTemple = Pick(kTemple, m / 13);
    p.sealingToParents = m % 5 == 0 ? kyntest::Status(18) : DateOf(m + 7, 1982);
    p.sealingToParentsTemple = Pick(kTemple, m / 17);
    return p;
}

kyntest::Marriage MakeMarriage(unsigned id, WORD husband, WORD wife, std::vector<WORD> children, WORD year) {
    const unsigned m = Mix(id * 40503U + 5);
    kyntest::Marriage marriage;
    marriage.husband = husband;
    marriage.wife = wife;
    marriage.children = std::move(children);
    marriage.date = DateOf(m, year);
    marriage.place = PlaceOf(m / 7);
    marriage.sealing = DateOf(m + 1, 1983);
    marriage.sealingTemple = Pick(kTemple, m / 3);
    return marriage;
}

void AddSubmitter(kyntest::DatabaseBuilder& db) {
    db.SetSubmitter(
        {Encoded("Karin Lindström"), "Storgatan 12", Encoded("S-123 45 Vällingby"), "Sweden", "+46 8 123 45 67"});
}

}  // namespace

// Ten layers of 6,498 people each: the parents of a person in layer l are a couple of layer l + 1
// (layer 9's parents are in layer 0). A line of ancestors returns to its own layer only after ten
// generations, so nobody is among his own first six generations of ancestors. Within a layer,
// persons 2j and 2j + 1 are couple j; each couple has the two children that a permutation of the
// layer below maps to it.
void WritePeopleDatabase(const std::string& directory) {
    constexpr unsigned kLayers = 10, kLayerSize = 6498, kCouples = kLayerSize / 2;
    auto rin = [](unsigned layer, unsigned i) { return static_cast<WORD>(layer + kLayers * i + 1); };
    kyntest::DatabaseBuilder db;
    for (unsigned i = 0; i < kLayerSize; ++i)
        for (unsigned layer = 0; layer < kLayers; ++layer)
            db.AddPerson(MakePerson(rin(layer, i), i % 2 == 0, static_cast<int>(layer)));

    // children[layer][j]: the children of couple j of `layer`.
    std::vector<std::vector<std::vector<WORD>>> children(kLayers, std::vector<std::vector<WORD>>(kCouples));
    for (unsigned layer = 0; layer < kLayers; ++layer) {
        const unsigned parents = (layer + 1) % kLayers;
        // Primes other than 2, 3 and 19, the factors of 6,498: each step makes a permutation.
        static const unsigned kSteps[kLayers] = {1009, 2003, 3001, 4001, 5003, 1013, 2011, 3011, 4003, 5009};
        const unsigned step = kSteps[layer];
        for (unsigned i = 0; i < kLayerSize; ++i)
            children[parents][(i * step + 31 * layer) % kLayerSize / 2].push_back(rin(layer, i));
    }
    for (unsigned j = 0; j < kCouples; ++j)
        for (unsigned layer = 0; layer < kLayers; ++layer)
            db.AddMarriage(MakeMarriage(layer * kCouples + j, rin(layer, 2 * j), rin(layer, 2 * j + 1),
                                        children[layer][j], static_cast<WORD>(1925 - 28 * layer)));

    // The sheet: RIN 1's second marriage, to a woman of his layer, with 19 children.
    std::vector<WORD> kids;
    for (int k = 0; k < kSheetChildren; ++k)
        kids.push_back(db.AddPerson(MakePerson(100000 + static_cast<unsigned>(k), k % 2 == 0, 0)));
    const WORD mrin = db.AddMarriage(MakeMarriage(99999, 1, rin(0, 3), kids, 1975));
    if (mrin != kSheetMRIN) throw std::logic_error("the sheet's marriage is not where the benchmarks look");
    AddSubmitter(db);
    db.Write(directory);
}

// RIN p at Ahnentafel position p of RIN 1's tree for p = 1 to 8,191; couple k is the parents of RIN k.
void WriteChartsDatabase(const std::string& directory) {
    constexpr unsigned kPeople = (1u << 13) - 1;
    kyntest::DatabaseBuilder db;
    for (unsigned p = 1; p <= kPeople; ++p) {
        int generation = 0;
        for (unsigned q = p; q > 1; q /= 2) ++generation;
        db.AddPerson(MakePerson(p, p == 1 || p % 2 == 0, generation));
    }
    for (unsigned k = 1; 2 * k + 1 <= kPeople; ++k)
        db.AddMarriage(
            MakeMarriage(k, static_cast<WORD>(2 * k), static_cast<WORD>(2 * k + 1), {static_cast<WORD>(k)}, 1900));
    AddSubmitter(db);
    db.Write(directory);
}

}  // namespace kynbench
