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

int main(int argc, char** argv) {
    std::map<std::string, std::string> options = {{"-o", ""}, {"--module", ""}, {"--depfile", ""}};
    std::string source;
    if (!readCompilerArguments(argc, argv, options, source)) {
        std::fprintf(stderr,
                     "usage: tarvo-hc [--module SCRIPT.rc] [--depfile FILE] -o OUTPUT SOURCE\n");
        return 2;
    }
    std::optional<HelpInput> module;
    if (!options["--module"].empty())
        module = HelpInput{options["--module"], std::nullopt};
    HelpCompileResult result = compileHelp({source, std::nullopt}, module);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    const std::string& output = options["-o"];
    if (!writeToolOutput("tarvo-hc", output,
                         std::string(result.library.begin(), result.library.end())))
        return 1;
    const std::string& depfile = options["--depfile"];
    if (!depfile.empty() &&
        !writeToolOutput("tarvo-hc", depfile, dependencyFile(output, result.files)))
        return 1;
    return 0;
}
