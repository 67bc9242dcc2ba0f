/*
 * Builds the chest opening stage: an animated chest, a badge for the card count, a grid for the
 * won cards, and a show component that is handed references to them. Two constant tables feed the
 * card and chest databases and the list of card prefabs, so a position in those lists is the piece
 * or chest number. The order of creation matters, with the chest ahead of the show. The card
 * prefabs hold their own copy of the scene kit because they are built after this code has
 * returned.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "collection/chest_kit/AnimateAToBUi.hpp"
#include "collection/chest_kit/AnimateScale.hpp"
#include "collection/chest_kit/SOCardsDB.hpp"
#include "collection/chest_kit/SOChestsDB.hpp"
#include "collection/show/CardCounter.hpp"
#include "collection/show/CardUI.hpp"
#include "collection/show/LootBoxDemo.hpp"
#include "collection/show/UILootBoxSystemDemo.hpp"
#include "platform/engine/animation/animator.hpp"
#include "platform/engine/animation/sprite_skin.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/ui/grid_layout.hpp"
#include "platform/engine/ui/image.hpp"
#include "scenes/box_show/BoxShowScenes.hpp"
#include "scenes/kit/SceneKit.hpp"

namespace velmora {
namespace {

using chest_kit::Rarity;
using engine::Pose;
using kit::Color;
using kit::GameObject;
using kit::On;
using kit::Vec2;

// Shared by the card prefab, the hidden card and the grid's cells; the grid's width below repeats
// the 220 as a literal, so change both.
constexpr Vec2 kCardSize{220, 310};
constexpr Vec2 kChestSize{720, 620};
constexpr float kChestY = -380.0f;

struct Piece {
  const char* name;
  Rarity rarity;
};

// The position is the piece number the board draws, 0 to 4 for grade 1 and 5 to 9 for grade 2, so
// reordering changes what a stored number shows. The name is both the caption and, in lower case,
// the picture's name: "Ruby" loads "gem_ruby".
constexpr std::array<Piece, kPieceCount> kPieces = {{
    {"Quartz", Rarity::common},
    {"Amber", Rarity::common},
    {"Jade", Rarity::uncommon},
    {"Topaz", Rarity::uncommon},
    {"Pearl", Rarity::uncommon},
    {"Sapphire", Rarity::rare},
    {"Emerald", Rarity::rare},
    {"Amethyst", Rarity::epic},
    {"Ruby", Rarity::epic},
    {"Diamond", Rarity::legendary},
}};

struct ChestKind {
  const char* name;
  int cards;
};

// The name becomes part of the picture names, as in "chest_wood_body" and "chest_wood_lid0", so
// renaming a chest needs matching art.
constexpr std::array<ChestKind, 4> kChests = {{
    {"wood", 3},
    {"iron", 4},
    {"silver", 5},
    {"gold", 6},
}};

// The result is part of a picture name, "card_frame_epic" for example, so these words must match
// the art. A value outside the enum also ends as "common".
const char* RarityName(Rarity rarity) {
  switch (rarity) {
    case Rarity::legendary:
      return "legendary";
    case Rarity::epic:
      return "epic";
    case Rarity::rare:
      return "rare";
    case Rarity::uncommon:
      return "uncommon";
    case Rarity::common:
      break;
  }
  return "common";
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The sprite has to be registered under its name before the resources can load it by that name, so
// the order of the two calls matters.
std::shared_ptr<engine::Sprite> Art(kit::SceneKit& kit, const std::string& name) {
  kit::EnsureSprite(kit.engine().resources(), name);
  return kit.engine().resources().LoadSprite(name);
}

engine::Image* ArtImage(kit::SceneKit& kit, const std::string& name, GameObject* parent, Vec2 at,
                        Vec2 size, const std::string& art) {
  auto* image = kit.Ui(name, parent, at, size)->AddComponent<engine::Image>();
  image->set_sprite(Art(kit, art));
  // These pictures are decoration: with the raycast target off they do not catch taps meant for
  // something else.
  image->set_raycast_target(false);
  return image;
}

engine::Prefab CardPrefab(kit::SceneKit& kit, int piece) {
  const Piece info = kPieces[static_cast<size_t>(piece)];
  const std::string frame = std::string("card_frame_") + RarityName(info.rarity);
  const std::string gem = "gem_" + Lower(info.name);
  // Registered now: the prefab builds after the scene is up.
  Art(kit, frame);
  Art(kit, gem);
  engine::Prefab prefab;
  prefab.name = "Card" + std::to_string(piece);
  prefab.kind = engine::TransformKind::kRect;
  // The kit is captured by value because the one in BuildBoxOpeningScene is gone by the time a
  // card is built. A reference here would dangle. The copied info still holds a name pointer,
  // which is fine as it points to a string literal. The lambda is mutable so that it can call
  // non-const methods on its kit.
  prefab.build = [kit, info, frame, gem](GameObject& root) mutable {
    root.rect_transform()->size_delta = kCardSize;
    auto* card = root.AddComponent<Tarrowin::CardUI>();
    card->m_CardObject = &root;
    card->m_CardFrame = ArtImage(kit, "CardFrame", &root, {0, 0}, kCardSize, frame);
    card->m_CardImage = ArtImage(kit, "CardImage", &root, {0, 30}, {150, 150}, gem);
    card->m_CardText = kit.Text("CardText", &root, {0, -104}, {200, 50}, info.name, 34.0f);
    card->m_CardText->set_bold(true);
    root.AddComponent<chest_kit::AnimateScale>();
  };
  return prefab;
}

// Filled in piece order, the same order BuildShow uses for m_AchievedObj, so one number finds the
// same piece in both.
std::shared_ptr<const chest_kit::SOCardsDB> Cards(kit::SceneKit& kit) {
  std::vector<chest_kit::SOCard> cards;
  for (int piece = 0; piece < kPieceCount; ++piece) {
    const Piece info = kPieces[static_cast<size_t>(piece)];
    cards.push_back(
        {info.rarity, info.name, Art(kit, "gem_" + Lower(info.name)), CardPrefab(kit, piece)});
  }
  return std::make_shared<chest_kit::SOCardsDB>(std::move(cards));
}

std::shared_ptr<const chest_kit::SOChestsDB> Chests(kit::SceneKit& kit) {
  std::vector<chest_kit::SOChest> chests;
  for (const ChestKind& kind : kChests) {
    const std::string base = std::string("chest_") + kind.name;
    chest_kit::SOChest chest;
    chest.name = kind.name;
    // The lid pictures go in by pose number, 0 to 2, the same numbers the animator's keys use as
    // frames. A fourth pose would need a new picture for each chest.
    for (int pose = 0; pose < 3; ++pose)
      chest.mesh.push_back(Art(kit, base + "_lid" + std::to_string(pose)));
    chest.baseMap = Art(kit, base + "_body");
    chest.maskMap = Art(kit, base + "_glow");
    chest.amountOfCards = kind.cards;
    // In 2D the three lighting models draw alike; each variant is its own look all the same.
    for (size_t i = 0; i < chest.materials.size(); ++i)
      chest.materials[i] = std::make_shared<engine::Look>(base + "_look" + std::to_string(i));
    chests.push_back(std::move(chest));
  }
  return std::make_shared<chest_kit::SOChestsDB>(std::move(chests));
}

// The chest's poses, in canvas units about its rest.
void AddChestStates(engine::Animator& animator) {
  // Builds one key from time, lid frame, offset, scale and alpha; what a call omits means at rest,
  // full size and opaque. So key(0.3f, 0) is frame 0 lying still at 0.3 seconds.
  auto key = [](float time, int frame, Vec2 offset = {}, float scale = 1.0f, float alpha = 1.0f) {
    return engine::PoseKey{time, Pose{frame, offset, scale, alpha}};
  };
  // Rises 8 units and comes back, ending on the pose it began with, so a repeat shows no jump.
  animator.AddState("Idle", {{key(0, 0), key(1, 0, {0, 8}), key(2, 0)}, true, ""});
  animator.AddState("Opens", {{key(0, 1), key(0.15f, 2)}, false, ""});
  // Ends on frame 0 at rest, which is the first pose of Idle, so the change of state cannot be
  // seen. Appears and Drops end on that pose for the same reason.
  animator.AddState("Closes", {{key(0, 2), key(0.15f, 1), key(0.3f, 0)}, false, "Idle"});
  // Starts on frame 2, the open lid on which Opens and Quick Opens end. It swells to 1.08, then
  // shrinks to 0.2 while fading to nothing.
  animator.AddState(
      "Disappears",
      {{key(0, 2), key(0.15f, 2, {}, 1.08f), key(0.5f, 2, {}, 0.2f, 0.0f)}, false, ""});
  animator.AddState(
      "Appears",
      {{key(0, 0, {}, 0.0f, 0.0f), key(0.3f, 0, {}, 1.1f), key(0.4f, 0)}, false, "Idle"});
  // Falls from 1500 above the rest position, so the chest's centre starts at -380 + 1500 = 1120.
  // It lands at 0.45 seconds, bounces up 40 and lies still at 0.75.
  animator.AddState(
      "Drops",
      {{key(0, 0, {0, 1500}), key(0.45f, 0), key(0.6f, 0, {0, 40}), key(0.75f, 0)}, false, "Idle"});
  // The frames of Opens in 0.08 seconds instead of 0.15.
  animator.AddState("Quick Opens", {{key(0, 1), key(0.08f, 2)}, false, ""});
}

Tarrowin::LootBoxDemo* BuildChest(kit::SceneKit& kit, GameObject* canvas) {
  GameObject* chest = kit.Ui("Chest", canvas, {0, kChestY}, kChestSize);
  auto* skin = chest->AddComponent<engine::SpriteSkin>();
  // The three layers share centre and size, so their pictures must be drawn on the same frame to
  // line up. They are made from back to front: body, lid, glow.
  engine::Image* body = ArtImage(kit, "ChestBody", chest, {0, 0}, kChestSize, "chest_wood_body");
  engine::Image* lid = ArtImage(kit, "ChestLid", chest, {0, 0}, kChestSize, "chest_wood_lid0");
  engine::Image* glow = ArtImage(kit, "ChestGlow", chest, {0, 0}, kChestSize, "chest_wood_glow");
  // The show's chest component addresses the layers through these named slots, so a slot that is
  // not bound here has no picture to change.
  skin->BindImage(Tarrowin::LootBoxDemo::kBaseMap, body);
  skin->BindFrame(lid);
  skin->BindImage(Tarrowin::LootBoxDemo::kMaskMap, glow);
  skin->BindAlpha(Tarrowin::LootBoxDemo::kGlowingPower, glow, 0.4f);
  skin->set_looks({std::make_shared<engine::Look>("chest_plain")});
  AddChestStates(*chest->AddComponent<engine::Animator>());
  auto* demo = chest->AddComponent<Tarrowin::LootBoxDemo>();
  demo->m_ChestsDB = Chests(kit);
  // The systems are children of the chest, so their positions count from its centre: {0, -250}
  // lies at y -630 on the canvas.
  auto particles = [&](const char* name, Vec2 at, Color color) {
    auto* system = kit.Particles(name, chest, at, color)->GetComponent<engine::ParticleSystem>();
    system->burst_count = 60;
    system->duration = 1.2f;
    return system;
  };
  demo->m_ParticlesSpawnChest = particles("ParticlesSpawnChest", {0, -250}, kit::kGold);
  demo->m_ParticlesSpawnCard = particles("ParticlesSpawnCard", {0, 120}, Color::White());
  demo->m_ParticlesDisappearChest = particles("ParticlesDisappearChest", {0, 0}, kit::kCream);
  return demo;
}

Tarrowin::CardCounter* BuildCounter(kit::SceneKit& kit, GameObject* canvas) {
  GameObject* badge = kit.Ui("CardCounter", canvas, {0, 10}, {140, 140});
  badge->AddComponent<engine::Image>()->set_sprite(Art(kit, "show_counter"));
  auto* counter = badge->AddComponent<Tarrowin::CardCounter>();
  // Starts blank, so no number shows until the counter is given one.
  counter->m_CounterText = kit.Text("CounterText", badge, {0, 0}, {140, 140}, "", 64.0f);
  counter->m_CounterText->set_bold(true);
  auto* pop = badge->AddComponent<chest_kit::AnimateScale>();
  pop->startScale = {0.6f, 0.6f, 1.0f};
  return counter;
}

// The card in the hand: kept hidden, as its object is scaled for a 3D stage.
Tarrowin::CardUI* BuildHiddenCard(kit::SceneKit& kit, GameObject* canvas) {
  GameObject* object = kit.Ui("CardUI", canvas, {0, 0}, kCardSize);
  auto* card = object->AddComponent<Tarrowin::CardUI>();
  // Only the object reference is filled in here; unlike the cards of CardPrefab, this one gets no
  // frame, gem or caption.
  card->m_CardObject = object;
  object->SetActive(false);
  return card;
}

void BuildShow(kit::SceneKit& kit) {
  engine::Engine& engine = kit.engine();
  engine.screen().set_camera_orthographic_size(kit::kCameraHalfHeight);
  GameObject* canvas = kit.Canvas("Canvas");
  kit.Picture("Backdrop", canvas, {0, 0}, {kit::kCanvasWidth, kit::kCanvasHeight}, "show_backdrop");
  // The chest first: its set-up runs before the show's start.
  Tarrowin::LootBoxDemo* chest = BuildChest(kit, canvas);
  Tarrowin::CardCounter* counter = BuildCounter(kit, canvas);

  // Four cards and three gaps make 4 * 220 + 3 * 24 = 952 across. Two rows need 2 * 310 + 24 = 644
  // of the 664 in height.
  GameObject* grid_object = kit.Ui("AchievedCards", canvas, {0, 420}, {4 * 220 + 3 * 24, 664});
  auto* grid = grid_object->AddComponent<engine::GridLayout>();
  grid->cell_size = kCardSize;
  grid->spacing = {24, 24};
  grid->constraint = engine::GridConstraint::kFixedColumnCount;
  // Four columns is the starting layout; this function does not tie it to the number of cards in a
  // chest.
  grid->constraint_count = 4;

  GameObject* show_object = engine.CreateObject("Show");
  auto* show = show_object->AddComponent<Tarrowin::UILootBoxSystemDemo>();
  show->m_LootBox = chest;
  show->m_Counter = counter;
  show->m_AchievedCardsUI = grid_object;
  show->m_CardsDB = Cards(kit);
  for (int piece = 0; piece < kPieceCount; ++piece)
    show->m_AchievedObj.push_back(CardPrefab(kit, piece));
  show->m_CardUI = BuildHiddenCard(kit, canvas);
  // The hidden card is what this component moves. The line reads m_CardUI, so it must stay below
  // the one that sets it.
  show_object->AddComponent<chest_kit::AnimateAToBUi>()->subject = &show->m_CardUI->game_object();

  show->m_TextWelcome =
      &kit.Text("TextWelcome", canvas, {0, 1000}, {900, 120}, "WELCOME", 96.0f, kit::kGold)
           ->game_object();
  engine::Label* got =
      kit.Text("TextYouGot", canvas, {0, 880}, {900, 130}, "YOU GOT", 104.0f, kit::kGold);
  got->set_bold(true);
  show->m_TextYouGot = &got->game_object();
  // The button's own object is stored, so hiding it also stops its taps. It calls the same
  // SceneGame as the back button.
  show->m_TextPressContinue = kit.ArtButton(
      "TextPressContinue", canvas, {0, -900}, {640, 110}, "TAP TO CONTINUE",
      On(show, &Tarrowin::UILootBoxSystemDemo::SceneGame), "btn_gold", {0.23f, 0.14f, 0.02f, 1.0f});
  kit.ArtButton("OpenAnother", canvas, {0, -1060}, {440, 100}, "OPEN ANOTHER",
                On(show, &Tarrowin::UILootBoxSystemDemo::Box, -1), "btn_blue");
  kit.ArtButton("BackBtn", canvas, {-420, 1210}, {180, 100}, "BACK",
                On(show, &Tarrowin::UILootBoxSystemDemo::SceneGame), "btn_red");
}

}  // namespace

// The kit lives only for this call; whatever has to build later must hold a copy, as the card
// prefabs do.
void BuildBoxOpeningScene(engine::Engine& engine) {
  kit::SceneKit kit(engine);
  BuildShow(kit);
}

}  // namespace velmora
