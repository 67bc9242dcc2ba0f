// What the game knows of the device it runs on: platform, version, data folder, network
// reachability and frame rate; and the screen: size, safe area, resolution, camera viewport.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/math.hpp"

namespace engine {

enum class RuntimePlatform { kDesktop, kAndroid, kIPhone };
enum class NetworkReachability { kNotReachable, kViaCarrier, kViaLocalAreaNetwork };

class Application {
 public:
  RuntimePlatform platform() const { return platform_; }
  void set_platform(RuntimePlatform platform) { platform_ = platform; }
  bool is_android() const { return platform_ == RuntimePlatform::kAndroid; }

  const std::string& version() const { return version_; }
  void set_version(std::string version) { version_ = std::move(version); }

  const std::filesystem::path& data_folder() const { return data_folder_; }
  void set_data_folder(std::filesystem::path folder) { data_folder_ = std::move(folder); }

  NetworkReachability reachability() const { return reachability_; }
  void set_reachability(NetworkReachability value) { reachability_ = value; }

  // Developer mode (the desktop game's --dev): developer keys, test screens and store wipes.
  bool developer_mode() const { return developer_mode_; }
  void set_developer_mode(bool value) { developer_mode_ = value; }

  int target_frame_rate() const { return target_frame_rate_; }
  void set_target_frame_rate(int rate) { target_frame_rate_ = rate; }

  // Asks the engine to quit at the end of this frame.
  void Quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

 private:
  RuntimePlatform platform_ = RuntimePlatform::kDesktop;
  std::string version_ = VELMORA_VERSION;
  std::filesystem::path data_folder_;
  NetworkReachability reachability_ = NetworkReachability::kViaLocalAreaNetwork;
  int target_frame_rate_ = 60;
  bool developer_mode_ = false;
  bool quit_requested_ = false;
};

class Screen {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  // The part of the screen not covered by notches, in pixels.
  Rect safe_area() const {
    return safe_area_set_ ? safe_area_ : Rect{0, 0, float(width_), float(height_)};
  }
  void set_safe_area(Rect area) {
    safe_area_ = area;
    safe_area_set_ = true;
  }

  void SetResolution(int width, int height, bool full_screen) {
    width_ = width;
    height_ = height;
    full_screen_ = full_screen;
  }
  bool full_screen() const { return full_screen_; }

  // The main camera's viewport in normalised screen coordinates.
  Rect camera_viewport() const { return camera_viewport_; }
  void set_camera_viewport(Rect viewport) { camera_viewport_ = viewport; }
  // Half the height of the world camera's view, in world units.
  float camera_orthographic_size() const { return orthographic_size_; }
  void set_camera_orthographic_size(float size) { orthographic_size_ = size; }

 private:
  int width_ = 1080;
  int height_ = 2640;
  bool full_screen_ = true;
  Rect safe_area_;
  bool safe_area_set_ = false;
  Rect camera_viewport_{0, 0, 1, 1};
  float orthographic_size_ = 5.0f;
};

}  // namespace engine
