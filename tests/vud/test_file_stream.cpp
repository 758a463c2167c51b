// The file stream: its results and messages, and saving that never puts the
// old file at risk.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "tests/vud/vud_support.h"
#include "vud/cp_store.h"
#include "vud/filestrm.h"

namespace kvt::test {
namespace {

class FileStream : public MessagesTest {
protected:
  // googletest builds a new fixture for each test, so the directory starts empty and Names() can
  // be compared with an exact list.
  ScratchDir dir;
};

// Runs body in a child process and gives its exit status (the body's result),
// so that limits and sudden ends stay in the child.
int InChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent, so the
  // child does not print the parent's pending output again. A failed EXPECT in the child would not
  // reach the parent, hence the numbered results.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FileStream, AMissingFileFailsEveryOperation) {
  C_FILE_STREAM stream(dir.File("none.per"), false);
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(37)});
  recorder.Clear();

  std::uint8_t byte = 0;
  // 0 is success and 1 is failure for these operations. A failed read is silent, while a failed
  // seek shows 52 and a failed write 55.
  EXPECT_EQ(stream.Read(&byte, 1), 1);
  EXPECT_EQ(stream.Failed(), 1);
  EXPECT_TRUE(Boxes().empty()) << "a read shows nothing";
  EXPECT_EQ(stream.Seek(0), 1);
  EXPECT_EQ(stream.Write(&byte, 1), 1);
  EXPECT_EQ(Boxes(), (std::vector<Box>{Msg(52), Msg(55)}));
  EXPECT_EQ(FileLength(stream), -1);
}

TEST_F(FileStream, ReadsSucceedOnlyForTheWholeCount) {
  WriteFile(dir.File("a.per"), Pattern(10, 1));
  C_FILE_STREAM stream(dir.File("a.per"), false);
  ASSERT_TRUE(stream.IsOpen());
  EXPECT_EQ(FileLength(stream), 10);
  Bytes buffer(11);
  EXPECT_EQ(stream.Seek(4), 0);
  EXPECT_EQ(stream.Read(buffer.data(), 6), 0);
  const Bytes written = Pattern(10, 1);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 6), Bytes(written.begin() + 4, written.end()));
  EXPECT_EQ(stream.Seek(0), 0);
  EXPECT_EQ(stream.Read(buffer.data(), 11), 1) << "one byte short";
  EXPECT_EQ(stream.Read(buffer.data(), -1), 1);
  EXPECT_EQ(stream.Seek(-5), 1);
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(52)});
}

