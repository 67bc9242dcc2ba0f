#include "platform/engine/ui/label.hpp"

#include "platform/engine/ui/rich_text.hpp"

namespace engine {

// With rich text off the tags are drawn as written, so they are part of what a player reads.
std::string Label::plain_text() const { return rich_text_ ? StripRichText(text_) : text_; }

}  // namespace engine
