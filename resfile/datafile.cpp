/*
 * Opens a data file laid out like a small file system, with a header block, numbered inodes, and
 * directories and objects stored in blocks, and reads objects out of it. Opening runs in a fixed
 * order: find the file, decode the header, set up the tables, then attach the root directory at
 * inode 0. A path is walked directory by directory to an inode number, and objects on the same
 * inode share one entry in the table of open inodes. Reads turn an object position into a file
 * block and copy it through a small pinned block cache or straight from disk. Failures are kept in
 * the error fields of the file and of each object, and block reads and transfers refuse to start
 * once one is set. The write and allocation primitives here report kDataFileNotWritable.
 */
#include "resfile/datafile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <system_error>

namespace kvt {
namespace {

// A function-local static is built on first use, so the clock can be set or read from other static
// initialisers without depending on their order.
DataFileClock& TheClock() {
  static DataFileClock clock;
  return clock;
}

std::string& ProgramDirectoryOverride() {
  static std::string directory;
  return directory;
}

// Call this right after the failing system call, since a later library call may overwrite errno.
// The 16-bit result lets system errors share one return type with the kDataFile codes, with 0
// meaning success.
std::int16_t ErrorNumber() { return static_cast<std::int16_t>(errno); }

// Changes A to Z and nothing else, whatever the locale, so file name matching gives the same
// answer on every machine.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const char* a, const std::string& b) {
  std::size_t i = 0;
  for (; a[i] != '\0' && i < b.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  // Both strings must end together. With "abc" against "abcd" the loop stops at i = 3, where a has
  // ended but b has a character left, so the result is false.
  return a[i] == '\0' && i == b.size();
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  // An empty directory must not add a slash, or the relative name "a" would turn into "/a" at the
  // root.
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file counts, while directories and devices
  // do not.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Makes the directory independent of later changes of the working directory. If the absolute path
// cannot be formed, the caller's text comes back unchanged.
std::string AbsoluteDirectory(const std::string& directory) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(directory.empty() ? "." : directory, ec);
  if (ec) return directory;
  // Normalising "/data/." leaves "/data/", so trailing slashes are stripped afterwards. The size
  // test keeps the root "/" from becoming empty.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Splits a colon-separated list and drops empty elements, so ":/a::/b" appends "/a" and "/b". A
// null list, as getenv gives for an unset variable, appends nothing.
void SplitList(const char* list, std::vector<std::string>& out) {
  if (list == nullptr) return;
  std::string s(list);
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t end = s.find(':', start);
    if (end == std::string::npos) end = s.size();
    if (end > start) out.push_back(s.substr(start, end - start));
    start = end + 1;
  }
}

// '*' any run of characters, '?' any one; case exact.
bool MatchPattern(const std::string& pattern, const std::string& text) {
  // star remembers the last '*' met and mark the text position where its run currently ends. For
  // "a*c" against "abcc", the star first takes nothing, then is widened past "b" and past the
  // first "c", until the last "c" ends pattern and text together.
  std::size_t p = 0, t = 0, star = std::string::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (star != std::string::npos) {
      // On a mismatch the last star swallows one more character and matching resumes just after
      // it. Earlier stars need no retry, because a longer run for them could not reach anything
      // the last star cannot.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The text is used up here, so the match holds if nothing but stars was left in the pattern.
  return p == pattern.size();
}

}  // namespace

// ---- Format -------------------------------------------------------------------

DataFileHeader DataFileHeader::Decode(const std::uint8_t* b) {
  // Fields are picked out one at a time at fixed offsets instead of copying the struct, so
  // compiler padding cannot affect the file layout. Encode must use the same offsets.
  DataFileHeader h;
  std::memcpy(h.signature, b, sizeof h.signature);
  h.majorVersion = b[0x40];
  h.minorVersion = b[0x41];
  h.magic = GetU16(b + 0x42);
  h.createTime = GetU32(b + 0x44);
  h.changeTime = GetU32(b + 0x48);
  h.reserved = GetU32(b + 0x4C);
  h.freeInodeHigh = GetU16(b + 0x50);
  h.openCount = GetU16(b + 0x52);
  h.freeInodeLow = GetU16(b + 0x54);
  h.freeBlock = GetU16(b + 0x56);
  // The map starts at 0x58 and the next field sits at 0xFC, which leaves room for 82 two-byte
  // entries. A larger kHeaderInodeMapEntries would run into indirectMap.
  for (std::uint32_t i = 0; i < kHeaderInodeMapEntries; ++i) h.inodeMap[i] = GetU16(b + 0x58 + 2 * i);
  h.indirectMap = GetU16(b + 0xFC);
  h.doubleIndirectMap = GetU16(b + 0xFE);
  return h;
}

// Exact inverse of Decode. The last field ends at offset 0xFF, so the rest of a larger block
// buffer is the caller's to fill.
void DataFileHeader::Encode(std::uint8_t* b) const {
  std::memcpy(b, signature, sizeof signature);
  b[0x40] = majorVersion;
  b[0x41] = minorVersion;
  PutU16(b + 0x42, magic);
  PutU32(b + 0x44, createTime);
  PutU32(b + 0x48, changeTime);
  PutU32(b + 0x4C, reserved);
  PutU16(b + 0x50, freeInodeHigh);
  PutU16(b + 0x52, openCount);
  PutU16(b + 0x54, freeInodeLow);
  PutU16(b + 0x56, freeBlock);
  for (std::uint32_t i = 0; i < kHeaderInodeMapEntries; ++i) PutU16(b + 0x58 + 2 * i, inodeMap[i]);
  PutU16(b + 0xFC, indirectMap);
  PutU16(b + 0xFE, doubleIndirectMap);
}

// Starting point for a new header: signature, version 4.0 and magic are set, and the other members
// keep the defaults of DataFileHeader.
DataFileHeader DataFileHeader::Template() {
  DataFileHeader h;
  std::size_t n = std::strlen(kDataFileSignature);
  std::memcpy(h.signature, kDataFileSignature, n);
  // strlen leaves out the terminating zero, so this byte directly follows the signature text.
  h.signature[n] = 0x1A;
  h.majorVersion = 4;
  h.minorVersion = 0;
  h.magic = kDataFileMagic;
  return h;
}

// An encoded inode takes 64 bytes. The direct block numbers fill offsets 12 to 53, which is room
// for 21 entries, and the next free inode number is split around the link count, its high half at
// 58 and its low half at 62.
DataFileInode DataFileInode::Decode(const std::uint8_t* b) {
  DataFileInode n;
  n.size = GetU32(b);
  n.createTime = GetU32(b + 4);
  n.changeTime = GetU32(b + 8);
  for (std::uint32_t i = 0; i < kDirectBlocks; ++i) n.direct[i] = GetU16(b + 12 + 2 * i);
  n.indirect = GetU16(b + 54);
  n.doubleIndirect = GetU16(b + 56);
  n.nextFreeHigh = GetU16(b + 58);
  n.links = GetU16(b + 60);
  n.nextFreeLow = GetU16(b + 62);
  return n;
}

void DataFileInode::Encode(std::uint8_t* b) const {
  PutU32(b, size);
  PutU32(b + 4, createTime);
  PutU32(b + 8, changeTime);
  for (std::uint32_t i = 0; i < kDirectBlocks; ++i) PutU16(b + 12 + 2 * i, direct[i]);
  PutU16(b + 54, indirect);
  PutU16(b + 56, doubleIndirect);
  PutU16(b + 58, nextFreeHigh);
  PutU16(b + 60, links);
  PutU16(b + 62, nextFreeLow);
}

// Must agree with Encode byte for byte. The parts are the inode number (2 or 6), three words (6),
// the name length (2) and the name: inode 5 named "abc" takes 2 + 6 + 2 + 3 = 13 bytes, inode
// 70000 with the same name 17.
std::uint32_t DataFileDirectoryEntry::EncodedSize() const {
  return (inode > 65534 ? 6u : 2u) + 6u + 2u + static_cast<std::uint32_t>(name.size());
}

void DataFileDirectoryEntry::Encode(std::vector<std::uint8_t>& out) const {
  std::uint8_t b[8];
  // The word 0xFFFF announces a 32-bit inode number, so 65534 is the largest that fits the short
  // form and 65535 already needs the long one. ReadEntry relies on this.
  if (inode > 65534) {
    PutU16(b, 0xFFFF);
    PutU32(b + 2, inode);
    out.insert(out.end(), b, b + 6);
  } else {
    PutU16(b, static_cast<std::uint16_t>(inode));
    out.insert(out.end(), b, b + 2);
  }
  PutU16(b, objectId);
  PutU16(b + 2, reserved[0]);
  PutU16(b + 4, reserved[1]);
  // The length word must not have kWideStringBit set, because LoadString takes that bit to mean
  // 16-bit characters.
  PutU16(b + 6, static_cast<std::uint16_t>(name.size()));
  out.insert(out.end(), b, b + 8);
  out.insert(out.end(), name.begin(), name.end());
}

std::string UpperCaseLatin1(std::string text) {
  for (char& ch : text) {
    auto c = static_cast<unsigned char>(ch);
    // In both ranges the capital lies 0x20 lower, for example 0xE9 becomes 0xC9. 0xF7 is the
    // division sign, not a letter, and 0xDF and 0xFF have no capital in Latin-1, so they stay as
    // they are.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) ch = static_cast<char>(c - 0x20);
  }
  return text;
}

// Splits "dir/a.dat~x~y" into path "dir", file "a.dat", object directory "~x" and object name "y".
// With a single tilde, as in "a.dat~y", the object directory stays empty.
DataFileNameParts SplitDataFileName(const std::string& name, bool upperCase) {
  DataFileNameParts parts;
  std::size_t tilde = name.find('~');
  // The object part is cut off before looking for slashes, so a slash after the first '~' is not
  // taken for a path separator. Without a '~', substr takes the whole name.
  std::string head = name.substr(0, tilde);
  std::size_t slash = head.rfind('/');
  if (slash != std::string::npos) {
    // For "/a.dat" the path must be "/". An empty path would make Locate start in the current
    // directory.
    parts.path = head.substr(0, slash == 0 ? 1 : slash);
    parts.file = head.substr(slash + 1);
  } else {
    parts.file = head;
  }
  if (tilde != std::string::npos) {
    std::size_t last = name.rfind('~');
    parts.objectDirectory = name.substr(tilde, last - tilde);
    parts.objectName = name.substr(last + 1);
  }
  // The object part keeps its case, since names inside the data file are compared exactly.
  if (upperCase) {
    parts.path = UpperCaseLatin1(parts.path);
    parts.file = UpperCaseLatin1(parts.file);
  }
  return parts;
}

// ---- Search path and clock ------------------------------------------------------

void SetProgramDirectory(const std::string& directory) { ProgramDirectoryOverride() = directory; }

// The directory set by SetProgramDirectory wins. Otherwise the Linux link /proc/self/exe names the
// running program, and an empty result, when it cannot be read, makes DataFileSearchPath leave
// this step out.
std::string ProgramDirectory() {
  if (!ProgramDirectoryOverride().empty()) return ProgramDirectoryOverride();
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::string();
  return exe.parent_path().string();
}

// The order is the precedence, as Locate stops at the first hit: working directory, program
// directory, ZINC_PATH, then PATH. The list is built afresh on each call, so changes to the
// environment or working directory take effect.
std::vector<std::string> DataFileSearchPath() {
  std::vector<std::string> path;
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  path.push_back(ec ? std::string(".") : cwd.string());
  std::string program = ProgramDirectory();
  if (!program.empty()) path.push_back(program);
  SplitList(std::getenv("ZINC_PATH"), path);
  SplitList(std::getenv("PATH"), path);
  return path;
}

// Returns the name as spelled on disk, without the directory, or an empty string if there is none.
// Names with a slash are refused so that the search stays inside the given directory.
std::string FindFileInDirectory(const std::string& directory, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return std::string();
  std::string dir = directory.empty() ? std::string(".") : directory;
  // An exact match is tried first, which avoids scanning the directory and wins over names that
  // differ in case.
  if (IsRegularFile(JoinPath(dir, name))) return name;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return std::string();
  std::string best;
  while (const dirent* ent = ::readdir(d)) {
    if (!EqualNoCase(ent->d_name, name)) continue;
    std::string candidate(ent->d_name);
    // The smallest name in byte order is kept, because readdir promises no order. With "Data.dat"
    // and "DATA.DAT" present, "data.dat" finds "DATA.DAT". The stat call comes last so that it
    // runs just for names that could win.
    if ((best.empty() || candidate < best) && IsRegularFile(JoinPath(dir, candidate))) best = candidate;
  }
  ::closedir(d);
  return best;
}

// Hands back the previous clock so that a caller can put it back later. Setting an empty clock
// returns DataFileNow to system time.
DataFileClock SetDataFileClock(DataFileClock clock) {
  DataFileClock previous = std::move(TheClock());
  TheClock() = std::move(clock);
  return previous;
}

std::uint32_t DataFileNow() {
  if (TheClock()) return TheClock()();
  // Seconds since 1970 cut to 32 unsigned bits, which run out in 2106.
  return static_cast<std::uint32_t>(std::time(nullptr));
}

// ---- C_DATA_FILE ----------------------------------------------------------------

C_DATA_FILE::C_DATA_FILE(Unopened) {}

// Failures do not throw from here but end up in error_, and each step returns early because the
// next one depends on it. The caller must check the error before using the file.
C_DATA_FILE::C_DATA_FILE(const char* name) {
  if (name == nullptr) {
    error_ = kDataFileNotFound;
    return;
  }
  DataFileNameParts parts = SplitDataFileName(name, false);
  if (!Locate(parts)) {
    // The name is kept as given so that open below fails with a proper errno and FullPath still
    // names what was asked for.
    directoryPath_ = parts.path;
    fileName_ = parts.file;
  }
  handle_ = ::open(FullPath().c_str(), O_RDONLY | O_CLOEXEC);
  if (handle_ < 0) {
    error_ = ErrorNumber();
    return;
  }
  if (std::int16_t e = ReadHeader()) {
    error_ = e;
    return;
  }
  // The count changes in the decoded header; nothing in this constructor writes it to disk.
  ++header_.openCount;
  if (std::int16_t e = SetUpTables()) {
    error_ = e;
    return;
  }
  // The root comes last because attaching it finds the inode through header_ and takes an entry in
  // openInodes_.
  if (std::int16_t e = OpenRoot()) error_ = e;
}

C_DATA_FILE::~C_DATA_FILE() {
  // Objects are detached while the descriptor is still open, since closing an object may still
  // call InodeIO.
  ReleaseObjects();
  if (handle_ >= 0) ::close(handle_);
}

std::string C_DATA_FILE::FullPath() const { return JoinPath(directoryPath_, fileName_); }

// Tries the given directory, or the current one if none was given, and then the search path. A
// name with a path that is not found there is therefore still looked up by its file part
// elsewhere.
bool C_DATA_FILE::Locate(const DataFileNameParts& parts) {
  if (parts.file.empty()) return false;
  auto tryDirectory = [&](const std::string& directory) {
    std::string found = FindFileInDirectory(directory, parts.file);
    if (found.empty()) return false;
    // The absolute directory and the on-disk spelling are stored, so FullPath stays valid if the
    // process changes directory later.
    directoryPath_ = AbsoluteDirectory(directory);
    fileName_ = found;
    return true;
  };
  if (tryDirectory(parts.path.empty() ? std::string(".") : parts.path)) return true;
  for (const std::string& directory : DataFileSearchPath()) {
    if (tryDirectory(directory)) return true;
  }
  return false;
}

std::int16_t C_DATA_FILE::ReadHeader() {
  struct stat st {};
  if (::fstat(handle_, &st) != 0) return ErrorNumber();
  // The size has to be known before any block number is followed, because ValidBlock and
  // LocateInode check against it.
  fileSize_ = static_cast<std::uint64_t>(st.st_size);
  std::uint8_t bytes[kDataBlockSize];
  // A file shorter than one block fails here with kDataFileBadFormat, which ReadAt returns at end
  // of file.
  if (std::int16_t e = ReadAt(0, bytes, kDataBlockSize)) return e;
  header_ = DataFileHeader::Decode(bytes);
  return CheckHeader();
}

std::int16_t C_DATA_FILE::CheckHeader() {
  // A version 3.0 header is turned into 3.2 in memory, so later code meets one form: minor
  // version, the version digit in the signature, and a cleared high half of the free inode number.
  if (header_.majorVersion == 3 && header_.minorVersion == 0) {
    header_.minorVersion = 2;
    header_.signature[25] = '2';
    header_.freeInodeHigh = 0;
  }
  // Any major version from 3 upward is accepted; there is no upper limit.
  if (header_.magic != kDataFileMagic || header_.majorVersion < 3) return kDataFileBadFormat;
  return 0;
}

// Allocates the cache and the first open inode entries. GetBlock hands out pointers into buffers_,
// so that vector must not be resized while a block is pinned.
std::int16_t C_DATA_FILE::SetUpTables() {
  try {
    slots_.resize(static_cast<std::size_t>(kCacheSlots));
    buffers_.assign(static_cast<std::size_t>(kCacheSlots) * kDataBlockSize, 0);
    openInodes_.assign(static_cast<std::size_t>(kOpenInodeGrowth), OpenInodeEntry{});
  } catch (const std::bad_alloc&) {
    return kDataFileNoMemory;
  }
  // Slot i starts out with buffer i. GetBlock reorders the slots on each use, but the buffer
  // number travels with the slot, so block data stays where it is in memory.
  for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i] = CacheSlot{static_cast<std::uint16_t>(i), 0, 0, 0};
  return 0;
}

std::int16_t C_DATA_FILE::OpenRoot() {
  std::int16_t error = 0;
  std::unique_ptr<C_DATA_FILE_OBJECT> root = OpenDirectory(0, error);
  // A missing root means the file is damaged, so the code is changed; kDataFileNotFound would read
  // as if the file itself were absent.
  if (!root) return error == kDataFileNotFound ? kDataFileBadFormat : error;
  root->name_ = "~";
  currentDirectory_ = std::move(root);
  return 0;
}

void C_DATA_FILE::ReleaseObjects() {
  // This must come before the loop, because destroying the object erases it from liveObjects_ and
  // would upset the iteration.
  currentDirectory_.reset();
  for (C_DATA_FILE_OBJECT* object : liveObjects_) {
    // Objects may be owned by callers and outlive the file. Each is closed while file_ is still
    // set, then loses the pointer so that its destructor leaves the file alone. An earlier error
    // is kept in favour of kDataFileNotOpen.
    object->Close();
    object->file_ = nullptr;
    if (object->error_ == 0) object->error_ = kDataFileNotOpen;
  }
  liveObjects_.clear();
}

// Reads exactly count bytes or returns an error. pread may deliver less than asked or be
// interrupted by a signal, so the loop continues from position + done until the request is filled.
std::int16_t C_DATA_FILE::ReadAt(std::uint64_t position, void* data, std::uint32_t count) {
  if (handle_ < 0) return kDataFileNotOpen;
  auto* p = static_cast<std::uint8_t*>(data);
  std::uint32_t done = 0;
  while (done < count) {
    ssize_t r = ::pread(handle_, p + done, count - done, static_cast<off_t>(position + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      return ErrorNumber();
    }
    if (r == 0) return kDataFileBadFormat;  // past the end of the file
    done += static_cast<std::uint32_t>(r);
  }
  return 0;
}

// Refuses every write. Callers such as GetBlock and WriteBackSlots pass the code on.
std::int16_t C_DATA_FILE::WriteAt(std::uint64_t, const void*, std::uint32_t) { return kDataFileNotWritable; }

std::uint16_t C_DATA_FILE::AllocateBlock() {
  // Block 0 holds the header, so a returned 0 can mean "no block", with the reason left in error_.
  error_ = kDataFileNotWritable;
  return 0;
}

std::uint16_t C_DATA_FILE::NewInodeBlock(std::uint32_t) {
  error_ = kDataFileNotWritable;
  return 0;
}

std::unique_ptr<C_DATA_FILE_OBJECT> C_DATA_FILE::NewObject() {
  // A failed nothrow new gives a null pointer, which OpenDirectory reports as kDataFileNoMemory.
  return std::unique_ptr<C_DATA_FILE_OBJECT>(new (std::nothrow) C_DATA_FILE_OBJECT(this));
}

// Reads the inode straight from disk, past the block cache and the open inode table. Use GetInode
// when the inode may be open, as that copy can be newer.
std::int16_t C_DATA_FILE::InodeIO(std::uint32_t number, DataFileInode& inode, bool write, bool makeBlock) {
  if (write || makeBlock) return kDataFileNotWritable;
  std::uint64_t position = 0;
  if (std::int16_t e = LocateInode(number, false, position)) return e;
  std::uint8_t bytes[kInodeSize];
  if (std::int16_t e = ReadAt(position, bytes, kInodeSize)) return e;
  inode = DataFileInode::Decode(bytes);
  return 0;
}

// Block 0 is the header and block numbers are stored in 16 bits, which gives the range.
bool C_DATA_FILE::ValidBlock(std::uint32_t block) const {
  if (block == 0 || block > 0xFFFF) return false;
  if (IsMemoryOnly()) return true;
  // The whole block must lie in the file, hence block + 1: block 3 needs a file of at least four
  // blocks.
  return (static_cast<std::uint64_t>(block) + 1) * kDataBlockSize <= fileSize_;
}

// Turns an inode number into a byte position. Inode block k is named by the header map for the
// first kHeaderInodeMapEntries blocks, by the indirect map for the next kInodeMapEntries, and by a
// map behind the double indirect map after that. Without makeBlock, a zero entry anywhere on the
// way is kDataFileBadFormat.
std::int16_t C_DATA_FILE::LocateInode(std::uint32_t number, bool makeBlock, std::uint64_t& position) {
  if (number >= kMaxInodes) return kDataFileBadFormat;
  const std::uint32_t k = number / kInodesPerBlock;
  const std::uint32_t first = k * kInodesPerBlock;
  // Block numbers come from the file, so each is checked before it is used. The bound here is
  // kInodeBlockBytes, whereas ValidBlock asks for kDataBlockSize.
  auto fits = [this](std::uint32_t block) {
    return block != 0 && static_cast<std::uint64_t>(block) * kDataBlockSize + kInodeBlockBytes <= fileSize_;
  };
  // The fallback ensures a nonzero code even if error_ was left unset, so a failed allocation
  // cannot pass for success.
  auto made = [this]() { return error_ != 0 ? error_ : kDataFileNoMemory; };
  // Reads entry index of the 512-entry inode map in block map, making the
  // block it names when asked (first: the inode to chain from, or kNoInode
  // for another map block).
  auto mapEntry = [&](std::uint16_t map, std::uint32_t index, std::uint32_t firstInode,
                      std::uint16_t& out) -> std::int16_t {
    if (!fits(map)) return kDataFileBadFormat;
    const std::uint64_t at = static_cast<std::uint64_t>(map) * kDataBlockSize + 2 * index;
    std::uint8_t b[2];
    if (std::int16_t e = ReadAt(at, b, 2)) return e;
    out = GetU16(b);
    if (out != 0) return 0;
    if (!makeBlock) return kDataFileBadFormat;
    out = NewInodeBlock(firstInode);
    if (out == 0) return made();
    PutU16(b, out);
    return WriteAt(at, b, 2);
  };
  // Header slots live in header_ and change just in memory, while mapEntry writes a new entry back
  // to its map block at once.
  auto headerMap = [&](std::uint16_t& slot) -> std::int16_t {
    if (slot != 0) return 0;
    if (!makeBlock) return kDataFileBadFormat;
    slot = NewInodeBlock(kNoInode);
    return slot == 0 ? made() : std::int16_t{0};
  };

  std::uint16_t block = 0;
  if (k < kHeaderInodeMapEntries) {
    block = header_.inodeMap[k];
    if (block == 0) {
      if (!makeBlock) return kDataFileBadFormat;
      block = NewInodeBlock(first);
      if (block == 0) return made();
      header_.inodeMap[k] = block;
    }
  } else if (k < kHeaderInodeMapEntries + kInodeMapEntries) {
    if (std::int16_t e = headerMap(header_.indirectMap)) return e;
    // The index is relative to the first block this map covers: k = kHeaderInodeMapEntries + 5
    // reads entry 5.
    if (std::int16_t e = mapEntry(header_.indirectMap, k - kHeaderInodeMapEntries, first, block)) return e;
  } else {
    if (std::int16_t e = headerMap(header_.doubleIndirectMap)) return e;
    std::uint16_t second = 0;
    // Entry 0 is the one entry used in the double indirect map. The block it names is itself a
    // map, so kNoInode is passed instead of a first inode.
    if (std::int16_t e = mapEntry(header_.doubleIndirectMap, 0, kNoInode, second)) return e;
    if (std::int16_t e = mapEntry(second, k - kHeaderInodeMapEntries - kInodeMapEntries, first, block)) return e;
  }
  if (!fits(block)) return kDataFileBadFormat;
  position = static_cast<std::uint64_t>(block) * kDataBlockSize + (number % kInodesPerBlock) * kInodeSize;
  return 0;
}

// An open inode is taken from the table, because its size and times may have changed and reach the
// disk no earlier than the last Close.
std::int16_t C_DATA_FILE::GetInode(std::uint32_t number, DataFileInode& inode) {
  int index = FindOpenInode(number);
  if (index >= 0) {
    inode = OpenEntry(index).inode;
    return 0;
  }
  return InodeIO(number, inode, false, false);
}

int C_DATA_FILE::FindOpenInode(std::uint32_t number) const {
  for (std::size_t i = 0; i < openInodes_.size(); ++i) {
    // Released entries keep their old number, so the use count must be checked as well.
    if (openInodes_[i].useCount > 0 && openInodes_[i].number == number) return static_cast<int>(i);
  }
  return -1;
}

// The pointer lasts until openInodes_ grows, which opening another inode can cause. Null means the
// inode is not open.
const OpenInodeEntry* C_DATA_FILE::FindOpenInodeEntry(std::uint32_t number) const {
  int index = FindOpenInode(number);
  return index < 0 ? nullptr : &openInodes_[static_cast<std::size_t>(index)];
}

// Reuses the first free entry, or grows the table by kOpenInodeGrowth, and returns its index with
// a use count of 1. It does not look for the same number; Attach calls FindOpenInode first so that
// an inode has one entry.
int C_DATA_FILE::TakeOpenInode(std::uint32_t number, const DataFileInode& inode, const std::uint16_t reserved[2]) {
  std::size_t index = openInodes_.size();
  for (std::size_t i = 0; i < openInodes_.size(); ++i) {
    if (openInodes_[i].useCount <= 0) {
      index = i;
      break;
    }
  }
  if (index == openInodes_.size()) {
    // Objects store the index in 16 signed bits, so the table stops growing before an index could
    // exceed INT16_MAX.
    if (openInodes_.size() + kOpenInodeGrowth > static_cast<std::size_t>(INT16_MAX)) return -1;
    try {
      openInodes_.resize(openInodes_.size() + kOpenInodeGrowth);
    } catch (const std::bad_alloc&) {
      return -1;
    }
  }
  OpenInodeEntry& entry = openInodes_[index];
  // The generation is saved across the reset and raised, for instance from 4 to 5, so a block map
  // built for the entry's previous use no longer matches.
  const std::uint32_t generation = entry.generation + 1;
  entry = OpenInodeEntry{};
  entry.useCount = 1;
  entry.number = number;
  entry.inode = inode;
  entry.reserved[0] = reserved[0];
  entry.reserved[1] = reserved[1];
  entry.generation = generation;
  return static_cast<int>(index);
}

std::unique_ptr<C_DATA_FILE_OBJECT> C_DATA_FILE::OpenDirectory(std::uint32_t dir, std::int16_t& error) {
  std::unique_ptr<C_DATA_FILE_OBJECT> object = NewObject();
  if (!object) {
    error = kDataFileNoMemory;
    return nullptr;
  }
  const std::uint16_t reserved[2] = {0, 0};
  error = object->Attach(dir, reserved);
  if (error != 0) return nullptr;
  // The type is known after attaching. Returning null destroys the object, and its destructor
  // gives back the use count.
  if (!object->IsDirectory()) {
    error = kDataFileNotFound;
    return nullptr;
  }
  return object;
}

// Scans the directory from its start for an exact name. It opens its own object, so the position
// of the current directory is not disturbed, and entry is left alone unless a match is found.
std::int16_t C_DATA_FILE::FindEntry(std::uint32_t dir, const std::string& name, DataFileDirectoryEntry& entry,
                                    std::uint32_t* position, std::uint32_t* length) {
  std::int16_t error = 0;
  std::unique_ptr<C_DATA_FILE_OBJECT> directory = OpenDirectory(dir, error);
  if (!directory) return error;
  DataFileDirectoryEntry e;
  for (;;) {
    const std::uint32_t at = directory->position_;
    int r = directory->ReadEntry(e);
    if (r < 0) return directory->error_ != 0 ? directory->error_ : kDataFileBadFormat;
    if (r == 0) return kDataFileNotFound;
    if (e.name == name) {
      entry = e;
      if (position != nullptr) *position = at;
      // Position and length give the bytes the entry occupies: one that starts at 40 and is read
      // up to 53 yields 40 and 13.
      if (length != nullptr) *length = directory->position_ - at;
      return 0;
    }
  }
}

// Follows a path split at '~' and returns the inode number of the directory reached. With
// forObject the last component is not walked but handed back in last: "~a~b" ends in directory a
// with last "b". Without it both are walked and last is "b".
std::int16_t C_DATA_FILE::Walk(const char* path, bool forObject, std::uint32_t& dir, std::string& last) {
  if (path == nullptr) return kDataFileBadFormat;
  std::string p(path);
  std::uint32_t current = 0;
  std::size_t start = 0;
  // A leading '~' starts at the root, inode 0. Other paths start at the current directory, which
  // must be open.
  if (!p.empty() && p[0] == '~') {
    start = 1;
  } else {
    if (!currentDirectory_ || !currentDirectory_->IsOpen()) return kDataFileNotOpen;
    current = currentDirectory_->InodeNumber();
  }
  std::vector<std::string> components;
  std::string rest = p.substr(start);
  std::size_t from = 0;
  for (;;) {
    std::size_t to = rest.find('~', from);
    components.push_back(rest.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) break;
    from = to + 1;
  }
  if (forObject) {
    last = components.back();
    components.pop_back();
    // A path that ends in '~' names the directory itself, so the object is looked up as the entry
    // "." inside it.
    if (last.empty()) last = ".";
  } else {
    last = components.back();
  }
  for (const std::string& component : components) {
    // Empty components are skipped, so "a~~b" means the same as "a~b".
    if (component.empty()) continue;
    DataFileDirectoryEntry entry;
    if (std::int16_t e = FindEntry(current, component, entry)) return e;
    DataFileInode inode;
    if (std::int16_t e = GetInode(entry.inode, inode)) return e;
    // A link count of 0 marks an inode that is no longer in use, even if an entry still names it.
    if (!inode.IsDirectory() || inode.LinkCount() == 0) return kDataFileNotFound;
    current = entry.inode;
  }
  dir = current;
  return 0;
}

int C_DATA_FILE::ChangeDirectory(const char* path) {
  if (error_ != 0) return -1;
  std::uint32_t dir = 0;
  std::string last;
  // An unknown path gives -1 without storing the reason in error_, so a wrong name does not block
  // the file for later calls.
  if (Walk(path, false, dir, last) != 0) return -1;
  std::int16_t error = 0;
  std::unique_ptr<C_DATA_FILE_OBJECT> directory = OpenDirectory(dir, error);
  if (!directory) return -1;
  directory->name_ = last.empty() ? std::string("~") : last;
  // The old directory is replaced once the new one is open, so it stays current after a failure.
  currentDirectory_ = std::move(directory);
  return 0;
}

const char* C_DATA_FILE::FindFirst(const char* pattern) {
  findById_ = false;
  // A null pattern becomes the empty pattern, which matches nothing but an empty name.
  findPattern_ = pattern != nullptr ? pattern : "";
  findPosition_ = 0;
  return FindMatch();
}

// There is one search state per file, and findById_ decides how it matches. FindNext and
// FindNextById therefore both carry on whichever search was started last.
const char* C_DATA_FILE::FindNext() { return FindMatch(); }

const char* C_DATA_FILE::FindFirstById(std::uint16_t objectId) {
  findById_ = true;
  findId_ = objectId;
  findPosition_ = 0;
  return FindMatch();
}

const char* C_DATA_FILE::FindNextById() { return FindMatch(); }

// Returns a pointer to findName_, which the next match overwrites, so callers must copy a name
// they want to keep. The saved position belongs to the directory that was searched, so start a new
// search after ChangeDirectory.
const char* C_DATA_FILE::FindMatch() {
  if (error_ != 0 || !currentDirectory_) return nullptr;
  C_DATA_FILE_OBJECT& directory = *currentDirectory_;
  if (directory.error_ != 0) return nullptr;
  // Seeks every time, because other reads may have moved the shared directory object since the
  // last match.
  directory.Seek(findPosition_);
  DataFileDirectoryEntry entry;
  for (;;) {
    int r = directory.ReadEntry(entry);
    findPosition_ = directory.position_;
    if (r <= 0) return nullptr;
    bool match = findById_ ? entry.objectId == findId_ : MatchPattern(findPattern_, entry.name);
    if (match) {
      std::size_t n = std::min<std::size_t>(entry.name.size(), kMaxEntryName);
      std::memcpy(findName_, entry.name.data(), n);
      findName_[n] = '\0';
      return findName_;
    }
  }
}

bool C_DATA_FILE::IsCached(std::uint16_t block) const {
  // Empty slots are marked with block 0, so without this test block 0 would appear to be cached.
  if (block == 0) return false;
  return std::any_of(slots_.begin(), slots_.end(), [block](const CacheSlot& s) { return s.block == block; });
}

// Returns the block's buffer with one pin added; each successful call needs a matching
// ReleaseBlock. Null means failure, with the reason in error_, which also makes later calls fail.
std::uint8_t* C_DATA_FILE::GetBlock(std::uint16_t block) {
  if (block == 0 || error_ != 0) return nullptr;
  if (slots_.empty()) {
    error_ = kDataFileNotOpen;
    return nullptr;
  }
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].block != block) continue;
    // The pin count stops at UINT8_MAX. Wrapping to 0 would let a block still in use be replaced.
    if (slots_[i].pinned == UINT8_MAX) {
      error_ = kDataFileCacheExhausted;
      return nullptr;
    }
    CacheSlot slot = slots_[i];
    ++slot.pinned;
    // A hit moves its slot to the front, so slots_ stays ordered from most to least recently used.
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
    slots_.insert(slots_.begin(), slot);
    return &buffers_[static_cast<std::size_t>(slot.buffer) * kDataBlockSize];
  }
  // A miss takes the most recently used slot that is not pinned (in a file
  // kept in memory, also not dirty: the cache is its only copy).
  std::size_t victim = slots_.size();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].pinned == 0 && !(IsMemoryOnly() && slots_[i].dirty)) {
      victim = i;
      break;
    }
  }
  if (victim == slots_.size()) {
    error_ = kDataFileCacheExhausted;
    return nullptr;
  }
  CacheSlot slot = slots_[victim];
  slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(victim));
  // If the slots hold 5 (pinned), 9 and 7, a request for 12 replaces 9 and the order becomes 12,
  // 5, 7.
  slots_.insert(slots_.begin(), slot);
  CacheSlot& s = slots_.front();
  std::uint8_t* buffer = &buffers_[static_cast<std::size_t>(s.buffer) * kDataBlockSize];
  // Changed data must reach the file before the buffer is reused. If the write fails, the slot
  // keeps its block number and dirty mark, so the data is still there.
  if (s.dirty && s.block != 0) {
    if (std::int16_t e = WriteAt(static_cast<std::uint64_t>(s.block) * kDataBlockSize, buffer, kDataBlockSize)) {
      error_ = e;
      return nullptr;
    }
  }
  s.dirty = 0;
  // The slot is marked empty before the buffer is overwritten, so a failed read cannot leave the
  // old block number on foreign data.
  s.block = 0;
  if (IsMemoryOnly()) {
    // Dirty blocks of a memory-only file are not evicted, so a block missing from the cache starts
    // as zeros.
    std::memset(buffer, 0, kDataBlockSize);
  } else {
    std::int16_t e = ValidBlock(block)
                         ? ReadAt(static_cast<std::uint64_t>(block) * kDataBlockSize, buffer, kDataBlockSize)
                         : kDataFileBadFormat;
    if (e != 0) {
      error_ = e;
      return nullptr;
    }
  }
  s.block = block;
  s.pinned = 1;
  return buffer;
}

