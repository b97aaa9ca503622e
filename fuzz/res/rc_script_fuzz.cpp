// Compiles any bytes as a resource script: it is refused with a message or compiled, never
// crashes or hangs; a compiled library always loads.
#include "compiler.h"
#include "platform/dos/module.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Includes resolve against a directory without scripts, so the input stays the only file.
    CompileResult result =
        compileText("/nonexistent/fuzz.rc", std::string(reinterpret_cast<const char*>(data), size));
    if (result.ok &&
        registerExecutableResources(result.library.data(), result.library.size()) != NO_ERROR)
        __builtin_trap();
    if (!result.ok && result.error.empty())
        __builtin_trap();
    registerExecutableResources(nullptr, 0);
    return 0;
}
