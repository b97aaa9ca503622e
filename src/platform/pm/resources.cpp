/*
 * Gives a view, not a copy, of a resource's bytes; a failed lookup or size query gives an empty
 * span.
 */
#include "platform/dos/module.h"
#include "platform/pm/window_table.h"

ByteSpan resourceBytes(HMODULE module, ULONG type, ULONG id) {
    PVOID data = nullptr;
    ULONG size = 0;
    if (DosGetResource(module, type, id, &data) != NO_ERROR || data == nullptr ||
        DosQueryResourceSize(module, type, id, &size) != NO_ERROR)
        return {};
    return ByteSpan(static_cast<const unsigned char*>(data), size);
}