// Takes the pointer GetBlock returned. It must point to the start of a buffer: one two blocks past
// the base belongs to buffer 2, while one into the middle is refused.
int C_DATA_FILE::ReleaseBlock(const std::uint8_t* buffer, bool written) {
  // Addresses are compared as integers, because ordering pointers that may not belong to the same
  // array has no defined result.
  const auto base = reinterpret_cast<std::uintptr_t>(buffers_.data());
  const auto at = reinterpret_cast<std::uintptr_t>(buffer);
  if (buffers_.empty() || at < base || at >= base + buffers_.size() || (at - base) % kDataBlockSize != 0) {
    return Fail(kDataFileCacheExhausted);
  }
  const auto index = static_cast<std::uint16_t>((at - base) / kDataBlockSize);
  for (CacheSlot& slot : slots_) {
    if (slot.buffer != index) continue;
    // One release gives back one pin: a block fetched twice stays pinned
    // until both users are done with it.
    if (slot.pinned > 0) --slot.pinned;
    // The mark means the buffer differs from the disk; GetBlock and WriteBackSlots act on it. For
    // a file that is neither writable nor memory-only, written has no effect.
    if (written && (IsWritable() || IsMemoryOnly())) slot.dirty = 1;
    return 0;
  }
  return Fail(kDataFileCacheExhausted);
}

