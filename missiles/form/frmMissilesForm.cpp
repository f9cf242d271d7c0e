#include "missiles/form/frmMissilesForm.h"

#include "missiles/core/SelectionCodes.h"

namespace {

constexpr char kAttackMode[] = "AttackMode";
constexpr char kJammingType[] = "JammingType";
constexpr char kMissileType[] = "MissileType";

using enum ControlKind;
using enum MenuItemKind;

// clang-format off
// No entry has a shortcut key or a check mark at start.
constexpr MenuItem kMenu[] = {
    {"mnuAttack", Menu, nullptr, "&Attack"},
    {"mnuNormal", Entry, "mnuAttack", "Normal", {kAttackMode, Attack::Normal}},
    {"mnuRandom", Entry, "mnuAttack", "Random", {kAttackMode, Attack::Random}},
    {"mnuJamming", Menu, nullptr, "&Jamming Type"},
    {"mnuHalvor", Entry, "mnuJamming", "H&alvor Standard", {kJammingType, Jamming::HalvorStandard}},
    {"mnuMeridian", Entry, "mnuJamming", "&Meridian Cross", {kJammingType, Jamming::MeridianCross}},
    {"mnuTessin", Entry, "mnuJamming", "T&essin Standard", {kJammingType, Jamming::TessinStandard}},
    {"mnuDash1", Separator, "mnuJamming", nullptr},
    {"mnuVorrakaiA", Entry, "mnuJamming", "Vorrakai Standard", {kJammingType, Jamming::VorrakaiStandard}},
    {"mnuVorrakaiB", Entry, "mnuJamming", "Vorrakai Advanced", {kJammingType, Jamming::VorrakaiAdvanced}},
    {"mnuDash2", Separator, "mnuJamming", nullptr},
    {"mnuMasters", Entry, "mnuJamming", "Karvsta Masters", {kJammingType, Jamming::KarvstaMasters}},
    {"mnuDash3", Separator, "mnuJamming", nullptr},
    {"mnuNone", Entry, "mnuJamming", "None", {kJammingType, Jamming::None}},
    {"mnuHelp", Menu, nullptr, "&Help"},
    {"mnuComments", Entry, "mnuHelp", "&Comments"}, // does nothing when chosen
    {"mnuAbout", Entry, "mnuHelp", "&About"},
};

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
    {.name = "Option1", .kind = OptionButton, .container = "Frame1", .caption = "Short Range",
     .box = {240, 240, 1215, 495}, .tabIndex = 2, .selects = {kMissileType, Missile::ShortRange}},
    {.name = "Option2", .kind = OptionButton, .container = "Frame1", .caption = "Medium Range",
     .box = {240, 720, 1455, 495}, .tabIndex = 3, .selects = {kMissileType, Missile::MediumRange}},
    {.name = "Option3", .kind = OptionButton, .container = "Frame1", .caption = "Long Range (Non-Reflex)",
     .box = {240, 1200, 1215, 495}, .tabIndex = 4, .selects = {kMissileType, Missile::LongRange}},
    {.name = "Option4", .kind = OptionButton, .container = "Frame1", .caption = "Reflex",
     .box = {240, 1680, 1215, 495}, .tabIndex = 5, .selects = {kMissileType, Missile::Reflex}},
    {.name = "txtInput", .kind = TextField, .container = nullptr, .caption = "0",
     .box = {2400, 3000, 1215, 495}, .tabIndex = 7, .accessibleName = "Number of Missiles"},
    {"Command1", PushButton, nullptr, "Calculate", {1080, 3000, 855, 495}, 8},
    {"Command2", PushButton, nullptr, "Exit", {120, 3000, 855, 495}, 10},
    {.name = "Output", .kind = Label, .container = "Frame3", .caption = "0",
     .box = {360, 360, 615, 375}, .tabIndex = 11, .accessibleName = "Number of Hits",
     .font = {kSansSerif, 12}, .alignment = Alignment::TopCentre, .showsResult = true},
    {.name = "Picture1", .kind = Picture, .container = nullptr, .caption = nullptr,
     .box = {2160, 360, 4095, 2295}, .tabIndex = 12,
     .accessibleName = "A spacecraft before a red planet, missiles trailing bright exhaust",
     .picture = "missiles-scene.ppm"},
};
// clang-format on

} // namespace

const FormDescription kMissilesForm{"frmMissiles", "Jamming", 6420, 3840, kControls, kMenu};
