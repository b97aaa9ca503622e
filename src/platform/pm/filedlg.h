// The standard file dialog: open or save-as, one or several files; the driver asks the user.
#pragma once

#include "platform/os2types.h"
#include "platform/pm/window.h"

constexpr ULONG CCHMAXPATH = 260;

constexpr ULONG FDS_CENTER = 0x00000001;
constexpr ULONG FDS_CUSTOM = 0x00000002; // texts from template usDlgId of hMod
constexpr ULONG FDS_FILTERUNION = 0x00000004;
constexpr ULONG FDS_HELPBUTTON = 0x00000008;
constexpr ULONG FDS_APPLYBUTTON = 0x00000010;
constexpr ULONG FDS_PRELOAD_VOLINFO = 0x00000020;
constexpr ULONG FDS_MODELESS = 0x00000040;
constexpr ULONG FDS_INCLUDE_EAS = 0x00000080;
constexpr ULONG FDS_OPEN_DIALOG = 0x00000100;
constexpr ULONG FDS_SAVEAS_DIALOG = 0x00000200;
constexpr ULONG FDS_MULTIPLESEL = 0x00000400;
constexpr ULONG FDS_ENABLEFILELB = 0x00000800;

// Return codes in lSRC.
constexpr LONG FDS_SUCCESSFUL = 0;
constexpr LONG FDS_ERR_DEALLOCATE_MEMORY = 1;

struct FILEDLG {
    ULONG cbSize; // sizeof(FILEDLG)
    ULONG fl;     // FDS_* flags
    ULONG ulUser;
    LONG lReturn; // out: DID_OK or DID_CANCEL
    LONG lSRC;    // out: FDS_SUCCESSFUL or an error
    PSZ pszTitle; // null: the driver's own title
    PSZ pszOKButton;
    PFNWP pfnDlgProc;     // with FDS_CUSTOM; should pass everything to WinDefFileDlgProc
    PSZ pszIType;         // initial type, or null
    PCSZ* papszITypeList; // type names, ended by a null entry, or null
    PSZ pszIDrive;
    PCSZ* papszIDriveList;
    HMODULE hMod;                // with FDS_CUSTOM: library of template usDlgId
    CHAR szFullFile[CCHMAXPATH]; // in: initial name; out: the (first) file chosen
    PSZ* papszFQFilename;        // out, with FDS_MULTIPLESEL: every file chosen; free it with
                                 // WinFreeFileDlgList
    ULONG ulFQFCount;            // out: the number of files chosen
    USHORT usDlgId;
    SHORT x;
    SHORT y;
    SHORT sEAType;
};

// Shows the dialog and fills the record's results; returns a nonzero handle when the dialog
// ran (whatever the user chose: see lReturn), 0 when it could not (no driver, bad cbSize,
// missing custom template). With FDS_MULTIPLESEL, papszFQFilename is set only when at least
// one file was chosen.
HWND WinFileDlg(HWND parent, HWND owner, FILEDLG* dialog);
MRESULT WinDefFileDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2);
// Frees a list returned in papszFQFilename; null is allowed.
BOOL WinFreeFileDlgList(PSZ* list);