// Stops at the first failure. Slots already written have lost their dirty mark, so a second call
// goes on with the rest. Blocks stay cached and pinned as they were.
std::int16_t C_DATA_FILE::WriteBackSlots() {
  for (CacheSlot& slot : slots_) {
    if (!slot.dirty || slot.block == 0) continue;
    const std::uint8_t* buffer = &buffers_[static_cast<std::size_t>(slot.buffer) * kDataBlockSize];
    if (std::int16_t e =
            WriteAt(static_cast<std::uint64_t>(slot.block) * kDataBlockSize, buffer, kDataBlockSize)) {
      return e;
    }
    slot.dirty = 0;
  }
  return 0;
}

// ---- C_DATA_FILE_OBJECT ---------------------------------------------------------

C_DATA_FILE_OBJECT::C_DATA_FILE_OBJECT(C_DATA_FILE* file) : file_(file) {
  // Registration lets ReleaseObjects detach the object if the file is destroyed first.
  if (file_ != nullptr) file_->liveObjects_.push_back(this);
}

// Opens an existing object by path: Walk finds the directory, FindEntry the entry and Attach the
// inode. The objectId passed in stays if the lookup fails and is replaced by the stored one if it
// succeeds.
C_DATA_FILE_OBJECT::C_DATA_FILE_OBJECT(C_DATA_FILE* file, const char* name, std::uint16_t objectId)
    : C_DATA_FILE_OBJECT(file) {
  objectId_ = objectId;
  if (file_ == nullptr) {
    error_ = kDataFileNotOpen;
    return;
  }
  if (file_->error_ != 0) {
    error_ = file_->error_;
    return;
  }
  if (name == nullptr) {
    error_ = kDataFileBadFormat;
    return;
  }
  std::uint32_t dir = 0;
  std::string last;
  if (std::int16_t e = file_->Walk(name, true, dir, last)) {
    error_ = e;
    return;
  }
  DataFileDirectoryEntry entry;
  if (std::int16_t e = file_->FindEntry(dir, last, entry)) {
    error_ = e;
    return;
  }
  objectId_ = entry.objectId;
  name_ = entry.name;
  if (std::int16_t e = Attach(entry.inode, entry.reserved)) error_ = e;
}

