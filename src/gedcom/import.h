// A GEDCOM file made into a new KYN database: individuals, families, the submitter, and a summary
// of what the record layouts could not hold.
//
//   ImportOptions options;                       // code page 1252, no progress
//   ImportResult result = ImportGEDCOM(bytes, options);
//   if (!result.error.empty()) ...               // nothing to write: not GEDCOM, too many records
//   WriteNewDatabase(dir, *result.image, &reason);
//   for (const std::string& line : SummaryLines(result.summary)) ...
//
// RINs and MRINs are the numbers of the cross-reference ids (@I12@ is RIN 12) when every id of the
// kind is one prefix followed by a unique number from 1 to 65,535 and 1 is among them; otherwise
// the records are numbered in file order. A family's HUSB, WIFE and CHIL lines make its links; an
// individual's FAMS and FAMC add what the family does not say. A person's first marriage is the
// first FAMS, the parents' marriage the first FAMC; a child listed by two families stays in the
// first its FAMC lines name. A child chain is stored so that the viewer's lists, which reverse it,
// show the children in CHIL order.
//
// SEX, TEMP and STAT are read from the first word of their own line (M, MALE, F, FEMALE in any case;
// any other sex is not recorded). HUSB and WIFE that contradict the partners' sex are put right
// (MovePartners in the .cpp says how). The LDS ordinances are read in GEDCOM 5.5.1's forms and in the
// older ones: a temple code after the date or the status, a status word as the date, a sealing to
// parents under the FAM's CHIL line. A parent link that would make a person his or her own ancestor
// is dropped, the one read last in the file. Every text is trimmed at both ends.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_writer.h"
#include "gedcom/charset.h"

struct ImportSummary {
    GEDCOMCharset charset = GEDCOMCharset::UTF8;
    unsigned individuals = 0, families = 0;
    bool individualsById = false, familiesById = false;  // numbers taken from the ids
    unsigned emptyFamilies = 0;                          // FAMs with no members: all-zero records
    unsigned texts = 0;                                  // distinct texts in NAME2.DAT
    // What was changed.
    unsigned sexesNotRecorded = 0;  // SEX values other than M, MALE, F, FEMALE and U
    unsigned partnersMoved = 0;     // families whose HUSB and WIFE contradicted the partners' sex
    unsigned damagedLines = 0, linesUnderDamaged = 0, longTags = 0;  // lines skipped (GEDCOMDamage)
    std::vector<unsigned> firstDamagedLines;
    unsigned loopsDropped = 0;               // parent links that made a person his or her own ancestor
    std::vector<std::string> loopsNamed;     // the first few: "I1 as a child of F1"
    unsigned linksDropped = 0;  // to records that do not exist, or that contradict the family
    unsigned childrenInTwoFamilies = 0;
    unsigned duplicateIds = 0;                 // INDI or FAM records whose id an earlier record has
    std::vector<std::string> duplicatesNamed;  // the first few ids
    // What was cut or approximated.
    unsigned textsCut = 0;           // longer than their field
    unsigned placesShortened = 0;    // of more than four levels: the middle ones left out
    unsigned valuesCut = 0;          // values over 1 MB
    unsigned datesApproximated = 0;  // ranges and periods, a dual year that does not fit, a status with more text
    unsigned datesDropped = 0;       // phrases and dates not understood
    unsigned otherCalendars = 0;     // Julian or unknown: taken as written
    unsigned charactersReplaced = 0; // not in the code page
    unsigned tagsSkipped = 0;        // lines (with what is under them) not read
    std::map<std::string, unsigned> skippedTags;
    std::set<std::string> secondEvents;  // skipped tags that repeat one read already ("BIRT")
};

struct ImportOptions {
    int codePage = 1252;                // of the texts stored: 1252, 437 or 850
    std::function<void(int)> progress;  // told 0 to 100 now and then; may be empty
};

struct ImportResult {
    std::string error;  // empty when the database was made
    ImportSummary summary;
    std::unique_ptr<DatabaseImage> image;
};

ImportResult ImportGEDCOM(std::string_view bytes, const ImportOptions& options);

// The summary for a person: what was made, then one line for each kind of thing that did not fit.
std::vector<std::string> SummaryLines(const ImportSummary& summary);

// A GEDCOM date value as a KYNDATE. `phrase` reads the date texts of this system ("Abt 3 Apr",
// "29 1812", "COMPLETED"), which the export writes in parentheses.
enum class DateReading { Empty, Exact, Approximated, OtherCalendar, Dropped };
DateReading ReadGEDCOMDate(std::string_view value, KYNDATE* date);

// The GEDCOM file at `gedcomPath` (a file, a pipe, "/dev/stdin") read whole, imported and written as
// a new database into `directory` (new or empty; when it was made for the import, a failure removes
// it again). False with result->error ("cannot be read (REASON)", a malformed line, the writer's
// reason).
[[nodiscard]] bool ImportGEDCOMFile(const std::string& gedcomPath, const std::string& directory,
                                    const ImportOptions& options, ImportResult* result);
// The same from a regular file only (a pipe or a device is refused, never waited on), into a folder
// already opened.
[[nodiscard]] bool ImportGEDCOMFile(const std::string& gedcomPath, kyn::Folder& folder, const ImportOptions& options,
                                    ImportResult* result);
