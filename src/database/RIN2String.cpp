/*
 * Turns a record number and a field code into the text of one field. Codes below 88 combine one of
 * four subjects (the person, the spouse, the father, the mother) with one of 22 fields; the higher
 * codes take the number as that of a marriage. Two tables tell which record holds a field, where
 * it lies and how it is shown, and FieldTextOf does the formatting. The three record files must be
 * open before the call.
 */
#include "database/RIN2String.h"

#include "database/field_text.h"
#include "database/readers.h"
#include "database/records.h"
#include "platform/kernel/kernel.h"

namespace {

enum Treatment { Name, RecordNumber, Sex, OrdinanceDate, EventDate, Place, Temple };

// A row's position in its table is part of the field code, so moving or inserting a row changes
// what existing codes return. dualOffset is read for event dates alone and is -1 elsewhere.
struct FieldDef {
    bool inMarriage;  // read from the subject's marriage rather than the subject's INDIV2 record
    unsigned offset;
    int dualOffset;  // event dates: the dual-year byte
    Treatment treatment;
};

// The 22 fields of one subject, k = 0 to 21.
const FieldDef kSubjectFields[22] = {
    {false, 0, -1, RecordNumber},
    {true, 0, -1, RecordNumber},
    {false, indiv2::Surname, -1, Name},
    {false, indiv2::Sex, -1, Sex},
    {false, indiv2::BirthDate, indiv2::BirthDualYear, EventDate},
    {false, indiv2::BirthPlace1, -1, Place},
    {false, indiv2::ChristeningDate, indiv2::ChristeningDualYear, EventDate},
    {false, indiv2::ChristeningPlace1, -1, Place},
    {true, marr2::MarriageDate, marr2::MarriageDualYear, EventDate},
    {true, marr2::MarriagePlace1, -1, Place},
    {false, indiv2::DeathDate, indiv2::DeathDualYear, EventDate},
    {false, indiv2::DeathPlace1, -1, Place},
    {false, indiv2::BurialDate, indiv2::BurialDualYear, EventDate},
    {false, indiv2::BurialPlace1, -1, Place},
    {false, indiv2::BaptismDate, -1, OrdinanceDate},
    {false, indiv2::BaptismTemple, -1, Temple},
    {false, indiv2::EndowmentDate, -1, OrdinanceDate},
    {false, indiv2::EndowmentTemple, -1, Temple},
    {false, indiv2::SealingToParentDate, -1, OrdinanceDate},
    {false, indiv2::SealingToParentTemple, -1, Temple},
    {true, marr2::SealingToSpouseDate, -1, OrdinanceDate},
    {true, marr2::SealingToSpouseTemple, -1, Temple},
};

// Codes 88 to 91: a marriage read directly.
const FieldDef kMarriageFields[4] = {
    {true, marr2::MarriageDate, marr2::MarriageDualYear, EventDate},
    {true, marr2::MarriagePlace1, -1, Place},
    {true, marr2::SealingToSpouseDate, -1, OrdinanceDate},
    {true, marr2::SealingToSpouseTemple, -1, Temple},
};

std::string FieldTextOf(const Record& record, const FieldDef& field, const TextFits& fits) {
    const unsigned o = field.offset;
    switch (field.treatment) {
    case Name: {
        // The five parts are consecutive two-byte words, from the surname at `o` to the title at
        // `o + 8`, each looked up through GetName.
        const std::string surname = GetName(record.Word(o)), given1 = GetName(record.Word(o + 2)),
                          given2 = GetName(record.Word(o + 4)), given3 = GetName(record.Word(o + 6)),
                          title = GetName(record.Word(o + 8));
        if (fits) return FittedPersonName(fits, surname, given1, given2, given3, title);
        return PersonNameForm(1, surname, given1, given2, given3, title);
    }
    // These codes give no text, but their rows keep the later fields at their positions.
    case RecordNumber: return std::string();
    case Sex: {
        const short sex = SexOf(record.Byte(o));
        return sex == 1 ? "M" : sex == 2 ? "F" : "";
    }
    case OrdinanceDate: return DateText(record.Date(o));
    case EventDate: return DateText(record.Date(o, field.dualOffset));
    case Place: return PlaceText(ReadPlace(record, o));
    case Temple: return GetName(record.Word(o));
    }
    return std::string();
}

}  // namespace

std::string RIN2String(WORD IncomingRIN, WORD Flag, const TextFits& fits) {
    // Comes before the check of the files, so number 0 gives an empty text even when they are
    // closed.
    if (IncomingRIN == 0) return std::string();
    if (hINDIV2 == HFILE_ERROR || hMARR2 == HFILE_ERROR || hNAME2 == HFILE_ERROR) return "FILES NOT OPEN!";
    if (Flag >= kFieldCodes) return std::string();

    if (Flag >= 88) {
        // The check against kFieldCodes above is what keeps this index inside the four rows.
        const FieldDef& field = kMarriageFields[Flag - 88];
        return FieldTextOf(MarrRecord(IncomingRIN), field, fits);
    }

    // Resolve the four subjects and their marriages.
    const Record own = IndivRecord(IncomingRIN);
    const WORD ownMRIN = own.Word(indiv2::OwnMRIN);
    const WORD spousesRIN = FirstSpouse(IncomingRIN);
    const WORD parentsMRIN = own.Word(indiv2::ParentsMRIN);
    WORD fathersRIN = 0, mothersRIN = 0;
    // Without a parents' marriage both numbers stay 0, and fields of the father or mother come out
    // empty below.
    if (parentsMRIN != 0) {
        const Record parents = MarrRecord(parentsMRIN);
        fathersRIN = parents.Word(marr2::HusbandRIN);
        mothersRIN = parents.Word(marr2::WifeRIN);
    }

    // Code 48 gives group 2 and field 4: the father's birth date.
    const int group = Flag / 22;
    const FieldDef& field = kSubjectFields[Flag % 22];
    const WORD subjectRINs[4] = {IncomingRIN, spousesRIN, fathersRIN, mothersRIN};
    // Spouses share a marriage, so codes 8 and 30 both read the date of the person's own marriage.
    const WORD subjectMRINs[4] = {ownMRIN, ownMRIN, parentsMRIN, parentsMRIN};
    const WORD number = field.inMarriage ? subjectMRINs[group] : subjectRINs[group];
    if (number == 0) return std::string();
    const Record record = field.inMarriage ? MarrRecord(number) : IndivRecord(number);
    return FieldTextOf(record, field, fits);
}
