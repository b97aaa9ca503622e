// DIALOG [resource id] "title", id, x, y, cx, cy [, style [, frame flags]]
//     [PRESPARAMS name, value ...]
// BEGIN
//     CONTROL "text", id, x, y, cx, cy, class [, style]
//     PUSHBUTTON / DEFPUSHBUTTON / LTEXT / CTEXT / RTEXT / GROUPBOX / AUTOCHECKBOX / CHECKBOX /
//     AUTORADIOBUTTON / RADIOBUTTON / ENTRYFIELD / COMBOBOX "text", id, x, y, cx, cy [, style]
//     LISTBOX / SPINBUTTON / NOTEBOOK / CONTAINER ["text",] id, x, y, cx, cy [, style]
//     ... each control may be followed by PRESPARAMS lines
// END
// Coordinates are dialog units from the bottom left. A given style is added to the form's
// default style; NOT name takes bits away from it. The resource id is the dialog's id unless
// one is given first. Refused: a dialog without controls, an unknown control class, two
// controls with the same id (DID_STATIC, 0xFFFF, may repeat).
#include "platform/pm/pmwin.h"
#include "platform/pm/templates.h"
#include "platform/resource_types.h"
#include "pm_names.h"
#include "statements.h"

#include <set>

namespace {

struct ControlForm {
    std::string_view keyword;
    const char* className;
    std::uint32_t style;
    bool textOptional; // LISTBOX and SPINBUTTON need no text
};

constexpr std::uint32_t Shown = WS_VISIBLE;
constexpr std::uint32_t Tab = WS_VISIBLE | WS_TABSTOP;

const ControlForm forms[] = {
    {"PUSHBUTTON", WC_BUTTON, Tab | BS_PUSHBUTTON, false},
    {"DEFPUSHBUTTON", WC_BUTTON, Tab | BS_PUSHBUTTON | BS_DEFAULT, false},
    {"LTEXT", WC_STATIC, Shown | WS_GROUP | SS_TEXT | DT_LEFT | DT_TOP, false},
    {"CTEXT", WC_STATIC, Shown | WS_GROUP | SS_TEXT | DT_CENTER | DT_TOP, false},
    {"RTEXT", WC_STATIC, Shown | WS_GROUP | SS_TEXT | DT_RIGHT | DT_TOP, false},
    {"GROUPBOX", WC_STATIC, Shown | SS_GROUPBOX, false},
    {"AUTOCHECKBOX", WC_BUTTON, Tab | BS_AUTOCHECKBOX, false},
    {"CHECKBOX", WC_BUTTON, Tab | BS_CHECKBOX, false},
    {"AUTORADIOBUTTON", WC_BUTTON, Tab | BS_AUTORADIOBUTTON, false},
    {"RADIOBUTTON", WC_BUTTON, Tab | BS_RADIOBUTTON, false},
    {"ENTRYFIELD", WC_ENTRYFIELD, Tab | ES_LEFT | ES_MARGIN | ES_AUTOSCROLL, false},
    {"COMBOBOX", WC_COMBOBOX, Tab | CBS_DROPDOWN, false},
    {"LISTBOX", WC_LISTBOX, Tab, true},
    {"SPINBUTTON", WC_SPINBUTTON, Tab | SPBS_MASTER | SPBS_NUMERICONLY, true},
    {"NOTEBOOK", WC_NOTEBOOK, Tab, true},
    {"CONTAINER", WC_CONTAINER, Tab, true},
    {"CONTROL", nullptr, Shown, false},
};

struct ClassName {
    std::string_view word;
    const char* name;
};
const ClassName classNames[] = {
    {"WC_STATIC", WC_STATIC},     {"WC_BUTTON", WC_BUTTON},       {"WC_ENTRYFIELD", WC_ENTRYFIELD},
    {"WC_COMBOBOX", WC_COMBOBOX}, {"WC_LISTBOX", WC_LISTBOX},     {"WC_SPINBUTTON", WC_SPINBUTTON},
    {"WC_NOTEBOOK", WC_NOTEBOOK}, {"WC_CONTAINER", WC_CONTAINER},
};

const ControlForm* formOf(const Token& t) {
    if (t.kind != TokenKind::Word)
        return nullptr;
    for (const ControlForm& f : forms) {
        if (f.keyword == t.text)
            return &f;
    }
    return nullptr;
}

// A class as a WC_ name or as the class's own name in a string.
bool controlClass(Script& script, std::string& name) {
    Token t = script.next();
    for (const ClassName& c : classNames) {
        if ((t.kind == TokenKind::Word && c.word == t.text) ||
            (t.kind == TokenKind::String && t.text == c.name)) {
            name = c.name;
            return true;
        }
    }
    return script.fail(t.where, "unknown control class " + t.text);
}

bool coordinates(Script& script, SHORT& x, SHORT& y, SHORT& cx, SHORT& cy) {
    std::int64_t v[4];
    const char* what[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        script.skipComma();
        if (!pmNumber(script, v[i], i < 2 ? -32768 : 0, 32767, what[i]))
            return false;
    }
    x = SHORT(v[0]), y = SHORT(v[1]), cx = SHORT(v[2]), cy = SHORT(v[3]);
    return true;
}

// PRESPARAMS name, value {, value}: a string is stored with its NUL, a number as 4 bytes.
bool presParams(Script& script, std::vector<PresParamTemplate>& params) {
    while (script.accept("PRESPARAMS")) {
        PresParamTemplate p;
        std::int64_t id = 0;
        if (!pmNumber(script, id, 1, 0xFFFFFFFF, "presentation parameter"))
            return false;
        p.id = static_cast<ULONG>(id);
        script.skipComma();
        do {
            if (script.peek().kind == TokenKind::String) {
                std::string text;
                if (!script.string(text))
                    return false;
                p.value.insert(p.value.end(), text.begin(), text.end());
                p.value.push_back(0);
            } else {
                std::int64_t v = 0;
                if (!pmExpression(script, v))
                    return false;
                for (int i = 0; i < 4; ++i)
                    p.value.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
            }
        } while (script.accept(","));
        params.push_back(std::move(p));
    }
    return true;
}

bool optionalStyle(Script& script, std::uint32_t defaults, ULONG& style) {
    style = defaults;
    if (!script.accept(","))
        return true;
    StyleValue value;
    if (!pmStyle(script, value))
        return false;
    style = value.applyTo(defaults);
    return true;
}

bool control(Script& script, const ControlForm& form, ControlTemplate& c) {
    std::int64_t id = 0;
    if (!form.textOptional || script.peek().kind == TokenKind::String) {
        if (!script.text(c.text))
            return false;
        script.skipComma();
    }
    if (!pmNumber(script, id, -1, 0xFFFF, "control id") ||
        !coordinates(script, c.x, c.y, c.cx, c.cy))
        return false;
    c.id = static_cast<USHORT>(id);
    if (form.className != nullptr) {
        c.className = form.className;
    } else {
        script.skipComma();
        if (!controlClass(script, c.className))
            return false;
    }
    return optionalStyle(script, form.style, c.style) && presParams(script, c.presParams);
}

bool header(Script& script, DialogTemplate& d, std::int64_t& resourceId) {
    resourceId = -1;
    if (script.peek().kind != TokenKind::String) {
        if (!pmNumber(script, resourceId, 0, 0xFFFF, "resource id"))
            return false;
        script.skipComma();
    }
    std::int64_t id = 0;
    if (!script.text(d.title))
        return false;
    script.skipComma();
    if (!pmNumber(script, id, 0, 0xFFFF, "dialog id") || !coordinates(script, d.x, d.y, d.cx, d.cy))
        return false;
    d.id = static_cast<USHORT>(id);
    if (resourceId < 0)
        resourceId = id;
    d.frameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
    if (!optionalStyle(script, FS_DLGBORDER, d.style))
        return false;
    if (script.accept(",")) {
        StyleValue flags;
        if (!pmStyle(script, flags))
            return false;
        d.frameFlags = flags.applyTo(0);
    }
    return presParams(script, d.presParams);
}

bool controls(Script& script, const Token& keyword, DialogTemplate& d) {
    std::set<USHORT> ids;
    const Token& open = script.peek();
    if (open.text != "{" && open.text != "BEGIN")
        return script.fail(keyword.where, "dialog " + std::to_string(d.id) + " has no controls");
    if (!script.openBlock())
        return false;
    while (!script.acceptBlockEnd()) {
        if (script.atEnd())
            return script.fail(keyword.where, "DIALOG without its closing }");
        Token t = script.next();
        const ControlForm* form = formOf(t);
        if (form == nullptr)
            return script.fail(t.where, "unknown control statement " + t.text);
        ControlTemplate c;
        if (!control(script, *form, c))
            return false;
        if (c.id != 0xFFFF && !ids.insert(c.id).second)
            return script.fail(t.where, "duplicate control id " + std::to_string(c.id));
        d.controls.push_back(std::move(c));
    }
    if (d.controls.empty())
        return script.fail(keyword.where, "dialog " + std::to_string(d.id) + " has no controls");
    return true;
}

} // namespace

bool parseDialog(Script& script, Library& library, const Token& keyword) {
    DialogTemplate d;
    std::int64_t resourceId = 0;
    if (!header(script, d, resourceId) || !controls(script, keyword, d))
        return false;
    return library.add(script, RT_DIALOG, static_cast<std::uint32_t>(resourceId), encodeDialog(d),
                       keyword.where);
}
