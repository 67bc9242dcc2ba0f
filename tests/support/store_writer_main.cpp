// The crash test's writer: stores round after round in the store at argv[1] and reports each
// completed Save on stdout, until the test kills it.
//   store_writer DATA_DIR [LAST_ROUND]
// Each report is one write(2) of a whole line ("prefs N" or "package N"), sent only after the Save
// returned, so any line the test reads stands for a committed Save.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../platform/store/crash_rounds.hpp"
#include "platform/store/storage.hpp"

namespace {

bool Report(const std::string& line) {
  const std::string text = line + "\n";
  return write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Report("usage: store_writer DATA_DIR [LAST_ROUND]");
    return 2;
  }
  const long last_round = argc > 2 ? std::atol(argv[2]) : 0;  // 0: until killed

  engine::Storage storage(std::filesystem::path(argv[1]) / engine::Storage::kFileName);
  if (!storage.persistent() || !storage.moved_aside_to().empty()) {
    Report("error the store did not open cleanly");
    return 3;
  }
  engine::PreferenceStore& prefs = storage.prefs();
  engine::SavePackage& package = storage.save_package();

  for (int round = prefs.GetInt(crash_rounds::kRoundKey, 0) + 1;; ++round) {
    crash_rounds::SetRound(prefs, round);
    if (!prefs.Save()) {
      Report("error prefs Save failed");
      return 4;
    }
    if (!Report("prefs " + std::to_string(round)))
      return 5;
    if (!package.Save(crash_rounds::kListKey, crash_rounds::ListValue(round))) {
      Report("error package Save failed");
      return 4;
    }
    if (!Report("package " + std::to_string(round)))
      return 5;
    if (last_round > 0 && round >= last_round)
      return 0;
  }
}
