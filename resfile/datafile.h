// C_DATA_FILE, C_DATA_FILE_OBJECT: the reader of resource data files.
#pragma once
// Resource data files: the GUI kit's "Zinc Data File" format and its reader.
//
// A data file is a small file system inside one file: a header block, inode
// blocks, 256-byte data blocks, directories whose path names are separated by
// '~', and objects that are byte streams. C_DATA_FILE opens such a file for
// reading (found along the kit's search path), C_DATA_FILE_OBJECT reads one
// object of it. The writer (resfile/writable.h) derives from both.
//
// A data file is outside input: every number read from it is checked before
// it is used as a block, an inode or a length, and a damaged file gives an
// error code, never a read or write outside a buffer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvt {

// Error numbers of the data-file classes; they are the C library's numbers.
inline constexpr std::int16_t kDataFileNotFound = 2;         // ENOENT
inline constexpr std::int16_t kDataFileNotOpen = 9;          // EBADF
inline constexpr std::int16_t kDataFileNoMemory = 12;        // ENOMEM
inline constexpr std::int16_t kDataFileNotWritable = 13;     // EACCES
inline constexpr std::int16_t kDataFileExists = 17;          // EEXIST
inline constexpr std::int16_t kDataFileBadFormat = 22;       // EINVAL
inline constexpr std::int16_t kDataFileTooLarge = 27;        // EFBIG
inline constexpr std::int16_t kDataFileNoSpace = 28;         // ENOSPC
inline constexpr std::int16_t kDataFileCacheExhausted = 34;  // ERANGE

// Sizes and limits of the format.
inline constexpr std::uint32_t kDataBlockSize = 256;
inline constexpr std::uint32_t kInodeSize = 64;
inline constexpr std::uint32_t kInodesPerBlock = 16;
inline constexpr std::uint32_t kInodeBlockBytes = 1024;
inline constexpr std::uint32_t kInodeMapEntries = 512;  // of an inode-map block
inline constexpr std::uint32_t kHeaderInodeMapEntries = 82;
inline constexpr std::uint32_t kMaxInodeBlocks = 82 + 512 + 512;                // 1106
inline constexpr std::uint32_t kMaxInodes = kMaxInodeBlocks * kInodesPerBlock;  // 17,696
inline constexpr std::uint32_t kDirectBlocks = 21;
inline constexpr std::uint32_t kIndirectEntries = 128;                   // u16 numbers in one data block
inline constexpr std::uint32_t kMaxObjectBlocks = 21 + 128 + 128 * 128;  // 16,533
inline constexpr std::uint16_t kDataFileMagic = 0x05AF;
inline constexpr std::uint16_t kDirectoryBit = 0x8000;
inline constexpr std::uint16_t kWideStringBit = 0x8000;
inline constexpr std::uint16_t kMaxEntryName = 64;
inline constexpr std::uint32_t kNoInode = 0xFFFFFFFFu;  // "make an inode-map block"
inline constexpr const char* kDataFileSignature = "Zinc Data File Version 4.0";

// Mode flags of a data file.
inline constexpr std::uint16_t kDataFileRead = 0x01;
inline constexpr std::uint16_t kDataFileWritable = 0x02;
inline constexpr std::uint16_t kDataFileCreate = 0x04;
inline constexpr std::uint16_t kDataFileOpenForWrite = 0x08;
inline constexpr std::uint16_t kDataFileNoWriteBack = 0x10;
inline constexpr std::uint16_t kDataFileMemoryOnly = 0x20;

// Mode flags of an object.
inline constexpr std::uint16_t kObjectRead = 0x01;
inline constexpr std::uint16_t kObjectWrite = 0x02;
inline constexpr std::uint16_t kObjectTruncate = 0x04;
inline constexpr std::uint16_t kObjectCreate = 0x08;

