/*
 * Checks the parser that splits tagged text into styled runs, and the Label that exposes the
 * result as plain text. One table pairs inputs with the exact runs expected, another compares a
 * label's text with its stripped form, and a random test holds ParseRichText and StripRichText to
 * the same output. The rule behind them is that bad input never fails: a tag that cannot be
 * understood stays in the text as it was written.
 */
#include "platform/engine/ui/rich_text.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine/ui/label.hpp"
#include "platform/testing/harness.hpp"

namespace engine {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kGold{1.0f, 220.0f / 255.0f, 66.0f / 255.0f, 1.0f};

// The fields after the text are colour, size, bold and italic; an empty colour or size means that
// no tag set one.
TextRun Plain(std::string text) {
  return TextRun{std::move(text)};
}
TextRun Bold(std::string text) {
  return TextRun{std::move(text), {}, {}, true};
}
TextRun Colored(std::string text, Color color) {
  return TextRun{std::move(text), color};
}

struct RunCase {
  std::string input;
  std::vector<TextRun> runs;
};

TEST(RichTextTest, ParsesRunsAndKeepsMalformedTagsAsText) {
  // Tag names and hex digits match in either case. Three hex digits are doubled, so f00 is ff0000;
  // six mean an opaque colour, and the last two of eight are the alpha, 80 being 128 / 255. A
  // nested colour hides the outer one, which returns after the closing tag. Rejected text joins
  // its neighbours in a single run.
  const std::vector<RunCase> cases = {
      {"", {}},
      {"plain", {Plain("plain")}},
      {"<b>bold</b> rest", {Bold("bold"), Plain(" rest")}},
      {"<B>loud</B>", {Bold("loud")}},
      {"PRIZE <color=#ffdc42ff>50K</color>", {Plain("PRIZE "), Colored("50K", kGold)}},
      {"<color=#FF0000>r</color>", {Colored("r", kRed)}},
      {"<color=#f00>r</color>", {Colored("r", kRed)}},
      {"<color=#00ff0080>g</color>", {Colored("g", Color{0.0f, 1.0f, 0.0f, 128.0f / 255.0f})}},
      {"<color=yellow>y</color>", {Colored("y", kYellow)}},
      {"<color=\"red\">q</color>", {Colored("q", kRed)}},
      {"<size=40>big</size>", {TextRun{"big", {}, 40.0f}}},
      {"<i>it</i>", {TextRun{"it", {}, {}, false, true}}},
      {"<b><color=red>a</color>b</b>", {TextRun{"a", kRed, {}, true}, Bold("b")}},
      {"<color=red>a<color=yellow>b</color>c</color>",
       {Colored("a", kRed), Colored("b", kYellow), Colored("c", kRed)}},
      // Malformed or unknown tags are literal text.
      {"<color=nope>x</color>", {Plain("<color=nope>x")}},
      {"<color=#12345>x", {Plain("<color=#12345>x")}},
      {"<color=#gg0000>x", {Plain("<color=#gg0000>x")}},
      {"<color=>x", {Plain("<color=>x")}},
      {"<size=-3>x", {Plain("<size=-3>x")}},
      {"<size=abc>x", {Plain("<size=abc>x")}},
      {"<size=>x", {Plain("<size=>x")}},
      {"<size=1e9>x", {Plain("<size=1e9>x")}},
      {"<unknown>x", {Plain("<unknown>x")}},
      {"<b >x", {Plain("<b >x")}},
      {"a < b > c", {Plain("a < b > c")}},
      {"<", {Plain("<")}},
      {"<b", {Plain("<b")}},
      {">", {Plain(">")}},
      {"<<b>x</b>", {Plain("<"), Bold("x")}},
      {"<b<i>>x", {Plain("<b"), TextRun{">x", {}, {}, false, true}}},
      // Closing tags with nothing open vanish; open tags run to the end.
      {"</b>x</color></size></i>", {Plain("x")}},
      {"tail <b>", {Plain("tail ")}},
      {"<b>one\ntwo", {Bold("one\ntwo")}},
  };
  for (const RunCase& c : cases) {
    // Where an i tag starts inside an unfinished b tag, the b part stays literal and the text
    // after the i tag is italic. A closing color tag after a refused opening one has nothing to
    // close and is dropped.
    EXPECT_EQ(ParseRichText(c.input), c.runs) << "input: " << c.input;
  }
}

TEST(RichTextTest, LabelPlainTextStripsKnownTagsOnly) {
  testing::Harness h;
  GameObject* object = h.engine().CreateUIObject("Label", nullptr);
  Label* label = object->AddComponent<Label>();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"COMPLETE THE CARD COLLECTION \nTO WIN THE GRAND PRIZE <color=#ffdc42ff>50K</color>",
       "COMPLETE THE CARD COLLECTION \nTO WIN THE GRAND PRIZE 50K"},
      {"<color=#ffdc42ff>Phase2</color>", "Phase2"},
      {"<b>A</b><i>B</i><size=50>C</size>", "ABC"},
      {"3 < 5 and <color=bad>x", "3 < 5 and <color=bad>x"},
      {"<<>>", "<<>>"},
  };
  for (const auto& [text, plain] : cases) {
    label->set_text(text);
    EXPECT_EQ(label->plain_text(), plain) << "text: " << text;
    EXPECT_EQ(label->text(), text);  // the tags stay in the text itself
  }
  // Turned off before the text is set, so the tags count as ordinary characters and plain_text()
  // returns them.
  label->set_rich_text(false);
  label->set_text("<b>x</b>");
  EXPECT_EQ(label->plain_text(), "<b>x</b>");
}

TEST(RichTextTest, ArbitraryInputNeverBreaksTheParser) {
  // The NUL piece needs its length spelled out; built from the literal alone the string would be
  // empty.
  const std::vector<std::string> pieces = {"<",
                                           ">",
                                           "/",
                                           "b",
                                           "i",
                                           "color=",
                                           "size=",
                                           "#",
                                           "ff",
                                           "0",
                                           "12",
                                           "red",
                                           "\"",
                                           "x",
                                           " ",
                                           "\xE2\x82\xA9",
                                           std::string("\0", 1),
                                           "</color>",
                                           "<b>",
                                           "=",
                                           "."};
  // A fixed seed and plain modulo give the same inputs on every platform, since the standard fixes
  // the output of mt19937 but not of its distributions.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string input;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i)
      input += pieces[random() % pieces.size()];
    const std::vector<TextRun> runs = ParseRichText(input);
    std::string joined;
    for (const TextRun& run : runs) {
      // Tags with nothing between them must not leave a run without text.
      EXPECT_FALSE(run.text.empty());
      joined += run.text;
    }
    EXPECT_EQ(joined, StripRichText(input));
    EXPECT_LE(joined.size(), input.size());
  }
}

}  // namespace
}  // namespace engine
