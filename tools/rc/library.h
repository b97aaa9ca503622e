// The resources a script compiles to, and their library file (platform/dos/resource_format.h).
#pragma once

#include "script.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Library {
public:
    // Adds a resource of a type and id. Fails through the script (with the location given)
    // when the library already holds a resource of that type and id.
    bool add(Script& script, std::uint32_t type, std::uint32_t id, std::vector<unsigned char> data,
             const SourceLocation& where);
    // Adds one string of the string table. Fails on a duplicate id, a text with a NUL byte, or
    // a text that does not fit its length byte (254 bytes and the NUL).
    bool addString(Script& script, std::uint32_t id, const std::string& text,
                   const SourceLocation& where);
    // Asks that the script define the resource of that type and id somewhere: finish() fails
    // at `where` with "WHAT does not exist" when it does not (a statement naming another).
    void require(std::uint32_t type, std::uint32_t id, const std::string& what,
                 const SourceLocation& where);
    // Notes a help panel that a help table names, and where; the help compiler checks these
    // against the help library of the module (tools/rc/help).
    void referToHelpPanel(std::uint16_t panel, const SourceLocation& where);
    struct PanelReference {
        std::uint16_t panel;
        SourceLocation where;
    };
    const std::vector<PanelReference>& helpPanelReferences() const { return panelReferences; }
    // Turns the strings into bundles (type RT_STRING) and checks what was required. Call once,
    // after the whole script.
    bool finish(Script& script);
    // The library file: header, directory sorted by (type, id), the data.
    std::vector<unsigned char> serialize() const;

    // The data of a resource, or nullptr (for tests and for statements that refer to others).
    const std::vector<unsigned char>* find(std::uint32_t type, std::uint32_t id) const;

private:
    struct Entry {
        std::vector<unsigned char> data;
        SourceLocation where;
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, Entry> resources;
    std::map<std::uint32_t, Entry> strings;
    struct Requirement {
        std::uint32_t type, id;
        std::string what;
        SourceLocation where;
    };
    std::vector<Requirement> requirements;
    std::vector<PanelReference> panelReferences;
};
