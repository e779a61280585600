/*
 * Composes the unshortened name and life events of one pedigree position from the table, without
 * measuring or reading records. The position must have been filled beforehand; an empty or
 * out-of-range one gives empty texts.
 */
#include "pedigree/full_text.h"

#include "database/field_text.h"
#include "database/readers.h"

namespace {

// "24 May 1819, Kensington Palace, London": the date and the place that are not empty.
std::string Event(const KYNDATE& date, const PlaceLevels& place) {
    std::string text = TrimEnd(DateText(date));  // "28 Jan " without a year keeps no space before its comma
    const std::string where = PlaceText(place);
    if (!where.empty()) text += (text.empty() ? "" : ", ") + where;
    return text;
}

}  // namespace

PositionTexts FullPositionTexts(int position, bool withRin) {
    PositionTexts texts;
    if (position < 0 || position >= kTafelEntries || TafelIndividual[position].RIN == 0) return texts;
    const TAFEL_INDIVIDUAL& p = TafelIndividual[position];
    texts.name = TrimEnd(PersonNameForm(1, p.Surname, p.Given1, p.Given2, p.Given3, p.Title));
    // A person without a name becomes "RIN 12", so "(no name)" below appears just when withRin is
    // false.
    if (withRin) texts.name += (texts.name.empty() ? "RIN " : ", RIN ") + std::to_string(p.RIN);
    if (texts.name.empty()) texts.name = "(no name)";
    // UPDATETAFEL reads no dates or places for position 0, so none are shown.
    if (position == 0) {
        texts.details = "Spouse";
        return texts;
    }
    const std::string born = Event(p.BirthDate, {p.BirthPlace1, p.BirthPlace2, p.BirthPlace3, p.BirthPlace4});
    const std::string died = Event(p.DeathDate, {p.DeathPlace1, p.DeathPlace2, p.DeathPlace3, p.DeathPlace4});
    if (!born.empty()) texts.details = "Born " + born;
    // With a birth the parts join as "Born ...; died ..."; without one the text starts with
    // "Died".
    if (!died.empty()) texts.details += (texts.details.empty() ? "Died " : "; died ") + died;
    return texts;
}
