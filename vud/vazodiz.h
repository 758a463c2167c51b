// C_FILE_STORE, C_PERSONALITY_FILE: the codeplug store in a codeplug file.
#pragma once
// The codeplug file store: a whole codeplug to and from a codeplug file.
//
// Load reads and checks the whole file before it changes anything: a refused
// file (short, a wrong check byte, another program's or an unknown header, a
// codeplug version or pool pointer out of range) leaves both codeplugs and
// the radio type as they were. Save writes the working codeplug; on a file
// stream the new file replaces the old one only once it is complete.

#include <cstdint>
#include <string>

#include "vud/cp_store.h"
#include "vud/cpfile.h"
#include "vud/filestrm.h"

namespace kvt {

class C_FILE_STORE : public C_CODEPLUG_STORE {
public:
  explicit C_FILE_STORE(C_STORAGE_STREAM* storageStream, C_FILE_STREAM* file = nullptr)
      : C_CODEPLUG_STORE(storageStream), fileStream(file) {}

  // The description from the file's header, unchecked: 0 with the text, or
  // the failing seek's or read's result.
  virtual std::int16_t ReadDescription(std::string& text);

protected:
  C_FILE_STREAM* fileStream;  // the stream itself when it is a file; null otherwise
};

class C_PERSONALITY_FILE : public C_FILE_STORE {
public:
  // On a file stream a save is committed (the old file replaced) once it is
  // written whole.
  explicit C_PERSONALITY_FILE(C_FILE_STREAM* file) : C_FILE_STORE(file, file) {}
  explicit C_PERSONALITY_FILE(C_STORAGE_STREAM* storageStream) : C_FILE_STORE(storageStream) {}

  std::int16_t Load() override;
  using C_FILE_STORE::Save;
  // The description is cut to 199 characters.
  std::int16_t Save(const std::string& description);
};

// True when the stream holds a codeplug file of this program whose file check
// and header pass; in QM230KVT also nothing after its 2781 bytes, which Load
// requires too.
bool ProbeCodeplugFile(C_STORAGE_STREAM& stream);

}  // namespace kvt
