// C_CODEPLUG_STORE: the base of the codeplug stores.
#pragma once
// The base of the codeplug stores: each moves a whole codeplug between the two
// global codeplug containers and a storage stream. Loading fills the saved
// codeplug and copies it into the working one; saving commits the working
// codeplug to the saved one and writes the image out. Every operation returns
// 0 for success and non-zero for failure, and reports the failure itself with
// a numbered message where it happens.

#include <cstdint>

#include "mmi/frame/c_msg.h"
#include "platform/variant.h"
#include "rif/radmem.h"

namespace kvt {

// The stores' messages. QM230KVT's message file has its error caption at 50
// and numbers these texts one lower.
inline constexpr MessageId kStoreCaption = Pick<MessageId>(51, 50);
constexpr MessageId StoreText(MessageId kvtwNumber) {
  return static_cast<MessageId>(kIsQm230 ? kvtwNumber - 1 : kvtwNumber);
}
inline constexpr MessageId kMsgFileOpen = StoreText(37);
inline constexpr MessageId kMsgNotCodeplugFile = StoreText(43);
inline constexpr MessageId kMsgFileSeek = StoreText(52);
inline constexpr MessageId kMsgFileWrite = StoreText(55);
inline constexpr MessageId kMsgUnknownFile = StoreText(57);
inline constexpr MessageId kMsgPoolPointer = StoreText(73);
inline constexpr MessageId kMsgCodeplugVersion = StoreText(223);
inline constexpr MessageId kMsgRadioKind = StoreText(400);

// Shows one of the stores' error messages.
inline void ShowStoreError(MessageId text) { ShowMessage(kStoreCaption, text, false); }

class C_CODEPLUG_STORE {
public:
  explicit C_CODEPLUG_STORE(C_STORAGE_STREAM* storageStream) : stream(storageStream) {}
  virtual ~C_CODEPLUG_STORE() = default;
  C_CODEPLUG_STORE(const C_CODEPLUG_STORE&) = delete;
  C_CODEPLUG_STORE& operator=(const C_CODEPLUG_STORE&) = delete;

  // A store that cannot load or save says so: 1.
  virtual std::int16_t Load() { return 1; }
  virtual std::int16_t Save() { return 1; }

protected:
  C_STORAGE_STREAM* stream;  // not owned
};

}  // namespace kvt
