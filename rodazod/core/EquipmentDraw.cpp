/*
 * Draws one equipment item per call: one Reseed, then two-dice rerolls until the roll matches
 * neither stored code, after which it shows the item and records the roll for slots 1 and 2.
 */
#include "rodazod/core/EquipmentDraw.h"

#include "rodazod/core/EquipmentTable.h"
#include "rodazod/core/FieldNames.h"
#include "shell/core/Dice.h"

void choose2(Int16 i, Int16& old, Int16& old1, RandomSource& random, FieldSink& sink) {
    random.Reseed();
    Int16 roll = 0;
    do {
        roll = RollTwoDice(random);
    } while (roll == old || roll == old1);

    sink.SetText(field::EquipmentField(i), EquipmentForRoll(roll));
    if (i == 1)
        old = roll;
    else if (i == 2)
        old1 = roll;
}