C_DATA_FILE_OBJECT::~C_DATA_FILE_OBJECT() {
  // Close needs file_ and comes before the object is taken off the list. After ReleaseObjects
  // file_ is null and both steps do nothing.
  Close();
  if (file_ != nullptr) {
    auto& live = file_->liveObjects_;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
  }
}

std::int16_t C_DATA_FILE_OBJECT::FileError() const { return file_ != nullptr ? file_->error_ : kDataFileNotOpen; }

// The entry is looked up by index each time, because the table is a vector and growing it moves
// the entries.
OpenInodeEntry* C_DATA_FILE_OBJECT::Entry() {
  if (index_ < 0 || file_ == nullptr) return nullptr;
  return &file_->OpenEntry(index_);
}

const OpenInodeEntry* C_DATA_FILE_OBJECT::Entry() const {
  if (index_ < 0 || file_ == nullptr) return nullptr;
  return &file_->openInodes_[static_cast<std::size_t>(index_)];
}

std::uint32_t C_DATA_FILE_OBJECT::Size() const {
  const OpenInodeEntry* e = Entry();
  return e != nullptr ? e->inode.size : 0;
}

bool C_DATA_FILE_OBJECT::IsDirectory() const {
  const OpenInodeEntry* e = Entry();
  return e != nullptr && e->inode.IsDirectory();
}

