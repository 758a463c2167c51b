// Which device a COM port reaches (chosen, variable, ports file, default),
// the ports file kept line for line, and the serial devices present.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/comm.h"
#include "platform/ports_file.h"
#include "platform/serial_devices.h"
#include "tests/platform/pseudo_terminal.h"
#include "tests/support/scratch_folder.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;
using test::ComDevice;
using test::PseudoTerminal;
using test::ScratchFolder;

// A file that cannot be opened gives an empty string, the same as an empty file, so a wrong path
// shows up as a failed comparison rather than as an error here.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the text is in the file before the caller's next line.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Leaves every port's naming as the test found it: none.
class DeviceNaming : public ::testing::Test {
protected:
  void TearDown() override {
    // The two settable namings are held apart for each port, so both are cleared; clearing only
    // the chosen one would let a ports-file naming show through in the next test.
    for (int n = 1; n <= kCommPortCount; ++n) {
      SetCommDevice(n, "", CommDeviceSource::kChosen);
      SetCommDevice(n, "", CommDeviceSource::kPortsFile);
    }
  }
};

// Each row gives one port up to three namings and expects the strongest to win. An empty string
// means that the source names nothing, so the search goes on to the next one.
TEST_F(DeviceNaming, ChosenThenVariableThenPortsFileThenTheUsualDevice) {
  struct Case {
    const char* chosen;
    const char* variable;
    const char* file;
    const char* path;
    CommDeviceSource source;
  };
  const Case cases[] = {
      {"", "", "", "/dev/ttyS1", CommDeviceSource::kDefault},
      {"", "", "/dev/serial/by-id/usb-A", "/dev/serial/by-id/usb-A", CommDeviceSource::kPortsFile},
      {"", "/dev/pts/7", "/dev/serial/by-id/usb-A", "/dev/pts/7", CommDeviceSource::kVariable},
      {"", "/dev/pts/7", "", "/dev/pts/7", CommDeviceSource::kVariable},
      {"/dev/ttyUSB1", "/dev/pts/7", "/dev/serial/by-id/usb-A", "/dev/ttyUSB1", CommDeviceSource::kChosen},
      {"/dev/ttyUSB1", "", "", "/dev/ttyUSB1", CommDeviceSource::kChosen},
  };
  for (const Case& c : cases) {
    // Both namings are set on every pass, empty ones too, or the value of the row before would
    // still stand.
    SetCommDevice(2, c.chosen, CommDeviceSource::kChosen);
    SetCommDevice(2, c.file, CommDeviceSource::kPortsFile);
    // Lives for one pass only. The checks after the loop expect the default device again, so
    // nothing of the variable may outlast this object.
    ComDevice variable(2, c.variable);
    const CommDevice device = CommDeviceOf(2);
    EXPECT_EQ(device.path, c.path) << c.chosen << "|" << c.variable << "|" << c.file;
    EXPECT_EQ(device.source, c.source) << c.chosen << "|" << c.variable << "|" << c.file;
    // The short form has to agree with the path in the full answer.
    EXPECT_EQ(CommDevicePath(2), c.path);
    // The other ports are not touched.
    EXPECT_EQ(CommDevicePath(3), "/dev/ttyS2");
  }
  // Only the two namings that can be set are; ports out of range are left.
  SetCommDevice(2, "", CommDeviceSource::kChosen);
  SetCommDevice(2, "", CommDeviceSource::kPortsFile);
  // The variable is not a naming that can be set this way, so COM2 ends on its default: port n
  // falls back to ttyS(n-1), which is ttyS1 for 2.
  SetCommDevice(2, "/dev/x", CommDeviceSource::kVariable);
  SetCommDevice(0, "/dev/x", CommDeviceSource::kChosen);
  SetCommDevice(10, "/dev/x", CommDeviceSource::kChosen);
  EXPECT_EQ(CommDevicePath(2), "/dev/ttyS1");
}

// Devices are compared by what a path leads to, not by its spelling: the port is opened under the
// terminal's own path and then also recognised through a symbolic link.
TEST_F(DeviceNaming, TwoNamesOfOneTerminalAreOneDevice) {
  PseudoTerminal pty;
  PseudoTerminal other;
  ScratchFolder folder;
  const std::string link = folder / "usb-adapter";
  fs::create_symlink(pty.SlavePath(), link);
  // Must stand before OpenComm, which is given only the port's name and has to find the terminal
  // through this naming.
  ComDevice com1(1, pty.SlavePath());
  const std::int16_t id = OpenComm("COM1", 1050, 1050);
  ASSERT_EQ(id, 0);
  EXPECT_TRUE(CommSameDevice(id, pty.SlavePath()));
  EXPECT_TRUE(CommSameDevice(id, link));
  EXPECT_FALSE(CommSameDevice(id, other.SlavePath()));
  // A path that leads nowhere is a plain no, not an error.
  EXPECT_FALSE(CommSameDevice(id, folder / "nothing"));
  // The path is that of an open port, but nothing was opened under id 5, so there is no device to
  // compare it with.
  EXPECT_FALSE(CommSameDevice(5, pty.SlavePath())) << "not open";
  CloseComm(id);
}

