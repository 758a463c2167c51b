// C_CODEPLUG_CONTAINER: one whole codeplug, and the working and saved codeplugs.
#pragma once
// One whole codeplug: the image holder with the raw image, the radio data
// and the personality built on it, and the log of its last validation.
//
// Two live for the whole run: workingCodeplug, which the editing windows
// change, and savedCodeplug, the committed copy. A load fills savedCodeplug
// and copies it into workingCodeplug; a commit copies workingCodeplug into
// savedCodeplug.
//
// Transfer kinds move the image to and from an outside buffer:
//   QM470 family: 1 the whole image (laid out like the image), 2 the image
//   without the radio's own data (340..639), 3 the internal option board
//   (22 bytes from 640, buffer offset 0), 4 the 65 bytes of option-board
//   data, buffer offset 0: from 3528 in a type-1 codeplug, from 512 in types
//   2-4, where 3528 lies among the pools. Kinds 1 and 2 need a mode.
//   QM230 family: 1 the image of the mode (512 bytes, or 2560 in the large
//   mode), 3 the same without the radio's own data (379..511).

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>

#include "dm/cp_image.h"
#include "dm/personal.h"
#include "dm/raddata.h"
#include "dm/validrec.h"
#include "platform/variant.h"

namespace kvt {

// The message that closes a validation in which every check passed.
inline constexpr std::int16_t kValidationPassedMessage = Pick<std::int16_t>(22, 21);

enum : std::uint16_t {
  TRANSFER_WHOLE_IMAGE = 1,
  TRANSFER_PERSONALITY = 2,            // QM470 family
  TRANSFER_INTERNAL_OPTION_BOARD = 3,  // QM470 family; the personality in the QM230 family
  TRANSFER_OPTION_BOARD_DATA = 4,      // QM470 family
};

class C_CODEPLUG_CONTAINER {
public:
  // A zeroed image in state 0, no log, and a mode-1 personality with one
  // channel.
  C_CODEPLUG_CONTAINER();
  C_CODEPLUG_CONTAINER(const C_CODEPLUG_CONTAINER&) = delete;
  C_CODEPLUG_CONTAINER& operator=(const C_CODEPLUG_CONTAINER&) = delete;
  virtual ~C_CODEPLUG_CONTAINER();

  // From buffer into the image / from the image into buffer. An unknown kind,
  // a kind that needs a mode before one is set, or a buffer too short for
  // the area asserts or is refused, and nothing moves. 1 when the bytes
  // moved.
  std::int16_t Load(std::uint16_t kind, std::span<const std::uint8_t> buffer);
  std::int16_t Store(std::uint16_t kind, std::span<std::uint8_t> buffer);
  // The radio data and the personality from source, then the raw bytes, so
  // that both images end equal.
  void CopyFrom(C_CODEPLUG_CONTAINER& source);
  // Both validation passes into the log (cleared first, created by the
  // first call) after the checksums were brought up to date; a log of which
  // every check passed holds just the closing message. The flag is not used.
  // 1 when every check passed.
  std::int16_t Validate(std::int16_t flag = 0);
  void UpdateChecksums();
  // Zeroes the image and runs both parts' validation into a log of its own.
  // The second model's cleared image keeps the flag of the mode it is in.
  void Clear();
  void RefreshChannels();
  // 1 or 2; another mode asserts and changes nothing.
  void SetMode(std::uint16_t mode);
  // 0 (no mode yet), 1 or 2.
  std::uint16_t GetImageState();
  void SetCheckCallback(C_CODEPLUG_IMAGE::CheckCallback callback);
  // Second model: writes the image state into the image's large-codeplug
  // flag (1 in mode 1, 0 in mode 2); nothing in the first.
  void MarkImageMode();
  // null before the first Validate.
  C_VALIDATION_LOG* GetLog() { return log_.get(); }
  C_RAW_DATA* GetRawData() { return image.GetRawData(); }
  std::ostream& Dump(std::ostream& out);

  C_CODEPLUG_IMAGE image;

private:
  std::unique_ptr<C_VALIDATION_LOG> log_;

public:
  C_RADIO_DATA radioData;
  C_PERSONALITY personality;
};

// Built first of the program's static objects, workingCodeplug before
// savedCodeplug, and destroyed after all of them, savedCodeplug first.
extern C_CODEPLUG_CONTAINER workingCodeplug;
extern C_CODEPLUG_CONTAINER savedCodeplug;

}  // namespace kvt