std::uint32_t C_DATA_FILE_OBJECT::InodeNumber() const {
  const OpenInodeEntry* e = Entry();
  // Also 0 for a closed object, which is the root's number too, so callers check IsOpen first, as
  // Walk does.
  return e != nullptr ? e->number : 0;
}

void C_DATA_FILE_OBJECT::ClearBlockMap() {
  // A zero in mapData_ marks an empty place. mapObject_ cannot serve for that, since 0 is a valid
  // object block.
  std::memset(mapObject_, 0, sizeof mapObject_);
  std::memset(mapData_, 0, sizeof mapData_);
}

// Joins the entry of an inode that is already open, so that all its objects see the same size, or
// reads the inode and takes a new entry. In the first case reserved is ignored. The object must
// not be attached already, as an earlier use count is not given back here.
std::int16_t C_DATA_FILE_OBJECT::Attach(std::uint32_t number, const std::uint16_t reserved[2]) {
  if (file_ == nullptr) return kDataFileNotOpen;
  int index = file_->FindOpenInode(number);
  if (index >= 0) {
    OpenInodeEntry& entry = file_->OpenEntry(index);
    if (entry.inode.LinkCount() == 0) return kDataFileNotFound;
    if (entry.useCount == INT16_MAX) return kDataFileNoMemory;
    ++entry.useCount;
  } else {
    DataFileInode inode;
    if (std::int16_t e = file_->InodeIO(number, inode, false, false)) return e;
    if (inode.LinkCount() == 0) return kDataFileNotFound;
    index = file_->TakeOpenInode(number, inode, reserved);
    if (index < 0) return kDataFileNoMemory;
  }
  index_ = static_cast<std::int16_t>(index);
  position_ = 0;
  ClearBlockMap();
  // Ties the empty block map to this use of the entry; Transfer compares the two numbers.
  mapGeneration_ = file_->OpenEntry(index).generation;
  return 0;
}

