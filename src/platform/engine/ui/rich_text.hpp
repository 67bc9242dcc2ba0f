// Rich-text tags inside label texts: <color=...>, <b>, <i>, <size=n> and their closing tags.
// Labels keep the tags verbatim; the renderer draws runs of styled text from `ParseRichText`
// and `StripRichText` gives what a player reads. Anything that is not a well-formed known tag,
// including a lone "<", stays as literal text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"

namespace engine {

// A stretch of text drawn in one style. Unset colour and size mean the label's own.
struct TextRun {
  std::string text;
  std::optional<Color> color;
  std::optional<float> size;
  bool bold = false;
  bool italic = false;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Runs in reading order; neighbours of the same style are merged and empty runs dropped.
// Closing tags close the innermost open tag of their kind; a closing tag with nothing open is
// dropped, and tags left open simply run to the end.
std::vector<TextRun> ParseRichText(std::string_view text);

// The text without its tags.
std::string StripRichText(std::string_view text);

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name ("red", "white", "yellow", ...),
// optionally in double quotes; case does not matter. Nothing for anything else.
std::optional<Color> ParseRichTextColor(std::string_view value);

}  // namespace engine
