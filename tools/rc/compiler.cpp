/*
 * Turns a resource script into the bytes of a library file. compileFile and compileText differ
 * only in how they open the Script; compileOpened then has compileScript pass each statement to
 * the parser found by its keyword, and serializes the finished library.
 */
#include "compiler.h"

#include "statements.h"

namespace {

const Statement* findStatement(const std::string& keyword) {
    for (const Statement& statement : statements())
        if (statement.keyword == keyword)
            return &statement;
    return nullptr;
}

CompileResult compileOpened(Script& script) {
    CompileResult result;
    Library library;
    if (!script.failed() && compileScript(script, library)) {
        result.ok = true;
        result.library = library.serialize();
    }
    // The files are copied on failure too, so a refused script still tells which files were read.
    result.error = script.error();
    result.files = script.files();
    return result;
}

} // namespace

bool compileScript(Script& script, Library& library) {
    while (!script.atEnd()) {
        Token keyword = script.next();
        const Statement* statement =
            keyword.kind == TokenKind::Word ? findStatement(keyword.text) : nullptr;
        if (!statement)
            return script.fail(keyword.where, "unknown statement " + keyword.text);
        if (!statement->parse(script, library, keyword))
            return false;
    }
    // The loop tests only for the end of the script, so a failed script must be ruled out before
    // the library is finished.
    return !script.failed() && library.finish(script);
}

CompileResult compileFile(const std::string& path) {
    Script script;
    script.open(path);
    return compileOpened(script);
}

CompileResult compileText(const std::string& name, const std::string& text) {
    Script script;
    script.openText(name, text);
    return compileOpened(script);
}