// Follows one file through load, unchanged save and changed save. Lines that name no known port
// have to survive both saves in their places.
TEST(PortsFile, ReadsThePortsAndKeepsEveryOtherLine) {
  ScratchFolder folder;
  const std::string path = folder / kPortsFileName;
  // The awkward lines are deliberate: small letters and blanks around com2 still name port 2,
  // COM12 must not be taken for COM1, and COM4 stands twice.
  const std::string original =
      "# my adapters\n"
      "COM1=/dev/ttyS0\n"
      "  com2 = /dev/serial/by-id/usb-FTDI_A-if00-port0  \n"
      "COM12=/dev/ttyUSB9\n"
      "not a line of ours\n"
      "COM4=/dev/ttyUSB0\n"
      "COM4=/dev/ttyUSB1\n";
  Write(path, original);
  PortsFile ports;
  ASSERT_EQ(ports.Load(path), PortsFile::LoadResult::kRead);
  EXPECT_EQ(ports.Device(1), "/dev/ttyS0");
  EXPECT_EQ(ports.Device(2), "/dev/serial/by-id/usb-FTDI_A-if00-port0");
  EXPECT_EQ(ports.Device(3), "");
  EXPECT_EQ(ports.Device(4), "/dev/ttyUSB1") << "the last line for a port counts";

  // Saved unchanged, the file is the same byte for byte.
  ASSERT_TRUE(ports.Save());
  EXPECT_EQ(Read(path), original);

  // A new device replaces its port's line where it stands (and its
  // repetitions go); a new port is added; the rest stays.
  ports.SetDevice(4, "/dev/ttyACM0");
  // COM3 has no line yet, so it goes to the end, behind the COM4 line that keeps its old place.
  ports.SetDevice(3, "/dev/ttyUSB2");
  // An empty device removes the port's line. COM12 begins with the same letters and must stay.
  ports.SetDevice(1, "");
  ASSERT_TRUE(ports.Save());
  EXPECT_EQ(Read(path),
            "# my adapters\n"
            "  com2 = /dev/serial/by-id/usb-FTDI_A-if00-port0  \n"
            "COM12=/dev/ttyUSB9\n"
            "not a line of ours\n"
            "COM4=/dev/ttyACM0\n"
            "COM3=/dev/ttyUSB2\n");
  // Saving goes through a second file in the same folder, which must be gone once the save has
  // succeeded.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{kPortsFileName}) << "no file left beside it";
}

TEST(PortsFile, AMissingFileIsMadeWithAHeading) {
  ScratchFolder folder;
  const std::string path = folder / kPortsFileName;
  PortsFile ports;
  // A missing file is an outcome of its own, not a failure: the object stays usable and may be
  // saved, unlike after an unreadable file.
  EXPECT_EQ(ports.Load(path), PortsFile::LoadResult::kMissing);
  EXPECT_EQ(ports.Device(2), "");
  ports.SetDevice(2, "/dev/ttyUSB0");
  ASSERT_TRUE(ports.Save());
  const std::string text = Read(path);
  EXPECT_EQ(text.front(), '#');
  // The line break in front of COM2 shows that the entry starts a line of its own below the
  // heading.
  EXPECT_NE(text.find("\nCOM2=/dev/ttyUSB0\n"), std::string::npos) << text;
  // A fresh object reads the result, so the device comes from the file and not from memory; it
  // also shows that the heading does not disturb loading.
  PortsFile again;
  ASSERT_EQ(again.Load(path), PortsFile::LoadResult::kRead);
  EXPECT_EQ(again.Device(2), "/dev/ttyUSB0");
}

// After a failed load the contents are unknown, so saving is refused even when a device has been
// set since; otherwise a file that might hold other settings would be lost.
TEST(PortsFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  ScratchFolder folder;
  // A folder in the file's place cannot be read as a file, whoever runs it.
  const std::string path = folder / kPortsFileName;
  fs::create_directory(path);
  PortsFile ports;
  EXPECT_EQ(ports.Load(path), PortsFile::LoadResult::kUnreadable);
  EXPECT_FALSE(ports.ErrorText().empty());
  ports.SetDevice(2, "/dev/ttyUSB0");
  EXPECT_EQ(ports.Device(2), "/dev/ttyUSB0") << "the choice holds in memory";
  EXPECT_FALSE(ports.Save());
  EXPECT_TRUE(fs::is_directory(path));
}

