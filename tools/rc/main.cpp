// tarvo-rc: compiles a resource script into a resource library, or into a C++ source holding
// the library bytes (for resources built into an executable).
//
//   tarvo-rc [--cpp SYMBOL] [--depfile FILE] -o OUTPUT SCRIPT
//
// Exit status 0 on success; 1 with "file:line: reason" on standard error when the script is
// refused; 2 for a usage error.
#include "compiler.h"
#include "output.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::map<std::string, std::string> options = {{"-o", ""}, {"--cpp", ""}, {"--depfile", ""}};
    std::string script;
    if (!readCompilerArguments(argc, argv, options, script)) {
        std::fprintf(stderr, "usage: tarvo-rc [--cpp SYMBOL] [--depfile FILE] -o OUTPUT SCRIPT\n");
        return 2;
    }
    CompileResult result = compileFile(script);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    const std::string& output = options["-o"];
    const std::string& symbol = options["--cpp"];
    std::string bytes = symbol.empty() ? std::string(result.library.begin(), result.library.end())
                                       : librarySource(result.library, symbol);
    if (!writeToolOutput("tarvo-rc", output, bytes))
        return 1;
    const std::string& depfile = options["--depfile"];
    if (!depfile.empty() &&
        !writeToolOutput("tarvo-rc", depfile, dependencyFile(output, result.files)))
        return 1;
    return 0;
}
