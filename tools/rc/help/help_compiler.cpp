/*
 * Encodes a help source as a help library and, when a module is given, compiles that module's
 * script just to learn which panels its help tables name. The source is read first because
 * checkModule looks those panels up in it. Each step returns early with its error, leaving ok
 * false.
 */
#include "help_compiler.h"

#include "compiler.h"
#include "help_source.h"
#include "platform/pm/help/help_library.h"

#include <filesystem>

namespace {

// Compiles the module script and checks every panel its help tables name.
bool checkModule(const HelpInput& module, const HelpSourceResult& source,
                 HelpCompileResult& result) {
    Script script;
    if (module.text)
        script.openText(module.name, *module.text);
    else
        script.open(module.name);
    Library library;
    bool compiled = !script.failed() && compileScript(script, library);
    // Added before the result is tested, so the dependencies include the script's files even when
    // it does not compile.
    result.files.insert(result.files.end(), script.files().begin(), script.files().end());
    if (!compiled) {
        result.error = script.error();
        return false;
    }
    const std::string helpName = std::filesystem::path(source.files.front()).filename().string();
    // Stops at the first missing panel; the error takes the position of the table entry, not of
    // the help source.
    for (const Library::PanelReference& reference : library.helpPanelReferences()) {
        if (!source.library.find(reference.panel)) {
            result.error = reference.where.file + ":" + std::to_string(reference.where.line) +
                           ": the help table names panel " + std::to_string(reference.panel) +
                           ", which " + helpName + " does not have";
            return false;
        }
    }
    return true;
}

} // namespace

HelpCompileResult compileHelp(const HelpInput& source, const std::optional<HelpInput>& module) {
    HelpSourceResult help =
        source.text ? readHelpSourceText(source.name, *source.text) : readHelpSource(source.name);
    HelpCompileResult result;
    result.files = help.files;
    if (!help.ok) {
        result.error = help.error;
        return result;
    }
    if (module && !checkModule(*module, help, result))
        return result;
    result.library = encodeHelpLibrary(help.library);
    // The size is known only after encoding, so the bytes are dropped again to keep a failed
    // result without a library.
    if (result.library.size() > MaxHelpLibrarySize) {
        result.library.clear();
        result.error = source.name + ":0: the help library would be larger than 16 MiB";
        return result;
    }
    result.ok = true;
    return result;
}
