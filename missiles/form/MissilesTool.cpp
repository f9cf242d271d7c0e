/*
 * Describes the missile calculator to the shell as one Tool: its name and one-line summary, its
 * picture, the window table kMissilesForm, the four inputs below and PressMissiles as the press.
 */
#include "missiles/form/MissilesTool.h"

#include "missiles/core/MissilesPress.h"
#include "missiles/core/SelectionCodes.h"
#include "missiles/form/frmMissilesForm.h"

namespace {

// Only count names a text field and has no code list; the other three take the shared lists of
// SelectionCodes.h, so random, meridian and medium are words from those lists.
constexpr ToolInput kInputs[] = {
    {"count", "txtInput", nullptr,
     "The number of missiles fired, read as the window reads it: its leading number, 0 when "
     "there is none. Put -- before a count that a player typed",
     "12"},
    {"attack", nullptr, &kAttackCodes,
     "The attack mode: under random each missile reaches the target on an even chance",
     "random"},
    {"jamming", nullptr, &kJammingCodes, "The electronic jamming that the target carries",
     "meridian"},
    {"type", nullptr, &kMissileCodes, "The missile type (long: long range, non-reflex)",
     "medium"},
};

} // namespace

const Tool kMissilesTool{"missiles", "How many missiles of a volley hit the target",
                         "pictures/missiles-scene.png", kMissilesForm, kInputs, PressMissiles};
