// The calls of the tools' module, plain C functions that the page's wrapper
// (web/page/src/module.ts) presents as RefereeModule. Each press takes the same texts and codes as
// the desktop windows and answers with what the window shows, or with the error that ended the
// action (Guarded.h). Texts come in as NUL-terminated UTF-8 that the wrapper allocated; answers
// go out as JSON text that stays valid until the next call.

#include "shell/core/JsonWriter.h"
#include "shell/core/MessageTexts.h"
#include "shell/form/FormDescription.h"
#include "shell/form/ToolRegistry.h"
#include "web/module/Guarded.h"
#include "web/module/PagePress.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The test build of the module (REFEREE_WEB_TESTS) lets a browser test script each window's
// draws; the page's own build has the plain window generator.
#ifdef REFEREE_WEB_TESTS
#include "web/testing/ScriptedWindowRandom.h"
using PageRandom = ScriptedWindowRandom;
#else
#include "web/module/WindowRandom.h"
using PageRandom = WindowRandom;
#endif

namespace {

const char* KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Frame:
        return "frame";
    case ControlKind::Label:
        return "label";
    case ControlKind::TextField:
        return "text";
    case ControlKind::PushButton:
        return "button";
    case ControlKind::OptionButton:
        return "option";
    case ControlKind::Picture:
        return "picture";
    }
    return "label";
}

const char* MenuKindName(MenuItemKind kind) {
    switch (kind) {
    case MenuItemKind::Menu:
        return "menu";
    case MenuItemKind::Entry:
        return "entry";
    case MenuItemKind::Separator:
        return "separator";
    }
    return "entry";
}

const char* AlignmentName(Alignment alignment) {
    switch (alignment) {
    case Alignment::MiddleLeft:
        return "middle-left";
    case Alignment::TopLeft:
        return "top-left";
    case Alignment::TopCentre:
        return "top-centre";
    }
    return "middle-left";
}

const char* AnnounceName(Announce announce) {
    switch (announce) {
    case Announce::Never:
        return "never";
    case Announce::CaptionAndValue:
        return "caption-and-value";
    }
    return "never";
}

const char* RoleName(ButtonRole role) {
    switch (role) {
    case ButtonRole::None:
        return "none";
    case ButtonRole::Calculate:
        return "calculate";
    case ButtonRole::Exit:
        return "exit";
    }
    return "none";
}

void WriteFont(JsonWriter& out, const Font& font) {
    out.BeginObject();
    out.Key("family").String(font.family);
    out.Key("points").Number(font.points);
    out.Key("bold").Bool(font.bold);
    out.EndObject();
}

void WriteSelection(JsonWriter& out, const Selection& selects) {
    out.Key("selectsField").String(selects.codes != nullptr ? selects.codes->field : "");
    out.Key("selectsValue").Integer(int{selects.value});
}

// The selection codes a window holds, each with its start value: { AttackMode: 0, ... }.
void WriteCodes(JsonWriter& out, const FormDescription& form) {
    out.BeginObject();
    for (const CodeList* list : CodeListsOf(form))
        out.Key(list->field).Integer(int{list->start});
    out.EndObject();
}

void WriteControl(JsonWriter& out, const Control& row) {
    out.BeginObject();
    out.Key("name").String(row.name);
    out.Key("kind").String(KindName(row.kind));
    out.Key("container").String(row.container);
    out.Key("caption").String(row.caption);
    out.Key("left").Integer(row.box.left);
    out.Key("top").Integer(row.box.top);
    out.Key("width").Integer(row.box.width);
    out.Key("height").Integer(row.box.height);
    out.Key("tab").Integer(row.tabIndex);
    out.Key("foreColor").Integer(row.look.text);
    out.Key("backColor").Integer(row.look.background);
    out.Key("accessibleName").String(row.accessibleName);
    out.Key("font");
    WriteFont(out, row.font);
    out.Key("align").String(AlignmentName(row.alignment));
    out.Key("showsResult").Bool(row.showsResult);
    out.Key("announce").String(AnnounceName(row.announce));
    out.Key("picture").String(row.picture);
    WriteSelection(out, row.selects);
    out.Key("role").String(RoleName(row.role));
    out.EndObject();
}