// Little-endian access to file bytes.
inline std::uint16_t GetU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t GetU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void PutU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// Block 0 of a data file.
struct DataFileHeader {
  std::uint8_t signature[64] = {};
  std::uint8_t majorVersion = 0;
  std::uint8_t minorVersion = 0;
  std::uint16_t magic = 0;
  std::uint32_t createTime = 0;
  std::uint32_t changeTime = 0;
  std::uint32_t reserved = 0;
  std::uint16_t freeInodeHigh = 0;
  std::uint16_t openCount = 0;
  std::uint16_t freeInodeLow = 0;
  std::uint16_t freeBlock = 0;
  std::uint16_t inodeMap[kHeaderInodeMapEntries] = {};
  std::uint16_t indirectMap = 0;
  std::uint16_t doubleIndirectMap = 0;

  static DataFileHeader Decode(const std::uint8_t* bytes);
  void Encode(std::uint8_t* bytes) const;  // 256 bytes
  // The header of a new, empty file: signature, version 4.0, magic.
  static DataFileHeader Template();
  std::uint32_t FreeInode() const { return (static_cast<std::uint32_t>(freeInodeHigh) << 16) | freeInodeLow; }
  void SetFreeInode(std::uint32_t n) {
    freeInodeHigh = static_cast<std::uint16_t>(n >> 16);
    freeInodeLow = static_cast<std::uint16_t>(n & 0xFFFF);
  }
};

// One 64-byte inode.
struct DataFileInode {
  std::uint32_t size = 0;
  std::uint32_t createTime = 0;
  std::uint32_t changeTime = 0;
  std::uint16_t direct[kDirectBlocks] = {};
  std::uint16_t indirect = 0;
  std::uint16_t doubleIndirect = 0;
  std::uint16_t nextFreeHigh = 0;
  std::uint16_t links = 0;  // bits 0-14 link count, bit 15 directory
  std::uint16_t nextFreeLow = 0;

  static DataFileInode Decode(const std::uint8_t* bytes);
  void Encode(std::uint8_t* bytes) const;  // 64 bytes
  std::uint16_t LinkCount() const { return static_cast<std::uint16_t>(links & 0x7FFF); }
  void SetLinkCount(std::uint16_t n) {
    links = static_cast<std::uint16_t>((links & kDirectoryBit) | (n & 0x7FFF));
  }
  bool IsDirectory() const { return (links & kDirectoryBit) != 0; }
  std::uint32_t NextFree() const { return (static_cast<std::uint32_t>(nextFreeHigh) << 16) | nextFreeLow; }
  void SetNextFree(std::uint32_t n) {
    nextFreeHigh = static_cast<std::uint16_t>(n >> 16);
    nextFreeLow = static_cast<std::uint16_t>(n & 0xFFFF);
  }
};

// One entry of a directory object.
struct DataFileDirectoryEntry {
  std::uint32_t inode = 0;
  std::uint16_t objectId = 0;
  std::uint16_t reserved[2] = {};
  std::string name;

  // Bytes of the entry as written: the long inode form above 65,534.
  std::uint32_t EncodedSize() const;
  void Encode(std::vector<std::uint8_t>& out) const;
};

// The four parts of a full data-file name:
//   [path/]file[~object directory]~object
// The path ends at the last '/' before the first '~' (a path of the root
// keeps its '/'); the object directory runs from the first '~' to the last.
struct DataFileNameParts {
  std::string path;
  std::string file;
  std::string objectDirectory;
  std::string objectName;
};
// With upperCase, path and file name are upper-cased (ISO 8859-1 letters), as
// the kit's names are; file names on disk are looked up without that.
DataFileNameParts SplitDataFileName(const std::string& name, bool upperCase = true);
std::string UpperCaseLatin1(std::string text);

// ---- Search path ------------------------------------------------------------

// The program's directory, the second place a data file is looked for. Taken
// from the running executable until set.
void SetProgramDirectory(const std::string& directory);
std::string ProgramDirectory();
// The current directory, the program's directory, then ZINC_PATH and PATH,
// each split at ':'.
std::vector<std::string> DataFileSearchPath();
// The name of the regular file in directory that is called name: the exact
// name when it exists, else the first (in byte order) whose name equals it
// without regard to case; empty when there is none.
std::string FindFileInDirectory(const std::string& directory, const std::string& name);

