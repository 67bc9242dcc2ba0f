/*
 * Plays a saved-game service on local files. A caller opens a slot by name, gets metadata marked
 * open, and passes that metadata to read, commit or delete, which refuse it when it is not open.
 * Open, commit and read each record the request, take one scripted answer, settle a status and
 * hand it back later through the context. File work happens inside the call itself; only the
 * answer waits.
 */
#include "platform/services/saved_games.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/atomic_file.hpp"
#include "platform/services/game_services.hpp"
#include "platform/services/hex_name.hpp"
#include "platform/services/service_context.hpp"

namespace engine::services {
namespace {

using Status = SavedGameRequestStatus;

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

SavedGameClient::SavedGameClient(ServiceContext& context, const GameServices& plugin)
    : context_(context), plugin_(plugin) {}

std::filesystem::path SavedGameClient::folder() const {
  return context_.data_folder() / "game_services" / "saved_games";
}

// Hex digits keep any name to one plain file, so a slash in it cannot reach into a subfolder: "ab"
// is stored as "6162.save". The longest name, 100 bytes, gives 200 digits.
std::filesystem::path SavedGameClient::FileOf(const std::string& filename) const {
  return folder() / (HexEncode(filename) + ".save");
}

void SavedGameClient::OpenWithAutomaticConflictResolution(const std::string& filename,
                                                          DataSource source,
                                                          ConflictResolutionStrategy strategy,
                                                          Opened on_opened) {
  requests_.Record("Open", filename);
  (void)strategy;  // one device, one copy: there is never a conflict to resolve
  // Taken before any check, so a call without a handler, or one that fails below, still uses its
  // turn in the script.
  const Answer answer = open_script_.Next();
  if (answer.kind == Answer::Kind::kNever || !on_opened)
    return;
  SavedGameMetadata metadata;
  metadata.filename = filename;
  // The first check that fails decides the status, and the scripted failure comes last: a
  // signed-out player gets kAuthenticationError even when the script holds another error.
  Status status = Status::kSuccess;
  if (!plugin_.local_user().authenticated)
    status = Status::kAuthenticationError;
  else if (!plugin_.saved_games_enabled())
    status = Status::kInternalError;
  else if (filename.empty() || filename.size() > kMaxNameLength)
    status = Status::kBadInputError;
  else if (source == DataSource::kReadNetworkOnly && !context_.online())
    status = Status::kTimeoutError;
  else if (answer.kind == Answer::Kind::kFailure)
    status = answer.status;
  // This flag is what the later calls test, so metadata from a failed open cannot be used to read
  // or write.
  metadata.is_open = status == Status::kSuccess;
  context_.Answer([on_opened, status, metadata] { on_opened(status, metadata); });
}

void SavedGameClient::CommitUpdate(const SavedGameMetadata& metadata,
                                   const SavedGameMetadataUpdate&, std::vector<uint8_t> data,
                                   Opened on_committed) {
  requests_.Record("Commit", metadata.filename);
  const Answer answer = commit_script_.Next();
  // Leaves before the write: a commit scripted to never answer also saves nothing. A missing
  // handler, in contrast, only skips the answer further down.
  if (answer.kind == Answer::Kind::kNever)
    return;
  Status status = Status::kSuccess;
  if (!metadata.is_open)
    status = Status::kBadInputError;
  else if (!plugin_.local_user().authenticated)
    status = Status::kAuthenticationError;
  else if (answer.kind == Answer::Kind::kFailure)
    status = answer.status;
  if (status == Status::kSuccess) {
    // The result of making the folder is not looked at; the write below reports its own error.
    std::error_code ignored;
    std::filesystem::create_directories(folder(), ignored);
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (!WriteFileAtomically(FileOf(metadata.filename), bytes, &error)) {
      Log::Warning("Saved game \"" + metadata.filename + "\" not written: " + error);
      status = Status::kInternalError;
    }
  }
  if (!on_committed)
    return;
  // The answer carries a closed copy, after a failure too, so a further commit through it needs a
  // new open. The caller's own metadata is left as it was.
  SavedGameMetadata closed = metadata;
  closed.is_open = false;
  context_.Answer([on_committed, status, closed] { on_committed(status, closed); });
}

void SavedGameClient::ReadBinaryData(const SavedGameMetadata& metadata, Read on_read) {
  requests_.Record("Read", metadata.filename);
  const Answer answer = read_script_.Next();
  if (answer.kind == Answer::Kind::kNever || !on_read)
    return;
  Status status = Status::kSuccess;
  std::vector<uint8_t> data;
  if (!metadata.is_open) {
    status = Status::kBadInputError;
  } else if (answer.kind == Answer::Kind::kFailure) {
    status = answer.status;
  } else {
    // The bytes are read now, not when the answer is delivered, so a commit made in between does
    // not change what on_read receives.
    const std::filesystem::path file = FileOf(metadata.filename);
    std::error_code missing;
    // A slot that was never committed holds no bytes yet.
    if (std::filesystem::exists(file, missing)) {
      std::string error;
      if (std::optional<std::string> text = ReadWholeFile(file, &error)) {
        data = Bytes(*text);
      } else {
        Log::Warning("Saved game \"" + metadata.filename + "\" not read: " + error);
        status = Status::kInternalError;
      }
    }
  }
  context_.Answer([on_read, status, data = std::move(data)] { on_read(status, data); });
}

void SavedGameClient::Delete(const SavedGameMetadata& metadata) {
  requests_.Record("Delete", metadata.filename);
  // Deleting has no callback, so a refusal is silent and shows only as the recorded request.
  // Removing a slot that has no file is no error.
  if (!metadata.is_open || !plugin_.local_user().authenticated)
    return;
  std::error_code ignored;
  std::filesystem::remove(FileOf(metadata.filename), ignored);
}

}  // namespace engine::services
