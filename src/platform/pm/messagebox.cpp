/*
 * Passes message boxes to the current driver, with null texts made empty and the parent ignored.
 */
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"

ULONG WinMessageBox(HWND, HWND owner, PCSZ text, PCSZ caption, ULONG id, ULONG style) {
    Driver* driver = currentDriver();
    if (driver == nullptr)
        return MBID_ERROR;
    return driver->messageBox(owner, text ? text : "", caption ? caption : "", id, style);
}
