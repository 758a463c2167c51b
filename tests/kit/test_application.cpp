// The program's entry: the instance lock, no display, exit codes, and what
// the program's main routine is given.

#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "kit/app.h"
#include "kit/display.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "tests/support/scratch_folder.h"

namespace kvt::test {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
  // The old value is copied before the change, because setenv may invalidate the pointer getenv
  // gave. A null value removes the variable for the object's life.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

private:
  std::string name_;
  // Empty means the variable was not set at all, which differs from set to empty text; the
  // destructor unsets it only in the first case.
  std::optional<std::string> old_;
};

// These globals link the tests with ProgramMain, which receives nothing but the application. SetUp
// resets them, as they outlive a test.
int mainCalls = 0;
std::int16_t mainResult = 0;
bool sawObjects = false;

std::int16_t ProgramMain(UI_APPLICATION& app) {
  ++mainCalls;
  // Overwritten on each call, so after several runs it tells about the last one only.
  sawObjects = app.display != nullptr && app.eventManager != nullptr && app.windowManager != nullptr &&
               UI_WINDOW_OBJECT::windowManager == app.windowManager && app.searchPath.size() >= 2;
  return mainResult;
}

class Application : public ::testing::Test {
protected:
  void SetUp() override {
    mainCalls = 0;
    mainResult = 0;
    sawObjects = false;
    // A lock path in the scratch folder keeps a copy of the program running on the same machine
    // from refusing the test's own runs.
    lockPath_ = scratch_ / "lock";
  }
  ScratchFolder scratch_;
  std::filesystem::path lockPath_;
};

TEST_F(Application, ExitCodesFollowTheProgramsResult) {
  ScopedEnv lock("KVT_INSTANCE_LOCK", lockPath_.c_str());
  struct Case {
    std::int16_t result;
    int exitCode;
  };
  // A result of -1 comes back as 255, its low eight bits. The three runs follow each other in one
  // process, so each must give up the lock before the next.
  for (const Case& c : {Case{0, 0}, Case{-1, 255}, Case{1, 1}}) {
    mainResult = c.result;
    char name[] = "kvt";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(KitMain(1, argv, ProgramMain), c.exitCode) << c.result;
  }
  // A refused lock also ends with 1, like the last case; the count of three shows that the main
  // routine really ran each time.
  EXPECT_EQ(mainCalls, 3);
  EXPECT_TRUE(sawObjects);
  EXPECT_EQ(UI_APPLICATION::Instance(), nullptr) << "the application object is gone afterwards";
}

TEST_F(Application, ASecondInstanceEndsWithOneAndRunsNothing) {
  ScopedEnv lock("KVT_INSTANCE_LOCK", lockPath_.c_str());
  const int first = TakeInstanceLock("kvtw");
  ASSERT_GE(first, 0);
  // Both attempts come from the same process, so the lock must refuse a second holder even there.
  EXPECT_EQ(TakeInstanceLock("kvtw"), -1);
  char name[] = "kvt";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(KitMain(1, argv, ProgramMain), 1);
  EXPECT_EQ(mainCalls, 0);
  ReleaseInstanceLock(first);
  EXPECT_EQ(KitMain(1, argv, ProgramMain), 0);
  EXPECT_EQ(mainCalls, 1);
}

TEST_F(Application, TheLockLivesInTheRuntimeFolderPerProgram) {
  ScopedEnv noOverride("KVT_INSTANCE_LOCK", nullptr);
  // Only the path is worked out here and no lock is taken, so this folder need not exist.
  ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/4242");
  EXPECT_EQ(InstanceLockPath("kvtw"), "/run/user/4242/kvtw.lock");
  EXPECT_EQ(InstanceLockPath("qm230kvt"), "/run/user/4242/qm230kvt.lock");
}

TEST_F(Application, WithoutARuntimeFolderTheLockIsInAFolderOfTheUsersOwn) {
  ScopedEnv noOverride("KVT_INSTANCE_LOCK", nullptr);
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  ScratchFolder scratch("kvt-lock-home");
  const std::string home = scratch.Path();
  // With XDG_CACHE_HOME unset the path is built from HOME, which points into the scratch folder
  // and so leaves the user's real cache alone.
  ScopedEnv cache("XDG_CACHE_HOME", nullptr);
  ScopedEnv homeDir("HOME", home.c_str());
  const std::string path = InstanceLockPath("kvtw");
  EXPECT_EQ(path, home + "/.cache/kvtw.lock");
  // Searching backwards from position 0 can match only at the very start, so this checks what the
  // path begins with.
  EXPECT_EQ(path.rfind("/tmp/kvtw", 0), std::string::npos);
  const int held = TakeInstanceLock("kvtw");
  EXPECT_GE(held, 0) << "the folder is made when it is missing";
  ReleaseInstanceLock(held);
}

TEST_F(Application, WithoutADisplayItSaysSoInsteadOfAborting) {
  ScopedEnv lock("KVT_INSTANCE_LOCK", lockPath_.c_str());
  // QT_QPA_PLATFORM must go too, since it could name a platform such as offscreen that needs no
  // display.
  ScopedEnv platform("QT_QPA_PLATFORM", nullptr);
  ScopedEnv x11("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  char name[] = "kvt";
  char* argv[] = {name, nullptr};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(KitMain(1, argv, ProgramMain), 255);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
  // A main routine that returned -1 would give 255 as well, so the count proves that it was not
  // reached.
  EXPECT_EQ(mainCalls, 0);
}

}  // namespace
}  // namespace kvt::test
