/*
 * Describes the generator window as data: a menu bar with one About entry, and one table of
 * controls that a front end builds the window from. Each row gives a control's name, kind,
 * container, initial text, box, tab index and look; a text field also gives the label name it is
 * known by, and each frame gives the bold caption font. The weapon, equipment, bonus and shield
 * fields start with the same text Reset writes, and the location fields start at "0". The two
 * buttons carry roles, Calculate and Exit, rather than handlers, and Calculate has tab index 0.
 */
#include "rodazod/form/frmRodazod1Form.h"

namespace {

using enum ControlKind;

// The three frames' captions; everything else uses the window's font.
constexpr Font kCaptionFont{kSansSerif, 12, true};

// clang-format off
// A menu-bar entry of its own, with no menu under it.
constexpr MenuItem kMenu[] = {
    {"mnuAbout", MenuItemKind::Entry, nullptr, "&About"},
};

// Containers come before what they contain. Each text field is known to assistive technology by
// the label it stands beside.
constexpr Control kControls[] = {
    {"Frame1", Frame, nullptr, "Locations", {120, 0, 2535, 3975}, 2, kGreyBackground, nullptr, kCaptionFont},
    {"lblHead", Label, "Frame1", "Head", {120, 360, 1095, 255}, 10, kRedTextGreyBackground},
    {"txtHead", TextField, "Frame1", "0", {1680, 360, 615, 285}, 12, kRedText, "Head"},
    {"lblShoulders", Label, "Frame1", "Shoulders (2)", {120, 720, 1095, 255}, 9, kPlain},
    {"txtShoulders", TextField, "Frame1", "0", {1680, 720, 615, 285}, 13, kPlain, "Shoulders (2)"},
    {"lblArms", Label, "Frame1", "Arms (2)", {120, 1080, 1455, 255}, 8, kPlain},
    {"txtArms", TextField, "Frame1", "0", {1680, 1080, 615, 285}, 14, kPlain, "Arms (2)"},
    {"lblHands", Label, "Frame1", "Hands (2)", {120, 1440, 1335, 255}, 7, kBlackText},
    {"txtHands", TextField, "Frame1", "0", {1680, 1440, 615, 285}, 15, kPlain, "Hands (2)"},
    {"lblLLegs", Label, "Frame1", "Lower Legs (2)", {120, 1800, 1215, 255}, 6, kRedText},
    {"txtLLegs", TextField, "Frame1", "0", {1680, 1800, 615, 285}, 16, kRedText, "Lower Legs (2)"},
    {"lblULegs", Label, "Frame1", "Upper Legs (2)", {120, 2160, 1215, 255}, 11, kPlain},
    {"txtULegs", TextField, "Frame1", "0", {1680, 2160, 615, 285}, 17, kPlain, "Upper Legs (2)"},
    {"lblMain", Label, "Frame1", "Main Body", {120, 2520, 975, 255}, 5, kPlain},
    {"txtMain", TextField, "Frame1", "0", {1680, 2520, 615, 285}, 18, kPlain, "Main Body"},
    {"lblPilots", Label, "Frame1", "Pilots Compartment", {120, 2880, 1455, 255}, 4, kPlain},
    {"txtPilots", TextField, "Frame1", "0", {1680, 2880, 615, 285}, 19, kPlain, "Pilots Compartment"},
    {"lblThruster", Label, "Frame1", "Thruster Pack (2)", {120, 3240, 1335, 255}, 3, kRedText},
    {"txtThruster", TextField, "Frame1", "0", {1680, 3240, 615, 285}, 20, kRedText, "Thruster Pack (2)"},
    {"Label4", Label, "Frame1", "Arm Shield", {120, 3600, 1335, 255}, 39, kPlain},
    {"txtShield", TextField, "Frame1", "0", {1680, 3600, 615, 285}, 40, kPlain, "Arm Shield"},

    {"Frame2", Frame, nullptr, "Weapons", {3000, 0, 2415, 3975}, 21, kPlain, nullptr, kCaptionFont},
    {"txtWeapon1", TextField, "Frame2", "None", {120, 360, 2175, 285}, 23, kRedText, "Weapon 1"},
    {"txtWeapon2", TextField, "Frame2", "None", {120, 720, 2175, 285}, 24, kPlain, "Weapon 2"},
    {"txtWeapon3", TextField, "Frame2", "None", {120, 1080, 2175, 285}, 25, kPlain, "Weapon 3"},
    {"txtWeapon4", TextField, "Frame2", "None", {120, 1440, 2175, 285}, 26, kPlain, "Weapon 4"},
    {"txtWeapon5", TextField, "Frame2", "None", {120, 1800, 2175, 285}, 27, kRedText, "Weapon 5"},
    {"txtWeapon6", TextField, "Frame2", "None", {120, 2160, 2175, 285}, 28, kPlain, "Weapon 6"},
    {"txtWeapon7", TextField, "Frame2", "None", {120, 2520, 2175, 285}, 29, kPlain, "Weapon 7"},
    {"txtWeapon8", TextField, "Frame2", "None", {120, 2880, 2175, 285}, 30, kPlain, "Weapon 8"},
    {"txtWeapon9", TextField, "Frame2", "None", {120, 3240, 2175, 285}, 31, kRedText, "Weapon 9"},

    {"Frame3", Frame, nullptr, "Other Equipment", {5640, 0, 2415, 3975}, 22, kPlain, nullptr, kCaptionFont},
    {"txtEquipment1", TextField, "Frame3", "None", {240, 360, 2055, 285}, 32, kPlain, "Equipment 1"},
    {"txtEquipment2", TextField, "Frame3", "None", {240, 720, 2055, 285}, 33, kPlain, "Equipment 2"},
    {"txtEquipment3", TextField, "Frame3", "None", {240, 1080, 2055, 285}, 34, kPlain, "Equipment 3"},
    {"Label1", Label, "Frame3", "Speed", {240, 1560, 615, 255}, 35, kPlain},
    {"Label2", Label, "Frame3", "H-to-H", {1080, 1560, 495, 255}, 37, kPlain},
    {"Label3", Label, "Frame3", "Strike", {1800, 1560, 495, 255}, 38, kPlain},
    {"txtSpeed", TextField, "Frame3", "0", {240, 1920, 615, 285}, 36, kPlain, "Speed"},
    {"txtHtH", TextField, "Frame3", "0", {960, 1920, 615, 285}, 44, kPlain, "H-to-H"},
    {"txtStrike", TextField, "Frame3", "0", {1680, 1920, 615, 285}, 45, kPlain, "Strike"},
    {"Label5", Label, "Frame3", "Dodge", {240, 2520, 615, 255}, 41, kPlain},
    {"Label6", Label, "Frame3", "Parry", {960, 2520, 495, 255}, 42, kPlain},
    {"Label7", Label, "Frame3", "Roll", {1680, 2520, 495, 255}, 43, kPlain},
    {"txtDodge", TextField, "Frame3", "0", {240, 2880, 615, 285}, 46, kPlain, "Dodge"},
    {"txtParry", TextField, "Frame3", "0", {960, 2880, 615, 285}, 47, kPlain, "Parry"},
    {"txtRoll", TextField, "Frame3", "0", {1680, 2880, 615, 285}, 48, kPlain, "Roll"},
    {"Label8", Label, "Frame3", "Arm Shield?", {240, 3480, 855, 255}, 49, kPlain},
    {"txtShield2", TextField, "Frame3", "No", {1680, 3480, 615, 285}, 50, kPlain, "Arm Shield?"},
    {.name = "Command1", .kind = PushButton, .container = nullptr, .caption = "Calculate",
     .box = {240, 4080, 975, 495}, .tabIndex = 0, .role = ButtonRole::Calculate},
    {.name = "Command2", .kind = PushButton, .container = nullptr, .caption = "End",
     .box = {1560, 4080, 855, 495}, .tabIndex = 1, .role = ButtonRole::Exit},
};
// clang-format on

} // namespace

// The client area has to hold every top-level box: Frame3 ends at 5640 + 2415 = 8055 across and
// the buttons at 4080 + 495 = 4575 down, both inside 8280 by 4680. hasMenuBar gives the lone About
// entry a bar to sit on.
const FormDescription kRodazodForm{.name = "frmRodazod1",
                                   .title = "Rodazod",
                                   .clientWidth = 8280,
                                   .clientHeight = 4680,
                                   .controls = kControls,
                                   .menu = kMenu,
                                   .hasMenuBar = true};
