/*
 * Hands the pedigree and the status bar, as last laid out, to the accessibility layer. It reads
 * the shared viewer tables and hit rectangles, so these must be up to date before either function
 * is called.
 */
#include "viewer/accessibility.h"

#include <vector>

#include "pedigree/full_text.h"
#include "viewer/viewer_state.h"

namespace {

kyn::AccessibleItem Box(int position) {
    const PositionTexts texts = FullPositionTexts(position, iShowRINs == 1);
    return {position, rectHitArea[position], texts.name, texts.details};
}

bool Clickable(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

}  // namespace

void PublishPedigree(HWND hwnd) {
    // Position 1, its spouse, then the ancestors generation by generation: the order of reading.
    std::vector<kyn::AccessibleItem> boxes;
    // Six generations take 1+2+4+8+16+32 = 63 positions, hence the bound of 64.
    for (int position = 1; position <= iMaxShownTafel && position < 64; ++position) {
        if (TafelIndividual[position].RIN == 0) continue;
        boxes.push_back(Box(position));
        if (position == 1 && TafelIndividual[0].RIN != 0 && Clickable(rectHitArea[0])) boxes.push_back(Box(0));
    }
    kyn::SetAccessibleItems(hwnd, "Pedigree", std::move(boxes));

    static HWND shownBy = nullptr;
    static WORD shownAtOne = 0;
    const WORD one = TafelIndividual[1].RIN;
    // The focus moves only when the window or the person changes, so an ordinary repaint is not
    // announced again. RIN 0 is recorded too: after a Clear, the same person counts as new.
    if (hwnd != shownBy || one != shownAtOne) {
        shownBy = hwnd;
        shownAtOne = one;
        if (one != 0) kyn::SetAccessibleFocus(hwnd, 1);
    }
}

void PublishStatusLine(HWND hwnd, const std::string& text) {
    RECT client;
    GetClientRect(hwnd, &client);
    const RECT bar = iHelpLine == 1 ? RECT{client.left, iPedigreeBottom, client.right, client.bottom} : RECT{};
    kyn::SetAccessibleStatusBar(hwnd, bar, text);
}