// Gives back one use of the shared entry. In a writable file the last user also writes the inode,
// with a new change time if it was changed. A second call does nothing, because index_ is then -1.
void C_DATA_FILE_OBJECT::Close() {
  if (index_ < 0 || file_ == nullptr) {
    index_ = -1;
    return;
  }
  OpenInodeEntry& entry = file_->OpenEntry(index_);
  if (entry.useCount == 1 && file_->IsWritable()) {
    if (entry.changed) entry.inode.changeTime = DataFileNow();
    if (std::int16_t e = file_->InodeIO(entry.number, entry.inode, true, false)) {
      if (error_ == 0) error_ = e;
    }
    entry.changed = false;
  }
  if (entry.useCount > 0) --entry.useCount;
  index_ = -1;
  ClearBlockMap();
}

// Reads a two-byte block number from an indirect block, so entry 3 is at byte 6, and fills in a
// new block if asked. A returned 0 means either an unused entry or a failure; failed tells them
// apart.
std::uint16_t C_DATA_FILE_OBJECT::IndirectSlot(std::uint16_t block, std::uint32_t index, bool allocate,
                                               bool& failed) {
  if (!file_->ValidBlock(block)) {
    failed = true;
    error_ = kDataFileBadFormat;
    return 0;
  }
  std::uint8_t* b = file_->GetBlock(block);
  if (b == nullptr) {
    failed = true;
    error_ = FileError() != 0 ? FileError() : kDataFileBadFormat;
    return 0;
  }
  std::uint16_t value = GetU16(b + 2 * index);
  // The pin is given back before AllocateBlock and the block fetched again afterwards, so no
  // buffer pointer is held across the allocation.
  file_->ReleaseBlock(b, false);
  if (value != 0 || !allocate) return value;
  value = file_->AllocateBlock();
  if (value == 0) {
    failed = true;
    error_ = FileError() != 0 ? FileError() : kDataFileNoSpace;
    return 0;
  }
  b = file_->GetBlock(block);
  if (b == nullptr) {
    failed = true;
    error_ = FileError() != 0 ? FileError() : kDataFileBadFormat;
    return 0;
  }
  PutU16(b + 2 * index, value);
  file_->ReleaseBlock(b, true);
  return value;
}