// The clock that stamps creation and change times (seconds since 1970).
using DataFileClock = std::function<std::uint32_t()>;
DataFileClock SetDataFileClock(DataFileClock clock);  // empty: the system clock
std::uint32_t DataFileNow();

// ---- Reader -------------------------------------------------------------------

class C_DATA_FILE_OBJECT;

// One inode that has open objects; shared by all objects on it.
struct OpenInodeEntry {
  std::int16_t useCount = 0;  // 0 or less: a free entry
  bool changed = false;       // contents written since open
  std::uint32_t number = 0;
  DataFileInode inode;
  std::uint16_t reserved[2] = {};
  // Raised whenever the inode is replaced under its users (truncated,
  // deleted), so that their remembered block numbers are dropped.
  std::uint32_t generation = 0;
};

class C_DATA_FILE {
public:
  static constexpr std::int16_t kCacheSlots = 32;
  static constexpr std::int16_t kOpenInodeGrowth = 5;

  // Opens name (optionally with a directory path; an object part after '~' is
  // ignored) for reading. The caller tests Error().
  explicit C_DATA_FILE(const char* name);
  virtual ~C_DATA_FILE();
  C_DATA_FILE(const C_DATA_FILE&) = delete;
  C_DATA_FILE& operator=(const C_DATA_FILE&) = delete;

  std::int16_t Error() const { return error_; }
  void ClearError() { error_ = 0; }

  // Makes the directory named by a '~' path current: 0, or -1 when the file
  // has an error or the path names no directory (the current one stays).
  int ChangeDirectory(const char* path);
  // Entries of the current directory whose names match pattern ('*' any run,
  // '?' any one character, case exact); null at the end. The returned text
  // is overwritten by the next call.
  const char* FindFirst(const char* pattern);
  const char* FindNext();
  const char* FindFirstById(std::uint16_t objectId);
  const char* FindNextById();

  // major x 100 + minor.
  int Version() const { return header_.majorVersion * 100 + header_.minorVersion; }

  // The block cache. GetBlock pins block b (0 gives nothing) and returns its
  // 256 bytes; ReleaseBlock gives one pin back and, with written, marks the
  // block for writing back. Returns 0, or -1 for a buffer that is not the
  // cache's.
  std::uint8_t* GetBlock(std::uint16_t block);
  int ReleaseBlock(const std::uint8_t* buffer, bool written);

  const std::string& DirectoryPath() const { return directoryPath_; }
  const std::string& FileName() const { return fileName_; }
  std::string FullPath() const;
  std::uint16_t Mode() const { return mode_; }
  const DataFileHeader& Header() const { return header_; }
  const C_DATA_FILE_OBJECT* CurrentDirectory() const { return currentDirectory_.get(); }
  std::int16_t OpenInodeCount() const { return static_cast<std::int16_t>(openInodes_.size()); }
  const OpenInodeEntry* FindOpenInodeEntry(std::uint32_t number) const;
  bool ChangePending() const { return changePending_; }

protected:
  struct Unopened {};
  // Cleared fields only; the writer opens the file itself.
  explicit C_DATA_FILE(Unopened);

  // Virtual operations; the read-only file implements only the destructor,
  // NewObject and reading inodes.
  virtual std::uint16_t AllocateBlock();
  virtual std::uint16_t NewInodeBlock(std::uint32_t firstInode);
  virtual std::unique_ptr<C_DATA_FILE_OBJECT> NewObject();
  virtual std::int16_t InodeIO(std::uint32_t number, DataFileInode& inode, bool write, bool makeBlock);
  virtual std::int16_t WriteAt(std::uint64_t position, const void* data, std::uint32_t count);

