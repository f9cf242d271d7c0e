// The values a press of the Rodazod generator shows, over many presses on the program's
// generator: each field against the exact law of its dice, the arm shield, and the equipment of
// each slot given the items of the slots before it.
#include "rodazod/core/RollVariant.h"
#include "tests/distribution/DrawSource.h"
#include "tests/distribution/ExactLaws.h"
#include "tests/distribution/PressFields.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// The arm shield question, a single yes or no, needs the most: with 150,000 presses a shift of
// one point from its 0.3 falls below 1e-6 in all but about two runs in ten thousand.
constexpr long long kPresses = 150'000;

std::string Whole(int value) {
    return std::to_string(value);
}

// The three-way pick of a combat bonus: low below 0.25, middle below 0.75, high from there.
Law PickLaw(int low) {
    const double belowQuarter = ChanceBelow(0.25f);
    const double belowThreeQuarters = ChanceBelow(0.75f);
    return {{Whole(low), belowQuarter},
            {Whole(low + 1), belowThreeQuarters - belowQuarter},
            {Whole(low + 2), 1.0 - belowThreeQuarters}};
}

// "Yes" from the single nearest 0.7 on: 1 - 11744051 / 2^24.
Law ShieldLaw() {
    const double no = ChanceBelow(0.7f);
    return {{"No", no}, {"Yes", 1.0 - no}};
}

Law OneD6(int multiple, int offset) {
    return OneDieLaw(6, [=](int d) { return Whole(multiple * d + offset); });
}

Law TwoD6(int multiple, int offset) {
    return TwoDiceLaw([=](int a, int b) { return Whole(multiple * (a + b) + offset); });
}

// What a press shows in one field.
template <const char* kField> std::string Shown(const PressFields& fields) {
    return fields.Text(kField);
}

constexpr char kHead[] = "txtHead";
constexpr char kShoulders[] = "txtShoulders";
constexpr char kArms[] = "txtArms";
constexpr char kHands[] = "txtHands";
constexpr char kUpperLegs[] = "txtULegs";
constexpr char kLowerLegs[] = "txtLLegs";
constexpr char kMainBody[] = "txtMain";
constexpr char kPilots[] = "txtPilots";
constexpr char kThruster[] = "txtThruster";
constexpr char kSpeed[] = "txtSpeed";
constexpr char kHandToHand[] = "txtHtH";
constexpr char kStrike[] = "txtStrike";
constexpr char kDodge[] = "txtDodge";
constexpr char kParry[] = "txtParry";
constexpr char kRoll[] = "txtRoll";
constexpr char kShieldAnswer[] = "txtShield2";

// The shield's armour, counted only in presses that carry a shield.
std::string ShieldArmour(const PressFields& fields) {
    return fields.Text("txtShield2") == "Yes" ? fields.Text("txtShield") : std::string();
}

std::string FirstItem(const PressFields& fields) {
    return fields.Text("txtEquipment1");
}

std::string FirstTwoItems(const PressFields& fields) {
    return JoinItems({fields.Text("txtEquipment1"), fields.Text("txtEquipment2")});
}

std::string ThreeItems(const PressFields& fields) {
    return JoinItems(
        {fields.Text("txtEquipment1"), fields.Text("txtEquipment2"), fields.Text("txtEquipment3")});
}

// One distribution that a press shows: its law, and the outcome of a press, empty when the press
// does not count for it.
struct PressRow {
    const char* tag;
    Law (*law)();
    std::string (*outcome)(const PressFields&);
};

const PressRow kPressRows[] = {
    // The head shows its second roll, a bare d6 after the weapon draws.
    {"Head", [] { return OneD6(10, 10); }, Shown<kHead>},
    {"Shoulders", [] { return TwoD6(10, 20); }, Shown<kShoulders>},
    {"Arms", [] { return OneD6(10, 20); }, Shown<kArms>},
    {"Hands", [] { return OneD6(5, 0); }, Shown<kHands>},
    {"UpperLegs", [] { return TwoD6(10, 30); }, Shown<kUpperLegs>},
    {"LowerLegs", [] { return TwoD6(10, 30); }, Shown<kLowerLegs>},
    {"MainBody", [] { return TwoD6(10, 120); }, Shown<kMainBody>},
    {"Pilots", [] { return TwoD6(10, 0); }, Shown<kPilots>},
    {"Thruster", [] { return OneD6(10, 40); }, Shown<kThruster>},
    {"Speed", [] { return TwoD6(100, 0); }, Shown<kSpeed>},
    {"HandToHand", [] { return PickLaw(2); }, Shown<kHandToHand>},
    {"Strike", [] { return PickLaw(1); }, Shown<kStrike>},
    {"Dodge", [] { return PickLaw(1); }, Shown<kDodge>},
    {"Parry", [] { return PickLaw(2); }, Shown<kParry>},
    {"Roll", [] { return PickLaw(2); }, Shown<kRoll>},
    {"ArmShield", ShieldLaw, Shown<kShieldAnswer>},
    {"ShieldArmour", [] { return TwoD6(20, 100); }, ShieldArmour},
    {"EquipmentSlot1", [] { return EquipmentLaw(1); }, FirstItem},
    {"EquipmentSlot2GivenSlot1", [] { return EquipmentLaw(2); }, FirstTwoItems},
    {"EquipmentSlot3GivenSlots1And2", [] { return EquipmentLaw(3); }, ThreeItems},
};

// Presses Calculate kPresses times and tallies the outcome of every row.
std::vector<Tally> PressTallies(SourceKind kind) {
    DrawSource source(kind, 0x40da20d);
    std::vector<Tally> tallies(std::size(kPressRows));
    for (long long press = 0; press < kPresses; ++press) {
        PressFields fields;
        ClearFloatFlags();
        RollVariant(source.random(), fields);
        for (std::size_t row = 0; row < tallies.size(); ++row) {
            const std::string outcome = kPressRows[row].outcome(fields);
            if (!outcome.empty())
                tallies[row].Add(outcome);
        }
    }
    return tallies;
}

class PressDistribution : public testing::TestWithParam<SourceKind> {};

// One run of presses serves every row, as one press fills every field: the presses are the
// expensive part.
TEST_P(PressDistribution, every_field_follows_its_dice) {
    const std::vector<Tally> tallies = PressTallies(GetParam());
    for (std::size_t row = 0; row < tallies.size(); ++row) {
        ExpectVerdict(GetParam(), kPressRows[row].tag,
                      FitToLaw(tallies[row], kPressRows[row].law()), tallies[row].total());
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, PressDistribution, AllSources(), SourceName);

} // namespace
