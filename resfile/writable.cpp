/*
 * Changes a data file through a private work file. Opening copies the existing file, or a fresh
 * header and root directory, into a temporary beside the target; blocks, inodes and directory
 * entries are then changed there or in the block cache. Save flushes the cache, header and open
 * inodes into the work file, copies it to a second temporary and renames that over the target, so
 * the target keeps its old content until then and closing without Save drops the changes. Free
 * blocks and free inodes are chained from the header, which creating and deleting objects both
 * use. A memory-only file has no work file: its inodes lie in one array and its blocks in the
 * cache.
 */
#include "resfile/writable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace kvt {
namespace {

constexpr std::uint32_t kCopyPiece = 4096;
// A free-list block holds 127 two-byte numbers in bytes 0 to 253, then at byte 254 the number of
// the next list block.
constexpr std::uint32_t kFreeListSlots = 127;

// Must be called right after the failing call, before a close or another call can change errno.
std::int16_t ErrorNumber() { return static_cast<std::int16_t>(errno); }

// An empty directory gives the bare name, which the system resolves against the working directory.
std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Fixes a new file's place at opening, so a later change of the working directory does not move
// the target of Save. If the working directory cannot be read, the relative path is kept.
std::string Absolute(const std::string& directory) {
  if (!directory.empty() && directory[0] == '/') return directory;
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return directory;
  if (directory.empty() || directory == ".") return cwd;
  return JoinPath(cwd, directory);
}

// A new file beside path, unique, opened for reading and writing.
int MakeTemporary(const std::string& directory, std::string& name) {
  std::string pattern = JoinPath(directory.empty() ? std::string(".") : directory, ".kvtdf-XXXXXX");
  // mkostemp writes the chosen name over the X characters, so it needs a writable, terminated
  // copy. The file lies in the target's directory because a rename cannot cross file systems.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd >= 0) name = buffer.data();
  return fd;
}

// Writes at the descriptor's own position. A short write goes on with the rest, and an interrupted
// one is repeated.
std::int16_t WriteAll(int fd, const std::uint8_t* data, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    ssize_t w = ::write(fd, data + done, count - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return ErrorNumber();
    }
    done += static_cast<std::size_t>(w);
  }
  return 0;
}

}  // namespace

// ---- C_WRITABLE_DATA_FILE -------------------------------------------------------

