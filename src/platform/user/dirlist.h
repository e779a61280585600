// Inside USER: directory listings for list boxes (DlgDirList and LB_DIR share them).
#pragma once
#include "platform/user/internal.h"

namespace user {

// Adds the entries of the current directory that `attributes` asks for (DDL_ flags) to a list box:
// files matching `pattern` without regard to case, subdirectories as [name] and the parent as [..],
// the drives as [-/-] and [-~-]. Returns the index of the last entry added, or LB_ERR for none.
LRESULT AddDirectoryEntries(HWND list, const char* pattern, UINT attributes);

}  // namespace user
