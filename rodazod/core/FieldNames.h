#pragma once

#include "shell/core/Integer16.h"

#include <string>
#include <string_view>

// The names of the generator window's output fields, as a press addresses them.
namespace field {

inline constexpr std::string_view kHead = "txtHead";
inline constexpr std::string_view kShoulders = "txtShoulders";
inline constexpr std::string_view kArms = "txtArms";
inline constexpr std::string_view kHands = "txtHands";
inline constexpr std::string_view kUpperLegs = "txtULegs";
inline constexpr std::string_view kLowerLegs = "txtLLegs";
inline constexpr std::string_view kMainBody = "txtMain";
inline constexpr std::string_view kPilots = "txtPilots";
inline constexpr std::string_view kThruster = "txtThruster";
inline constexpr std::string_view kSpeed = "txtSpeed";
inline constexpr std::string_view kHandToHand = "txtHtH";
inline constexpr std::string_view kStrike = "txtStrike";
inline constexpr std::string_view kDodge = "txtDodge";
inline constexpr std::string_view kParry = "txtParry";
inline constexpr std::string_view kRoll = "txtRoll";
inline constexpr std::string_view kShieldAnswer = "txtShield2";
inline constexpr std::string_view kShieldArmour = "txtShield";

// The weapon fields are txtWeapon1 to txtWeapon9.
inline constexpr Int16 kWeaponFields = 9;

// "txtWeapon" followed by the slot number.
std::string WeaponField(Int16 slot);

// txtEquipment1 for slot 1, txtEquipment2 for slot 2 and txtEquipment3 for any other slot.
std::string_view EquipmentField(Int16 slot);

} // namespace field