// Translates a block number within the object to one in the file, or returns 0 with error_ set.
// Recent answers are kept in a short list, newest first, and anything else goes through the
// inode's direct, indirect or double indirect numbers.
std::uint16_t C_DATA_FILE_OBJECT::MapBlock(std::uint32_t objectBlock, bool allocate) {
  if (objectBlock >= kMaxObjectBlocks) {
    error_ = allocate ? kDataFileTooLarge : kDataFileBadFormat;
    return 0;
  }
  for (int i = 0; i < kBlockMapSize; ++i) {
    if (mapData_[i] == 0 || mapObject_[i] != objectBlock) continue;
    const std::uint16_t data = mapData_[i];
    // Entries before the hit move down one place: a hit at 2 moves 0 and 1 to 1 and 2. That
    // overwrites the hit itself, so its value was saved first.
    std::memmove(mapObject_ + 1, mapObject_, sizeof(std::uint16_t) * static_cast<std::size_t>(i));
    std::memmove(mapData_ + 1, mapData_, sizeof(std::uint16_t) * static_cast<std::size_t>(i));
    mapObject_[0] = static_cast<std::uint16_t>(objectBlock);
    mapData_[0] = data;
    return data;
  }
  bool failed = false;
  // A block for the inode itself; the entry is looked up again after the
  // allocation rather than held across it.
  auto makeBlock = [&]() -> std::uint16_t {
    std::uint16_t value = file_->AllocateBlock();
    if (value == 0) {
      failed = true;
      error_ = FileError() != 0 ? FileError() : kDataFileNoSpace;
      return 0;
    }
    Entry()->changed = true;
    return value;
  };
  std::uint16_t data = 0;
  if (objectBlock < kDirectBlocks) {
    data = Entry()->inode.direct[objectBlock];
    if (data == 0 && allocate && (data = makeBlock()) != 0) Entry()->inode.direct[objectBlock] = data;
  } else if (objectBlock < kDirectBlocks + kIndirectEntries) {
    std::uint16_t single = Entry()->inode.indirect;
    if (single == 0 && allocate && (single = makeBlock()) != 0) Entry()->inode.indirect = single;
    if (single != 0) data = IndirectSlot(single, objectBlock - kDirectBlocks, allocate, failed);
  } else {
    // rel counts from the first block behind the double indirect level. If it is kIndirectEntries
    // + 3, entry 1 of the outer block names the inner block and entry 3 of that names the data.
    const std::uint32_t rel = objectBlock - kDirectBlocks - kIndirectEntries;
    std::uint16_t twice = Entry()->inode.doubleIndirect;
    if (twice == 0 && allocate && (twice = makeBlock()) != 0) Entry()->inode.doubleIndirect = twice;
    std::uint16_t single = 0;
    if (twice != 0) single = IndirectSlot(twice, rel / kIndirectEntries, allocate, failed);
    if (single != 0) data = IndirectSlot(single, rel % kIndirectEntries, allocate, failed);
  }
  // A gap in the block numbers is an error on reading, not a run of zeros. An error already
  // recorded is kept.
  if (data == 0) {
    if (error_ == 0) error_ = FileError() != 0 ? FileError() : kDataFileBadFormat;
    return 0;
  }
  if (!file_->ValidBlock(data)) {
    error_ = kDataFileBadFormat;
    return 0;
  }
  // Shifts the whole list by one, dropping the oldest entry. This happens after ValidBlock, so
  // hits need no second check.
  std::memmove(mapObject_ + 1, mapObject_, sizeof(std::uint16_t) * (kBlockMapSize - 1));
  std::memmove(mapData_ + 1, mapData_, sizeof(std::uint16_t) * (kBlockMapSize - 1));
  mapObject_[0] = static_cast<std::uint16_t>(objectBlock);
  mapData_[0] = data;
  return data;
}

// Moves bytes between the buffer and the object at position_ and returns how many. Reading at or
// past the end gives 0, and an error gives -1. After a failure part way, position_ stays behind
// the pieces already copied.
std::int32_t C_DATA_FILE_OBJECT::Transfer(void* buffer, std::uint32_t count, bool write) {
  if (error_ != 0) return -1;
  if (file_ == nullptr) return Fail(kDataFileNotOpen);
  if (file_->error_ != 0) return Fail(file_->error_);
  OpenInodeEntry* entry = Entry();
  if (entry == nullptr) return Fail(kDataFileNotOpen);
  // A different generation means the entry was reset since the map was filled, so the remembered
  // blocks may belong to another inode.
  if (entry->generation != mapGeneration_) {
    ClearBlockMap();
    mapGeneration_ = entry->generation;
  }
  if (count > static_cast<std::uint32_t>(INT32_MAX)) return Fail(kDataFileBadFormat);
  std::uint32_t todo = count;
  if (write) {
    if ((mode_ & kObjectWrite) == 0) return Fail(kDataFileNotWritable);
    // The sum is formed in 64 bits, since position_ + count could wrap in 32 and slip under the
    // limit.
    if (static_cast<std::uint64_t>(position_) + count >
        static_cast<std::uint64_t>(kMaxObjectBlocks) * kDataBlockSize) {
      return Fail(kDataFileTooLarge);
    }
  } else {
    const std::uint32_t size = entry->inode.size;
    // With size 100 and position 90, a request for 30 is cut to 10. The first test also keeps size
    // - position_ from wrapping below zero.
    todo = position_ >= size ? 0 : std::min(count, size - position_);
  }
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::uint32_t done = 0;
  while (done < todo) {
    const std::uint32_t objectBlock = position_ / kDataBlockSize;
    const std::uint32_t offset = position_ % kDataBlockSize;
    // Each round stops at a block boundary: two bytes starting at the last byte of a block take
    // two rounds of one byte.
    const std::uint32_t n = std::min(kDataBlockSize - offset, todo - done);
    const std::uint16_t data = MapBlock(objectBlock, write);
    if (data == 0) return -1;
    const std::uint64_t at = static_cast<std::uint64_t>(data) * kDataBlockSize;
    // Whole blocks skip the cache and save a copy. A block that is already cached must not,
    // because a read could miss changes not yet written and a write would leave the cached copy
    // out of date.
    if (offset == 0 && n == kDataBlockSize && !file_->IsMemoryOnly() && !file_->IsCached(data)) {
      std::int16_t e = write ? file_->WriteAt(at, bytes + done, kDataBlockSize)
                             : file_->ReadAt(at, bytes + done, kDataBlockSize);
      if (e != 0) return Fail(e);
    } else {
      std::uint8_t* block = file_->GetBlock(data);
      if (block == nullptr) return Fail(FileError() != 0 ? FileError() : kDataFileBadFormat);
      if (write) {
        std::memcpy(block + offset, bytes + done, n);
      } else {
        std::memcpy(bytes + done, block + offset, n);
      }
      file_->ReleaseBlock(block, write);
    }
    done += n;
    position_ += n;
    if (write) {
      entry = Entry();
      // Writing inside the object leaves the size alone; it grows once position_ passes the old
      // end.
      if (position_ > entry->inode.size) entry->inode.size = position_;
      entry->changed = true;
      file_->changePending_ = true;
    }
  }
  return static_cast<std::int32_t>(done);
}

std::int32_t C_DATA_FILE_OBJECT::ReadBytes(void* buffer, std::uint32_t count) {
  return Transfer(buffer, count, false);
}

std::int32_t C_DATA_FILE_OBJECT::Load(void* buffer, std::uint32_t size, std::uint32_t count) {
  // The product is formed in 64 bits: 70000 times 70000 is 4.9 billion, which would wrap in 32
  // bits and look acceptable. The result is in bytes, not items.
  const std::uint64_t total = static_cast<std::uint64_t>(size) * count;
  if (total > static_cast<std::uint64_t>(INT32_MAX)) return Fail(kDataFileBadFormat);
  if (buffer == nullptr && total != 0) return Fail(kDataFileBadFormat);
  return ReadBytes(buffer, static_cast<std::uint32_t>(total));
}

// Returns the bytes read, so success is a result equal to size, which may be at most 4. At the end
// of the object a shorter count comes back and the missing bytes are zero: one byte 0x34 read as
// 16 bits gives 1 and the value 0x0034.
std::int32_t C_DATA_FILE_OBJECT::LoadInteger(void* value, std::uint32_t size) {
  std::uint8_t bytes[4] = {};
  std::int32_t r = ReadBytes(bytes, size);
  if (r < 0) return r;
  std::memcpy(value, bytes, size);  // little-endian host; fixed below for others
  if constexpr (std::endian::native == std::endian::big) {
    std::reverse(static_cast<std::uint8_t*>(value), static_cast<std::uint8_t*>(value) + size);
  }
  return r;
}

