#pragma once

#include "shell/core/CodeList.h"
#include "shell/core/Integer16.h"

// The missile calculator's three selection codes, as frmMissiles holds them in AttackMode,
// JammingType and MissileType, each with its list of choices (shell/core/CodeList.h). A fresh
// window holds each list's start value until the user chooses. The calculation takes any 16-bit
// code: one outside a list follows the list's fallback.

// The attack mode. NotChosen fights as Normal; under Random each missile reaches the target only
// on an even chance.
namespace Attack {
inline constexpr Int16 NotChosen = 0;
inline constexpr Int16 Normal = 1;
inline constexpr Int16 Random = 2;
} // namespace Attack

// The target's electronic jamming.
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

// clang-format off
// The Attack menu. No entry is marked until one is chosen.
inline constexpr Code kAttackCodeList[] = {
    {Attack::Normal, "mnuNormal", "Normal", "normal"},
    {Attack::Random, "mnuRandom", "Random", "random"},
};

// The Jamming Type menu, in its order. Karvsta Masters' rules serve every unlisted code but
// None's.
inline constexpr Code kJammingCodeList[] = {
    {Jamming::HalvorStandard, "mnuHalvor", "H&alvor Standard", "halvor"},
    {Jamming::MeridianCross, "mnuMeridian", "&Meridian Cross", "meridian"},
    {Jamming::TessinStandard, "mnuTessin", "T&essin Standard", "tessin"},
    {Jamming::VorrakaiStandard, "mnuVorrakaiA", "Vorrakai Standard", "vorrakai-standard", "mnuDash1"},
    {Jamming::VorrakaiAdvanced, "mnuVorrakaiB", "Vorrakai Advanced", "vorrakai-advanced"},
    {Jamming::KarvstaMasters, "mnuMasters", "Karvsta Masters", "karvsta", "mnuDash2"},
    {Jamming::None, "mnuNone", "None", "none", "mnuDash3"},
};

// The option buttons of the Missile Type frame. "long" is long range, non-reflex.
inline constexpr Code kMissileCodeList[] = {
    {Missile::ShortRange, "Option1", "Short Range", "short"},
    {Missile::MediumRange, "Option2", "Medium Range", "medium"},
    {Missile::LongRange, "Option3", "Long Range (Non-Reflex)", "long"},
    {Missile::Reflex, "Option4", "Reflex", "reflex"},
};
// clang-format on

inline constexpr CodeList kAttackCodes{"AttackMode", kAttackCodeList, Attack::NotChosen,
                                       Attack::Normal, "attack mode"};
inline constexpr CodeList kJammingCodes{"JammingType", kJammingCodeList, Jamming::None,
                                        Jamming::KarvstaMasters, "jamming"};
inline constexpr CodeList kMissileCodes{"MissileType", kMissileCodeList, Missile::NotChosen,
                                        Missile::Reflex, "missile type"};
static_assert(kAttackCodes.Sound() && kJammingCodes.Sound() && kMissileCodes.Sound());