TEST_F(FileStream, ASaveReplacesTheOldFileOnlyWhenCommitted) {
  const std::string path = dir.File("plug.per");
  WriteFile(path, Pattern(50, 1));
  {
    C_FILE_STREAM stream(path, true);
    ASSERT_TRUE(stream.IsOpen());
    const Bytes fresh = Pattern(80, 2);
    EXPECT_EQ(stream.Seek(0), 0);
    EXPECT_EQ(stream.Write(fresh.data(), 80), 0);
    EXPECT_EQ(ReadFile(path), Pattern(50, 1)) << "the old file stays until the new one is complete";
    EXPECT_EQ(dir.Names().size(), 2u) << "the new file lies beside the old one";
    EXPECT_EQ(stream.Commit(), 0);
    // Read while the stream still exists, so Commit itself must have written everything out and
    // put the file in place, not the destructor.
    EXPECT_EQ(ReadFile(path), fresh);
    std::uint8_t byte = 0;
    EXPECT_EQ(stream.Write(&byte, 1), 1) << "a committed stream has no file";
    recorder.Clear();
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plug.per"});
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(FileStream, ASaveThatIsNotCommittedLeavesTheOldFileAndNoLitter) {
  const std::string path = dir.File("plug.per");
  WriteFile(path, Pattern(50, 1));
  {
    // The inner block ends the stream without Commit before the directory is looked at, since the
    // destructor is what removes the second file.
    C_FILE_STREAM stream(path, true);
    const Bytes fresh = Pattern(20, 3);
    EXPECT_EQ(stream.Write(fresh.data(), 20), 0);
  }
  EXPECT_EQ(ReadFile(path), Pattern(50, 1));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plug.per"});

  // A new file that is never committed never appears.
  { C_FILE_STREAM stream(dir.File("new.per"), true); }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plug.per"});
}

TEST_F(FileStream, AFailingDiskLeavesTheOldFile) {
  const std::string path = dir.File("plug.per");
  WriteFile(path, Pattern(5000, 1));
  // The child may write no more than 1000 bytes into any file.
  const int result = InChild([&] {
    // By default SIGXFSZ kills a process that passes its file size limit. Ignored, the write fails
    // with an error instead, which the stream has to report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    MessageRecorder childRecorder;
    C_FILE_STREAM stream(path, true);
    const Bytes fresh = Pattern(5000, 2);
    const std::int32_t wrote = stream.Write(fresh.data(), 5000);
    // Called even after a failed write: it must then refuse to put the incomplete file in the old
    // one's place.
    const std::int32_t committed = stream.Commit();
    // The failure shows up in the write or in the commit, and is shown.
    if (wrote == 0 && committed == 0) return 1;
    if (childRecorder.Boxes().empty()) return 2;
    for (const auto& b : childRecorder.Boxes()) {
      if (b.text != std::to_string(StoreText(55))) return 3;
    }
    // Leaving the lambda destroys the stream before InChild calls _exit, so the incomplete file is
    // removed and the listing below holds one name.
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(path), Pattern(5000, 1));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plug.per"});
}

TEST_F(FileStream, ASaveCutShortByTheProgramEndingLeavesTheOldFile) {
  const std::string path = dir.File("plug.per");
  WriteFile(path, Pattern(300, 1));
  InChild([&] {
    C_FILE_STREAM stream(path, true);
    const Bytes fresh = Pattern(300, 2);
    stream.Write(fresh.data(), 150);
    // Sends any bytes still in stdio buffers to the disk, so that the program ends with a
    // half-written file there.
    std::fflush(nullptr);
    _exit(0);  // no destructor, no commit
    return 0;
  });
  EXPECT_EQ(ReadFile(path), Pattern(300, 1));
}

TEST_F(FileStream, ADirectoryThatCannotTakeANewFileRefusesTheSave) {
  C_FILE_STREAM stream(dir.File("missing/plug.per"), true);
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(37)});
  recorder.Clear();
  // Commit on a stream that was not opened fails with a message, so a caller that overlooks IsOpen
  // still hears of it.
  EXPECT_EQ(stream.Commit(), 1);
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(55)});
}

TEST_F(FileStream, AFileThatCannotBeWrittenIsNotReplaced) {
  const std::string path = dir.File("locked.per");
  WriteFile(path, Pattern(20, 1));
  chmod(path.c_str(), 0444);
  // With the directory open to everybody, a new file could be created beside the old one; the
  // refusal must therefore come from the old file's own permissions.
  chmod(dir.Path().c_str(), 0777);
  // As a user without rights to the file (root may write any file).
  const int result = InChild([&] {
    // Giving up root cannot be undone, so it is done in the child. Result 10 keeps a failed set-up
    // apart from the failed checks 1 and 2.
    if (getuid() == 0 && setuid(65534) != 0) return 10;
    MessageRecorder childRecorder;
    C_FILE_STREAM stream(path, true);
    if (stream.IsOpen()) return 1;
    if (childRecorder.Boxes().size() != 1 || childRecorder.Boxes()[0].text != std::to_string(StoreText(37)))
      return 2;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(path), Pattern(20, 1));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"locked.per"});
}

TEST_F(FileStream, TheSavedFileKeepsTheOldPermissionsOrGetsTheUsualOnes) {
  const std::string old = dir.File("old.per");
  WriteFile(old, Pattern(5, 1));
  chmod(old.c_str(), 0640);
  // A fixed umask makes the usual permissions predictable: 0666 without 022 is 0644. The old file
  // has 0640, so a save that ignored its permissions would show.
  const mode_t mask = umask(022);
  for (const std::string& path : {old, dir.File("new.per")}) {
    C_FILE_STREAM stream(path, true);
    const Bytes b = Pattern(5, 2);
    stream.Write(b.data(), 5);
    ASSERT_EQ(stream.Commit(), 0);
  }
  umask(mask);
  struct stat st {};
  ASSERT_EQ(stat(old.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_EQ(stat(dir.File("new.per").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(FileStream, SavingThroughALinkReplacesTheFileItPointsTo) {
  const std::string real = dir.File("real.per");
  const std::string link = dir.File("link.per");
  WriteFile(real, Pattern(5, 1));
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  {
    C_FILE_STREAM stream(link, true);
    const Bytes b = Pattern(7, 2);
    stream.Write(b.data(), 7);
    ASSERT_EQ(stream.Commit(), 0);
  }
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and could not tell whether the save had
  // put a plain file in its place.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFile(real), Pattern(7, 2));
}

}  // namespace
}  // namespace kvt::test
