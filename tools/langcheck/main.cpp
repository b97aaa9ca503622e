// tarvo-lang-check: checks the language modules against each other and each one's mnemonics.
//
//   tarvo-lang-check [--stamp FILE] MODULE.dll ...
//
// Prints every problem on standard error and exits 1; exits 0 (and writes the stamp file,
// which the build uses as this step's output) when the modules agree; 2 for a usage error.
#include "comparison.h"
#include "mnemonics.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string stamp;
    std::vector<std::string> modules;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--stamp" && i + 1 < argc)
            options.stamp = argv[++i];
        else if (!argument.empty() && argument[0] != '-')
            options.modules.push_back(argument);
        else
            return false;
    }
    return !options.modules.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: tarvo-lang-check [--stamp FILE] MODULE.dll ...\n");
        return 2;
    }
    std::vector<ModuleContents> modules(options.modules.size());
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        std::string reason;
        if (!readModule(options.modules[i], modules[i], reason))
            problems.push_back(reason);
    }
    if (problems.empty()) {
        problems = moduleDifferences(modules);
        for (const ModuleContents& module : modules)
            for (std::string& problem : mnemonicProblems(module))
                problems.push_back(std::move(problem));
    }
    for (const std::string& problem : problems)
        std::fprintf(stderr, "tarvo-lang-check: %s\n", problem.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr,
                     "tarvo-lang-check: the language modules disagree; every module under lang/ "
                     "must define the same resources\n");
        return 1;
    }
    if (!options.stamp.empty() && !std::ofstream(options.stamp)) {
        std::fprintf(stderr, "tarvo-lang-check: cannot write %s\n", options.stamp.c_str());
        return 1;
    }
    return 0;
}
