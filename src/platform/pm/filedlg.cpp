// The standard file dialog: the driver asks the user, the record receives the answer.
#include "platform/pm/window_table.h"
#include "platform/resource_types.h"

#include <cstdlib>
#include <cstring>

namespace {
// A pseudo handle: the dialog has ended when WinFileDlg returns.
constexpr HWND FileDialogDone = 0x7FFF0001;

std::vector<std::string> typeList(PCSZ* list) {
    std::vector<std::string> types;
    for (std::size_t i = 0; list != nullptr && list[i] != nullptr && i < 1000; ++i)
        types.emplace_back(list[i]);
    return types;
}

FileDialogRequest requestFrom(HWND owner, const FILEDLG& d) {
    FileDialogRequest request;
    request.owner = owner;
    request.saveAs = (d.fl & FDS_SAVEAS_DIALOG) != 0;
    request.multiple = (d.fl & FDS_MULTIPLESEL) != 0;
    request.title = d.pszTitle ? d.pszTitle : "";
    request.okButton = d.pszOKButton ? d.pszOKButton : "";
    request.initialFile.assign(d.szFullFile, strnlen(d.szFullFile, CCHMAXPATH));
    request.types = typeList(d.papszITypeList);
    return request;
}

// A list of NUL-terminated copies, ended by a null entry, in one allocation per text.
PSZ* fileList(const std::vector<std::string>& files) {
    auto list = static_cast<PSZ*>(std::calloc(files.size() + 1, sizeof(PSZ)));
    if (list == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < files.size(); ++i) {
        list[i] = static_cast<PSZ>(std::malloc(files[i].size() + 1));
        if (list[i] == nullptr) {
            WinFreeFileDlgList(list);
            return nullptr;
        }
        std::memcpy(list[i], files[i].c_str(), files[i].size() + 1);
    }
    return list;
}

void storeAnswer(FILEDLG& d, FileDialogAnswer answer) {
    // A path that does not fit the record's 260 bytes cannot be handed on whole: it is left
    // out rather than cut into the name of another file.
    std::erase_if(answer.files, [](const std::string& f) { return f.size() >= CCHMAXPATH; });
    if (!(d.fl & FDS_MULTIPLESEL))
        answer.files.resize(std::min<std::size_t>(answer.files.size(), 1));
    if (!answer.ok || answer.files.empty()) {
        d.lReturn = DID_CANCEL;
        return;
    }
    d.lReturn = DID_OK;
    std::memcpy(d.szFullFile, answer.files[0].c_str(), answer.files[0].size() + 1);
    d.ulFQFCount = static_cast<ULONG>(answer.files.size());
    if (d.fl & FDS_MULTIPLESEL) {
        d.papszFQFilename = fileList(answer.files);
        if (d.papszFQFilename == nullptr) {
            d.lReturn = DID_CANCEL;
            d.ulFQFCount = 0;
            d.lSRC = FDS_ERR_DEALLOCATE_MEMORY;
        }
    }
}
} // namespace

HWND WinFileDlg(HWND, HWND owner, FILEDLG* d) {
    Driver* driver = currentDriver();
    if (driver == nullptr || d == nullptr || d->cbSize != sizeof(FILEDLG))
        return 0;
    d->lReturn = DID_CANCEL;
    d->lSRC = FDS_SUCCESSFUL;
    d->papszFQFilename = nullptr;
    d->ulFQFCount = 0;
    FileDialogRequest request = requestFrom(owner, *d);
    std::optional<DialogTemplate> custom;
    if (d->fl & FDS_CUSTOM) {
        custom = decodeDialog(resourceBytes(d->hMod, RT_DIALOG, d->usDlgId));
        if (!custom)
            return 0;
        request.custom = &*custom;
    }
    storeAnswer(*d, driver->fileDialog(request));
    return FileDialogDone;
}

MRESULT WinDefFileDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefDlgProc(dialog, msg, mp1, mp2);
}

BOOL WinFreeFileDlgList(PSZ* list) {
    if (list == nullptr)
        return TRUE;
    for (std::size_t i = 0; list[i] != nullptr; ++i)
        std::free(list[i]);
    std::free(list);
    return TRUE;
}
