// The chest of the box opening show: dressed as one of the kit's chests, it hides, drops in,
// opens, empties and disappears through its animator's states, and glows while it waits to be
// opened.
#pragma once

#include <memory>

#include "collection/chest_kit/ChestKitTypes.hpp"
#include "collection/chest_kit/SOChestsDB.hpp"
#include "platform/engine/animation/animator.hpp"
#include "platform/engine/animation/look.hpp"
#include "platform/engine/animation/sprite_skin.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/routine.hpp"

namespace Tarrowin {

class LootBoxDemo : public engine::Behaviour {
 public:
  // The glow's float property and the chest's two images.
  static constexpr char kGlowingPower[] = "_VFXGlowingPower";
  static constexpr char kBaseMap[] = "_BaseMap";
  static constexpr char kMaskMap[] = "_MaskMap";

  bool m_UniversalPipeline = false;  // the render-pipeline flag: picks the looks' variant
  chest_kit::MaterialType m_MaterialType = chest_kit::MaterialType::DiffuseAndSpecular;
  std::shared_ptr<const chest_kit::SOChestsDB> m_ChestsDB;
  engine::Ref<engine::SpriteSkin> m_ChestMeshRenderer;
  bool m_IsEmpty = false;
  bool m_IsGlows = false;
  std::shared_ptr<engine::Look> m_Material;
  engine::Ref<engine::Animator> m_Anim;
  int m_CurrentAnimState = 0;
  engine::Ref<engine::ParticleSystem> m_ParticlesSpawnChest;
  engine::Ref<engine::ParticleSystem> m_ParticlesSpawnCard;
  engine::Ref<engine::ParticleSystem> m_ParticlesDisappearChest;
  engine::Color m_RarityColor = engine::Color::White();

  // Before the first frame: its skin, look and animator, hidden.
  void Start() override;
  // The glow's pulse, after everything else of the frame.
  void LateUpdate() override;

  // Dresses the chest as chest `testcheck` (-1: a random one); returns its number of cards,
  // 0 when there is no such chest.
  int ChestChangeGraphics(int testcheck);
  void ChestHide();
  void ChestDrop();
  void ChestQuickOpens();
  void ChestEmpty();
  void ChestDisappear();
  void ChestGlows();
  void SetRarityColor(engine::Color c);

 private:
  bool InState(int hash);
  void CrossFade(const char* state, float seconds);
  void SetGlow(float power);
  engine::Routine FadeGlow();

  engine::RoutineHandle fade_;
};

}  // namespace Tarrowin
