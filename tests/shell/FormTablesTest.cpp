// Every tool's window table holds together: every name is unique, every container is a frame listed
// before what it holds, every menu entry's parent is a menu listed before it, tab indexes differ,
// and what a menu choice selects is found by its name. Every registered tool's window says which
// of its buttons calculates and which exits, and whether it has a menu bar.

#include "missiles/core/SelectionCodes.h"
#include "missiles/form/frmMissilesForm.h"
#include "nuclear/core/BlastLocation.h"
#include "nuclear/form/frmNuclearForm.h"
#include "rodazod/form/frmRodazod1Form.h"
#include "shell/core/MessageTexts.h"
#include "shell/form/ToolRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class FormTables : public testing::TestWithParam<const FormDescription*> {};

// Every tool's table, from the registry.
std::vector<const FormDescription*> RegisteredForms() {
    std::vector<const FormDescription*> forms;
    for (const Tool* tool : Tools())
        forms.push_back(&tool->form);
    return forms;
}

INSTANTIATE_TEST_SUITE_P(Windows, FormTables, testing::ValuesIn(RegisteredForms()),
                         [](const auto& row) { return std::string(row.param->name); });

TEST_P(FormTables, names_are_unique_and_containers_come_first) {
    const FormDescription& form = *GetParam();
    std::set<std::string> names;
    std::set<std::string> frames;
    std::set<int> tabIndexes;
    for (const Control& control : form.controls) {
        EXPECT_TRUE(names.insert(control.name).second) << control.name;
        EXPECT_TRUE(tabIndexes.insert(control.tabIndex).second) << control.name;
        if (control.container != nullptr) {
            EXPECT_TRUE(frames.contains(control.container)) << control.name;
        }
        if (control.kind == ControlKind::Frame)
            frames.insert(control.name);
        EXPECT_EQ(control.kind == ControlKind::Picture, control.picture != nullptr) << control.name;
    }
    std::set<std::string> menus;
    for (const MenuItem& item : form.menu) {
        EXPECT_TRUE(names.insert(item.name).second) << item.name;
        if (item.parent != nullptr) {
            EXPECT_TRUE(menus.contains(item.parent)) << item.name;
        }
        if (item.kind == MenuItemKind::Menu)
            menus.insert(item.name);
        EXPECT_EQ(item.kind == MenuItemKind::Separator, item.caption == nullptr) << item.name;
    }
}

TEST(FormTables, choices_select_their_named_codes) {
    EXPECT_EQ(SelectionOf(kMissilesForm, "mnuVorrakaiA").value, Jamming::VorrakaiStandard);
    EXPECT_EQ(SelectionOf(kMissilesForm, "mnuVorrakaiA").codes, &kJammingCodes);
    EXPECT_EQ(SelectionOf(kMissilesForm, "mnuRandom").value, Attack::Random);
    EXPECT_EQ(SelectionOf(kMissilesForm, "Option3").value, Missile::LongRange);
    EXPECT_EQ(SelectionOf(kNuclearForm, "mnuAtmosphere").value, Location::Atmosphere);
    // Entries that set nothing, and names the table lacks, select nothing.
    EXPECT_EQ(SelectionOf(kMissilesForm, "mnuComments").codes, nullptr);
    EXPECT_EQ(SelectionOf(kRodazodForm, "mnuNormal").codes, nullptr);
    EXPECT_EQ(FindControl(kNuclearForm, "txtInput"), nullptr);
}

// Every code of every list a window holds is chosen by exactly one of its entries or buttons, and
// nothing chooses a code its list lacks.
TEST_P(FormTables, each_listed_code_has_one_choice) {
    const FormDescription& form = *GetParam();
    for (const CodeList* list : CodeListsOf(form)) {
        for (const Code& code : list->codes) {
            int choices = 0;
            for (const MenuItem& item : form.menu)
                choices += item.selects.codes == list && item.selects.value == code.value;
            for (const Control& control : form.controls)
                choices += control.selects.codes == list && control.selects.value == code.value;
            EXPECT_EQ(choices, 1) << list->field << " " << code.commandName;
        }
    }
    for (const MenuItem& item : form.menu) {
        if (item.selects.codes != nullptr) {
            EXPECT_TRUE(item.selects.codes->Has(item.selects.value)) << item.name;
        }
    }
}

// The front ends wire Calculate and Exit and draw the menu bar from these words of the table alone,
// never from a control's name: a window lacking one of them, or with two, would show a button
// that does nothing.
class ToolForms : public testing::TestWithParam<const Tool*> {};

INSTANTIATE_TEST_SUITE_P(Registry, ToolForms, testing::ValuesIn(Tools()),
                         [](const auto& row) { return std::string(row.param->name); });

TEST_P(ToolForms, one_calculate_and_one_exit_button_and_a_menu_bar_for_its_menus) {
    const FormDescription& form = GetParam()->form;
    std::map<ButtonRole, int> buttons;
    for (const Control& control : form.controls) {
        if (control.role == ButtonRole::None)
            continue;
        ++buttons[control.role];
        EXPECT_EQ(control.kind, ControlKind::PushButton) << control.name;
        EXPECT_TRUE(control.caption != nullptr && *control.caption != '\0') << control.name;
        EXPECT_GT(control.box.width, 0) << control.name;
        EXPECT_GT(control.box.height, 0) << control.name;
    }
    EXPECT_EQ(buttons[ButtonRole::Calculate], 1);
    EXPECT_EQ(buttons[ButtonRole::Exit], 1);
    EXPECT_EQ(form.hasMenuBar, !form.menu.empty());
}

// The About box tells of each tool whose window has an About entry, a paragraph each after the
// opening line: a tool given the entry without its about.txt, or the other way round, shows here.
TEST(FormTables, about_text_has_a_paragraph_for_each_about_entry) {
    int entries = 0;
    for (const Tool* tool : Tools())
        entries += FindMenuItem(tool->form, "mnuAbout") != nullptr;
    int paragraphs = 0;
    const std::string_view about = kAboutText;
    for (std::size_t at = about.find("\n\n"); at != std::string_view::npos;
         at = about.find("\n\n", at + 2))
        ++paragraphs;
    EXPECT_EQ(paragraphs, entries) << kAboutText;
}
