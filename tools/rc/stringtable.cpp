// STRINGTABLE { id, "text" ... }: strings by id; a comma between id and text is optional, and
// adjacent literals are joined. Several tables may appear; their ids must all differ.
#include "statements.h"

bool parseStringTable(Script& script, Library& library, const Token& keyword) {
    if (!script.openBlock())
        return false;
    while (!script.acceptBlockEnd()) {
        if (script.atEnd())
            return script.fail(keyword.where, "STRINGTABLE without its closing }");
        SourceLocation where = script.peek().where;
        std::int64_t id = 0;
        std::string text;
        if (!script.number(id, 0, 0xFFFF, "string id"))
            return false;
        script.skipComma();
        if (!script.text(text))
            return false;
        if (!library.addString(script, static_cast<std::uint32_t>(id), text, where))
            return false;
    }
    return true;
}
