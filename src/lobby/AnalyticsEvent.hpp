// The analytics events of the title menu and the lobby. A build without the analytics SDK logs
// nothing and goes on.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class Engine;
}

namespace velmora {

void LogAnalyticsEvent(engine::Engine& engine, std::string_view name);
void LogAnalyticsEvent(engine::Engine& engine, std::string_view name, std::string_view parameter,
                       int64_t value);

}  // namespace velmora
