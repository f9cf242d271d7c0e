// The calls of the tools' module, plain C functions that the page's wrapper
// (web/page/src/module.ts) presents as RefereeModule. Each press takes the same texts and codes as
// the desktop windows and answers with what the window shows, or with the error that ended the
// action (Guarded.h). Texts come in as NUL-terminated UTF-8 that the wrapper allocated; answers
// go out as JSON text that stays valid until the next call.

#include "missiles/core/ResolveVolley.h"
#include "missiles/core/SelectionCodes.h"
#include "missiles/form/frmMissilesForm.h"
#include "nuclear/core/PressCalculate.h"
#include "nuclear/form/frmNuclearForm.h"
#include "rodazod/core/FieldSink.h"
#include "rodazod/core/FieldTexts.h"
#include "rodazod/core/RollVariant.h"
#include "rodazod/core/VariantSummary.h"
#include "rodazod/form/frmRodazod1Form.h"
#include "shell/core/MessageTexts.h"
#include "shell/core/NumberText.h"
#include "shell/form/FormDescription.h"
#include "web/module/Guarded.h"
#include "web/module/JsonWriter.h"

#include <emscripten/emscripten.h>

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

// Keeps each field write of a press, in order, for the page to make once the press is over, and
// the texts for the summary.
class RecordingSink final : public FieldSink {
public:
    void SetText(std::string_view field, std::string_view text) override {
        writes_.emplace_back(field, text);
        shown_.SetText(field, text);
    }
    const std::vector<std::pair<std::string, std::string>>& writes() const { return writes_; }
    const FieldTexts& shown() const { return shown_; }

private:
    std::vector<std::pair<std::string, std::string>> writes_;
    FieldTexts shown_;
};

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

// The text Output shows: IntegerText of the hits.
EMSCRIPTEN_KEEPALIVE const char* resolve_volley(PageRandom* random, const char* countText,
                                                int attackMode, int jammingType, int missileType) {
    return Reply([&](JsonWriter& value) {
        value.String(IntegerText(ResolveVolley(countText, static_cast<Int16>(attackMode),
                                               static_cast<Int16>(jammingType),
                                               static_cast<Int16>(missileType), *random)));
    });
}

// { kind: "damage", text } for labelOutput, or { kind: "message", text } for a stop box.
EMSCRIPTEN_KEEPALIVE const char* press_nuclear(PageRandom* random, const char* yieldText,
                                               const char* rangeText, int blastLocation) {
    return Reply([&](JsonWriter& value) {
        const CalculateOutcome outcome =
            PressCalculate(yieldText, rangeText, static_cast<Int16>(blastLocation), *random);
        value.BeginObject();
        value.Key("kind").String(outcome.kind == CalculateOutcome::Kind::Damage ? "damage"
                                                                                : "message");
        value.Key("text").String(outcome.text);
        value.EndObject();
    });
}

// Rolls a variant; the value is the sentence that announces it (VariantSummary), and "fields" the
// field writes [field, text] in the order the roll made them, those before an error too.
EMSCRIPTEN_KEEPALIVE const char* press_rodazod(PageRandom* random) {
    RecordingSink sink;
    JsonWriter reply;
    reply.BeginObject();
    Guarded(reply, [&](JsonWriter& value) {
        RollVariant(*random, sink);
        value.String(
            VariantSummary([&](std::string_view field) { return sink.shown().Text(field); }));
    });
    reply.Key("fields").BeginArray();
    for (const auto& [field, text] : sink.writes())
        reply.BeginArray().String(field).String(text).EndArray();
    reply.EndArray().EndObject();
    return Keep(std::move(reply));
}

// The three windows' descriptions, the tables the desktop windows are built from, for the page
// to draw its windows from.
EMSCRIPTEN_KEEPALIVE const char* window_tables() {
    return Reply([](JsonWriter& value) {
        value.BeginArray();
        for (const FormDescription* form : {&kMissilesForm, &kNuclearForm, &kRodazodForm}) {
            value.BeginObject();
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
