// The window model's interface as the system calls it: Presentation Manager names and values.
#pragma once

#include "platform/os2types.h"
#include "platform/pm/container.h"
#include "platform/pm/dialog.h"
#include "platform/pm/drag.h"
#include "platform/pm/filedlg.h"
#include "platform/pm/help/help_manager.h"
#include "platform/pm/menu.h"
#include "platform/pm/messagebox.h"
#include "platform/pm/messages.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pointer.h"
#include "platform/pm/presparam.h"
#include "platform/pm/screen_texts.h"
#include "platform/pm/styles.h"
#include "platform/pm/timer.h"
#include "platform/pm/window.h"
