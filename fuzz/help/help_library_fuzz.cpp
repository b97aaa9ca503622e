// Decodes any bytes as a help library; when they are accepted, everything the viewer reads is
// read, and the library written again must read back the same.
#include "platform/pm/help/help_library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<HelpLibrary> library = decodeHelpLibrary(ByteSpan(data, size));
    if (!library)
        return 0;
    volatile std::size_t sum = 0;
    std::vector<int> parents = library->contentsParents();
    for (std::size_t i = 0; i < library->panels.size(); ++i) {
        if (parents[i] >= int(i))
            __builtin_trap(); // a parent comes before its children
        sum = sum + helpPanelText(library->panels[i]).size();
    }
    std::optional<HelpLibrary> again = decodeHelpLibrary(encodeHelpLibrary(*library));
    if (!again || !(*again == *library))
        __builtin_trap();
    return 0;
}
