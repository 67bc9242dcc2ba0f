/*
 * Keeps the collection's data as compile-time constants and hands it out as fixed-size spans,
 * which GachaManager walks to build its own sets and boxes. Row order carries meaning: it decides
 * card ids, sprite places and box tiers.
 */
#include "collection/CollectionTables.hpp"

namespace velmora::collection {

namespace {

// A card's place gives its id and its sprite: EGYPT, seventh in set 2, is card 207 and uses sprite
// index 15. Saved inventories hold these ids, so moving a row would change which cards a player
// owns. Each reward is written twice, as a number and as short text, and the two have to agree.
constexpr std::array<SetRow, kSetCount> kSets{{
    {1,
     "SOUTH AMERICA",
     50000,
     "50K",
     {{{"PARAGUAY", 1},
       {"BOLIVIA", 1},
       {"URUGUAY", 1},
       {"ECUADOR", 1},
       {"PERU", 2},
       {"CHILE", 2},
       {"COLOMBIA", 2},
       {"ARGENTINA", 3},
       {"BRAZIL", 3}}}},
    {2,
     "AFRICA",
     70000,
     "70K",
     {{{"TANZANIA", 1},
       {"GHANA", 1},
       {"ETHIOPIA", 1},
       {"KENYA", 2},
       {"MOROCCO", 2},
       {"ALGERIA", 2},
       {"EGYPT", 4},
       {"SOUTH AFRICA", 4},
       {"NIGERIA", 4}}}},
    {3,
     "NORTH AMERICA",
     100000,
     "100K",
     {{{"TRINIDAD&TOBAGO", 1},
       {"JAMAICA", 1},
       {"PANAMA", 2},
       {"COSTA RICA", 3},
       {"CUBA", 3},
       {"PUERTO RICO", 4},
       {"MEXICO", 4},
       {"CANADA", 4},
       {"UNITED STATES", 4}}}},
    // The one set name written in mixed case.
    {4,
     "Asia",
     120000,
     "120K",
     {{{"THAILAND", 1},
       {"IRAN", 2},
       {"TURKEY", 3},
       {"SAUDI ARABIA", 3},
       {"INDONESIA", 4},
       {"SOUTH KOREA", 4},
       {"INDIA", 4},
       {"JAPAN", 5},
       {"CHINA", 5}}}},
    {5,
     "EUROPE",
     150000,
     "150K",
     {{{"POLAND", 2},
       {"SWITZERLAND", 3},
       {"NETHERLANDS", 4},
       {"SPAIN", 4},
       {"RUSSIA", 5},
       {"ITALY", 5},
       {"FRANCE", 5},
       {"UNITED KINGDOM", 5},
       {"GERMANY", 5}}}},
}};

// Each percentage stands for its own grade and is not a share of a whole: this row adds up to 135.
constexpr GradeChance kTier1[] = {{1, 100}, {2, 20}, {3, 10}, {4, 5}};
constexpr GradeChance kTier2[] = {{1, 80}, {2, 50}, {3, 10}, {4, 5}, {5, 1}};
constexpr GradeChance kTier3[] = {{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}};

// The rows only point at the chance arrays above, which live as long as the program does.
constexpr std::array<BoxRow, kBoxTierCount> kBoxes{{
    {"상자1", 2, kTier1},
    {"상자2", 3, kTier2},
    {"상자3", 4, kTier3},
}};

}  // namespace

std::span<const SetRow, kSetCount> SetTable() {
  return kSets;
}

std::span<const BoxRow, kBoxTierCount> BoxTable() {
  return kBoxes;
}

// Splits the id back into set and place: 205 gives 2 and 5 and passes, while 110 gives place 10
// and 200 gives place 0, and both fail.
bool IsCardId(int id) {
  const int set_id = id / 100;
  const int place = id % 100;
  return id > 0 && set_id >= 1 && set_id <= kSetCount && place >= 1 && place <= kCardsPerSet;
}

int32_t DuplicateValue(int grade) {
  switch (grade) {
    case 1:
      return 100;
    case 2:
      return 150;
    case 3:
      return 200;
    case 4:
      return 300;
    case 5:
      return 500;
    default:
      return 0;
  }
}

}  // namespace velmora::collection
