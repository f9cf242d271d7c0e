// The JavaScript interface of the calculation cores (embind). Each press takes the same texts
// and codes as the desktop windows and either gives what the window shows or throws the error
// that ended the action: a JavaScript Error whose name is "OverflowError" or "FloatError", or
// "Error" for anything else. What a press wrote before its error stays written.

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
#include "shell/core/SystemRandom.h"
#include "shell/form/FormDescription.h"
#include "web/module/Guarded.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <vector>

// The test build of the module (REFEREE_WEB_TESTS) lets a browser test script each window's
// draws; the page's own build binds the plain window generator.
#ifdef REFEREE_WEB_TESTS
#include "web/testing/ScriptedWindowRandom.h"
using PageRandom = ScriptedWindowRandom;
#else
#include "web/module/WindowRandom.h"
using PageRandom = WindowRandom;
#endif

namespace {

using emscripten::val;

// The text Output shows: IntegerText of the hits.
std::string ResolveVolleyPress(PageRandom& random, const std::string& countText, int attackMode,
                               int jammingType, int missileType) {
    return Guarded([&] {
        return IntegerText(ResolveVolley(countText, static_cast<Int16>(attackMode),
                                         static_cast<Int16>(jammingType),
                                         static_cast<Int16>(missileType), random));
    });
}

// { kind: "damage", text } for labelOutput, or { kind: "message", text } for a stop box.
val NuclearPress(PageRandom& random, const std::string& yieldText, const std::string& rangeText,
                 int blastLocation) {
    const CalculateOutcome outcome = Guarded([&] {
        return PressCalculate(yieldText, rangeText, static_cast<Int16>(blastLocation), random);
    });
    val result = val::object();
    result.set("kind", outcome.kind == CalculateOutcome::Kind::Damage ? "damage" : "message");
    result.set("text", outcome.text);
    return result;
}

// Hands each field write of a press to a JavaScript function (field, text) as it happens, and
// keeps the texts for the summary.
class CallbackSink final : public FieldSink {
public:
    explicit CallbackSink(val setText) : setText_(std::move(setText)) {}
    void SetText(std::string_view field, std::string_view text) override {
        setText_(std::string(field), std::string(text));
        shown_.SetText(field, text);
    }
    const FieldTexts& shown() const { return shown_; }

private:
    val setText_;
    FieldTexts shown_;
};

// Rolls a variant into the page's fields; gives the sentence that announces it (VariantSummary).
std::string RodazodPress(PageRandom& random, val setText) {
    CallbackSink sink(std::move(setText));
    Guarded([&] { RollVariant(random, sink); });
    return VariantSummary([&](std::string_view field) { return sink.shown().Text(field); });
}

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

std::string Text(const char* text) {
    return text == nullptr ? std::string() : std::string(text);
}

val FontObject(const Font& font) {
    val object = val::object();
    object.set("family", Text(font.family));
    object.set("points", font.points);
    object.set("bold", font.bold);
    return object;
}

void SetSelection(val& object, const Selection& selects) {
    object.set("selectsField", selects.codes != nullptr ? Text(selects.codes->field) : "");
    object.set("selectsValue", int{selects.value});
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

// The selection codes a window holds, each with its start value: { AttackMode: 0, ... }.
val CodesObject(const FormDescription& form) {
    val codes = val::object();
    for (const CodeList* list : CodeListsOf(form))
        codes.set(list->field, int{list->start});
    return codes;
}

val ControlObject(const Control& row) {
    val control = val::object();
    control.set("name", Text(row.name));
    control.set("kind", KindName(row.kind));
    control.set("container", Text(row.container));
    control.set("caption", Text(row.caption));
    control.set("left", row.box.left);
    control.set("top", row.box.top);
    control.set("width", row.box.width);
    control.set("height", row.box.height);
    control.set("tab", row.tabIndex);
    control.set("foreColor", row.look.text);
    control.set("backColor", row.look.background);
    control.set("accessibleName", Text(row.accessibleName));
    control.set("font", FontObject(row.font));
    control.set("align", AlignmentName(row.alignment));
    control.set("showsResult", row.showsResult);
    control.set("announce", AnnounceName(row.announce));
    control.set("picture", Text(row.picture));
    SetSelection(control, row.selects);
    return control;
}

val MenuObject(const MenuItem& row) {
    val entry = val::object();
    entry.set("name", Text(row.name));
    entry.set("kind", MenuKindName(row.kind));
    entry.set("parent", Text(row.parent));
    entry.set("caption", Text(row.caption));
    SetSelection(entry, row.selects);
    return entry;
}

// The texts of the message boxes: the title, the About text and the words for an error that is
// not the calculation's, as the desktop shell shows them.
val MessagesObject() {
    val messages = val::object();
    messages.set("title", kMessageTitle);
    messages.set("unexpected", kUnexpectedMessage);
    messages.set("about", kAboutText);
    return messages;
}

// The three windows' descriptions, the tables the desktop windows are built from, for the page
// to draw its windows from.
val WindowTablesObject() {
    val windows = val::array();
    for (const FormDescription* form : {&kMissilesForm, &kNuclearForm, &kRodazodForm}) {
        val window = val::object();
        window.set("name", Text(form->name));
        window.set("caption", Text(form->title));
        window.set("width", form->clientWidth);
        window.set("height", form->clientHeight);
        window.set("font", FontObject(kWindowFont));
        window.set("codes", CodesObject(*form));
        val controls = val::array();
        for (const Control& row : form->controls)
            controls.call<void>("push", ControlObject(row));
        val menus = val::array();
        for (const MenuItem& row : form->menu)
            menus.call<void>("push", MenuObject(row));
        window.set("controls", controls);
        window.set("menus", menus);
        windows.call<void>("push", window);
    }
    return windows;
}

#ifdef REFEREE_WEB_TESTS
void ScriptDraws(PageRandom& random, val draws) {
    random.Script(emscripten::vecFromJSArray<float>(draws));
}
#endif

} // namespace

EMSCRIPTEN_BINDINGS(referee) {
    [[maybe_unused]] const auto random =
        emscripten::class_<PageRandom>("WindowRandom").constructor<>();
#ifdef REFEREE_WEB_TESTS
    random.function("script", &ScriptDraws)
        .function("draws", emscripten::optional_override(
                               [](const PageRandom& r) { return double(r.draws()); }));
#endif

    emscripten::function("resolveVolley", &ResolveVolleyPress);
    emscripten::function("pressNuclear", &NuclearPress);
    emscripten::function("pressRodazod", &RodazodPress);
    emscripten::function("windowTables", &WindowTablesObject);
    emscripten::function("messages", &MessagesObject);
}