  // Reads exactly count bytes; a short read is a format error.
  std::int16_t ReadAt(std::uint64_t position, void* data, std::uint32_t count);
  int Fail(std::int16_t error) {
    error_ = error;
    return -1;
  }
  bool IsWritable() const { return (mode_ & kDataFileWritable) != 0; }
  bool IsMemoryOnly() const { return (mode_ & kDataFileMemoryOnly) != 0; }
  // Block number b names a whole block of the file (any non-zero number in a
  // file kept in memory).
  bool ValidBlock(std::uint32_t block) const;
  bool IsCached(std::uint16_t block) const;
  // Writes one dirty cache slot back; used by the writer's flush.
  std::int16_t WriteBackSlots();

  // Opening steps shared with the writer.
  bool Locate(const DataFileNameParts& parts);
  std::int16_t CheckHeader();
  // Sizes the open file, reads its header block and checks it.
  std::int16_t ReadHeader();
  std::int16_t SetUpTables();
  std::int16_t OpenRoot();
  // Deletes the current directory and cuts every object still open off the
  // file; the destructors call it.
  void ReleaseObjects();

  // The place of inode n; with makeBlock a missing inode block (and inode-map
  // block) is made through NewInodeBlock.
  std::int16_t LocateInode(std::uint32_t number, bool makeBlock, std::uint64_t& position);
  // The inode, from the open-inode table when it is open.
  std::int16_t GetInode(std::uint32_t number, DataFileInode& inode);

  // Walks a '~' path. Without forObject every component must be a directory
  // and dir is the last; with forObject the last component is not walked but
  // given back in last ("." for an empty one).
  std::int16_t Walk(const char* path, bool forObject, std::uint32_t& dir, std::string& last);
  // Finds the entry called name in directory dir; position and length of the
  // entry in the directory when asked for.
  std::int16_t FindEntry(std::uint32_t dir, const std::string& name, DataFileDirectoryEntry& entry,
                         std::uint32_t* position = nullptr, std::uint32_t* length = nullptr);
  // Opens a directory object on inode number dir.
  std::unique_ptr<C_DATA_FILE_OBJECT> OpenDirectory(std::uint32_t dir, std::int16_t& error);

  // Open-inode table.
  int FindOpenInode(std::uint32_t number) const;
  int TakeOpenInode(std::uint32_t number, const DataFileInode& inode, const std::uint16_t reserved[2]);
  OpenInodeEntry& OpenEntry(int index) { return openInodes_[static_cast<std::size_t>(index)]; }

  const char* FindMatch();

  std::int16_t error_ = 0;
  std::vector<OpenInodeEntry> openInodes_;
  std::unique_ptr<C_DATA_FILE_OBJECT> currentDirectory_;
  int handle_ = -1;
  std::string directoryPath_;
  std::string fileName_;
  bool changePending_ = false;
  std::uint16_t mode_ = kDataFileRead;
  DataFileHeader header_;
  struct CacheSlot {
    std::uint16_t buffer;
    std::uint16_t block;
    std::uint8_t dirty;
    std::uint8_t pinned;
  };
  std::vector<CacheSlot> slots_;  // most recently used first
  std::vector<std::uint8_t> buffers_;
  std::uint64_t fileSize_ = 0;

  // The running find.
  std::uint32_t findPosition_ = 0;
  bool findById_ = false;
  std::string findPattern_;
  std::uint16_t findId_ = 0;
  char findName_[kMaxEntryName + 1] = {};

  std::vector<C_DATA_FILE_OBJECT*> liveObjects_;
  friend class C_DATA_FILE_OBJECT;
};

class C_DATA_FILE_OBJECT {
public:
  static constexpr int kBlockMapSize = 20;

  // Opens the named object of file for reading. The object id is used only
  // when the writer creates an object. The caller tests Error().
  C_DATA_FILE_OBJECT(C_DATA_FILE* file, const char* name, std::uint16_t objectId);
  virtual ~C_DATA_FILE_OBJECT();
  C_DATA_FILE_OBJECT(const C_DATA_FILE_OBJECT&) = delete;
  C_DATA_FILE_OBJECT& operator=(const C_DATA_FILE_OBJECT&) = delete;

