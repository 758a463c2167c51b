// Fuzz target: a message-table object as outside input. The input becomes
// the object ~UI_MESSAGE~NBX_MSG_TABLE of a data file kept in memory, which
// is then loaded by name (as the main window does), loaded from the open
// object (as the kit does) and looked up.

#include <cstddef>
#include <cstdint>

#include "resfile/datafile.h"
#include "resfile/langtab.h"
#include "resfile/writable.h"

using namespace kvt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A file in memory holds 32 blocks: room for the directories and ~7 KB.
  if (size > 7000) return 0;
  C_WRITABLE_DATA_FILE file("fuzz", kDataFileMemoryOnly);
  if (file.Error() != 0 || file.MakeDirectory(kMessageDirectory) != 0) return 0;
  {
    C_WRITABLE_DATA_FILE_OBJECT object(&file, "~UI_MESSAGE~NBX_MSG_TABLE", kMessageTableObjectId, kObjectCreate);
    if (object.Error() != 0 || object.Store(data, 1, static_cast<std::uint32_t>(size)) < 0) return 0;
  }
  C_LANGUAGE_TABLE byName("NBX_MSG_TABLE", &file, nullptr);
  for (MessageId n : {MessageId{0}, MessageId{3}, MessageId{51}, MessageId{-1}}) {
    const char* text = byName.Message(n, n == 3);
    if (text != nullptr) (void)text[0];
  }
  C_DATA_FILE_OBJECT object(&file, "~UI_MESSAGE~NBX_MSG_TABLE", 0);
  C_LANGUAGE_TABLE kit("UI_FUZZ", "en");
  kit.Load(object);
  for (std::int16_t i = 0; i < kit.Count(); ++i) (void)kit.Entries()[i].text[0];
  return 0;
}
