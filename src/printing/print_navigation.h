// The bookmarks and document information of the printed reports, for the PDF printer's outline
// (platform/gdi/navigation.h): a bookmark per chart, nested under the chart it continues, and a
// bookmark per page of a family group sheet.
#pragma once
#include <string>
#include "platform/gdi/navigation.h"
#include "platform/windows.h"
#include "printing/cascade.h"

// The anchor of chart `chart` of a job: the page its continuation numbers and back reference lead to.
std::string ChartAnchor(int chart);

// "KYN database NAME" with the name of the current directory (the open database): the subject of
// every printed document.
std::string DatabaseSubject();

// The bookmark of chart `chart` (plan entry E): "Chart 12: John SMITH" with number 1's name as the
// chart prints it ("Pedigree Chart: John SMITH" for a single chart), nested under the chart that
// refers to it.
gdi::PageMark ChartMark(int chart, const CASCADE& E, bool cascading);

// Marks the begun page of chart `chart` (plan entry E): "Chart 12: John SMITH" with number 1's name as
// the chart prints it ("Pedigree Chart: John SMITH" for a single chart), nested under the chart that
// refers to it; the document is "Cascading pedigree charts for" (or "Pedigree chart for") the person
// of chart 1, `firstRIN`, from the database of the current directory. The record files are open.
void MarkChartPage(HDC hdcPrn, int chart, const CASCADE& E, bool cascading, WORD firstRIN);

// Marks the begun page `page` of `pages` of the family group sheet of `mrin`: "Family Group Record,
// MRIN 25, page 2 of 3"; the document is "Family Group Record, MRIN 25" from the current directory's
// database, and its file in a folder "Family group sheet 25 - WASHINGTON and BALL" (the partners'
// surnames; one, or none with the MRIN alone). The record files are open.
void MarkSheetPage(HDC hdcPrn, WORD mrin, unsigned page, unsigned pages);

// The anchor of the entry numbered `number` of a descendants report ("entry 1.2.3").
std::string DescendantAnchor(const std::string& number);

// Marks the begun page as the one of entry `number` of a descendants report, "1.2.3 John SMITH"
// (`text`), nested under the entry numbered `parentNumber` (none for ""); the document is `title`
// from the current directory's database.
void MarkDescendantEntry(HDC hdcPrn, const std::string& number, const std::string& text,
                         const std::string& parentNumber, const std::string& title);
