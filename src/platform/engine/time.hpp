// Game time, counted exactly in integer microseconds so that waits never land a frame late
// through rounding, and the wall clock of UTC ticks behind an interface tests can set.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

inline int64_t SecondsToMicros(double seconds) {
  return std::llround(seconds * 1e6);
}
inline float MicrosToSeconds(int64_t micros) {
  return static_cast<float>(micros * 1e-6);
}

class GameTime {
 public:
  // Scaled time since start, in seconds and microseconds.
  float time() const { return MicrosToSeconds(now_us_); }
  int64_t now_us() const { return now_us_; }
  float delta_time() const { return MicrosToSeconds(delta_us_); }
  int64_t delta_us() const { return delta_us_; }
  float unscaled_time() const { return MicrosToSeconds(unscaled_now_us_); }
  float unscaled_delta_time() const { return MicrosToSeconds(unscaled_delta_us_); }
  int64_t frame_count() const { return frame_count_; }
  float time_scale() const { return time_scale_; }
  void set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }

  // Advances one frame by `unscaled_us` of real time.
  void Advance(int64_t unscaled_us) {
    unscaled_delta_us_ = unscaled_us;
    unscaled_now_us_ += unscaled_us;
    delta_us_ = std::llround(static_cast<double>(unscaled_us) * time_scale_);
    now_us_ += delta_us_;
    ++frame_count_;
  }

 private:
  int64_t now_us_ = 0;
  int64_t delta_us_ = 0;
  int64_t unscaled_now_us_ = 0;
  int64_t unscaled_delta_us_ = 0;
  int64_t frame_count_ = 0;
  float time_scale_ = 1.0f;
};

// UTC ticks: 100 ns since 0001-01-01 00:00 UTC.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual int64_t UtcTicks() const = 0;
};

class SystemWallClock : public WallClock {
 public:
  int64_t UtcTicks() const override;
};

// A clock that stands still until a test sets or moves it (either way).
class ManualWallClock : public WallClock {
 public:
  explicit ManualWallClock(int64_t ticks) : ticks_(ticks) {}
  int64_t UtcTicks() const override { return ticks_; }
  void Set(int64_t ticks) { ticks_ = ticks; }
  void AdvanceSeconds(double seconds) { ticks_ += std::llround(seconds * 1e7); }

 private:
  int64_t ticks_;
};

// Ticks between 0001-01-01 and the Unix epoch.
inline constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

}  // namespace engine
