// The configuration file: created with defaults, read and written back byte
// for byte, kept read-only, refused where it cannot be kept.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "mmi/frame/c_config.h"
#include "platform/variant.h"
#include "tests/support/environment.h"
#include "tests/vud/vud_support.h"

namespace kvt {
namespace {

using test::Bytes;
using test::Environment;
using test::ReadFile;
using test::ScratchDir;
using test::WriteFile;

// Runs body in a child process as a user who has only the rights the file's
// mode gives (root may write any file), and gives the body's result.
int AsPlainUser(const std::function<int()>& body) {
  // The child works on a copy of the test's memory and gives up its rights for itself alone, so
  // the test process keeps its own user and can go on to read and restore the files.
  const pid_t pid = fork();
  if (pid == 0) {
    // The group goes first, because a process that has given up root may no longer change its
    // group. 100 lies outside the codes the bodies below return (0 to 6).
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    // _exit ends the child without the exit handlers and stream flushes it inherited, which would
    // otherwise run a second time beside the parent's.
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, so a crash in the body cannot pass for a result of 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A record as another program run left it: every byte chosen, the reserved
// ones a pattern that must come back unchanged.
Bytes StoredRecord(std::uint16_t port, std::uint16_t mode, const char language[3]) {
  Bytes b(kConfigRecordSize);
  // The text has 29 characters; the copy of 30 takes its NUL too and fills bytes 0 to 29, right up
  // to the port.
  std::memcpy(b.data(), "KVT CONFIG FILE 1.9 - OLD.CFG", 30);
  // Numbers are stored low byte first: port 2 becomes 2 in byte 30 and 0 in byte 31.
  b[30] = static_cast<std::uint8_t>(port);
  b[31] = static_cast<std::uint8_t>(port >> 8);
  b[32] = static_cast<std::uint8_t>(mode);
  b[33] = static_cast<std::uint8_t>(mode >> 8);
  std::memcpy(&b[34], language, 3);
  // Byte 37 gets 262 cut to 6, byte 38 gets 13, and so on. Neighbours differ by 7, so a shifted or
  // cleared byte shows up in the comparison.
  for (std::size_t i = 37; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return b;
}

// What a new file must hold: port 1, language "en" and zeros elsewhere, which also supply the NUL
// after the header text and the one after the language.
Bytes DefaultRecord() {
  Bytes b(kConfigRecordSize, 0);
  std::memcpy(b.data(), "KVT CONFIG FILE 2.0 - KVT.CFG", 29);
  b[30] = 1;
  b[34] = 'e';
  b[35] = 'n';
  return b;
}

// Three bytes are enough for two characters and the NUL. The check is an EXPECT because an ASSERT
// cannot stand in a function that returns a value.
std::string Language(const C_CONFIG_FILE& file) {
  char out[3];
  EXPECT_EQ(file.GetLanguage(out), 1);
  return out;
}

// Each test gets a fresh fixture and with it its own folder. The tests hand Open the folder only,
// so the name given here must be the one Open adds to it.
class ConfigFile : public ::testing::Test {
protected:
  ScratchDir dir;
  std::string Path() const { return dir.File("kvt.cfg"); }
};

TEST_F(ConfigFile, AMissingFileIsCreatedWithDefaultsAndKeepsAPortChange) {
  C_CONFIG_FILE file;
  file.Open(dir.Path());  // no trailing separator: one is put in
  EXPECT_EQ(ReadFile(Path()), DefaultRecord());
  // The start values differ from the expected ones, so a getter that reports success without
  // storing anything is caught.
  std::uint16_t port = 0, mode = 99;
  EXPECT_EQ(file.GetPort(port), 1);
  EXPECT_EQ(file.GetMode(mode), 1);
  EXPECT_EQ(port, 1);
  EXPECT_EQ(mode, kOrdinaryMode);
  EXPECT_EQ(Language(file), "en");
  EXPECT_TRUE(file.Writable());

  EXPECT_EQ(file.SetPort(3), 1);
  EXPECT_EQ(ReadFile(Path()), DefaultRecord()) << "changes reach the file only on Close";
  EXPECT_EQ(file.Close(), 0);
  Bytes expected = DefaultRecord();
  expected[30] = 3;
  EXPECT_EQ(ReadFile(Path()), expected);

  // A second object has no memory of the first, so the 3 it gives must come from the file.
  C_CONFIG_FILE again;
  again.Open(dir.Path() + "/");
  EXPECT_EQ(again.GetPort(port), 1);
  EXPECT_EQ(port, 3);
}

TEST_F(ConfigFile, AnExistingRecordIsReadAndWrittenBackByteForByte) {
  const Bytes stored = StoredRecord(2, kExtendedMode, "de");
  WriteFile(Path(), stored);
  C_CONFIG_FILE file;
  file.Open(dir.Path());
  std::uint16_t port = 0, mode = 0;
  file.GetPort(port);
  file.GetMode(mode);
  EXPECT_EQ(port, 2);
  EXPECT_EQ(mode, kExtendedMode);
  EXPECT_EQ(Language(file), "de");
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(ReadFile(Path()), stored) << "header and reserved bytes are carried through";

  // The same object is opened again after its Close, and this time one field changes: only the
  // three language bytes may differ from the stored record.
  file.Open(dir.Path());
  EXPECT_EQ(file.SetLanguage("fr"), 1);
  EXPECT_EQ(file.Close(), 0);
  Bytes expected = stored;
  expected[34] = 'f';
  expected[35] = 'r';
  expected[36] = 0;
  EXPECT_EQ(ReadFile(Path()), expected);
}

TEST_F(ConfigFile, AShortFileKeepsTheDefaultsPastItsEnd) {
  struct Case {
    // Length is how much of the stored record is left in the file; the other two are what must
    // then be read.
    std::size_t length;
    std::uint16_t port;
    std::string language;
  };
  const Bytes stored = StoredRecord(2, kExtendedMode, "de");
  // 30 bytes end just before the port. 31 hold its low byte 2, and the default high byte 0
  // completes it. 36 hold "de" without its NUL, which again comes from the defaults.
  for (const Case& c : {Case{0, 1, "en"}, Case{30, 1, "en"}, Case{31, 2, "en"}, Case{36, 2, "de"}}) {
    SCOPED_TRACE(c.length);
    WriteFile(Path(), Bytes(stored.begin(), stored.begin() + static_cast<long>(c.length)));
    C_CONFIG_FILE file;
    file.Open(dir.Path());
    std::uint16_t port = 0;
    file.GetPort(port);
    EXPECT_EQ(port, c.port);
    EXPECT_EQ(Language(file), c.language);
    EXPECT_EQ(file.Close(), 0);
    // However short the file was, Close leaves a record of full length.
    EXPECT_EQ(ReadFile(Path()).size(), kConfigRecordSize);
  }
}

TEST_F(ConfigFile, ALanguageFieldWithoutItsNulGivesTwoCharacters) {
  // "dex" fills the three language bytes and leaves no room for a NUL, so the reader has to end
  // the text itself.
  WriteFile(Path(), StoredRecord(1, 0, "dex"));
  C_CONFIG_FILE file;
  file.Open(dir.Path());
  char out[6];
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(file.GetLanguage(out), 1);
  EXPECT_STREQ(out, "de");
  EXPECT_EQ(out[3], '#') << "nothing past the three bytes is written";
}

TEST_F(ConfigFile, SetLanguageStoresOnlyWhatTheFieldHolds) {
  struct Case {
    const char* code;
    int result;
    std::string stored;
  };
  // Two characters and a NUL fill the field, so "deu" is refused outright and not cut to "de"; the
  // default "en" stays. The empty code is accepted and stored.
  for (const Case& c :
       {Case{"de", 1, "de"}, Case{"x", 1, "x"}, Case{"", 1, ""}, Case{"deu", 0, "en"}, Case{"english", 0, "en"}}) {
    SCOPED_TRACE(c.code);
    // Without this the next case would open the file the last one wrote and not start from the
    // defaults.
    std::remove(Path().c_str());
    C_CONFIG_FILE file;
    file.Open(dir.Path());
    EXPECT_EQ(file.SetLanguage(c.code), c.result);
    EXPECT_EQ(Language(file), c.stored);
    EXPECT_EQ(file.Close(), 0);
    const Bytes bytes = ReadFile(Path());
    ASSERT_EQ(bytes.size(), kConfigRecordSize);
    EXPECT_EQ(bytes[36], 0);
    EXPECT_EQ(bytes[37], 0) << "the reserved bytes stay as they were";
  }
}

TEST_F(ConfigFile, AReadOnlyFileIsReadAndRefusesEveryChange) {
  const Bytes stored = StoredRecord(3, 0, "de");
  WriteFile(Path(), stored);
  chmod(Path().c_str(), 0444);
  // The other user must be able to reach the file through its folder, so that only the file's own
  // mode stands in the way of a change.
  chmod(dir.Path().c_str(), 0777);
  // Failures noted in the child never reach the parent's test result, so each check returns a
  // number of its own and the parent compares that.
  const int result = AsPlainUser([&] {
    C_CONFIG_FILE file;
    file.Open(dir.Path());
    std::uint16_t port = 0;
    file.GetPort(port);
    if (port != 3) return 1;
    if (Language(file) != "de") return 2;
    if (file.Writable()) return 3;
    if (file.SetPort(0) != 0 || file.SetLanguage("en") != 0 || file.SetMode(kExtendedMode) != 0) return 4;
    std::uint16_t after = 0;
    // A refused change must leave the value in memory alone too, not just the file.
    file.GetPort(after);
    if (after != 3) return 5;
    if (file.Close() != 0) return 6;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(Path()), stored);
}

TEST_F(ConfigFile, AFileThatCannotBeMadeUsesTheDefaultsAndRefusesChanges) {
  // A folder that does not exist, and one the user may not write into.
  chmod(dir.Path().c_str(), 0555);
  // One folder is missing and one is there but closed to writing; both must end in the same state.
  for (const std::string& folder : {dir.File("missing"), dir.Path()}) {
    SCOPED_TRACE(folder);
    const int result = AsPlainUser([&] {
      C_CONFIG_FILE file;
      file.Open(folder);
      std::uint16_t port = 0;
      file.GetPort(port);
      if (port != 1 || Language(file) != "en") return 1;
      if (file.IsOpen()) return 2;
      // Success here would tell the user a new port was kept.
      if (file.SetPort(2) != 0 || file.SetLanguage("de") != 0) return 3;
      if (file.Close() != 0) return 4;
      return 0;
    });
    EXPECT_EQ(result, 0);
  }
  // With the folder's rights given back, the listing shows that neither attempt left anything
  // behind.
  chmod(dir.Path().c_str(), 0755);
  EXPECT_TRUE(dir.Names().empty());
}

TEST(ConfigFileWrite, AFailedWriteOnCloseIsReported) {
  // /dev/full opens for reading and writing but takes no byte.
  C_CONFIG_FILE file;
  file.OpenPath("/dev/full");
  ASSERT_TRUE(file.IsOpen());
  // The change is accepted because it touches memory only; the device refuses the bytes when Close
  // writes them.
  EXPECT_EQ(file.SetPort(2), 1);
  EXPECT_NE(file.Close(), 0);
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(ConfigFile, ThePathIsTheUsersConfigurationFolderUnlessTheEnvironmentNamesOne) {
  const std::string program = Pick("kvtw", "qm230kvt");
  struct Case {
    // An absent value means the variable is not set, which is a different case from one set to an
    // empty text.
    std::optional<std::string> config, xdg, home;
    std::string expected;
  };
  const std::string d = dir.Path();
  // KVT_CONFIG is taken as it stands, then come XDG_CONFIG_HOME and HOME, each with the program's
  // folder added. An empty KVT_CONFIG and a relative XDG_CONFIG_HOME are passed over, and with
  // nothing set the path is empty.
  for (const Case& c : {Case{d + "/mine.cfg", d + "/xdg", d + "/home", d + "/mine.cfg"},
                        Case{std::nullopt, d + "/xdg", d + "/home", d + "/xdg/" + program + "/kvt.cfg"},
                        Case{"", std::nullopt, d + "/home", d + "/home/.config/" + program + "/kvt.cfg"},
                        Case{std::nullopt, "relative", d + "/home", d + "/home/.config/" + program + "/kvt.cfg"},
                        Case{std::nullopt, std::nullopt, std::nullopt, ""}}) {
    Environment env;
    env.Set("KVT_CONFIG", c.config);
    env.Set("XDG_CONFIG_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(ConfigFilePath(), c.expected);
  }

  // The folder is made on first use.
  Environment env;
  // KVT_CONFIG would win over the folder set on the next line, so it has to be out of the way.
  env.Set("KVT_CONFIG", std::nullopt);
  env.Set("XDG_CONFIG_HOME", d + "/xdg");
  C_CONFIG_FILE file;
  file.Open();
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(ReadFile(d + "/xdg/" + program + "/kvt.cfg"), DefaultRecord());
}

}  // namespace
}  // namespace kvt
