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

namespace {

struct Options {
    std::string script, output, symbol, depfile;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        bool hasValue = i + 1 < argc;
        if (argument == "-o" && hasValue)
            options.output = argv[++i];
        else if (argument == "--cpp" && hasValue)
            options.symbol = argv[++i];
        else if (argument == "--depfile" && hasValue)
            options.depfile = argv[++i];
        else if (!argument.empty() && argument[0] != '-' && options.script.empty())
            options.script = argument;
        else
            return false;
    }
    return !options.script.empty() && !options.output.empty();
}

bool write(const std::string& path, const std::string& bytes) {
    std::string reason;
    if (writeWholeFile(path, bytes, reason))
        return true;
    std::fprintf(stderr, "tarvo-rc: cannot write %s: %s\n", path.c_str(), reason.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: tarvo-rc [--cpp SYMBOL] [--depfile FILE] -o OUTPUT SCRIPT\n");
        return 2;
    }
    CompileResult result = compileFile(options.script);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    std::string bytes = options.symbol.empty()
                            ? std::string(result.library.begin(), result.library.end())
                            : librarySource(result.library, options.symbol);
    if (!write(options.output, bytes))
        return 1;
    if (!options.depfile.empty() &&
        !write(options.depfile, dependencyFile(options.output, result.files)))
        return 1;
    return 0;
}
