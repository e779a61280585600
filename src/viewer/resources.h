// The viewer's resources: the menu MAINMENU, the dialog templates OPEN, GOTO_RIN, GOTO_NAME, ABOUT and FAMILY,
// and the icons KYNLOGO, KYNLOGO_TILE and KYNLOGO_BACKUP.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/windows.h"

// Registers them all with the platform; later calls do nothing.
void RegisterViewerResources();

// The dialog templates (also held against the built controls by tests); the menu comes from menu_table.h.
DLGTEMPLATEDEF OpenDialogTemplate();
DLGTEMPLATEDEF GotoRinDialogTemplate();
DLGTEMPLATEDEF GotoNameDialogTemplate();
DLGTEMPLATEDEF AboutDialogTemplate();
DLGTEMPLATEDEF FamilyDialogTemplate();

// The icons' pixels, 32 x 32 ARGB: a small tree.
constexpr int kIconSize = 32;
std::vector<std::uint32_t> TreeIconPixels(int variant);  // 0 KYNLOGO, 1 KYNLOGO_TILE, 2 KYNLOGO_BACKUP
