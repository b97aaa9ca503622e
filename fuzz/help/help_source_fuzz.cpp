// Compiles any bytes as a help source: it is refused with a message or compiled, never crashes
// or hangs; a compiled library always loads.
#include "help_compiler.h"
#include "platform/pm/help/help_library.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Includes resolve against a directory without sources, so the input stays the only file.
    HelpCompileResult result = compileHelp(
        {"/nonexistent/fuzz.help", std::string(reinterpret_cast<const char*>(data), size)},
        std::nullopt);
    if (result.ok && !decodeHelpLibrary(result.library))
        __builtin_trap();
    if (!result.ok && result.error.empty())
        __builtin_trap();
    return 0;
}