  std::int16_t Error() const { return error_; }
  std::uint16_t ObjectId() const { return objectId_; }
  const std::string& Name() const { return name_; }
  std::uint32_t Position() const { return position_; }
  std::uint16_t Mode() const { return mode_; }
  C_DATA_FILE* File() const { return file_; }
  bool IsOpen() const { return index_ >= 0; }
  virtual std::uint32_t Size() const;
  bool IsDirectory() const;
  std::uint32_t InodeNumber() const;

  // Reads a DataFileString into a new buffer (null for an empty string);
  // returns the bytes consumed or -1.
  virtual std::int32_t LoadNewString(std::unique_ptr<char[]>& text);
  // Reads a DataFileString of at most maximum characters into buffer
  // (maximum + 1 bytes with the terminating zero); a longer one leaves the
  // position at its length word and gives -1.
  virtual std::int32_t LoadString(char* buffer, std::uint16_t maximum);
  // size x count bytes; returns the bytes read (fewer at the end) or -1.
  virtual std::int32_t Load(void* buffer, std::uint32_t size, std::uint32_t count);
  virtual std::int32_t Load(std::int8_t* value);
  virtual std::int32_t Load(std::uint8_t* value);
  virtual std::int32_t Load(std::int32_t* value);
  virtual std::int32_t Load(std::uint32_t* value);
  virtual std::int32_t Load(std::int16_t* value);
  virtual std::int32_t Load(std::uint16_t* value);

protected:
  // Attached to file, nothing opened; for the directory objects of a walk,
  // the writable object and the in-memory reader.
  explicit C_DATA_FILE_OBJECT(C_DATA_FILE* file);

  // The raw read under every Load.
  virtual std::int32_t ReadBytes(void* buffer, std::uint32_t count);
  std::int32_t Transfer(void* buffer, std::uint32_t count, bool write);
  std::int32_t LoadInteger(void* value, std::uint32_t size);
  // Opens the object on inode number (from the open-inode table or read).
  std::int16_t Attach(std::uint32_t number, const std::uint16_t reserved[2]);
  // Closes the object: gives back its use of the open-inode entry; the last
  // user on a writable file writes the inode back.
  void Close();
  // The data block of object block b (0 when it has none); with allocate the
  // missing blocks are made.
  std::uint16_t MapBlock(std::uint32_t objectBlock, bool allocate);
  std::uint16_t IndirectSlot(std::uint16_t block, std::uint32_t index, bool allocate, bool& failed);
  void ClearBlockMap();
  void Seek(std::uint32_t position) { position_ = position; }
  OpenInodeEntry* Entry();
  const OpenInodeEntry* Entry() const;
  // Reads the next directory entry: 1, 0 at the end, -1 on error.
  int ReadEntry(DataFileDirectoryEntry& entry);
  int Fail(std::int16_t error) {
    error_ = error;
    return -1;
  }
  std::int16_t FileError() const;

  std::int16_t error_ = 0;
  std::uint16_t objectId_ = 0;
  std::string name_;
  C_DATA_FILE* file_ = nullptr;
  std::int16_t index_ = -1;
  std::uint32_t position_ = 0;
  std::uint16_t mode_ = kObjectRead;
  std::uint16_t mapObject_[kBlockMapSize] = {};
  std::uint16_t mapData_[kBlockMapSize] = {};
  std::uint32_t mapGeneration_ = 0;

  friend class C_DATA_FILE;
  friend class C_MEMORY_DATA_FILE_OBJECT;
};

// Reads a whole open object into memory and serves its reads from that copy;
// deletes the object with itself.
class C_MEMORY_DATA_FILE_OBJECT : public C_DATA_FILE_OBJECT {
public:
  explicit C_MEMORY_DATA_FILE_OBJECT(std::unique_ptr<C_DATA_FILE_OBJECT> object);
  ~C_MEMORY_DATA_FILE_OBJECT() override;
  std::uint32_t Size() const override { return static_cast<std::uint32_t>(data_.size()); }

protected:
  std::int32_t ReadBytes(void* buffer, std::uint32_t count) override;

private:
  std::unique_ptr<C_DATA_FILE_OBJECT> object_;
  std::vector<std::uint8_t> data_;
};

}  // namespace kvt