void WriteMenu(JsonWriter& out, const MenuItem& row) {
    out.BeginObject();
    out.Key("name").String(row.name);
    out.Key("kind").String(MenuKindName(row.kind));
    out.Key("parent").String(row.parent);
    out.Key("caption").String(row.caption);
    WriteSelection(out, row.selects);
    out.EndObject();
}

} // namespace

extern "C" {

// A window's random source, which the window keeps as long as it stands.
EMSCRIPTEN_KEEPALIVE PageRandom* random_new() {
    return new PageRandom;
}

EMSCRIPTEN_KEEPALIVE void random_delete(PageRandom* random) {
    delete random;
}

// A press of Calculate of the tool of that place in the registry, on its inputs (InputsOf). The
// value is the press's record as the page applies it (WriteRecord); an error that is not the
// calculation's is its error too, in the desktop's words, which the desktop's guard would show.
EMSCRIPTEN_KEEPALIVE const char* press(PageRandom* random, int toolIndex, const char* inputs) {
    return Reply([&](JsonWriter& value) {
        if (toolIndex < 0 || static_cast<std::size_t>(toolIndex) >= Tools().size())
            throw std::invalid_argument("the registry has no tool of that place");
        const Tool& tool = *Tools()[static_cast<std::size_t>(toolIndex)];
        const PressInputs given = InputsOf(tool, inputs);
        PressRecord record;
        try {
            Press(tool, given, *random, record);
        } catch (...) {
            record.error = CurrentErrorMessage(); // with what the press wrote before it
        }
        WriteRecord(value, tool, record);
    });
}

// Every tool of the registry, in its order: its name, its line for the list of tools, its
// picture, its inputs ({name, field: the text field it is read from, or code: the selection code
// it is}), and its window's description, the table the desktop window is built from, for the page
// to draw its window from.
EMSCRIPTEN_KEEPALIVE const char* window_tables() {
    return Reply([](JsonWriter& value) {
        value.BeginArray();
        for (const Tool* tool : Tools()) {
            const FormDescription* form = &tool->form;
            value.BeginObject();
            value.Key("tool").String(tool->name);
            value.Key("summary").String(tool->summary);
            value.Key("picture").String(tool->picture);
            value.Key("inputs").BeginArray();
            for (const ToolInput& input : tool->inputs) {
                value.BeginObject().Key("name").String(input.name);
                value.Key("field").String(input.field);
                value.Key("code").String(input.codes != nullptr ? input.codes->field : "");
                value.EndObject();
            }
            value.EndArray();
            value.Key("name").String(form->name);
            value.Key("caption").String(form->title);
            value.Key("width").Integer(form->clientWidth);
            value.Key("height").Integer(form->clientHeight);
            value.Key("font");
            WriteFont(value, kWindowFont);
            value.Key("codes");
            WriteCodes(value, *form);
            value.Key("controls").BeginArray();
            for (const Control& row : form->controls)
                WriteControl(value, row);
            value.EndArray();
            value.Key("menuBar").Bool(form->hasMenuBar);
            value.Key("menus").BeginArray();
            for (const MenuItem& row : form->menu)
                WriteMenu(value, row);
            value.EndArray();
            value.EndObject();
        }
        value.EndArray();
    });
}

// The texts of the message boxes: the title, the About text and the words for an error that is
// not the calculation's, as the desktop shell shows them.
EMSCRIPTEN_KEEPALIVE const char* messages() {
    return Reply([](JsonWriter& value) {
        value.BeginObject();
        value.Key("title").String(kMessageTitle);
        value.Key("unexpected").String(kUnexpectedMessage);
        value.Key("about").String(kAboutText);
        value.EndObject();
    });
}

#ifdef REFEREE_WEB_TESTS
// From now on the window's draws are these count floats, in order; re-seeds do nothing.
EMSCRIPTEN_KEEPALIVE void random_script(PageRandom* random, const float* draws, int count) {
    random->Script(std::vector<float>(draws, draws + count));
}

// Draws since the window was made, scripted or not.
EMSCRIPTEN_KEEPALIVE double random_draws(const PageRandom* random) {
    return static_cast<double>(random->draws());
}
#endif

} // extern "C"
