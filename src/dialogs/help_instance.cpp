#include "dialogs/help_instance.h"

#include "app/show_error.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "platform/pm/help/help_manager.h"
#include "platform/pm/pmwin.h"
#include "settings/program_files.h"

#include <string>

namespace {

constexpr ULONG StrHelpCaption = 3;
constexpr ULONG StrHelpNotAssociated = 4;
constexpr ULONG StrHelpFileNotOpened = 108; // the help file's name
constexpr ULONG StrHelpFileDamaged = 109;   // the help file's name
constexpr ULONG StrHelpTableDamaged = 110;  // the language module's file name

// The viewer's own texts in the language of the module: the string that holds each.
struct ViewerText {
    ULONG which; // HVT_*
    ULONG string;
};
constexpr ViewerText ViewerTexts[] = {
    {HVT_CONTENTS, 180},     {HVT_INDEX, 181},        {HVT_SEARCH, 182},
    {HVT_BACK, 183},         {HVT_FORWARD, 184},      {HVT_KEYS, 185},
    {HVT_INDEXHINT, 186},    {HVT_SEARCHHINT, 187},   {HVT_SEARCHBUTTON, 188},
    {HVT_SEARCHPROMPT, 189}, {HVT_NOTHINGFOUND, 190}, {HVT_ONEPAGEFOUND, 191},
    {HVT_PAGESFOUND, 192}, // "%u": the number of pages
};

// Gives the viewer its texts; a string the module lacks leaves the English one.
void giveViewerTexts(HWND helpWindow) {
    for (const ViewerText& t : ViewerTexts)
        WinSendMsg(helpWindow, HM_SET_VIEWER_TEXT, MPFROMLONG(t.which),
                   MPFROMP(ResourceString(t.string).text));
}

// The record the help manager is created from: the help table of the language module, the
// program's title on the viewer, panel ids hidden, one library file.
HELPINIT helpInit(const char* libraryPath) {
    HELPINIT init =
        helpInitFor(libraryPath, helpTableFromId(HelpTableId), languageModuleHandle, ProgramTitle);
    init.hmodAccelActionBarModule = languageModuleHandle;
    return init;
}

std::string fileNameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Tells why the instance could not be created, naming what failed: the help file that could not
// be opened, the help file that is damaged, or the help table of the language module.
void tellFailure(ULONG returnCode, const std::string& helpFile, const std::string& moduleFile) {
    const char* caption = ResourceString(StrHelpCaption).text;
    if (returnCode == HMERR_LOAD_HELP_TABLE)
        showError(caption, ResourceString(StrHelpTableDamaged).text, moduleFile.c_str());
    else if (returnCode == HMERR_BAD_LIB_FILE)
        showError(caption, ResourceString(StrHelpFileDamaged).text, helpFile.c_str());
    else
        showError(caption, ResourceString(StrHelpFileNotOpened).text, helpFile.c_str());
}

} // namespace

HelpInstance::HelpInstance(HWND mainWindow, const char* helpName, const std::string& modulePath)
    : available(1) {
    // Formed as strings, so that a long directory or name is never cut into another file;
    // found ignoring case, as the settings notebook stores "English" for english.hlp.
    const std::string fileName = std::string(helpName ? helpName : "") + ".hlp";
    const std::string libraryPath = programFilePath(helpName, ".hlp");
    HELPINIT init = helpInit(libraryPath.c_str());
    helpWindow = WinCreateHelpInstance(anchorBlock, &init);
    if (helpWindow == 0 || init.ulReturnCode != 0) {
        tellFailure(init.ulReturnCode, fileName, fileNameOf(modulePath));
        available = 0;
    } else {
        giveViewerTexts(helpWindow);
    }
    // Tried also without an instance, which then fails: the person sees both boxes.
    if (!WinAssociateHelpInstance(helpWindow, mainWindow)) {
        showError(ResourceString(StrHelpCaption).text, "%s",
                  ResourceString(StrHelpNotAssociated).text);
        available = 0;
    }
}

HelpInstance::~HelpInstance() {
    if (helpWindow != 0)
        WinDestroyHelpInstance(helpWindow);
}

void HelpInstance::showPanel(USHORT panel) const {
    if (!available)
        return;
    WinSendMsg(helpWindow, HM_DISPLAY_HELP, MPFROMSHORT(panel), MPFROMSHORT(HM_RESOURCEID));
}
