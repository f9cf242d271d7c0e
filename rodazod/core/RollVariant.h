#pragma once

#include "shell/core/FieldSink.h"
#include "shell/core/RandomSource.h"

// One press of Calculate: rolls a complete new Rodazod variant and shows it through sink.
//
// Reads nothing; every result comes from random. The writes, draws and re-seeds come in this
// order, which fixes every value for a scripted source:
//  1. reset, no draws: txtWeapon1..9 and txtEquipment1..3 to "None"; txtSpeed, txtHtH, txtStrike,
//     txtDodge, txtParry, txtRoll to "0"; txtShield2 to "No"; txtShield to "0";
//  2. the nine locations, each written right after its own roll, every die after a Reseed:
//     head 10d+10, shoulders 10a+20+10b, arms 10d+20, hands 5d, upper and lower legs 10a+30+10b,
//     main body 10a+120+10b, pilots' compartment 10a+10b, thruster pack 10d+40;
//  3. the weapon count, two d4 each after a Reseed (2 to 8);
//  4. one pass per counted slot: while slots remain, choose draws a weapon and it is shown in
//     the next weapon field; a cost-2 weapon takes two slots but one field;
//  5. the head again, one d6 with no Reseed, overwriting the first head roll;
//  6. speed 100(a+b), each d6 after a Reseed;
//  7. H-to-H, Strike, Dodge, Parry, Roll: one bare draw each (no Reseed), the low value below
//     0.25, the high value from 0.75 on, the middle value between;
//  8. the arm shield: Reseed and a draw; below 0.7 (as a single) "No" and "0", otherwise "Yes"
//     and 20(a+b)+100 from two d6 each after a Reseed;
//  9. choose2 for equipment slots 1, 2, 3.
// Apart from choose and choose2, that is 27 draws and 21 re-seeds with a shield, 25 and 19
// without. An OverflowError or FloatError ends the press where it arises and leaves what was
// written; neither can arise with dice in range.
void RollVariant(RandomSource& random, FieldSink& sink);
