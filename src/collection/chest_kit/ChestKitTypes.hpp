// The chest art kit the box opening show stands on: card and chest data with look-ups by index,
// and two small animation scripts. Its enums first.
#pragma once

namespace chest_kit {

// Values are the weights the kit's draws were tuned with.
enum class Rarity { common = 40, uncommon = 30, rare = 20, epic = 10, legendary = 5 };

// Which of a chest's looks is worn; each comes in two render-pipeline variants.
enum class MaterialType { Unlit = 0, OnlySpecular = 1, DiffuseAndSpecular = 2 };

}  // namespace chest_kit
