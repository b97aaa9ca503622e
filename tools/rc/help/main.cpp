// tarvo-hc: compiles a help source into a help library, checked against the help tables of
// its language module.
//
//   tarvo-hc [--module SCRIPT.rc] [--depfile FILE] -o OUTPUT.hlp SOURCE
//
// Exit status 0 on success; 1 with "file:line: reason" on standard error when the help source
// (or the module script) is refused; 2 for a usage error.
#include "help_compiler.h"
#include "output.h"

#include <cstdio>
#include <string>

namespace {

struct Options {
    std::string source, output, module, depfile;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        bool hasValue = i + 1 < argc;
        if (argument == "-o" && hasValue)
            options.output = argv[++i];
        else if (argument == "--module" && hasValue)
            options.module = argv[++i];
        else if (argument == "--depfile" && hasValue)
            options.depfile = argv[++i];
        else if (!argument.empty() && argument[0] != '-' && options.source.empty())
            options.source = argument;
        else
            return false;
    }
    return !options.source.empty() && !options.output.empty();
}

bool write(const std::string& path, const std::string& bytes) {
    std::string reason;
    if (writeWholeFile(path, bytes, reason))
        return true;
    std::fprintf(stderr, "tarvo-hc: cannot write %s: %s\n", path.c_str(), reason.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: tarvo-hc [--module SCRIPT.rc] [--depfile FILE] -o OUTPUT SOURCE\n");
        return 2;
    }
    std::optional<HelpInput> module;
    if (!options.module.empty())
        module = HelpInput{options.module, std::nullopt};
    HelpCompileResult result = compileHelp({options.source, std::nullopt}, module);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    if (!write(options.output, std::string(result.library.begin(), result.library.end())))
        return 1;
    if (!options.depfile.empty() &&
        !write(options.depfile, dependencyFile(options.output, result.files)))
        return 1;
    return 0;
}
