// C_WRITABLE_DATA_FILE: the writer of resource data files.
#pragma once
// The writer of resource data files: creates files, adds and deletes
// directories and objects, writes objects and saves the file with backups.
//
// All changes go to a temporary work copy in the file's directory; the file
// itself changes only inside Save, which writes the new contents beside it
// and then puts them in its place, so that a failed save leaves the previous
// file (and its backups) as they were. Changes that are not saved are lost.

#include <cstdint>
#include <memory>
#include <string>

#include "resfile/datafile.h"

namespace kvt {

class C_WRITABLE_DATA_FILE_OBJECT;

class C_WRITABLE_DATA_FILE : public C_DATA_FILE {
public:
  // Mode flags: kDataFileWritable, kDataFileCreate (a new, empty file; implies
  // writable), kDataFileOpenForWrite (writable, and created when not found),
  // kDataFileNoWriteBack, kDataFileMemoryOnly (no file on disk: at most 32
  // blocks and 16 inodes; always a new file). The caller tests Error().
  C_WRITABLE_DATA_FILE(const char* name, std::uint16_t flags);
  ~C_WRITABLE_DATA_FILE() override;

  // Writes the work copy back to the file, first rotating up to `backups`
  // (0 to 9) backups ".bk1" .. ".bk9" when the file had contents before this
  // session. 0 or -1.
  int Save(int backups);
  // Writes the cache, the header and the open inodes to the work copy.
  int Flush();
  int MakeDirectory(const char* path);
  int DeleteObject(const char* path);

  bool BackupPending() const { return backupPending_; }
  const std::string& WorkFileName() const { return workName_; }

  // Puts block n on the free-block list, filled with zeros.
  void FreeBlock(std::uint16_t block);
  // Takes the head of the free-inode list (making its inode block when
  // needed); 0 or an error number (also left in Error()).
  std::int16_t AllocateInode(std::uint32_t& number);

protected:
  std::uint16_t AllocateBlock() override;
  std::uint16_t NewInodeBlock(std::uint32_t firstInode) override;
  std::unique_ptr<C_DATA_FILE_OBJECT> NewObject() override;
  std::int16_t InodeIO(std::uint32_t number, DataFileInode& inode, bool write, bool makeBlock) override;
  std::int16_t WriteAt(std::uint64_t position, const void* data, std::uint32_t count) override;

private:
  std::int16_t CopyFileInto(const std::string& source);
  std::int16_t CopyWorkFileTo(int target);
  std::int16_t RotateBackups(int backups);
  std::string BackupName(int number) const;
  std::unique_ptr<C_WRITABLE_DATA_FILE_OBJECT> OpenForUpdate(std::uint32_t dir, std::int16_t& error);
  std::int16_t AppendEntry(std::uint32_t dir, const DataFileDirectoryEntry& entry);
  std::int16_t DeleteEntry(std::uint32_t dir, const std::string& name);
  std::int16_t AdjustLinks(std::uint32_t number, int delta);
  // Puts a new or truncated inode into the open-inode table; an entry that
  // is already open takes the fresh inode (so its users see size 0).
  int RegisterFresh(std::uint32_t number, const DataFileInode& inode);
  void FreeObjectBlocks(const DataFileInode& inode);
  void FreeIndirect(std::uint16_t block, int depth);

  std::string workName_;
  bool backupPending_ = false;
  std::unique_ptr<std::uint8_t[]> memoryInodes_;
  std::uint16_t memoryBlocks_ = 0;

  friend class C_WRITABLE_DATA_FILE_OBJECT;
};

class C_WRITABLE_DATA_FILE_OBJECT : public C_DATA_FILE_OBJECT {
public:
  // Mode: kObjectRead, kObjectWrite, kObjectTruncate (an existing object is
  // deleted and made anew), kObjectCreate (made when missing). On a file that
  // is not writable the mode becomes read only.
  C_WRITABLE_DATA_FILE_OBJECT(C_WRITABLE_DATA_FILE* file, const char* name, std::uint16_t objectId,
                              std::uint16_t mode);
  ~C_WRITABLE_DATA_FILE_OBJECT() override;

  // Each returns the bytes written or -1 and advances the position.
  virtual std::int32_t StoreDirectoryEntry(const DataFileDirectoryEntry& entry);
  virtual std::int32_t Store(const void* buffer, std::uint32_t size, std::uint32_t count);
  virtual std::int32_t StoreString(const char* text);
  virtual std::int32_t Store(std::int8_t value);
  virtual std::int32_t Store(std::uint8_t value);
  virtual std::int32_t Store(std::int32_t value);
  virtual std::int32_t Store(std::uint32_t value);
  virtual std::int32_t Store(std::int16_t value);
  virtual std::int32_t Store(std::uint16_t value);

  void SetPosition(std::uint32_t position) { Seek(position); }

private:
  explicit C_WRITABLE_DATA_FILE_OBJECT(C_WRITABLE_DATA_FILE* file);
  std::int32_t StoreInteger(std::uint32_t value, std::uint32_t size);

  friend class C_WRITABLE_DATA_FILE;
};

}  // namespace kvt
