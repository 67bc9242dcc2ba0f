#include "platform/engine/ui/label.hpp"

#include "platform/engine/ui/rich_text.hpp"

namespace engine {

// Out of line: inlined into callers, GCC 12 warns falsely about the string compare.
void Label::set_text(std::string text) {
  if (text == text_)
    return;
  text_ = std::move(text);
  ++revision_;
}

// With rich text off the tags are drawn as written, so they are part of what a player reads.
std::string Label::plain_text() const {
  return rich_text_ ? StripRichText(text_) : text_;
}

}  // namespace engine
