#pragma once

#include "shell/core/CodeList.h"
#include "shell/core/Integer16.h"

// Where a warhead goes off, as the window's BlastLocation code holds it. Space is also what a
// fresh window holds before the user picks a location; every code other than Space fights by
// the atmosphere rule.
namespace Location {
inline constexpr Int16 Space = 0;
inline constexpr Int16 Atmosphere = 1;
} // namespace Location

// The Location menu, in its order. Neither entry is marked until one is chosen.
inline constexpr Code kLocationCodeList[] = {
    {Location::Atmosphere, "mnuAtmosphere", "&Atmosphere", "atmosphere"},
    {Location::Space, "mnuSpace", "&Space", "space"},
};

inline constexpr CodeList kLocationCodes{"BlastLocation", kLocationCodeList, Location::Space,
                                         Location::Atmosphere, "location"};
static_assert(kLocationCodes.Sound());
