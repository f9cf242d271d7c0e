#include "missiles/form/frmMissilesForm.h"

#include "missiles/core/SelectionCodes.h"
#include "shell/form/Choices.h"

namespace {

using enum ControlKind;
using enum MenuItemKind;

// clang-format off
// No entry has a shortcut key or a check mark at start.
constexpr MenuItem kHelpMenu[] = {
    {"mnuHelp", Menu, nullptr, "&Help"},
    {"mnuComments", Entry, "mnuHelp", "&Comments"}, // does nothing when chosen
    {"mnuAbout", Entry, "mnuHelp", "&About"},
};
constexpr auto kMenu = MenuBar(CodeMenu<kAttackCodes>("mnuAttack", "&Attack"),
                               CodeMenu<kJammingCodes>("mnuJamming", "&Jamming Type"),
                               PlainMenus(kHelpMenu));

// The option buttons lie inside Frame1, so that a screen reader knows the frame as their group
// and speaks its caption, "Missile Type", as the focus enters them. txtInput is a child of the
// window, placed over Frame2; Output lies inside Frame3. Picture1 covers the foot of Label1.
constexpr Control kControls[] = {
    {.name = "Label1", .kind = Label, .container = nullptr, .caption = "Karvesta Missiles",
     .box = {3000, 0, 2415, 615}, .tabIndex = 0,
     .font = {"Arial", 14.25}, .alignment = Alignment::TopLeft},
    {"Frame1", Frame, nullptr, "Missile Type", {120, 240, 1815, 2415}, 1},
    {"Frame2", Frame, nullptr, "Number of Missiles", {2160, 2760, 1815, 855}, 6},
    {"Frame3", Frame, nullptr, "Number of Hits", {4320, 2760, 1455, 855}, 9},
    OptionRow(kMissileCodes, Missile::ShortRange, "Frame1", {240, 240, 1215, 495}, 2),
    OptionRow(kMissileCodes, Missile::MediumRange, "Frame1", {240, 720, 1455, 495}, 3),
    OptionRow(kMissileCodes, Missile::LongRange, "Frame1", {240, 1200, 1215, 495}, 4),
    OptionRow(kMissileCodes, Missile::Reflex, "Frame1", {240, 1680, 1215, 495}, 5),
    {.name = "txtInput", .kind = TextField, .container = nullptr, .caption = "0",
     .box = {2400, 3000, 1215, 495}, .tabIndex = 7, .accessibleName = "Number of Missiles"},
    {.name = "Command1", .kind = PushButton, .container = nullptr, .caption = "Calculate",
     .box = {1080, 3000, 855, 495}, .tabIndex = 8, .role = ButtonRole::Calculate},
    {.name = "Command2", .kind = PushButton, .container = nullptr, .caption = "Exit",
     .box = {120, 3000, 855, 495}, .tabIndex = 10, .role = ButtonRole::Exit},
    {.name = "Output", .kind = Label, .container = "Frame3", .caption = "0",
     .box = {360, 360, 615, 375}, .tabIndex = 11, .accessibleName = "Number of Hits",
     .font = {kSansSerif, 12}, .alignment = Alignment::TopCentre, .showsResult = true,
     .announce = Announce::CaptionAndValue},
    {.name = "Picture1", .kind = Picture, .container = nullptr, .caption = nullptr,
     .box = {2160, 360, 4095, 2295}, .tabIndex = 12,
     .accessibleName = "A spacecraft before a red planet, missiles trailing bright exhaust",
     .picture = "missiles-scene.ppm"},
};
// clang-format on

} // namespace

const FormDescription kMissilesForm{.name = "frmMissiles",
                                    .title = "Jamming",
                                    .clientWidth = 6420,
                                    .clientHeight = 3840,
                                    .controls = kControls,
                                    .menu = kMenu,
                                    .hasMenuBar = true};
