/*
 * Splits tagged text into styled runs, and reads colour names and hex codes. ParseRichText looks
 * for "<...>" spans and asks ParseTag whether each is a tag; a RunBuilder holds the styles open at
 * that point and collects literal text until a tag ends the stretch. StripRichText goes through
 * the same parse and joins the runs, so the two cannot disagree on what counts as a tag.
 */
#include "platform/engine/ui/rich_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Packed as 0xRRGGBB without alpha. Names must be lower case, as the lookup compares them with
// lowered input.
struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

// The names labels commonly use, with their usual web values.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

// Tags larger than this are surely a typo; they stay literal rather than blow up a layout.
constexpr float kLargestSize = 10000.0f;

// Changes ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through untouched.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = Lower(c);
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

std::string_view Unquoted(std::string_view value) {
  // The size test keeps a lone quote from serving as both ends. A pair with nothing inside gives
  // an empty view, which both callers reject.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<float> ParseSize(std::string_view value) {
  value = Unquoted(value);
  if (value.empty())
    return std::nullopt;
  float number = 0.0f;
  const char* end = value.data() + value.size();
  const auto [ptr, error] = std::from_chars(value.data(), end, number);
  // The number must use up the whole value, so "20px" is refused although it starts with a valid
  // one.
  if (error != std::errc() || ptr != end)
    return std::nullopt;
  // from_chars also accepts "inf" and "nan", hence the finite test.
  if (!std::isfinite(number) || number <= 0.0f || number > kLargestSize)
    return std::nullopt;
  return number;
}

enum class TagKind {
  kBold,
  kBoldEnd,
  kItalic,
  kItalicEnd,
  kColor,
  kColorEnd,
  kSize,
  kSizeEnd,
};

// `color` means something only for kColor and `size` only for kSize; other kinds leave them at
// their defaults.
struct Tag {
  TagKind kind;
  Color color;
  float size = 0.0f;
};

struct SimpleTag {
  std::string_view text;
  TagKind kind;
};

// Matched against the whole body, so "<b >" with a space is not a tag.
constexpr std::array<SimpleTag, 6> kSimpleTags{{
    {"b", TagKind::kBold},
    {"/b", TagKind::kBoldEnd},
    {"i", TagKind::kItalic},
    {"/i", TagKind::kItalicEnd},
    {"/color", TagKind::kColorEnd},
    {"/size", TagKind::kSizeEnd},
}};

// The tag spelled by the text between "<" and ">", or nothing when it is not a known one.
std::optional<Tag> ParseTag(std::string_view body) {
  // Only the matching uses the lowered copy; values are cut from the original. Prefix lengths fit
  // both, because lowering keeps every character's position.
  const std::string lowered = Lowered(body);
  for (const SimpleTag& simple : kSimpleTags) {
    if (lowered == simple.text)
      return Tag{simple.kind, {}};
  }
  constexpr std::string_view kColorPrefix = "color=";
  constexpr std::string_view kSizePrefix = "size=";
  if (lowered.starts_with(kColorPrefix)) {
    if (auto color = ParseRichTextColor(body.substr(kColorPrefix.size()))) {
      return Tag{TagKind::kColor, *color};
    }
    return std::nullopt;
  }
  if (lowered.starts_with(kSizePrefix)) {
    if (auto size = ParseSize(body.substr(kSizePrefix.size()))) {
      return Tag{TagKind::kSize, {}, *size};
    }
  }
  return std::nullopt;
}

// Turns a sequence of text pieces and tags into runs. Bold and italic need only a depth, while
// colours and sizes are stacks, so that a closing tag brings back the enclosing value. Each kind
// is tracked on its own, so tags may overlap as in "<b><i></b></i>". Call Finish last, since it
// moves the runs out.
class RunBuilder {
 public:
  void Append(std::string_view text) { pending_.append(text); }
  void Append(char c) { pending_.push_back(c); }

  void Apply(const Tag& tag) {
    // Text gathered so far belongs to the old style and must be flushed before the style changes.
    Flush();
    switch (tag.kind) {
      case TagKind::kBold:
        ++bold_;
        break;
      case TagKind::kBoldEnd:
        // Stopping at 0 keeps a stray "</b>" from cancelling a later "<b>".
        bold_ = std::max(bold_ - 1, 0);
        break;
      case TagKind::kItalic:
        ++italic_;
        break;
      case TagKind::kItalicEnd:
        italic_ = std::max(italic_ - 1, 0);
        break;
      case TagKind::kColor:
        colors_.push_back(tag.color);
        break;
      case TagKind::kColorEnd:
        if (!colors_.empty()) {
          colors_.pop_back();
        }
        break;
      case TagKind::kSize:
        sizes_.push_back(tag.size);
        break;
      case TagKind::kSizeEnd:
        if (!sizes_.empty()) {
          sizes_.pop_back();
        }
        break;
    }
  }