std::int32_t C_DATA_FILE_OBJECT::Load(std::int8_t* value) { return LoadInteger(value, 1); }
std::int32_t C_DATA_FILE_OBJECT::Load(std::uint8_t* value) { return LoadInteger(value, 1); }
std::int32_t C_DATA_FILE_OBJECT::Load(std::int32_t* value) { return LoadInteger(value, 4); }
std::int32_t C_DATA_FILE_OBJECT::Load(std::uint32_t* value) { return LoadInteger(value, 4); }
std::int32_t C_DATA_FILE_OBJECT::Load(std::int16_t* value) { return LoadInteger(value, 2); }
std::int32_t C_DATA_FILE_OBJECT::Load(std::uint16_t* value) { return LoadInteger(value, 2); }

namespace {

// Reads the characters of a DataFileString of length characters into out,
// keeping the low byte of 16-bit characters.
template <typename ReadFn>
bool ReadStringCharacters(ReadFn read, char* out, std::uint16_t length, bool wide) {
  // A short read counts as failure. Length 0 succeeds, because 0 bytes are asked for and 0 come
  // back.
  if (!wide) return read(out, length) == static_cast<std::int32_t>(length);
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(length) * 2);
  if (read(raw.data(), static_cast<std::uint32_t>(raw.size())) != static_cast<std::int32_t>(raw.size()))
    return false;
  // The low byte comes first in each pair, so 41 00 42 00 becomes "AB".
  for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<char>(raw[2 * i]);
  return true;
}

}  // namespace

// Reads a length word and that many characters, and returns the bytes consumed: 5 for "abc", or 8
// if stored wide. The buffer needs maximum + 1 bytes for the terminating zero.
std::int32_t C_DATA_FILE_OBJECT::LoadString(char* buffer, std::uint16_t maximum) {
  if (buffer == nullptr) return Fail(kDataFileBadFormat);
  std::uint16_t length = 0;
  std::int32_t r = Load(&length);
  if (r != 2) {
    // One byte is a cut-off length word and sets an error. At the end of the object, with 0 bytes,
    // -1 is returned but error_ stays clear.
    if (r == 1) Fail(kDataFileBadFormat);
    return -1;
  }
  const bool wide = (length & kWideStringBit) != 0;
  length = static_cast<std::uint16_t>(length & ~kWideStringBit);
  if (length > maximum) {
    // Steps back over the length word and sets no error, so the caller can try again with a larger
    // buffer.
    position_ -= 2;
    return -1;
  }
  auto read = [this](void* p, std::uint32_t n) { return ReadBytes(p, n); };
  if (!ReadStringCharacters(read, buffer, length, wide)) {
    buffer[0] = '\0';
    return error_ != 0 ? -1 : Fail(kDataFileBadFormat);
  }
  buffer[length] = '\0';
  return 2 + static_cast<std::int32_t>(length) * (wide ? 2 : 1);
}

// Like LoadString, but allocates the exact size. An empty string returns 2 and leaves text null,
// so callers must allow for a null text on success.
std::int32_t C_DATA_FILE_OBJECT::LoadNewString(std::unique_ptr<char[]>& text) {
  text.reset();
  std::uint16_t length = 0;
  std::int32_t r = Load(&length);
  if (r != 2) {
    if (r == 1) Fail(kDataFileBadFormat);
    return -1;
  }
  const bool wide = (length & kWideStringBit) != 0;
  length = static_cast<std::uint16_t>(length & ~kWideStringBit);
  if (length == 0) return 2;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<std::size_t>(length) + 1]);
  if (!buffer) return Fail(kDataFileNoMemory);
  auto read = [this](void* p, std::uint32_t n) { return ReadBytes(p, n); };
  if (!ReadStringCharacters(read, buffer.get(), length, wide)) return error_ != 0 ? -1 : Fail(kDataFileBadFormat);
  buffer[length] = '\0';
  // Ownership passes on after a complete read, so text does not hold a partial string after a
  // failure.
  text = std::move(buffer);
  return 2 + static_cast<std::int32_t>(length) * (wide ? 2 : 1);
}

// Returns 1 with an entry, 0 at the end and -1 on damage. The end is accepted just before the
// first word; running out later means a cut-off entry. The entry is filled in once all its parts
// are read.
int C_DATA_FILE_OBJECT::ReadEntry(DataFileDirectoryEntry& entry) {
  auto damaged = [this]() { return error_ != 0 ? -1 : Fail(kDataFileBadFormat); };
  std::uint16_t word = 0;
  std::int32_t r = Load(&word);
  if (r == 0) return 0;
  if (r != 2) return damaged();
  std::uint32_t inode = word;
  // Undoes the escape written by Encode: FFFF followed by 70000 in 32 bits gives inode 70000.
  if (word == 0xFFFF) {
    std::uint32_t wide = 0;
    if (Load(&wide) != 4) return damaged();
    inode = wide;
  }
  std::uint16_t objectId = 0, reserved0 = 0, reserved1 = 0;
  if (Load(&objectId) != 2 || Load(&reserved0) != 2 || Load(&reserved1) != 2) return damaged();
  char name[kMaxEntryName + 1];
  // A name over kMaxEntryName makes LoadString return -1 without an error, so damaged() supplies
  // kDataFileBadFormat.
  if (LoadString(name, kMaxEntryName) < 0) return damaged();
  entry.inode = inode;
  entry.objectId = objectId;
  entry.reserved[0] = reserved0;
  entry.reserved[1] = reserved1;
  entry.name = name;
  return 1;
}

// ---- C_MEMORY_DATA_FILE_OBJECT ------------------------------------------------

C_MEMORY_DATA_FILE_OBJECT::C_MEMORY_DATA_FILE_OBJECT(std::unique_ptr<C_DATA_FILE_OBJECT> object)
    : C_DATA_FILE_OBJECT(nullptr), object_(std::move(object)) {
  if (!object_) {
    error_ = kDataFileNotOpen;
    return;
  }
  if (object_->Error() != 0) {
    error_ = object_->Error();
    return;
  }
  objectId_ = object_->ObjectId();
  name_ = object_->Name();
  // The size comes from the file: no object can hold more than its blocks.
  const std::uint32_t size = object_->Size();
  // Checked before the resize, so a damaged size field cannot ask for a huge allocation.
  if (size > kMaxObjectBlocks * kDataBlockSize) {
    error_ = kDataFileBadFormat;
    return;
  }
  try {
    data_.resize(size);
  } catch (const std::bad_alloc&) {
    error_ = kDataFileNoMemory;
    return;
  }
  // The object passed in may have been read before, so it is put back to its start.
  object_->Seek(0);
  if (object_->Load(data_.data(), 1, size) != static_cast<std::int32_t>(size)) {
    error_ = object_->Error() != 0 ? object_->Error() : kDataFileBadFormat;
    // A partial copy is dropped, so data_ holds either the full object or nothing.
    data_.clear();
  }
}

C_MEMORY_DATA_FILE_OBJECT::~C_MEMORY_DATA_FILE_OBJECT() = default;

// Same results as a read through Transfer: -1 after an error, 0 at the end, and a shorter count
// near it.
std::int32_t C_MEMORY_DATA_FILE_OBJECT::ReadBytes(void* buffer, std::uint32_t count) {
  if (error_ != 0) return -1;
  const std::uint32_t size = Size();
  const std::uint32_t n = position_ >= size ? 0 : std::min(count, size - position_);
  // With nothing to copy, buffer or data_ may be null, and memcpy must not be given null pointers
  // even for zero bytes.
  if (n > 0) std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return static_cast<std::int32_t>(n);
}

}  // namespace kvt
