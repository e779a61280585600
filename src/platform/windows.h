// The whole platform layer: the Windows-style operations the program is written against.
#pragma once
#include "platform/commdlg/commdlg.h"
#include "platform/gdi/gdi.h"
#include "platform/help/help.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile.h"
#include "platform/types.h"
#include "platform/user/user.h"
