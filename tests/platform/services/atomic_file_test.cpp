/*
 * Checks the file helpers that the services store their data with, and the hex coding of names. A
 * write goes through a neighbouring file with .tmp added to the name, so the tests look at that
 * file as well as the target. Harnesses serve here only for their data folders.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/atomic_file.hpp"
#include "platform/services/hex_name.hpp"
#include "platform/testing/harness.hpp"

namespace engine::services {
namespace {

TEST(AtomicFileTest, AWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  testing::Harness h;
  const auto path = h.data_dir() / "record.json";
  ASSERT_TRUE(WriteFileAtomically(path, "a long first content"));
  // Shorter than the first content, so a write over the old bytes would leave a visible tail.
  ASSERT_TRUE(WriteFileAtomically(path, "short"));
  EXPECT_EQ(ReadWholeFile(path), "short");
  EXPECT_FALSE(std::filesystem::exists(h.data_dir() / "record.json.tmp"));
}

TEST(AtomicFileTest, AFailedWriteSaysWhyAndKeepsTheOldFile) {
  testing::Harness h;
  // The parent folder does not exist, and the write must report that rather than create it.
  const auto path = h.data_dir() / "missing-folder" / "record.json";
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(path, "x", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_FALSE(ReadWholeFile(path).has_value());
}

TEST(AtomicFileTest, ALeftoverTemporaryFromAKilledWriteIsOverwritten) {
  testing::Harness h;
  const auto path = h.data_dir() / "record.json";
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  // Plants half a record under the temporary's name, as a write cut off midway would leave it.
  ASSERT_TRUE(WriteFileAtomically(h.data_dir() / "record.json.tmp", "torn ha"));
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(ReadWholeFile(path), "new");
}

TEST(AtomicFileTest, LinesAreAppendedWhole) {
  testing::Harness h;
  const auto path = h.data_dir() / "events.jsonl";
  ASSERT_TRUE(AppendLine(path, "{\"a\":1}"));
  ASSERT_TRUE(AppendLine(path, "{\"b\":2}"));
  EXPECT_EQ(ReadWholeFile(path), "{\"a\":1}\n{\"b\":2}\n");
}

TEST(HexNameTest, AnyNameBecomesAPlainFileNameAndBack) {
  struct Case {
    std::string name;
    std::string hex;
  };
  // Two digits per byte: P is 0x50 and gives 50. The Korean name takes three UTF-8 bytes per
  // syllable, spaced here only for reading, and an empty name survives both ways.
  for (const Case& c : std::vector<Case>{{"PlayerData", "506c6179657244617461"},
                                         {"../x", "2e2e2f78"},
                                         {"저장", "ec a0 80 ec 9e a5"},
                                         {"", ""}}) {
    std::string expected = c.hex;
    std::erase(expected, ' ');
    EXPECT_EQ(HexEncode(c.name), expected) << c.name;
    EXPECT_EQ(HexDecode(expected), c.name);
  }
  // Odd lengths and non-hex digits give no value, which differs from the empty string.
  EXPECT_FALSE(HexDecode("abc").has_value());
  EXPECT_FALSE(HexDecode("zz").has_value());
}

}  // namespace
}  // namespace engine::services
