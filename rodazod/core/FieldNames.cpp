/*
 * Builds output field names from slot numbers: weapon names append the slot's integer text, while
 * equipment names come from a three-way switch.
 */
#include "rodazod/core/FieldNames.h"

#include "shell/core/NumberText.h"

namespace field {

std::string WeaponField(Int16 slot) {
    return "txtWeapon" + IntegerText(slot);
}

std::string_view EquipmentField(Int16 slot) {
    switch (slot) {
    case 1:
        return "txtEquipment1";
    case 2:
        return "txtEquipment2";
    default:
        return "txtEquipment3";
    }
}

} // namespace field
