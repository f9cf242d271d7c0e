/*
 * Describes the Nuclear Weapons window as plain data: ten controls in tab order, with their boxes
 * in twips, fonts, alignments and roles, and a menu bar whose Location menu is built from
 * kLocationCodes. The Calculate and End buttons are found by their roles, and labelOutput is
 * flagged as the result, which is announced with its caption and value.
 */
#include "nuclear/form/frmNuclearForm.h"

#include "nuclear/core/BlastLocation.h"
#include "shell/form/Choices.h"

namespace {

using enum ControlKind;

// clang-format off
// In tab order. Picture1 reaches 120 twips above the client area, which cuts that strip off.
constexpr Control kControls[] = {
    {.name = "Label1", .kind = Label, .container = nullptr, .caption = "Nuclear Weapons",
     .box = {240, 0, 2535, 375}, .tabIndex = 0,
     .font = {"Arial", 14.25, true}, .alignment = Alignment::TopLeft},
    {.name = "Label2", .kind = Label, .container = nullptr, .caption = "Yield in Kilotons",
     .box = {120, 600, 1215, 255}, .tabIndex = 1, .alignment = Alignment::TopCentre},
    {.name = "txtYield", .kind = TextField, .container = nullptr, .caption = "0",
     .box = {120, 960, 1215, 495}, .tabIndex = 2, .accessibleName = "Yield in Kilotons"},
    {.name = "Label3", .kind = Label, .container = nullptr, .caption = "Range [m]",
     .box = {1560, 600, 1215, 255}, .tabIndex = 3, .alignment = Alignment::TopCentre},
    {.name = "txtRange", .kind = TextField, .container = nullptr, .caption = "0",
     .box = {1560, 960, 1215, 495}, .tabIndex = 4, .accessibleName = "Range [m]"},
    {.name = "Command1", .kind = PushButton, .container = nullptr, .caption = "Calculate",
     .box = {120, 1800, 1215, 495}, .tabIndex = 5, .role = ButtonRole::Calculate},
    {.name = "Label4", .kind = Label, .container = nullptr, .caption = "Damage [MDC]",
     .box = {1560, 1680, 1215, 255}, .tabIndex = 6, .alignment = Alignment::TopLeft},
    {.name = "labelOutput", .kind = Label, .container = nullptr, .caption = "0",
     .box = {1440, 1920, 1215, 375}, .tabIndex = 7, .accessibleName = "Damage [MDC]",
     .font = {kSansSerif, 12}, .alignment = Alignment::TopCentre, .showsResult = true,
     .announce = Announce::CaptionAndValue},
    {.name = "Command2", .kind = PushButton, .container = nullptr, .caption = "End",
     .box = {120, 2640, 1215, 495}, .tabIndex = 8, .role = ButtonRole::Exit},
    {.name = "Picture1", .kind = Picture, .container = nullptr, .caption = nullptr,
     .box = {2880, -120, 2295, 3255}, .tabIndex = 9,
     .accessibleName = "A brilliant flash high in a dark, starry sky",
     .picture = "nuclear-flash.ppm"},
};

// Neither entry carries a check mark at start. There is no About entry in this program.
constexpr auto kMenu = MenuBar(CodeMenu<kLocationCodes>("mnuLocation", "&Location"));
// clang-format on

} // namespace

// The client area is 5205 by 3255 twips. Picture1 spans from 2880 to 5175 across and from -120
// down to 3135, so the only part of it outside the area is the 120-twip strip at the top.
// hasMenuBar is set because kMenu carries the Location menu.
const FormDescription kNuclearForm{.name = "frmNuclear",
                                   .title = "Nuclear Weapons",
                                   .clientWidth = 5205,
                                   .clientHeight = 3255,
                                   .controls = kControls,
                                   .menu = kMenu,
                                   .hasMenuBar = true};
