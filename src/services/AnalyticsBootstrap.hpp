// Runs the analytics SDK's dependency check before the first frame and keeps the SDK's default
// app object when it passes. The check's answer comes back on the main thread and reaches the
// component only while it lives. Events are logged by their callers whatever the check said.
#pragma once

#include <optional>

#include "platform/engine/behaviour.hpp"
#include "platform/services/analytics.hpp"

class AnalyticsBootstrap : public engine::Behaviour {
 public:
  std::optional<engine::services::AnalyticsApp> app;  // none until the check passes

  void Start() override;
};
