// A skinned sprite: what a skinned mesh renderer is to a 3D model, for 2D art. Its mesh is a
// sprite set (the poses of the moving part, one frame shown at a time, picked by an Animator on
// the same object); its looks dress it. The skin draws through UI images bound to it:
//   - the frame image shows mesh[frame];
//   - an image bound to a property shows that image of the first look;
//   - a graphic bound to a float property takes its alpha from it (value / full, in 0..1).
// Every bound graphic's alpha is also multiplied by the pose's alpha.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/look.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/ui/image.hpp"

namespace engine {

using SpriteSet = std::vector<std::shared_ptr<Sprite>>;

class SpriteSkin : public Behaviour {
 public:
  ~SpriteSkin() override;

  const SpriteSet& mesh() const { return mesh_; }
  void set_mesh(SpriteSet mesh);
  const std::vector<std::shared_ptr<Look>>& looks() const { return looks_; }
  void set_looks(std::vector<std::shared_ptr<Look>> looks);
  // The first look, or null.
  std::shared_ptr<Look> look() const { return looks_.empty() ? nullptr : looks_.front(); }

  void BindFrame(Ref<Image> image);
  void BindImage(std::string property, Ref<Image> image);
  void BindAlpha(std::string property, Ref<Graphic> graphic, float full = 1.0f);

  int frame() const { return frame_; }
  float alpha() const { return alpha_; }
  // A frame outside the mesh shows the nearest one.
  void set_pose(int frame, float alpha);

  // Draws the current frame and looks into the bound graphics.
  void Refresh();

 private:
  struct ImageBinding {
    std::string property;
    Ref<Image> image;
  };
  struct AlphaBinding {
    std::string property;
    Ref<Graphic> graphic;
    float full;
  };

  void Wear(bool wear);

  SpriteSet mesh_;
  std::vector<std::shared_ptr<Look>> looks_;
  Ref<Image> frame_image_;
  std::vector<ImageBinding> images_;
  std::vector<AlphaBinding> alphas_;
  int frame_ = 0;
  float alpha_ = 1.0f;
};

}  // namespace engine