  std::vector<TextRun> Finish() {
    Flush();
    return std::move(runs_);
  }

 private:
  void Flush() {
    // Tags in a row, as in "<b><i>x", leave nothing between them and so make no empty runs.
    if (pending_.empty())
      return;
    TextRun run;
    if (!colors_.empty())
      run.color = colors_.back();
    if (!sizes_.empty())
      run.size = sizes_.back();
    run.bold = bold_ > 0;
    run.italic = italic_ > 0;
    // A tag pair around nothing splits text without changing its style: "a<b></b>b" arrives as two
    // plain pieces and becomes the single run "ab".
    if (!runs_.empty() && SameStyle(runs_.back(), run)) {
      runs_.back().text += pending_;
    } else {
      run.text = std::move(pending_);
      runs_.push_back(std::move(run));
    }
    // A moved-from string has an unspecified value, so it is cleared before reuse.
    pending_.clear();
  }

  static bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.color == b.color && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
  }

  std::vector<TextRun> runs_;
  std::string pending_;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  int bold_ = 0;
  int italic_ = 0;
};

}  // namespace

std::optional<Color> ParseRichTextColor(std::string_view value) {
  value = Unquoted(value);
  if (value.empty())
    return std::nullopt;
  if (value.front() == '#') {
    const std::string_view digits = value.substr(1);
    const size_t count = digits.size();
    // Three or four digits are the short form, six or eight the long one; other lengths are not
    // colours.
    if (count != 3 && count != 4 && count != 6 && count != 8)
      return std::nullopt;
    std::array<int, 8> nibbles{};
    for (size_t i = 0; i < count; ++i) {
      nibbles[i] = HexDigit(digits[i]);
      if (nibbles[i] < 0)
        return std::nullopt;
    }
    const bool short_form = count <= 4;
    const size_t channels = short_form ? count : count / 2;
    // Alpha starts at 1, so the forms without alpha digits come out opaque.
    std::array<float, 4> rgba{1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t c = 0; c < channels; ++c) {
      // Multiplying by 17 doubles a short digit: 8 becomes 136, the same as "88". In the long form
      // "80" is 8 * 16 + 0 = 128.
      const int byte = short_form ? nibbles[c] * 17 : nibbles[2 * c] * 16 + nibbles[2 * c + 1];
      rgba[c] = static_cast<float>(byte) / 255.0f;
    }
    return Color{rgba[0], rgba[1], rgba[2], rgba[3]};
  }
  const std::string name = Lowered(value);
  for (const NamedColor& named : kNamedColors) {
    if (named.name == name) {
      // Takes the bytes from the top down: orange, 0xffa500, gives 255, 165 and 0, or about 1.0,
      // 0.647 and 0.0.
      return Color{static_cast<float>((named.rgb >> 16) & 0xff) / 255.0f,
                   static_cast<float>((named.rgb >> 8) & 0xff) / 255.0f,
                   static_cast<float>(named.rgb & 0xff) / 255.0f, 1.0f};
    }
  }
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text) {
  RunBuilder builder;
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      builder.Append(text.substr(i));
      break;
    }
    builder.Append(text.substr(i, open - i));
    const size_t close = text.find('>', open + 1);
    // A tag never spans another "<": "<<b>" is a literal "<" and then a bold tag.
    const size_t next_open = text.find('<', open + 1);
    // Only the "<" is consumed here, and the scan resumes right behind it. In "a < b <b>c" the
    // first "<" meets another before any ">", so it stays as text, and the real tag is found on a
    // later pass.
    if (close == std::string_view::npos ||
        (next_open != std::string_view::npos && next_open < close)) {
      builder.Append('<');
      i = open + 1;
      continue;
    }
    if (const auto tag = ParseTag(text.substr(open + 1, close - open - 1))) {
      builder.Apply(*tag);
      i = close + 1;
    } else {
      // An unknown tag such as "<foo>" also gives up just its "<"; "foo>" then follows as ordinary
      // text.
      builder.Append('<');
      i = open + 1;
    }
  }
  return builder.Finish();
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& run : ParseRichText(text))
    out += run.text;
  return out;
}

}  // namespace engine
