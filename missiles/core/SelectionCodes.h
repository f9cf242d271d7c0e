#pragma once

#include "shell/core/Integer16.h"

// The missile calculator's three selection codes, as frmMissiles holds them in AttackMode,
// JammingType and MissileType. A fresh window holds 0 in each until the user chooses. The
// calculation takes any 16-bit code: how it reads a code outside these lists is said where the
// code is used (ResolveVolley, JammingChance).

// The attack mode. NotChosen fights as Normal; under Random each missile reaches the target only
// on an even chance.
namespace Attack {
inline constexpr Int16 NotChosen = 0;
inline constexpr Int16 Normal = 1;
inline constexpr Int16 Random = 2;
} // namespace Attack

// The target's electronic jamming, in the order of the Jamming Type menu.
namespace Jamming {
inline constexpr Int16 None = 0;
inline constexpr Int16 HalvorStandard = 1;
inline constexpr Int16 MeridianCross = 2;
inline constexpr Int16 TessinStandard = 3;
inline constexpr Int16 VorrakaiStandard = 4;
inline constexpr Int16 VorrakaiAdvanced = 5;
inline constexpr Int16 KarvstaMasters = 6;
} // namespace Jamming

// The missile type, numbered as the option buttons Option1 to Option4. NotChosen is jammed as a
// reflex missile.
namespace Missile {
inline constexpr Int16 NotChosen = 0;
inline constexpr Int16 ShortRange = 1;
inline constexpr Int16 MediumRange = 2;
inline constexpr Int16 LongRange = 3;
inline constexpr Int16 Reflex = 4;
} // namespace Missile
