#pragma once

#include "shell/core/CodeList.h"
#include "shell/core/Integer16.h"

#include <span>
#include <string_view>
#include <vector>

// The words in which a window is described: its title and client size, its controls and its
// menu bar, as plain data with no toolkit in it. The Qt windows are built from these tables by
// shell/ui/FormBuilder; anything else that draws a window (a page, a test) reads the same tables.
// Positions and sizes are in twips (1/1440 inch), relative to the control's container.

// A colour as 0xRRGGBB, or kNoColour for the toolkit's (or the desktop's) own.
using Rgb = int;
inline constexpr Rgb kNoColour = -1;
inline constexpr Rgb kRed = 0xFF0000;
inline constexpr Rgb kLightGrey = 0xC0C0C0;
inline constexpr Rgb kBlack = 0x000000;

// How a control differs from the toolkit's look. A light background makes the captions drawn
// on it (the control's own and those of the labels it contains) black unless `text` says
// otherwise, so that a dark desktop theme's light text is not lost on it.
struct Look {
    Rgb text = kNoColour;
    Rgb background = kNoColour;
};
inline constexpr Look kPlain{};
inline constexpr Look kRedText{kRed};
inline constexpr Look kBlackText{kBlack};
inline constexpr Look kGreyBackground{kNoColour, kLightGrey};
inline constexpr Look kRedTextGreyBackground{kRed, kLightGrey};

// A font: a family ("Arial", or kSansSerif for the system's plain sans-serif face), a size in
// points (fractions allowed) and a weight. A control whose family is nullptr uses the window's
// font, kWindowFont.
struct Font {
    const char* family = nullptr;
    double points = 0;
    bool bold = false;
};
inline constexpr char kSansSerif[] = "sans-serif";

// The font of every control that names none of its own (the menu bar keeps the desktop's menu
// font): Arial's letter widths at 7.5 points, 10 pixels at 96 dots per inch, the scale of the
// twips layouts. At 8 points (11 pixels) "Arm Shield?" is 60 pixels wide and overflows its
// 57-pixel label in the Rodazod window.
inline constexpr Font kWindowFont{"Arial", 7.5};

// Where a caption sits in its box.
enum class Alignment { MiddleLeft, TopLeft, TopCentre };

enum class ControlKind {
    Frame,        // a captioned group box; contains the controls that name it as container
    Label,        // static text
    TextField,    // single-line, editable, of any length
    PushButton,   // never the window's default or cancel button
    OptionButton, // one of a group of mutually exclusive option buttons: those of its container
    Picture,      // a bitmap at its own pixel size from the box's top-left corner; takes focus
};

// A box in twips: left, top, width and height.
struct TwipsBox {
    int left;
    int top;
    int width;
    int height;
};

// What a menu entry or an option button sets when chosen: the window's selection code of that
// list (such as kJammingCodes, "JammingType") takes `value`. No list: it sets nothing.
struct Selection {
    const CodeList* codes = nullptr;
    Int16 value = 0;
};

// What pressing a push button does, which every front end wires from the table rather than from
// the button's name: every window has exactly one button of each role but None.
enum class ButtonRole {
    None,
    Calculate, // runs the tool's press on the window's inputs and shows its record
    Exit,      // closes the window (the desktop hides it; the page goes back to its list)
};

// Whether a new value shown in a control is announced to a screen reader, and how.
enum class Announce {
    Never,
    CaptionAndValue, // the control's accessible name and the value, also when it is unchanged
};

struct Control {
    const char* name; // the control's name, its objectName
    ControlKind kind;
    const char* container; // the frame it lies in, or nullptr for the window's client area
    const char* caption;   // caption or initial text; nullptr for none
    TwipsBox box;
    int tabIndex;
    Look look = kPlain;
    const char* accessibleName =
        nullptr; // what assistive technology calls it, when not its caption
    Font font = {};
    Alignment alignment = Alignment::MiddleLeft; // of a label's caption
    // A label showing a result of the calculation: named by accessibleName, its caption, followed
    // by the result; the user can select and copy it, but it takes no focus.
    bool showsResult = false;
    Announce announce = Announce::Never; // when a result label shows a new value
    const char* picture = nullptr; // a picture's file under resources/ ("missiles-scene.ppm"; the
                                   // web edition shows the PNG of the same name)
    Selection selects = {};        // an option button's code
    ButtonRole role = ButtonRole::None; // a push button's work
};

enum class MenuItemKind {
    Menu,      // a drop-down menu on the menu bar
    Entry,     // an entry of a menu, or an entry of the menu bar itself when it has no parent
    Separator, // a line between entries; cannot be chosen
};

struct MenuItem {
    const char* name;
    MenuItemKind kind;
    const char* parent;  // the menu it belongs to, or nullptr for the menu bar
    const char* caption; // "&" marks the access key of the letter after it; nullptr for a separator
    Selection selects = {};
};

// A whole window. Controls are listed containers first; later controls lie above earlier ones.
// Menu items are listed in the order they appear, each menu before its entries.
struct FormDescription {
    const char* name;  // "frmMissiles"
    const char* title; // the window's caption
    int clientWidth;   // in twips, below the menu bar
    int clientHeight;
    std::span<const Control> controls;
    std::span<const MenuItem> menu;
    // Whether a menu bar holding `menu` sits above the client area, making the window that much
    // taller than clientHeight. A window has one exactly when it has menu items.
    bool hasMenuBar;
};

// The control or menu item of that name, or nullptr.
const Control* FindControl(const FormDescription& form, std::string_view name);
const MenuItem* FindMenuItem(const FormDescription& form, std::string_view name);

// The control that has the focus when the window opens: the first by tab index of those a Tab
// can reach, which are text fields, push buttons, option buttons and pictures (never a frame or a
// label); nullptr when there is none.
const Control* FirstTabStop(const FormDescription& form);

// What the named menu entry or option button selects; a name without a selection gives an
// empty Selection.
Selection SelectionOf(const FormDescription& form, std::string_view name);

// The selection codes the window's entries and option buttons set, each once, in the order of
// their first entry or button (menus first).
std::vector<const CodeList*> CodeListsOf(const FormDescription& form);
