/*
 * Reads a file directly, but writes through a temporary file that takes the target's place only in
 * Commit. Until that rename the old file stays whole, and a stream destroyed without a successful
 * Commit removes its temporary file. Writing therefore goes in the order construct, Write, Commit.
 * A failed open leaves the stream without a file, and later calls then return failure.
 */
#include "vud/filestrm.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "vud/cp_store.h"

namespace kvt {
namespace {

// The temporary file is created in this directory because rename cannot move a file across file
// systems. "w.per" gives "." and "/w.per" gives "/", where the plain substring would be empty.
std::string DirectoryOf(const std::string& file) {
  const auto slash = file.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return file.substr(0, slash);
}

std::string NameOf(const std::string& file) {
  const auto slash = file.find_last_of('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// A save onto a symbolic link replaces the file it points to, as writing
// through the link would; the link stays.
std::string ResolveTarget(const std::string& file) {
  struct stat st {};
  if (lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // Given a null buffer, realpath allocates the result, so it is copied and then freed.
    if (char* real = realpath(file.c_str(), nullptr)) {
      std::string resolved = real;
      std::free(real);
      return resolved;
    }
  }
  return file;
}

// The new file gets the old file's permissions, or those a newly created file
// would get.
mode_t ModeFor(const std::string& file) {
  struct stat st {};
  if (stat(file.c_str(), &st) == 0) return st.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// Makes the rename itself last through a power loss, as the new name is an entry in the directory.
void SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot sync a directory; the rename has happened then
  // all the same.
  (void)fsync(fd);
  close(fd);
}

}  // namespace

C_FILE_STREAM::C_FILE_STREAM(const std::string& filePath, bool forWriting) : path(filePath), writing(forWriting) {
  if (!writing) {
    file = std::fopen(path.c_str(), "rb");
  } else if (!path.empty()) {
    target = ResolveTarget(path);
    // A file that could not be opened for writing is not replaced either.
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) {
      // Rename needs write permission on the directory only, so it would replace even a read-only
      // file. Returning here keeps the open message from showing twice.
      ShowStoreError(kMsgFileOpen);
      return;
    }
    std::string pattern = DirectoryOf(target) + "/." + NameOf(target) + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) {
      tempPath = pattern;
      // mkstemp creates the file with mode 0600, hence the fchmod. Until fdopen succeeds the
      // descriptor is not owned by a FILE and must be closed here.
      if (fchmod(fd, ModeFor(target)) != 0 || (file = fdopen(fd, "wb")) == nullptr) {
        close(fd);
        Discard();
      }
    }
  }
  // Also reached for an empty path and for a temporary file that could not be set up.
  if (file == nullptr) ShowStoreError(kMsgFileOpen);
}

C_FILE_STREAM::~C_FILE_STREAM() {
  if (file != nullptr) std::fclose(file);
  file = nullptr;
  Discard();
}

void C_FILE_STREAM::Discard() {
  // After a successful Commit tempPath is empty, so the destructor's call removes nothing.
  if (!tempPath.empty()) unlink(tempPath.c_str());
  tempPath.clear();
}

std::int32_t C_FILE_STREAM::Read(std::uint8_t* buffer, std::int32_t n) {
  if (file == nullptr || n < 0 || (n > 0 && buffer == nullptr)) return 1;
  const auto want = static_cast<std::size_t>(n);
  // A short read counts as failure but shows no message; reporting it is left to the caller.
  return std::fread(buffer, 1, want, file) == want ? 0 : 1;
}

std::int32_t C_FILE_STREAM::Write(const std::uint8_t* buffer, std::int32_t n) {
  if (file != nullptr && n >= 0 && (n == 0 || buffer != nullptr)) {
    const auto want = static_cast<std::size_t>(n);
    if (std::fwrite(buffer, 1, want, file) == want) return 0;
  }
  ShowStoreError(kMsgFileWrite);
  return 1;
}

std::int32_t C_FILE_STREAM::Seek(std::int32_t offset) {
  if (file != nullptr && std::fseek(file, offset, SEEK_SET) == 0) return 0;
  ShowStoreError(kMsgFileSeek);
  return 1;
}

std::int32_t C_FILE_STREAM::Failed() { return file == nullptr ? 1 : (std::ferror(file) != 0 ? 1 : 0); }

std::int32_t C_FILE_STREAM::Commit() {
  bool ok = writing && file != nullptr && !tempPath.empty();
  if (ok) {
    // fflush hands the buffered bytes to the system and fsync puts them on disk. Renaming earlier
    // could leave an incomplete file under the target's name after a crash.
    ok = std::fflush(file) == 0 && std::ferror(file) == 0 && fsync(fileno(file)) == 0;
    // fclose stands first so that the file is closed even when the flush failed; its own error
    // counts too.
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
  }
  if (ok) ok = std::rename(tempPath.c_str(), target.c_str()) == 0;
  if (!ok) {
    if (file != nullptr) std::fclose(file);
    file = nullptr;
    Discard();
    ShowStoreError(kMsgFileWrite);
    return 1;
  }
  // The temporary name no longer exists after the rename, so there is nothing left for the
  // destructor to remove.
  tempPath.clear();
  SyncDirectory(DirectoryOf(target));
  return 0;
}

std::int32_t FileLength(const C_FILE_STREAM& stream) {
  // A second handle leaves the stream's own position alone. The result is -1 on failure, and
  // lengths beyond 32 bits are capped at INT32_MAX.
  std::FILE* f = std::fopen(stream.Path().c_str(), "rb");
  if (f == nullptr) return -1;
  struct stat st {};
  std::int32_t length = -1;
  if (fstat(fileno(f), &st) == 0) {
    length = st.st_size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(st.st_size);
  }
  std::fclose(f);
  return length;
}

}  // namespace kvt