// The old file has to stay whole until the new one is complete, so a save that fails early costs
// nothing.
TEST(PortsFile, AFolderThatCannotBeWrittenLeavesTheOldFile) {
  ScratchFolder folder;
  const std::string inner = folder / "config";
  fs::create_directory(inner);
  const std::string path = inner + "/" + kPortsFileName;
  Write(path, "COM1=/dev/ttyUSB0\n");
  PortsFile ports;
  ASSERT_EQ(ports.Load(path), PortsFile::LoadResult::kRead);
  ports.SetDevice(1, "/dev/ttyUSB1");
  // The new file is written beside the old one; a name taken by a folder
  // stands for a folder the user may not write (root may write any).
  fs::create_directory(path + ".new");
  EXPECT_FALSE(ports.Save());
  EXPECT_FALSE(ports.ErrorText().empty());
  // Memory already says ttyUSB1 while the file still says ttyUSB0: the failed save did not touch
  // it.
  EXPECT_EQ(Read(path), "COM1=/dev/ttyUSB0\n");
}

TEST(SerialDevices, AdaptersByIdFirstThenUsbAcmAndTheBuiltInPorts) {
  ScratchFolder root;
  const fs::path dev = fs::path(root.Path()) / "dev";
  const fs::path sys = fs::path(root.Path()) / "sys/class/tty";
  fs::create_directories(dev / "serial/by-id");
  // ttyUSB10 is there beside ttyUSB2 because plain text order would put 10 first; the list must
  // sort by number. The last two names are terminals but not serial ports and must not appear.
  // Ordinary files are enough, as the listing does not open them as ports.
  for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "ttyS2", "ttyS3", "ttyS4", "ttyS5",
                           "ttyprintk", "tty0"}) {
    Write((dev / name).string(), "");
  }
  // A relative link counts from the folder it lies in, so two steps up from dev/serial/by-id is
  // dev.
  fs::create_symlink("../../ttyUSB2", dev / "serial/by-id/usb-FTDI_FT232R_A50285BI-if00-port0");
  fs::create_symlink("../../ttyACM0", dev / "serial/by-id/usb-Prolific_B-if00");
  // ttyS4 has a UART behind it (a PCI card); ttyS5 is a placeholder.
  fs::create_directories(sys / "ttyS4/device");
  fs::create_directories(fs::path(root.Path()) / "sys/bus/pci");
  // The name at the end of the subsystem link decides: pci keeps ttyS4 in the list, platform drops
  // ttyS5. The first four ports have no such entry and are listed all the same.
  fs::create_symlink(fs::path(root.Path()) / "sys/bus/pci", sys / "ttyS4/device/subsystem");
  fs::create_directories(sys / "ttyS5/device");
  fs::create_directories(fs::path(root.Path()) / "sys/bus/platform");
  fs::create_symlink(fs::path(root.Path()) / "sys/bus/platform", sys / "ttyS5/device/subsystem");

  std::vector<std::string> paths;
  std::vector<std::string> targets;
  for (const SerialDevice& d : ListSerialDevices(root.Path())) {
    // Cuts off the scratch folder and its dev part, so that the expected names do not depend on
    // where the folder lies.
    paths.push_back(d.path.substr(dev.string().size()));
    targets.push_back(d.target);
  }
  // An adapter appears twice, under its lasting name and again as ttyUSB2 or ttyACM0.
  EXPECT_EQ(paths, (std::vector<std::string>{"/serial/by-id/usb-FTDI_FT232R_A50285BI-if00-port0",
                                             "/serial/by-id/usb-Prolific_B-if00", "/ttyUSB2", "/ttyUSB10",
                                             "/ttyACM0", "/ttyS0", "/ttyS1", "/ttyS2", "/ttyS3", "/ttyS4"}));
  EXPECT_EQ(targets[0], "ttyUSB2");
  EXPECT_EQ(targets[1], "ttyACM0");
  // Only a link has a target; a device listed under its own name leaves it empty.
  EXPECT_EQ(targets[2], "");
}

TEST(SerialDevices, AnAdapterPulledOutIsNotPresent) {
  ScratchFolder root;
  fs::create_directories(fs::path(root.Path()) / "dev/serial/by-id");
  const std::string device = root / "dev/ttyUSB0";
  const std::string link = root / "dev/serial/by-id/usb-FTDI_A-if00-port0";
  Write(device, "");
  fs::create_symlink(device, link);
  // Presence is asked of the device behind the link, so the link alone does not count once the
  // device is gone.
  EXPECT_TRUE(SerialDevicePresent(link));
  fs::remove(device);
  // udev takes the link away too, but not always at once.
  EXPECT_FALSE(SerialDevicePresent(link));
  EXPECT_FALSE(SerialDevicePresent(device));
  EXPECT_FALSE(SerialDevicePresent(""));
  EXPECT_EQ(ListSerialDevices(root.Path()).size(), 1u) << "the link is still listed: the user sees what it was";
}

}  // namespace
}  // namespace kvt
