#include "rodazod/core/RollVariant.h"

#include "rodazod/core/EquipmentDraw.h"
#include "rodazod/core/FieldNames.h"
#include "rodazod/core/WeaponDraw.h"
#include "shell/core/Dice.h"
#include "shell/core/FloatCheck.h"
#include "shell/core/Integer16.h"
#include "shell/core/NumberText.h"
#include "shell/core/Rounding.h"

#include <string>

namespace {

constexpr std::string_view kNone = "None";
constexpr Int16 kEquipmentSlots = 3;

// The arm-shield question is asked of the single nearest 0.7.
constexpr float kShieldThreshold = 0.7f;
static_assert(kShieldThreshold == 11744051.0f / 16777216.0f);

constexpr float kLowerPick = 0.25f;
constexpr float kUpperPick = 0.75f;

// A die whose face is kept as a single, as the location and speed rows compute in reals.
float Die(Int16 faces, RandomSource& random) {
    return static_cast<float>(RollDie(faces, random));
}

float ReseededDie(Int16 faces, RandomSource& random) {
    random.Reseed();
    return Die(faces, random);
}

// multiple * die, checked before it goes on into the row's sum.
double Scaled(double multiple, float die) {
    const double product = multiple * die;
    FloatCheck(product);
    return product;
}

// Finishes a location or speed row: the value is stored as a single and shown as one.
void ShowRow(FieldSink& sink, std::string_view name, double value) {
    const float stored = static_cast<float>(value);
    FloatCheck(value, stored);
    sink.SetText(name, SingleText(stored));
}

// One bare draw, no Reseed: a quarter of the draws give low, half give middle, a quarter high.
Int16 PickOfThree(Int16 low, Int16 middle, Int16 high, RandomSource& random) {
    const float r = random.RandomUnit();
    if (r < kLowerPick)
        return low;
    if (r < kUpperPick)
        return middle;
    return high;
}

void Reset(FieldSink& sink) {
    for (Int16 slot = 1; slot <= field::kWeaponFields; ++slot)
        sink.SetText(field::WeaponField(slot), kNone);
    for (Int16 slot = 1; slot <= kEquipmentSlots; ++slot)
        sink.SetText(field::EquipmentField(slot), kNone);
    const std::string zero = IntegerText(0);
    for (const std::string_view name : {field::kSpeed, field::kHandToHand, field::kStrike,
                                        field::kDodge, field::kParry, field::kRoll})
        sink.SetText(name, zero);
    sink.SetText(field::kShieldAnswer, "No");
    sink.SetText(field::kShieldArmour, zero);
}

// A location rolled on one d6: multiple * d + offset.
void OneDieLocation(FieldSink& sink, std::string_view name, double multiple, double offset,
                    RandomSource& random) {
    const float d = ReseededDie(6, random);
    ShowRow(sink, name, Scaled(multiple, d) + offset);
}

// A location rolled on two d6: 10a + offset + 10b.
void TwoDiceLocation(FieldSink& sink, std::string_view name, double offset, RandomSource& random) {
    const float a = ReseededDie(6, random);
    const float b = ReseededDie(6, random);
    ShowRow(sink, name, Scaled(10, a) + offset + Scaled(10, b));
}

void RollLocations(FieldSink& sink, RandomSource& random) {
    OneDieLocation(sink, field::kHead, 10, 10, random);
    TwoDiceLocation(sink, field::kShoulders, 20, random);
    OneDieLocation(sink, field::kArms, 10, 20, random);
    OneDieLocation(sink, field::kHands, 5, 0, random);
    TwoDiceLocation(sink, field::kUpperLegs, 30, random);
    TwoDiceLocation(sink, field::kLowerLegs, 30, random);
    TwoDiceLocation(sink, field::kMainBody, 120, random);
    TwoDiceLocation(sink, field::kPilots, 0, random);
    OneDieLocation(sink, field::kThruster, 10, 40, random);
}

Int16 RollWeaponCount(RandomSource& random) {
    const float a = ReseededDie(4, random);
    const float b = ReseededDie(4, random);
    const double sum = double{b} + a;
    FloatCheck(sum);
    return ToInteger16(sum);
}

void DrawWeapons(Int16 weaponCount, FieldSink& sink, RandomSource& random) {
    // The number of passes is fixed by the roll; the budget only decides whether a pass draws.
    const Int16 passes = weaponCount;
    std::string weaponName;
    for (Int16 slot = 1; slot <= passes; slot = Increment16(slot)) {
        if (weaponCount > 0) {
            choose(weaponCount, weaponName, random);
            sink.SetText(field::WeaponField(slot), weaponName);
        }
    }
}

void RollSpeed(FieldSink& sink, RandomSource& random) {
    const float a = ReseededDie(6, random);
    const float b = ReseededDie(6, random);
    ShowRow(sink, field::kSpeed, 100 * (double{a} + b));
}

void RollBonuses(FieldSink& sink, RandomSource& random) {
    sink.SetText(field::kHandToHand, IntegerText(PickOfThree(2, 3, 4, random)));
    sink.SetText(field::kStrike, IntegerText(PickOfThree(1, 2, 3, random)));
    sink.SetText(field::kDodge, IntegerText(PickOfThree(1, 2, 3, random)));
    sink.SetText(field::kParry, IntegerText(PickOfThree(2, 3, 4, random)));
    sink.SetText(field::kRoll, IntegerText(PickOfThree(2, 3, 4, random)));
}

void RollArmShield(FieldSink& sink, RandomSource& random) {
    random.Reseed();
    if (random.RandomUnit() < kShieldThreshold) {
        sink.SetText(field::kShieldAnswer, "No");
        sink.SetText(field::kShieldArmour, IntegerText(0));
        return;
    }
    sink.SetText(field::kShieldAnswer, "Yes");
    random.Reseed();
    const Int16 a = RollDie(6, random);
    random.Reseed();
    const Int16 b = RollDie(6, random);
    const Int16 armour = Add16(Multiply16(Add16(a, b), 20), 100);
    sink.SetText(field::kShieldArmour, IntegerText(armour));
}

void DrawEquipment(FieldSink& sink, RandomSource& random) {
    Int16 firstEquipment = 0;
    Int16 secondEquipment = 0;
    for (Int16 slot = 1; slot <= kEquipmentSlots; slot = Increment16(slot))
        choose2(slot, firstEquipment, secondEquipment, random, sink);
}

} // namespace

void RollVariant(RandomSource& random, FieldSink& sink) {
    Reset(sink);
    RollLocations(sink, random);
    DrawWeapons(RollWeaponCount(random), sink, random);

    // The head is rolled a second time, straight after the weapons and without a Reseed; this
    // roll is the one that stays on show.
    const float head = Die(6, random);
    ShowRow(sink, field::kHead, Scaled(10, head) + 10);

    RollSpeed(sink, random);
    RollBonuses(sink, random);
    RollArmShield(sink, random);
    DrawEquipment(sink, random);
}
