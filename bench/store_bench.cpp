// Store speed: a preference Save after a hand (about 20 changed keys) and a shoe Save to the
// save package. Target: the median preference Save at most 1 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/storage.hpp"

namespace {

// Owns a uniquely named folder for one benchmark run and deletes it with its contents at the end
// of the scope.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string; path_ is
    // set just when the folder was made.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
      path_ = pattern;
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    if (!path_.empty())
      std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_PreferenceSaveOfTwentyChangedKeys(benchmark::State& state) {
  // Declared before storage, so it is destroyed after it and the folder outlives the store that
  // writes there.
  TempDir dir;
  engine::Storage storage(dir.path() / engine::Storage::kFileName);
  engine::PreferenceStore& prefs = storage.prefs();
  std::vector<std::string> keys;
  for (int k = 0; k < 20; ++k)
    keys.push_back("key" + std::to_string(k));

  int round = 0;
  for (auto _ : state) {
    // A new round number gives every key a value unlike its last one, so no Save finds a key
    // unchanged: key3 goes from 23 to 43.
    ++round;
    for (int k = 0; k < 20; ++k) {
      // Over 20 keys this makes 7 ints, 7 floats and 6 strings.
      switch (k % 3) {
        case 0:
          prefs.SetInt(keys[k], round * 20 + k);
          break;
        case 1:
          prefs.SetFloat(keys[k], static_cast<float>(round) + 0.5f * k);
          break;
        default:
          prefs.SetString(keys[k], "기록 " + std::to_string(round));
          break;
      }
    }
    if (!prefs.Save())
      state.SkipWithError("Save failed");
  }
}
BENCHMARK(BM_PreferenceSaveOfTwentyChangedKeys)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_SavePackageSaveOfAShoe(benchmark::State& state) {
  TempDir dir;
  engine::Storage storage(dir.path() / engine::Storage::kFileName);
  const char* suits[] = {"bC", "rH", "rD", "bS"};
  const char* ranks[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  std::vector<std::string> shoe;
  // 6 decks of 4 suits and 13 ranks make 312 strings such as "bC-1".
  for (int deck = 0; deck < 6; ++deck) {
    for (const char* suit : suits) {
      for (const char* rank : ranks)
        shoe.push_back(std::string(suit) + "-" + rank);
    }
  }
  for (auto _ : state) {
    // Moving the first card to the end makes the list differ from the one just saved, at the same
    // size.
    std::rotate(shoe.begin(), shoe.begin() + 1, shoe.end());
    if (!storage.save_package().Save("carddeck0", shoe))
      state.SkipWithError("Save failed");
  }
}
BENCHMARK(BM_SavePackageSaveOfAShoe)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
