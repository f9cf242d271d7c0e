/*
 * Bundles the generator's name, description, icon, window table, empty inputs and press into one
 * tool.
 */
#include "rodazod/form/RodazodTool.h"

#include "rodazod/core/RodazodPress.h"
#include "rodazod/form/frmRodazod1Form.h"

const Tool kRodazodTool{"rodazod", "A random variant of the Rodazod mecha", "icons/icon-192.png",
                        kRodazodForm, {}, PressRodazod};
