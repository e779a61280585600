// kyntool pedigree DBDIR [RIN] [--generations N]: the pedigree table of RIN as tab-separated lines.
#include "database/KYNVW.h"
#include "database/field_text.h"
#include "pedigree/UPDATETAFEL.h"
#include "pedigree/display_text.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/recording.h"
#include "tool.h"

namespace {

// A measuring context with the default display fonts selected as the viewer's globals, released
// at the end of the command.
class MeasuringContext {
public:
    MeasuringContext() : dc_(kyn::CreateRecordingDC()) {
        // A negative height asks for a character height of 15 units, not a cell height. Both
        // globals get a font of the same face and size, but each has its own handle to delete.
        hDisplayFontName =
            CreateFont(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN, "Times New Roman");
        hDisplayFontData =
            CreateFont(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN, "Times New Roman");
        // SelectObject returns the object that was selected before; it is kept because the
        // destructor has to put it back.
        original_ = SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    }
    // The order matters: a GDI object must not be deleted while it is selected into a device
    // context, so the context is restored and deleted before the fonts. Clearing the globals
    // afterwards leaves no handle to a deleted font behind.
    ~MeasuringContext() {
        SelectObject(dc_, original_);
        DeleteDC(dc_);
        DeleteObject(kyn::ToGdiObject(hDisplayFontName));
        DeleteObject(kyn::ToGdiObject(hDisplayFontData));
        hDisplayFontName = hDisplayFontData = nullptr;
    }
    // A copy would delete the same context and fonts a second time.
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;
    HDC Handle() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ original_ = nullptr;
};

// Prints the pedigree table kept in the global TafelIndividual. UPDATETAFEL is called for the RIN
// once the table size is set, then each occupied position has its display texts made and is
// printed at once.
int RunPedigree(kyntool::Invocation& call) {
    if (call.positional.empty() || call.positional.size() > 2)
        throw kyntool::UsageError("needs DBDIR and at most one RIN");
    // A missing RIN becomes 0, the primary person.
    const WORD rin =
        call.positional.size() > 1 ? static_cast<WORD>(kyntool::ParseNumber(call.positional[1], "RIN")) : 0;
    const unsigned generations =
        call.Has("--generations") ? kyntool::ParseNumber(call.Value("--generations"), "--generations", 2, 6) : 4;
    kyntool::OpenDatabase(call.positional[0]);
    kyntool::CheckIndividual(rin);

    // The last position for N generations, the loop's inclusive bound: N = 4 gives (1 << 4) - 1 =
    // 15 and N = 6 gives 63.
    iMaxShownTafel = (1 << generations) - 1;
    UPDATETAFEL(rin);

    const MeasuringContext context;
    for (int j = 0; j <= iMaxShownTafel; ++j) {
        const TAFEL_INDIVIDUAL& entry = TafelIndividual[j];
        // Empty positions give no line, so a reader must take the position from the first field
        // and not from the line count.
        if (entry.RIN == 0) continue;
        // Must come before the Display texts are read. The entry is a reference into the table, so
        // it shows what this call leaves there.
        UPDATEDISPLAYVARS(context.Handle(), -1, 0, j);
        std::vector<std::string> fields = {std::to_string(j), std::to_string(entry.RIN), std::to_string(entry.MRIN),
                                           std::to_string(entry.Sex), TrimEnd(entry.DisplayName)};
        if (j == 0) {
            // Position 0 grows from five fields to eleven with empty strings, which keeps the
            // column count equal to that of the other lines, 5 + 6.
            fields.resize(11);
        } else {
            fields.insert(fields.end(),
                          {entry.DisplayBirthDate, entry.DisplayBirthPlace, entry.DisplayDeathDate,
                           entry.DisplayDeathPlace, entry.DisplayMarriageDate, entry.DisplayMarriagePlace});
        }
        kyntool::PrintFields(fields);
    }
    return 0;
}
}  // namespace

kyntool::Command kyntool::PedigreeCommand() {
    return {
        "pedigree",
        "DBDIR [RIN] [-g|--generations N]",
        "print the pedigree table of RIN (default 0: the primary person), one line per position",
        "N is 2 to 6 (default 4); positions 0 to 2^N - 1 with a person are printed as 11 tab-separated\n"
        "fields: position, RIN, MRIN, sex (0, 1 male, 2 female), name, birth date, birth place, death\n"
        "date, death place, marriage date, marriage place, every text whole (the name without the space a\n"
        "name form leaves at its end when there is no title). Position 0, the spouse of\n"
        "position 1, has its name and six empty fields. A RIN past the last individual is an error.",
        {{"--generations", true}},
        RunPedigree,
    };
}
