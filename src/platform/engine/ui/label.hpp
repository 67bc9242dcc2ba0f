// A UI text. Rich-text tags (<color=#rrggbb>, <b>, <i>, <size=n>) stay verbatim in `text()`; the
// renderer draws them (ui/rich_text.hpp) and `plain_text()` strips them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/ui/graphic.hpp"

namespace engine {

enum class TextAlignment { kLeft, kCenter, kRight };

class Label : public Graphic {
 public:
  const std::string& text() const { return text_; }
  // A new text bumps the revision; the same text changes nothing.
  void set_text(std::string text);
  // What a player reads: the text without its tags (as written when rich text is off).
  std::string plain_text() const;

  float font_size() const { return font_size_; }
  void set_font_size(float size) { font_size_ = size; }
  TextAlignment alignment() const { return alignment_; }
  void set_alignment(TextAlignment alignment) { alignment_ = alignment; }
  bool bold() const { return bold_; }
  void set_bold(bool bold) { bold_ = bold; }
  bool rich_text() const { return rich_text_; }
  void set_rich_text(bool value) { rich_text_ = value; }
  // Grows with every change of text, so renderers can cache.
  uint64_t revision() const { return revision_; }

 private:
  std::string text_;
  float font_size_ = 36.0f;
  TextAlignment alignment_ = TextAlignment::kCenter;
  bool bold_ = false;
  bool rich_text_ = true;
  uint64_t revision_ = 0;
};

}  // namespace engine
