// The result of a command over the list when not every file could be changed (dialog 13 of
// the language module): what was done, and each file that was not changed with its reason, in
// a list that stays until OK.
#pragma once

#include "platform/pm/dialog.h"

#include <string>
#include <vector>

namespace result_dialog {

constexpr ULONG DialogId = 13;

constexpr USHORT IdSummary = 31; // static text: the counts
constexpr USHORT IdLines = 41;   // list box: one line a file, "PATH: reason"
constexpr USHORT CmdOk = USHORT(DID_OK);

} // namespace result_dialog

// Shows the dialog modally over owner, titled caption, until the person closes it.
void showRunResult(HWND owner, const std::string& caption, const std::string& summary,
                   const std::vector<std::string>& lines);
