#pragma once

#include "shell/core/FieldSink.h"
#include "shell/core/Integer16.h"
#include "shell/core/RandomSource.h"

// Draws the item of other equipment for slot i (1, 2 or 3) and shows it in that slot's field.
//
// One Reseed on entry; then two-dice rolls, with no further Reseed, until a roll differs from
// both old (the slot-1 item's code) and old1 (the slot-2 item's code); 0 stands for no item yet
// and never matches. At most two of the eleven rolls are ever excluded, so the loop ends. The
// accepted item's name goes to txtEquipment1 for slot 1, txtEquipment2 for slot 2 and
// txtEquipment3 for any other slot; its roll is then stored into old for slot 1 and into old1 for
// slot 2, and stored nowhere for any other slot. Called for slots 1, 2, 3 with codes that start at
// 0, the three items of one variant are all different.
void choose2(Int16 i, Int16& old, Int16& old1, RandomSource& random, FieldSink& sink);