C_WRITABLE_DATA_FILE::C_WRITABLE_DATA_FILE(const char* name, std::uint16_t flags) : C_DATA_FILE(Unopened{}) {
  // The flags build on each other in this order: memory-only implies creating, and creating
  // implies writable.
  mode_ = static_cast<std::uint16_t>(flags | kDataFileRead);
  if (IsMemoryOnly()) mode_ |= kDataFileCreate;
  if ((mode_ & kDataFileCreate) != 0) mode_ |= kDataFileWritable;
  if (name == nullptr) {
    error_ = kDataFileNotFound;
    return;
  }
  DataFileNameParts parts = SplitDataFileName(name, false);
  bool creating = (mode_ & kDataFileCreate) != 0;
  if (!creating) {
    bool found = Locate(parts);
    // Keeps the name as given when the search fails, so that opening reports the system's error
    // for it.
    if (!found) {
      directoryPath_ = parts.path;
      fileName_ = parts.file;
    }
    if ((mode_ & kDataFileOpenForWrite) != 0) {
      mode_ |= kDataFileWritable;
      // Opening for write turns into creating when the file is missing; from here on both cases
      // take the same path.
      if (!found) {
        mode_ |= kDataFileCreate;
        creating = true;
      }
    }
  }
  if (creating && !IsMemoryOnly()) {
    // No search: the file is made where the name says; an existing file
    // whose name differs only in case is the one replaced.
    directoryPath_ = Absolute(parts.path);
    std::string existing = FindFileInDirectory(directoryPath_, parts.file);
    fileName_ = existing.empty() ? parts.file : existing;
  }
  if (fileName_.empty() && !IsMemoryOnly()) {
    error_ = kDataFileNotFound;
    return;
  }

  if (!IsMemoryOnly()) {
    if (IsWritable()) {
      // Noted while the old target still stands: Save makes backups just when there was a file to
      // keep.
      backupPending_ = Exists(FullPath());
      handle_ = MakeTemporary(directoryPath_, workName_);
    } else {
      handle_ = ::open(FullPath().c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (handle_ < 0) {
      error_ = ErrorNumber();
      return;
    }
  }

  // The header is written at once and fills block 0. The first block allocated later thus gets a
  // number above 0, which leaves 0 free to mean "no block".
  if (creating) {
    header_ = DataFileHeader::Template();
    header_.createTime = DataFileNow();
    if (!IsMemoryOnly()) {
      std::uint8_t bytes[kDataBlockSize];
      header_.Encode(bytes);
      if (std::int16_t e = WriteAt(0, bytes, kDataBlockSize)) {
        error_ = e;
        return;
      }
    }
  } else {
    if (IsWritable()) {
      // The temporary is still empty at this point, so the copy has to be made before the header
      // can be read from it.
      if (std::int16_t e = CopyFileInto(FullPath())) {
        error_ = e;
        return;
      }
    }
    if (std::int16_t e = ReadHeader()) {
      error_ = e;
      return;
    }
  }
  // Counted in memory; the new value reaches the work file with Flush and the target with Save.
  ++header_.openCount;
  if (std::int16_t e = SetUpTables()) {
    error_ = e;
    return;
  }
  // Making the root needs the tables set up just above and works while there is no current
  // directory yet.
  if (creating) {
    MakeDirectory("~");
  } else if (std::int16_t e = OpenRoot()) {
    error_ = e;
  }
  // Cleared last because opening does not count as a change: Save sets a new change time just for
  // what follows.
  changePending_ = false;
}

// Objects are released first, since closing them can still write inodes through handle_. The work
// file is then removed whether or not Save was called.
C_WRITABLE_DATA_FILE::~C_WRITABLE_DATA_FILE() {
  ReleaseObjects();
  memoryInodes_.reset();
  if (handle_ >= 0) {
    ::close(handle_);
    handle_ = -1;
  }
  if (!workName_.empty()) ::unlink(workName_.c_str());
}

// Copies through WriteAt, so fileSize_ grows along with the data and equals the source's length at
// the end.
std::int16_t C_WRITABLE_DATA_FILE::CopyFileInto(const std::string& source) {
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return ErrorNumber();
  std::uint8_t piece[kCopyPiece];
  std::uint64_t at = 0;
  for (;;) {
    ssize_t r = ::read(in, piece, sizeof piece);
    if (r < 0) {
      if (errno == EINTR) continue;
      // Taken before close, which may set errno itself.
      std::int16_t e = ErrorNumber();
      ::close(in);
      return e;
    }
    if (r == 0) break;
    if (std::int16_t e = WriteAt(at, piece, static_cast<std::uint32_t>(r))) {
      ::close(in);
      return e;
    }
    at += static_cast<std::uint64_t>(r);
  }
  ::close(in);
  return 0;
}

// Reads the work file and not the cache, so Flush has to come first. A file of 5000 bytes goes
// over as 4096 and then 904.
std::int16_t C_WRITABLE_DATA_FILE::CopyWorkFileTo(int target) {
  std::uint8_t piece[kCopyPiece];
  for (std::uint64_t at = 0; at < fileSize_;) {
    const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(kCopyPiece, fileSize_ - at));
    if (std::int16_t e = ReadAt(at, piece, n)) return e;
    if (std::int16_t e = WriteAll(target, piece, n)) return e;
    at += n;
  }
  return 0;
}

// Writes at a given position without moving the descriptor's offset, repeating after interruptions
// and short writes. Memory-only files are refused because they have no handle.
std::int16_t C_WRITABLE_DATA_FILE::WriteAt(std::uint64_t position, const void* data, std::uint32_t count) {
  if (IsMemoryOnly() || !IsWritable()) return kDataFileNotWritable;
  if (handle_ < 0) return kDataFileNotOpen;
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::uint32_t done = 0;
  while (done < count) {
    ssize_t w = ::pwrite(handle_, p + done, count - done, static_cast<off_t>(position + done));
    if (w < 0) {
      if (errno == EINTR) continue;
      return ErrorNumber();
    }
    done += static_cast<std::uint32_t>(w);
  }
  // Raised when the write ends past the old end; overwriting inside the file leaves the size
  // alone.
  fileSize_ = std::max(fileSize_, position + count);
  return 0;
}

std::unique_ptr<C_DATA_FILE_OBJECT> C_WRITABLE_DATA_FILE::NewObject() {
  return std::unique_ptr<C_DATA_FILE_OBJECT>(new (std::nothrow) C_WRITABLE_DATA_FILE_OBJECT(this));
}

// Moves one inode between its stored form and memory, in the direction given by write. With
// makeBlock a missing inode block is created on the way.
std::int16_t C_WRITABLE_DATA_FILE::InodeIO(std::uint32_t number, DataFileInode& inode, bool write,
                                           bool makeBlock) {
  if (IsMemoryOnly()) {
    if (number >= kInodesPerBlock) return kDataFileBadFormat;
    if (!memoryInodes_) {
      // The parentheses zero the array, so an inode that was not yet written decodes from zeros.
      memoryInodes_.reset(new (std::nothrow) std::uint8_t[kInodeBlockBytes]());
      if (!memoryInodes_) return kDataFileNoMemory;
    }
    std::uint8_t* at = memoryInodes_.get() + number * kInodeSize;
    if (write) {
      inode.Encode(at);
    } else {
      inode = DataFileInode::Decode(at);
    }
    return 0;
  }
  // makeBlock needs a writable file even for a read, since it may add a block.
  if ((write || makeBlock) && !IsWritable()) return kDataFileNotWritable;
  std::uint64_t position = 0;
  if (std::int16_t e = LocateInode(number, makeBlock, position)) return e;
  std::uint8_t bytes[kInodeSize];
  if (write) {
    inode.Encode(bytes);
    return WriteAt(position, bytes, kInodeSize);
  }
  if (std::int16_t e = ReadAt(position, bytes, kInodeSize)) return e;
  inode = DataFileInode::Decode(bytes);
  return 0;
}

// Takes a number from the head of the free list, else the head itself, else a new block at the end
// of the file. 0 means failure.
std::uint16_t C_WRITABLE_DATA_FILE::AllocateBlock() {
  if (IsMemoryOnly()) {
    // Numbers only tag the cache's buffers; each file counts its own.
    if (memoryBlocks_ == 0xFFFF) {
      error_ = kDataFileNoSpace;
      return 0;
    }
    return ++memoryBlocks_;
  }
  if (!IsWritable()) {
    error_ = kDataFileNotWritable;
    return 0;
  }
  const std::uint16_t head = header_.freeBlock;
  if (head != 0) {
    if (!ValidBlock(head)) {
      error_ = kDataFileBadFormat;
      return 0;
    }
    std::uint8_t* b = GetBlock(head);
    if (b == nullptr) return 0;
    for (std::uint32_t i = 0; i < kFreeListSlots; ++i) {
      const std::uint16_t number = GetU16(b + 2 * i);
      if (number == 0) continue;
      // The slot is emptied and the list block marked as changed before the number is given out,
      // so the next call cannot return it again. With slots 7, 0, 9 the first call gives 7 and the
      // second 9.
      PutU16(b + 2 * i, 0);
      ReleaseBlock(b, true);
      if (!ValidBlock(number)) {
        error_ = kDataFileBadFormat;
        return 0;
      }
      return number;
    }
    // The head holds no numbers: it is taken itself. Its link word is
    // cleared with the rest, since a new block may become an indirect block
    // whose every entry must start as 0.
    const std::uint16_t next = GetU16(b + 254);
    std::memset(b, 0, kDataBlockSize);
    ReleaseBlock(b, true);
    // The following list block, or 0 for none, becomes the head.
    header_.freeBlock = next;
    return head;
  }
  // A partly filled last block counts as a whole one: a file of four and a half blocks uses
  // numbers 0 to 4, so the new one is 5.
  const std::uint64_t blocks = (fileSize_ + kDataBlockSize - 1) / kDataBlockSize;
  // Block numbers are stored in 16 bits, so 65535 is the last that can be given out.
  if (blocks > 0xFFFF) {
    error_ = kDataFileNoSpace;
    return 0;
  }
  const std::uint8_t zeros[kDataBlockSize] = {};
  // Writing the zeros makes the block part of the file and raises fileSize_, from which the next
  // call works out its number.
  if (std::int16_t e = WriteAt(blocks * kDataBlockSize, zeros, kDataBlockSize)) {
    error_ = e;
    return 0;
  }
  return static_cast<std::uint16_t>(blocks);
}

void C_WRITABLE_DATA_FILE::FreeBlock(std::uint16_t block) {
  // Lets callers pass the empty slots of an inode without testing them.
  if (block == 0) return;
  if (IsMemoryOnly()) {
    // The cache is the only copy: dropping the slot frees the block (a later
    // fetch of that number gives zeros).
    for (CacheSlot& slot : slots_) {
      if (slot.block != block) continue;
      std::memset(&buffers_[static_cast<std::size_t>(slot.buffer) * kDataBlockSize], 0, kDataBlockSize);
      slot.dirty = 0;
      // A pinned slot is still in use by someone, so it keeps its number and is just emptied.
      if (slot.pinned == 0) slot.block = 0;
    }
    return;
  }
  if (!ValidBlock(block)) return;
  std::uint8_t* b = GetBlock(block);
  if (b == nullptr) return;
  // The block must be blank both as a list block, whose slots and link start at 0, and as a new
  // block that AllocateBlock hands out without clearing it.
  std::memset(b, 0, kDataBlockSize);
  const std::uint16_t head = header_.freeBlock;
  if (head == 0 || head == block) {
    header_.freeBlock = block;
    ReleaseBlock(b, true);
    return;
  }
  // Released before the head is fetched, so this method holds one cache buffer at a time.
  ReleaseBlock(b, true);
  std::uint8_t* h = GetBlock(head);
  if (h == nullptr) return;
  for (std::uint32_t i = 0; i < kFreeListSlots; ++i) {
    if (GetU16(h + 2 * i) != 0) continue;
    PutU16(h + 2 * i, block);
    ReleaseBlock(h, true);
    return;
  }
  ReleaseBlock(h, false);
  b = GetBlock(block);
  if (b == nullptr) return;
  // The head is full, so the block becomes the new head and links to the old one. Freeing 10 to
  // 138 into an empty list makes 10 the head, puts 11 to 137 into its 127 slots, and makes 138 the
  // new head with link 10.
  PutU16(b + 254, head);
  ReleaseBlock(b, true);
  header_.freeBlock = block;
}

// Adds a block of free inodes at the end of the file and returns its first block number, 0 on
// failure.
std::uint16_t C_WRITABLE_DATA_FILE::NewInodeBlock(std::uint32_t firstInode) {
  if (IsMemoryOnly() || !IsWritable()) {
    error_ = kDataFileNotWritable;
    return 0;
  }
  std::uint8_t bytes[kInodeBlockBytes] = {};
  for (std::uint32_t slot = 0; slot < kInodesPerBlock; ++slot) {
    DataFileInode inode;
    // Each inode points to its successor: with firstInode 32, inode 32 leads to 33. The last one
    // points past this block, and AllocateInode creates the next block when the chain gets there.
    // kNoInode leaves the slots unchained.
    if (firstInode != kNoInode) inode.SetNextFree(firstInode + 1 + slot);
    inode.Encode(bytes + slot * kInodeSize);
  }
  const std::uint64_t padded = (fileSize_ + kDataBlockSize - 1) / kDataBlockSize * kDataBlockSize;
  const std::uint64_t first = padded / kDataBlockSize;
  // The sum is one past the last block used, so 0x10000 still fits and the highest number is
  // 0xFFFF.
  if (first + kInodeBlockBytes / kDataBlockSize > 0x10000) {
    error_ = kDataFileNoSpace;
    return 0;
  }
  // Fills a partly used last block with zeros so that the inodes start on a block boundary.
  if (padded > fileSize_) {
    const std::uint8_t zeros[kDataBlockSize] = {};
    if (std::int16_t e = WriteAt(fileSize_, zeros, static_cast<std::uint32_t>(padded - fileSize_))) {
      error_ = e;
      return 0;
    }
  }
  if (std::int16_t e = WriteAt(padded, bytes, kInodeBlockBytes)) {
    error_ = e;
    return 0;
  }
  if (firstInode != 0 && firstInode != kNoInode) header_.SetFreeInode(firstInode);
  return static_cast<std::uint16_t>(first);
}

// Takes the head of the free-inode chain and moves the header on to the next. The inode is not
// marked as used here; the caller does that by giving it a link count through RegisterFresh.
std::int16_t C_WRITABLE_DATA_FILE::AllocateInode(std::uint32_t& number) {
  if (error_ != 0) return error_;
  if (!IsWritable()) return error_ = kDataFileNotWritable;
  if (IsMemoryOnly()) {
    // A memory-only file takes the number in freeInodeLow and raises it by one; the single inode
    // array sets the limit.
    const std::uint32_t n = header_.freeInodeLow;
    if (n >= kInodesPerBlock) return error_ = kDataFileNoMemory;
    header_.freeInodeLow = static_cast<std::uint16_t>(n + 1);
    number = n;
    return 0;
  }
  const std::uint32_t n = header_.FreeInode();
  DataFileInode inode;
  // The free chain may lead to an inode whose block does not exist yet, hence the request to make
  // it.
  if (std::int16_t e = InodeIO(n, inode, false, true)) return error_ = e;
  // A free-inode list that leads to an inode in use belongs to a damaged
  // file; taking that inode would overwrite a live object.
  if (inode.LinkCount() != 0) return error_ = kDataFileBadFormat;
  header_.SetFreeInode(inode.NextFree());
  number = n;
  return 0;
}

// Puts a newly allocated inode in the open table, marked as changed so that it gets written back.
// The use counted here belongs to the object that the caller then ties to the index; -1 means no
// room.
int C_WRITABLE_DATA_FILE::RegisterFresh(std::uint32_t number, const DataFileInode& inode) {
  int index = FindOpenInode(number);
  if (index >= 0) {
    OpenInodeEntry& entry = OpenEntry(index);
    if (entry.useCount == INT16_MAX) return -1;
    entry.inode = inode;
    entry.changed = true;
    // The number may still be open from a deleted object. The new generation tells such objects
    // that their block maps are out of date.
    ++entry.generation;
    ++entry.useCount;
    return index;
  }
  const std::uint16_t reserved[2] = {0, 0};
  index = TakeOpenInode(number, inode, reserved);
  if (index >= 0) OpenEntry(index).changed = true;
  return index;
}

// Opens a directory for changing its entries; anything else is refused. The caller has to destroy
// the object to close it, and on null the reason is in error.
std::unique_ptr<C_WRITABLE_DATA_FILE_OBJECT> C_WRITABLE_DATA_FILE::OpenForUpdate(std::uint32_t dir,
                                                                                 std::int16_t& error) {
  std::unique_ptr<C_WRITABLE_DATA_FILE_OBJECT> object(new (std::nothrow) C_WRITABLE_DATA_FILE_OBJECT(this));
  if (!object) {
    error = kDataFileNoMemory;
    return nullptr;
  }
  const std::uint16_t reserved[2] = {0, 0};
  error = object->Attach(dir, reserved);
  if (error != 0) return nullptr;
  if (!object->IsDirectory()) {
    error = kDataFileNotFound;
    return nullptr;
  }
  object->mode_ = kObjectRead | kObjectWrite;
  return object;
}

// Adds the entry at the end without looking for an equal name; callers search with FindEntry
// first.
std::int16_t C_WRITABLE_DATA_FILE::AppendEntry(std::uint32_t dir, const DataFileDirectoryEntry& entry) {
  if (entry.name.size() > kMaxEntryName) return kDataFileBadFormat;
  std::int16_t error = 0;
  std::unique_ptr<C_WRITABLE_DATA_FILE_OBJECT> directory = OpenForUpdate(dir, error);
  if (!directory) return error;
  directory->Seek(directory->Size());
  if (directory->StoreDirectoryEntry(entry) < 0) {
    return directory->Error() != 0 ? directory->Error() : kDataFileBadFormat;
  }
  return 0;
}

std::int16_t C_WRITABLE_DATA_FILE::AdjustLinks(std::uint32_t number, int delta) {
  DataFileInode inode;
  int index = FindOpenInode(number);
  // The open copy is preferred to the stored one because it may hold changes not yet written.
  if (index >= 0) {
    inode = OpenEntry(index).inode;
  } else if (std::int16_t e = InodeIO(number, inode, false, false)) {
    return e;
  }
  const int links = std::clamp(inode.LinkCount() + delta, 0, 0x7FFF);
  inode.SetLinkCount(static_cast<std::uint16_t>(links));
  // Both copies get the new count, otherwise closing the open inode would write the old one back.
  if (index >= 0) OpenEntry(index).inode.SetLinkCount(static_cast<std::uint16_t>(links));
  return InodeIO(number, inode, true, false);
}

// Makes the inode, its "." and ".." entries and the entry in the parent. "~" builds the root,
// which has no parent and is refused once a current directory exists.
int C_WRITABLE_DATA_FILE::MakeDirectory(const char* path) {
  if (error_ != 0) return -1;
  if (!IsWritable()) return Fail(kDataFileNotWritable);
  if (path == nullptr) return Fail(kDataFileBadFormat);
  const bool root = std::string(path) == "~";
  std::uint32_t parent = 0;
  std::string last;
  if (root) {
    if (currentDirectory_) return Fail(kDataFileExists);
  } else {
    // Resolves all but the last part of the path: parent receives the directory's inode and last
    // the name to create.
    if (std::int16_t e = Walk(path, true, parent, last)) return Fail(e);
    if (last == "." || last == "..") return Fail(kDataFileExists);
    if (last.size() > kMaxEntryName) return Fail(kDataFileBadFormat);
    DataFileDirectoryEntry existing;
    std::int16_t e = FindEntry(parent, last, existing);
    if (e == 0) return Fail(kDataFileExists);
    // "Not found" is the answer wanted here; any other error means that the parent could not be
    // searched.
    if (e != kDataFileNotFound) return Fail(e);
  }
  std::uint32_t number = 0;
  if (AllocateInode(number) != 0) return -1;
  const std::uint32_t now = DataFileNow();
  DataFileInode inode;
  inode.createTime = now;
  inode.changeTime = now;
  inode.SetLinkCount(1);
  header_.changeTime = now;
  const int index = RegisterFresh(number, inode);
  if (index < 0) return Fail(kDataFileNoMemory);
  std::unique_ptr<C_WRITABLE_DATA_FILE_OBJECT> directory(new (std::nothrow) C_WRITABLE_DATA_FILE_OBJECT(this));
  if (!directory) {
    // No object will give back the use that RegisterFresh counted, so it is undone here.
    --OpenEntry(index).useCount;
    return Fail(kDataFileNoMemory);
  }
  // Tied to the open entry by hand instead of through Attach, since the new inode is so far just
  // in the open table. The object takes over the use already counted.
  directory->index_ = static_cast<std::int16_t>(index);
  directory->mapGeneration_ = OpenEntry(index).generation;
  directory->mode_ = kObjectRead | kObjectWrite;
  directory->name_ = root ? std::string("~") : last;

  DataFileDirectoryEntry self{number, 0, {0, 0}, "."};
  if (directory->StoreDirectoryEntry(self) < 0) return Fail(directory->Error());
  // The parent gets the name after "." is stored, and one more link because the new directory's
  // ".." points to it.
  if (!root) {
    if (std::int16_t e = AppendEntry(parent, DataFileDirectoryEntry{number, 0, {0, 0}, last})) return Fail(e);
    if (std::int16_t e = AdjustLinks(parent, 1)) return Fail(e);
  }
  // The count ends at 2: the name in the parent and ".", or for the root its "." and "..".
  OpenEntry(index).inode.SetLinkCount(static_cast<std::uint16_t>(OpenEntry(index).inode.LinkCount() + 1));
  DataFileDirectoryEntry up{root ? 0u : parent, 0, {0, 0}, ".."};
  if (directory->StoreDirectoryEntry(up) < 0) return Fail(directory->Error());
  OpenEntry(index).inode.links |= kDirectoryBit;
  // Closes the directory before OpenRoot opens it again as the current one.
  directory.reset();
  if (root) {
    if (std::int16_t e = OpenRoot()) return Fail(e);
  }
  return 0;
}

// With depth 1 the entries are data blocks, with depth 2 they are themselves indirect blocks. The
// block goes last, after all it lists.
void C_WRITABLE_DATA_FILE::FreeIndirect(std::uint16_t block, int depth) {
  if (!ValidBlock(block)) return;
  std::uint8_t* b = GetBlock(block);
  if (b == nullptr) return;
  std::uint16_t numbers[kIndirectEntries];
  // The numbers are copied out and the buffer released first, because freeing fetches further
  // blocks and must not pile up held buffers at each level.
  for (std::uint32_t i = 0; i < kIndirectEntries; ++i) numbers[i] = GetU16(b + 2 * i);
  ReleaseBlock(b, false);
  for (std::uint16_t number : numbers) {
    if (number == 0) continue;
    if (depth > 1) {
      FreeIndirect(number, depth - 1);
    } else {
      FreeBlock(number);
    }
  }
  FreeBlock(block);
}

void C_WRITABLE_DATA_FILE::FreeObjectBlocks(const DataFileInode& inode) {
  for (std::uint16_t block : inode.direct) FreeBlock(block);
  if (inode.indirect != 0) FreeIndirect(inode.indirect, 1);
  if (inode.doubleIndirect != 0) FreeIndirect(inode.doubleIndirect, 2);
}

// Removes a name from a directory and, when it was the last link, frees the object's blocks and
// inode. Directories cannot be deleted this way.
std::int16_t C_WRITABLE_DATA_FILE::DeleteEntry(std::uint32_t dir, const std::string& name) {
  DataFileDirectoryEntry entry;
  std::uint32_t position = 0, length = 0;
  // position and length give the bytes that the entry takes in the directory, which are closed up
  // below.
  if (std::int16_t e = FindEntry(dir, name, entry, &position, &length)) return e;
  DataFileInode inode;
  if (std::int16_t e = GetInode(entry.inode, inode)) return e;
  if (inode.IsDirectory()) return kDataFileNotWritable;
  if (inode.LinkCount() == 0) return kDataFileBadFormat;

  {
    std::int16_t error = 0;
    std::unique_ptr<C_WRITABLE_DATA_FILE_OBJECT> directory = OpenForUpdate(dir, error);
    if (!directory) return error;
    const std::uint32_t size = directory->Size();
    std::uint8_t piece[kDataBlockSize];
    // Moves the rest down from front to back, so each piece is read before its bytes are
    // overwritten. A 20-byte entry at 40 in a directory of 100 bytes moves bytes 60 to 99 to 40
    // and leaves a size of 80.
    for (std::uint32_t from = position + length; from < size;) {
      const std::uint32_t n = std::min(kDataBlockSize, size - from);
      directory->Seek(from);
      if (directory->Load(piece, 1, n) != static_cast<std::int32_t>(n)) {
        return directory->Error() != 0 ? directory->Error() : kDataFileBadFormat;
      }
      directory->Seek(from - length);
      if (directory->Store(piece, 1, n) != static_cast<std::int32_t>(n)) {
        return directory->Error() != 0 ? directory->Error() : kDataFileBadFormat;
      }
      from += n;
    }
    OpenInodeEntry* e = directory->Entry();
    e->inode.size = size - length;
    e->changed = true;
    changePending_ = true;
  }

  const int index = FindOpenInode(entry.inode);
  const auto links = static_cast<std::uint16_t>(inode.LinkCount() - 1);
  // Other names still lead to the object, so just the count changes, in the stored and the open
  // copy alike.
  if (links > 0) {
    inode.SetLinkCount(links);
    if (index >= 0) OpenEntry(index).inode.SetLinkCount(links);
    return InodeIO(entry.inode, inode, true, false);
  }
  FreeObjectBlocks(inode);
  DataFileInode freed;
  // The freed inode becomes the head of the chain and points to the former head, so AllocateInode
  // takes it next.
  freed.SetNextFree(header_.FreeInode());
  header_.SetFreeInode(entry.inode);
  if (index >= 0) {
    // Objects still open on it see it empty from now on, and write back
    // this freed form, not the old one, when the last of them closes.
    OpenInodeEntry& open = OpenEntry(index);
    open.inode = freed;
    open.changed = false;
    ++open.generation;
  }
  return InodeIO(entry.inode, freed, true, false);
}

int C_WRITABLE_DATA_FILE::DeleteObject(const char* path) {
  if (error_ != 0) return -1;
  if (!IsWritable()) return Fail(kDataFileNotWritable);
  std::uint32_t dir = 0;
  std::string last;
  if (std::int16_t e = Walk(path, true, dir, last)) return Fail(e);
  if (std::int16_t e = DeleteEntry(dir, last)) return Fail(e);
  return 0;
}

// Brings the work file up to date and leaves the target alone. A memory-only file has nothing to
// write.
int C_WRITABLE_DATA_FILE::Flush() {
  if (!IsWritable() || (mode_ & kDataFileNoWriteBack) != 0) return Fail(kDataFileNotWritable);
  if (error_ != 0) return -1;
  if (IsMemoryOnly()) return 0;
  if (std::int16_t e = WriteBackSlots()) return Fail(e);
  std::uint8_t bytes[kDataBlockSize];
  header_.Encode(bytes);
  if (std::int16_t e = WriteAt(0, bytes, kDataBlockSize)) return Fail(e);
  for (OpenInodeEntry& entry : openInodes_) {
    // An entry without users is a free slot, whose number and inode no longer count.
    if (entry.useCount <= 0) continue;
    if (std::int16_t e = InodeIO(entry.number, entry.inode, true, false)) return Fail(e);
  }
  return 0;
}

std::string C_WRITABLE_DATA_FILE::BackupName(int number) const {
  std::size_t dot = fileName_.rfind('.');
  std::string stem = dot == std::string::npos ? fileName_ : fileName_.substr(0, dot);
  // One digit is all the name can hold, so number must be 1 to 9, which Save checks: "msg.dat"
  // with 2 gives "msg.bk2".
  return JoinPath(directoryPath_, stem + ".bk" + static_cast<char>('0' + number));
}

// Works from the oldest down so that no rename hits a backup still needed: with 3, bk3 is removed,
// bk2 becomes bk3, bk1 becomes bk2 and the file becomes bk1. Missing files in between are no
// error.
std::int16_t C_WRITABLE_DATA_FILE::RotateBackups(int backups) {
  if (backups <= 0) return 0;
  if (std::remove(BackupName(backups).c_str()) != 0 && errno != ENOENT) return ErrorNumber();
  for (int k = backups - 1; k >= 1; --k) {
    if (std::rename(BackupName(k).c_str(), BackupName(k + 1).c_str()) != 0 && errno != ENOENT)
      return ErrorNumber();
  }
  if (std::rename(FullPath().c_str(), BackupName(1).c_str()) != 0 && errno != ENOENT) return ErrorNumber();
  return 0;
}

int C_WRITABLE_DATA_FILE::Save(int backups) {
  if (error_ != 0) return -1;
  // Such a file reports success without writing, whereas calling Flush directly fails.
  if ((mode_ & kDataFileNoWriteBack) != 0) return 0;
  if (!IsWritable()) return Fail(kDataFileNotWritable);
  if (backups < 0 || backups > 9) return Fail(kDataFileBadFormat);
  if (IsMemoryOnly()) return 0;
  if (changePending_) {
    // Set before Flush, which writes the header that carries it.
    header_.changeTime = DataFileNow();
    changePending_ = false;
  }
  if (Flush() != 0) return -1;

  const std::string target = FullPath();
  std::string temporary;
  int fd = MakeTemporary(directoryPath_, temporary);
  if (fd < 0) return Fail(ErrorNumber());
  struct stat st {};
  mode_t permissions = 0;
  if (::stat(target.c_str(), &st) == 0) {
    // mkostemp makes a file that just its owner can use, so the old target's permissions are
    // carried over.
    permissions = st.st_mode & 07777;
  } else {
    // The mask can be read just by setting it, so it is put back at once. With mask 022 a new file
    // gets 0644, as from an ordinary create.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    permissions = static_cast<mode_t>(0666 & ~mask);
  }
  std::int16_t e = CopyWorkFileTo(fd);
  if (e == 0 && ::fchmod(fd, permissions) != 0) e = ErrorNumber();
  // The data must be on disk before the rename gives it the target's name, or a crash could leave
  // an incomplete file there.
  if (e == 0 && ::fsync(fd) != 0) e = ErrorNumber();
  if (::close(fd) != 0 && e == 0) e = ErrorNumber();
  // Done once for each opening: a second Save does not push the version from the first one into
  // the backups.
  if (e == 0 && backupPending_) e = RotateBackups(backups);
  if (e == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) e = ErrorNumber();
  if (e != 0) {
    ::unlink(temporary.c_str());
    return Fail(e);
  }
  backupPending_ = false;
  return 0;
}

// ---- C_WRITABLE_DATA_FILE_OBJECT ------------------------------------------------

C_WRITABLE_DATA_FILE_OBJECT::C_WRITABLE_DATA_FILE_OBJECT(C_WRITABLE_DATA_FILE* file) : C_DATA_FILE_OBJECT(file) {}

// Opens the named object or makes it. An existing one keeps the object id of its entry; the id
// passed in counts for a new one. Failures are left in error_.
C_WRITABLE_DATA_FILE_OBJECT::C_WRITABLE_DATA_FILE_OBJECT(C_WRITABLE_DATA_FILE* file, const char* name,
                                                         std::uint16_t objectId, std::uint16_t mode)
    : C_DATA_FILE_OBJECT(file) {
  objectId_ = objectId;
  mode_ = static_cast<std::uint16_t>(mode | kObjectRead);
  if (file == nullptr) {
    error_ = kDataFileNotOpen;
    return;
  }
  if (file->error_ != 0) {
    error_ = file->error_;
    return;
  }
  // Drops the create and truncate bits too, so on a read-only file a missing name ends as not
  // found.
  if (!file->IsWritable()) mode_ = kObjectRead;
  if (name == nullptr) {
    error_ = kDataFileBadFormat;
    return;
  }
  std::uint32_t dir = 0;
  std::string last;
  if (std::int16_t e = file->Walk(name, true, dir, last)) {
    error_ = e;
    return;
  }
  DataFileDirectoryEntry entry;
  std::int16_t found = file->FindEntry(dir, last, entry);
  if (found != 0 && found != kDataFileNotFound) {
    error_ = found;
    return;
  }
  bool exists = found == 0;
  if (exists && (mode_ & kObjectTruncate) != 0) {
    // Truncating deletes the entry and makes a new object below. Other names linked to the old
    // inode keep its content.
    if (std::int16_t e = file->DeleteEntry(dir, last)) {
      error_ = e;
      return;
    }
    exists = false;
  }
  if (exists) {
    objectId_ = entry.objectId;
    name_ = entry.name;
    if (std::int16_t e = Attach(entry.inode, entry.reserved)) error_ = e;
    return;
  }
  if ((mode_ & (kObjectTruncate | kObjectCreate)) == 0) {
    error_ = kDataFileNotFound;
    return;
  }
  if (last == "." || last == ".." || last.size() > kMaxEntryName) {
    error_ = kDataFileBadFormat;
    return;
  }
  // A newly made object can be written even when the caller asked just for creation.
  mode_ |= kObjectWrite;
  std::uint32_t number = 0;
  if (std::int16_t e = file->AllocateInode(number)) {
    error_ = e;
    return;
  }
  if (std::int16_t e = file->AppendEntry(dir, DataFileDirectoryEntry{number, objectId, {0, 0}, last})) {
    error_ = e;
    return;
  }
  const std::uint32_t now = DataFileNow();
  DataFileInode inode;
  inode.createTime = now;
  inode.changeTime = now;
  inode.SetLinkCount(1);
  file->header_.changeTime = now;
  // The header has just been given this moment as change time, so the entry added above needs no
  // further stamp from Save.
  file->changePending_ = false;
  const int index = file->RegisterFresh(number, inode);
  if (index < 0) {
    error_ = kDataFileNoMemory;
    return;
  }
  // The object takes over the use counted by RegisterFresh. Its block map starts empty and carries
  // the entry's current generation, so it counts as up to date.
  index_ = static_cast<std::int16_t>(index);
  position_ = 0;
  ClearBlockMap();
  mapGeneration_ = file->OpenEntry(index).generation;
  name_ = last;
}

C_WRITABLE_DATA_FILE_OBJECT::~C_WRITABLE_DATA_FILE_OBJECT() = default;

std::int32_t C_WRITABLE_DATA_FILE_OBJECT::Store(const void* buffer, std::uint32_t size, std::uint32_t count) {
  // Multiplied in 64 bits: 65536 times 65536 would wrap to 0 in 32 bits and pass the check. The
  // limit is INT32_MAX because the result is a signed byte count.
  const std::uint64_t total = static_cast<std::uint64_t>(size) * count;
  if (total > static_cast<std::uint64_t>(INT32_MAX)) return Fail(kDataFileTooLarge);
  if (buffer == nullptr && total != 0) return Fail(kDataFileBadFormat);
  return Transfer(const_cast<void*>(buffer), static_cast<std::uint32_t>(total), true);
}

// Stores the first size bytes of the four, which relies on PutU32 putting the low byte first:
// 0x1234 with size 2 goes out as 34 12.
std::int32_t C_WRITABLE_DATA_FILE_OBJECT::StoreInteger(std::uint32_t value, std::uint32_t size) {
  std::uint8_t bytes[4];
  PutU32(bytes, value);
  return Transfer(bytes, size, true);
}

std::int32_t C_WRITABLE_DATA_FILE_OBJECT::Store(std::int8_t value) {
  return StoreInteger(static_cast<std::uint8_t>(value), 1);
}
std::int32_t C_WRITABLE_DATA_FILE_OBJECT::Store(std::uint8_t value) { return StoreInteger(value, 1); }
std::int32_t C_WRITABLE_DATA_FILE_OBJECT::Store(std::int32_t value) {
  return StoreInteger(static_cast<std::uint32_t>(value), 4);
}
std::int32_t C_WRITABLE_DATA_FILE_OBJECT::Store(std::uint32_t value) { return StoreInteger(value, 4); }
std::int32_t C_WRITABLE_DATA_FILE_OBJECT::Store(std::int16_t value) {
  return StoreInteger(static_cast<std::uint16_t>(value), 2);
}
std::int32_t C_WRITABLE_DATA_FILE_OBJECT::Store(std::uint16_t value) { return StoreInteger(value, 2); }

// Writes a 16-bit length and then the characters without a terminator, so "abc" takes and returns
// 5 bytes. Null is written like "", as length 0.
std::int32_t C_WRITABLE_DATA_FILE_OBJECT::StoreString(const char* text) {
  const std::size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length > 0x7FFF) return Fail(kDataFileBadFormat);
  if (Store(static_cast<std::uint16_t>(length)) != 2) return -1;
  if (length > 0 && Store(text, 1, static_cast<std::uint32_t>(length)) != static_cast<std::int32_t>(length)) {
    return -1;
  }
  return static_cast<std::int32_t>(2 + length);
}

// Encodes the entry into one buffer and stores it with a single call. A name over the limit is
// refused before anything is written.
std::int32_t C_WRITABLE_DATA_FILE_OBJECT::StoreDirectoryEntry(const DataFileDirectoryEntry& entry) {
  if (entry.name.size() > kMaxEntryName) return Fail(kDataFileBadFormat);
  std::vector<std::uint8_t> bytes;
  entry.Encode(bytes);
  return Store(bytes.data(), 1, static_cast<std::uint32_t>(bytes.size()));
}

}  // namespace kvt
