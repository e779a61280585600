/*
 * Plans the whole book before anything is printed: which charts and sheets it has, on which page
 * each begins, and who stands where. PlanBook opens the record files, then runs the steps in a
 * fixed order: the cascade gives the charts, the charts give the marriages, and the marriages give
 * the sheets, whose pages start after the last chart. Charts and sheets both enter their people
 * into one Persons collection, which is named and sorted at the end. Several readers leave their
 * result in shared arrays (TafelRIN, ChildRIN), so each result is copied out before the next read.
 */
#include "printing/book_plan.h"

#include <algorithm>
#include <unordered_map>

#include "database/RIN2String.h"
#include "database/every_record.h"
#include "database/field_text.h"
#include "database/name_index.h"
#include "database/readers.h"
#include "database/record_files.h"
#include "database/records.h"
#include "printing/fgs_pagecount.h"
#include "printing/ped_chart.h"

// 0 can mean none because charts count from 1; the two sheet lookups return positions from 0 and
// so use -1.
int BookPlan::ChartOf(WORD rin) const {
    const auto it = firstChart.find(rin);
    return it == firstChart.end() ? 0 : it->second;
}

int BookPlan::SheetOfMarriage(WORD mrin) const {
    const auto it = sheetByMRIN.find(mrin);
    return it == sheetByMRIN.end() ? -1 : it->second;
}

int BookPlan::SheetOfPartner(WORD rin) const {
    const auto it = sheetByPartner.find(rin);
    return it == sheetByPartner.end() ? -1 : it->second;
}

std::string BookPageAnchor(int page) { return "book page " + std::to_string(page); }

std::string BookCountsText(const BookPlan& plan) {
    auto counted = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return counted(plan.charts.size(), "chart", "charts") + ", " +
           counted(plan.sheets.size(), "family group sheet", "family group sheets") + ", " +
           counted(plan.persons.size(), "name", "names");
}

