#include "vud/vazodiz.h"

#include <memory>

#include "mmi/frame/c_msg.h"
#include "rif/models.h"
#include "vud/containers.h"

namespace kvt {
namespace {

constexpr const char* kModule = "vud/vazodiz";
// An image whose mode bits name no mode. No line is given for it.
constexpr std::uint16_t kAssertBadMode = 0;

constexpr std::int32_t kFileBytes = static_cast<std::int32_t>(kCodeplugFileSize);

// Reads the whole file; the stream's result (0: read).
std::int32_t ReadWhole(C_STORAGE_STREAM& stream, CODEPLUG_FILE& file) {
  if (const std::int32_t r = stream.Seek(0); r != 0) return r;
  return stream.Read(file.bytes.data(), kFileBytes);
}

bool FileAndHeaderPass(const CODEPLUG_FILE& file) {
  return file.FileCheckMatches() &&
         CheckFileHeader(CODEPLUG_FILE_HEADER::Decode(file.Header()), kCodeplugFileVersion);
}

// QM230KVT's codeplug files are exactly 2781 bytes long: nothing may follow
// the bytes just read.
bool EndsThere(C_STORAGE_STREAM& stream) {
  if constexpr (kIsQm230) {
    std::uint8_t more = 0;
    return stream.Read(&more, 1) != 0;
  }
  return true;
}

std::int16_t Result(std::int32_t r) { return r == 0 ? std::int16_t{0} : std::int16_t{1}; }

// Warns when the model's codeplug kind is not the one the image's version
// names; KVTW only (QM230KVT's model rows carry no kind).
void WarnOnKindMismatch(std::span<const std::uint8_t> image) {
  if constexpr (!kIsQm230) {
    const CODEPLUG_VERSION v = DecodeVersion(image[kImageVersion]);
    const MODEL_ROW& row = FindModelByCode(static_cast<std::int16_t>(ImageWord(image, kImageModelCode)));
    if (v.kind != static_cast<std::int16_t>(row.radioKind)) ShowStoreError(kMsgRadioKind);
  }
}

}  // namespace

std::int16_t C_FILE_STORE::ReadDescription(std::string& text) {
  if (const std::int32_t r = stream->Seek(0); r != 0) return Result(r);
  std::array<std::uint8_t, kHeaderSize> header{};
  if (const std::int32_t r = stream->Read(header.data(), static_cast<std::int32_t>(kHeaderCheckOffset)); r != 0) {
    return Result(r);
  }
  text = DescriptionText(CODEPLUG_FILE_HEADER::Decode(header));
  return 0;
}

std::int16_t C_PERSONALITY_FILE::Load() {
  auto file = std::make_unique<CODEPLUG_FILE>();
  if (const std::int32_t r = stream->Seek(0); r != 0) return Result(r);
  if (stream->Read(file->bytes.data(), kFileBytes) != 0) {
    // Too short to be a codeplug file, or unreadable: said like any other
    // file that is not one.
    ShowStoreError(kMsgNotCodeplugFile);
    return 1;
  }
  if (!FileAndHeaderPass(*file) || !EndsThere(*stream)) {
    ShowStoreError(kMsgNotCodeplugFile);
    return 1;
  }
  const auto image = file->Image();

  if constexpr (!kIsQm230) {
    // Every check is made on the file's bytes before the radio type or a
    // codeplug changes.
    const CODEPLUG_VERSION v = DecodeVersion(image[kImageVersion]);
    if (v.major != 1 && v.major != 2) {
      ShowStoreError(kMsgCodeplugVersion);
      return 1;
    }
    WarnOnKindMismatch(image);
    if (v.type == 0) {
      ShowStoreError(kMsgCodeplugVersion);
      return 1;
    }
    if (!CheckPoolPointers(image, v.type)) return 1;
    if (!CheckImageMode(image)) return 1;
    store::SetRadioType(v.type);
  } else {
    if (!CheckChannelCount(image)) return 1;
  }
  store::LoadWholeImage(image, kModule, kAssertBadMode);
  return 0;
}

std::int16_t C_PERSONALITY_FILE::Save(const std::string& description) {
  auto file = std::make_unique<CODEPLUG_FILE>();
  CODEPLUG_FILE_HEADER header;
  BuildFileHeader(header, kCodeplugFileVersion, description);
  header.Encode(file->Header());
  store::CommitWorking();
  store::SavedStore(1, file->Image());
  file->UpdateFileCheck();
  WarnOnKindMismatch(file->Image());

  if (const std::int32_t r = stream->Seek(0); r != 0) return Result(r);
  if (const std::int32_t r = stream->Write(file->bytes.data(), kFileBytes); r != 0) return Result(r);
  if (fileStream != nullptr) return Result(fileStream->Commit());
  return 0;
}

bool ProbeCodeplugFile(C_STORAGE_STREAM& stream) {
  auto file = std::make_unique<CODEPLUG_FILE>();
  return ReadWhole(stream, *file) == 0 && FileAndHeaderPass(*file) && EndsThere(stream);
}

}  // namespace kvt