namespace {

// The persons of the book as they are found, each with the places in the order found.
class Persons {
public:
    void Add(WORD rin, bool sheet, int number, int page) {
        if (rin == 0) return;
        // The size of the list before the push is the position the new person will get, so at_ and
        // list_ stay in step.
        auto [it, added] = at_.try_emplace(rin, list_.size());
        if (added) list_.push_back(BookPerson{rin, {}, {}, {}, {}});
        std::vector<BookPlace>& places = list_[it->second].places;
        const BookPlace place{sheet, number, page};
        // One place per chart or sheet, and the first page entered wins. The sheet flag is
        // compared too, because a chart and a marriage can have the same number: chart 12 and MRIN
        // 12 are two places.
        for (const BookPlace& p : places)
            if (p.sheet == sheet && p.number == number) return;  // a loop of a damaged database
        places.push_back(place);
    }
    // Empties the collection, while at_ still holds the old positions, so nothing may be added
    // afterwards.
    std::vector<BookPerson> Take() { return std::move(list_); }

private:
    std::unordered_map<WORD, std::size_t> at_;
    std::vector<BookPerson> list_;
};

std::string Year(const KYNDATE& date) {
    // A Month above 12 or a Year of 0 counts as no year, and LifeYears then leaves that side out.
    return date.Month <= 12 && date.Year != 0 ? std::to_string(date.Year) : std::string();
}

std::string LifeYears(const Record& person) {
    const std::string born = Year(person.Date(indiv2::BirthDate, indiv2::BirthDualYear));
    const std::string died = Year(person.Date(indiv2::DeathDate, indiv2::DeathDualYear));
    if (!born.empty() && !died.empty()) return born + "\xE2\x80\x93" + died;  // an en dash
    if (!born.empty()) return "b. " + born;
    if (!died.empty()) return "d. " + died;
    return std::string();
}

// The heading letter of a folded surname: its first letter a to z in capitals, else "#".
std::string Initial(const std::string& surname) {
    const std::string folded = FoldForSearch(surname);
    // An empty surname gives 0, which is outside a to z and so falls under "#".
    const char c = folded.empty() ? 0 : folded[0];
    return c >= 'a' && c <= 'z' ? std::string(1, static_cast<char>(c - 'a' + 'A')) : std::string("#");
}

// The names, years and headings, and the order of GoTo Name (persons it does not list after the
// others, by RIN).
void NameAndSort(std::vector<BookPerson>& persons) {
    const NameIndex index = NameIndex::Read();
    std::unordered_map<WORD, std::size_t> rank;
    rank.reserve(index.size());
    // A person's position in the name index is the sort rank; emplace keeps the first one if a RIN
    // is listed twice.
    for (std::size_t i = 0; i < index.size(); ++i) rank.emplace(index[i].RIN, i);
    for (BookPerson& p : persons) {
        const PersonName name = ReadPersonName(p.rin);
        p.name = SurnameInCapitals(name.surname);
        // The comma is set only between two parts, so a person without a surname is shown by the
        // given names alone.
        if (!name.given.empty()) p.name += (p.name.empty() ? "" : ", ") + name.given;
        if (p.name.empty()) p.name = "(no name)";
        p.years = LifeYears(IndivRecord(p.rin));
        p.initial = Initial(name.surname);
    }
    auto key = [&rank](const BookPerson& p) {
        const auto it = rank.find(p.rin);
        // The rank is compared first and the RIN second, which gives persons sharing the rank for
        // unlisted ones a fixed order.
        return std::make_pair(it == rank.end() ? rank.size() : it->second, p.rin);
    };
    std::sort(persons.begin(), persons.end(),
              [&](const BookPerson& a, const BookPerson& b) { return key(a) < key(b); });
}

// The cascade of charts from number 1; false when the plan cannot be made (its flags say why).
bool PlanCharts(WORD rin, WORD spouse, BookPlan& plan) {
    CascadePlan cascade;
    if (!cascade.Allocated()) {
        plan.noMemory = true;
        return false;
    }
    const WORD total = CREATECASCADE(rin, &plan.linesNotContinued);
    // Set after the cascade is built and before the entries are copied, so that chart 1 carries
    // the chosen spouse into the plan.
    cascade[1].SpouseRINOf1 = spouse;
    // Entries count from 1, and one without a number 1 ends the list. They are copied because the
    // cascade is gone when this function returns.
    for (int n = 1; n <= total && cascade[n].RINOf1 != 0; ++n) {
        BookChart chart;
        chart.entry = cascade[n];
        plan.charts.push_back(chart);
    }
    return true;
}

// A marriage in the order of first appearance: chart by chart, position by position.
void AddMarriage(BookPlan& plan, std::vector<WORD>& marriages, WORD mrin) {
    if (mrin == 0 || plan.sheetByMRIN.count(mrin)) return;
    // The value is the marriage's position in marriages. PlanSheets adds one sheet per marriage in
    // the same order, so it is also the index into plan.sheets; skipping or reordering a marriage
    // there would break SheetOfMarriage.
    plan.sheetByMRIN.emplace(mrin, static_cast<int>(marriages.size()));
    marriages.push_back(mrin);
}

// Each chart's people and the marriages it shows, the people entered at the chart's page.
void FillCharts(const BookOptions& options, BookPlan& plan, std::vector<WORD>& marriages, Persons& persons) {
    const bool spouseShown = options.chart.iSpouseOf1 != 0;
    for (std::size_t c = 0; c < plan.charts.size(); ++c) {
        BookChart& chart = plan.charts[c];
        const int number = static_cast<int>(c) + 1;
        CREATETAFEL(chart.entry.RINOf1);
        // CREATETAFEL leaves its result in TafelRIN, which the next chart overwrites.
        std::copy(TafelRIN, TafelRIN + 16, chart.rin);
        chart.rin[0] = 0;
        // With the spouse option off the partner is 0, so the chart adds neither a spouse to the
        // index nor a marriage of number 1.
        const WORD partner = spouseShown ? chart.entry.SpouseRINOf1 : 0;
        if (partner != 0) {
            const WORD mrin = NumberOneMarriage(chart.rin[1], partner);
            const Record m = MarrRecord(mrin);
            // Only a marriage of the two: a spouse named who is not married to number 1 has no sheet.
            if (mrin != 0 && (m.Word(marr2::HusbandRIN) == partner || m.Word(marr2::WifeRIN) == partner))
                chart.numberOneMarriage = mrin;
        }
        AddMarriage(plan, marriages, chart.numberOneMarriage);
        for (int k = 1; k <= 7; ++k) {
            // The parents of position k stand at 2k and 2k + 1, for example 6 and 7 for k = 3. One
            // known parent is enough for the couple to count.
            if (chart.rin[k] == 0 || (chart.rin[2 * k] == 0 && chart.rin[2 * k + 1] == 0)) continue;
            chart.couple[k] = IndivRecord(chart.rin[k]).Word(indiv2::ParentsMRIN);
            AddMarriage(plan, marriages, chart.couple[k]);
        }
        // Chart 12 is on page 3 + 12 - 1 = 14.
        const int page = plan.ChartPage(number);
        for (int i = 1; i <= 15; ++i) {
            persons.Add(chart.rin[i], false, number, page);
            if (i == 1) persons.Add(partner, false, number, page);
            // emplace does not replace an entry, so a person on several charts keeps the lowest
            // chart number.
            if (chart.rin[i] != 0) plan.firstChart.emplace(chart.rin[i], number);
        }
        if (partner != 0) plan.firstChart.emplace(partner, number);
    }
}

// The family group sheet of each marriage, after the charts, and the people it lists.
void PlanSheets(const BookOptions& options, const std::vector<WORD>& marriages, BookPlan& plan, Persons& persons) {
    const bool spouses = options.sheet.iChildrensSpouses != 0;
    const unsigned first = FGSFirstPageCapacity(spouses, options.sheet.iPreparersInfo != 0);
    const unsigned further = FGSFurtherPageCapacity(spouses);
    // The charts must be complete by now, since their number decides where the sheets begin.
    int page = plan.FirstSheetPage();
    for (WORD mrin : marriages) {
        BookSheet sheet;
        sheet.mrin = mrin;
        sheet.plan = PlanFGS(mrin, options.sheet);
        sheet.firstPage = page;
        page += static_cast<int>(sheet.plan.NumberOfPages);
        const int index = static_cast<int>(plan.sheets.size());
        for (WORD partner : {sheet.plan.husband, sheet.plan.wife}) {
            persons.Add(partner, true, mrin, sheet.firstPage);
            // A person married more than once keeps the first sheet, as emplace ignores the later
            // ones.
            if (partner != 0) plan.sheetByPartner.emplace(partner, index);
        }
        // The children as the sheet lists them, each on the page its slot falls on.
        const WORD kids = READCHILDREN(mrin);
        // Children start at ChildRIN[1], and the count is held to what the array can have. The
        // copy keeps the list intact whatever the spouse lookups below read.
        std::vector<WORD> children(ChildRIN + 1, ChildRIN + 1 + std::min<WORD>(kids, kReaderEntries - 1));
        for (unsigned slot = 1; slot <= children.size(); ++slot) {
            // Rounds up over the children beyond the first page. With room for 8 and then 20, slot
            // 8 is on page 1, slots 9 to 28 on page 2 and slot 29 on page 3.
            const unsigned sheetPage = slot <= first ? 1 : 1 + (slot - first + further - 1) / further;
            const WORD child = children[slot - 1];
            persons.Add(child, true, mrin, sheet.firstPage + static_cast<int>(sheetPage) - 1);
            if (spouses) persons.Add(FirstSpouse(child), true, mrin, sheet.firstPage + static_cast<int>(sheetPage) - 1);
        }
        plan.sheets.push_back(std::move(sheet));
    }
}

}  // namespace

BookPlan PlanBook(WORD rin, WORD spouse, const BookOptions& options) {
    BookPlan plan;
    // Stays open until the function returns, because the later steps read records through it.
    RecordFiles files;
    if (!files.AllOpen()) {
        plan.filesOpened = false;
        return plan;
    }
    // On failure the plan goes back without charts and with noMemory set, so a caller should look
    // at the flags first.
    if (!PlanCharts(rin, spouse, plan)) return plan;
    if (!plan.charts.empty()) plan.numberOneName = TrimEnd(RIN2String(rin, 2));
    std::vector<WORD> marriages;
    Persons persons;
    FillCharts(options, plan, marriages, persons);
    PlanSheets(options, marriages, plan, persons);
    plan.persons = persons.Take();
    // Must come after the last person is added: it reads each name once and puts the list in its
    // final order.
    NameAndSort(plan.persons);
    return plan;
}
