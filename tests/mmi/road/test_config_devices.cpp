// The configuration dialog's device of a COM port, the ports file behind it,
// and what the user is told when a port does not open.

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "mmi/frame/c_config.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/serial_setup.h"
#include "platform/comm.h"
#include "platform/ports_file.h"
#include "rif/service.h"
#include "tests/mmi/road/road_fixture.h"

namespace kvt::test {
namespace {

namespace fs = std::filesystem;

constexpr MessageId kPortNotOpened = Pick<MessageId>(14, 13);

class ConfigDevices : public RoadTest {
protected:
  std::string PortsFile() const { return (folder / kPortsFileName).string(); }
  std::string PortsText() const {
    std::ifstream in(PortsFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The one box shown since the last Clear, or a note that there was none.
  std::string OnlyBox() const {
    const auto texts = BoxTexts();
    return texts.size() == 1 ? texts.front() : "<" + std::to_string(texts.size()) + " boxes>";
  }
  UIW_WINDOW* OpenDialog() {
    Post(kCommandConfigure);
    UIW_WINDOW* dialog = Front();
    EXPECT_NE(dialog, nullptr);
    if (dialog != nullptr) {
      EXPECT_EQ(std::string(dialog->StringId()), "W_CONFIGURE");
    }
    return dialog;
  }
  static bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
};

TEST_F(ConfigDevices, TheDialogShowsTheDeviceOfTheChosenPort) {
  SetCommDevice(3, "/dev/serial/by-id/usb-gone-if00-port0", CommDeviceSource::kPortsFile);
  UIW_WINDOW* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // COM2 is stored; nothing names its device, so it is the usual one.
  EXPECT_EQ(TextOf(dialog, "WFI_PORT_COMBO"), "COM2");
  EXPECT_EQ(TextOf(dialog, "WFI_DEVICE_COMBO"), "/dev/ttyS1");
  SaveWindowPicture(dialog, "configuration-device");
  // The serial devices present are offered (here: the built-in ports).
  for (const std::string& entry : EntryTexts(dialog, "WFI_DEVICE_COMBO")) {
    EXPECT_EQ(entry.compare(0, 5, "/dev/"), 0) << entry;
  }
  // COM1 reaches the simulated radio through the variable, which is said.
  ChooseEntry(dialog, "WFI_PORT_COMBO", "COM1");
  EXPECT_EQ(TextOf(dialog, "WFI_DEVICE_COMBO"), radio->SlavePath());
  EXPECT_TRUE(Contains(TextOf(dialog, "WFD_DEVICE_NOTE"), "KVT_COM1")) << TextOf(dialog, "WFD_DEVICE_NOTE");
  // COM3's adapter from the ports file has been pulled out.
  ChooseEntry(dialog, "WFI_PORT_COMBO", "COM3");
  EXPECT_EQ(TextOf(dialog, "WFI_DEVICE_COMBO"), "/dev/serial/by-id/usb-gone-if00-port0");
  EXPECT_EQ(TextOf(dialog, "WFD_DEVICE_NOTE"), Message(Pick<MessageId>(770, 769)));
  SaveWindowPicture(dialog, "configuration-device-gone");
  // Cancel changes nothing.
  boxes.Clear();
  C_SERIAL_PORT* before = serialPort;
  ClickIn(dialog, "BTN_CANCEL");
  EXPECT_NE(Front(), dialog);
  EXPECT_EQ(serialPort, before);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_FALSE(fs::exists(PortsFile()));
}

TEST_F(ConfigDevices, ADeviceGivenToAPortIsUsedAndKept) {
  sim::RadioSim second;
  ASSERT_TRUE(second.Ok());
  UIW_WINDOW* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  C_SERIAL_PORT* before = serialPort;
  boxes.Clear();
  TypeInto(dialog, "WFI_DEVICE_COMBO", second.SlavePath());
  ClickIn(dialog, "BTN_OK");
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
  ASSERT_NE(serialPort, before);
  EXPECT_EQ(serialPort->PortIndex(), 1);
  EXPECT_EQ(CommDevicePath(2), second.SlavePath());
  EXPECT_TRUE(Contains(PortsText(), "\nCOM2=" + second.SlavePath() + "\n")) << PortsText();
  // The next start reads it back.
  SetCommDevice(2, "", CommDeviceSource::kChosen);
  SetCommDevice(2, "", CommDeviceSource::kPortsFile);
  LoadPortsFile();
  EXPECT_EQ(CommDeviceOf(2).source, CommDeviceSource::kPortsFile);
  EXPECT_EQ(CommDevicePath(2), second.SlavePath());
  // kvt.cfg stays the one record.
  EXPECT_EQ(fs::file_size(folder / "kvt.cfg"), kConfigRecordSize);
}

TEST_F(ConfigDevices, EscapeDropsATypedDeviceAndEnterTakesIt) {
  sim::RadioSim second;
  ASSERT_TRUE(second.Ok());
  UIW_WINDOW* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  C_SERIAL_PORT* before = serialPort;
  TypeInto(dialog, "WFI_DEVICE_COMBO", second.SlavePath());
  PressIn(dialog, "WFI_DEVICE_COMBO", Qt::Key_Escape);
  EXPECT_NE(Front(), dialog);
  EXPECT_EQ(serialPort, before);
  EXPECT_EQ(CommDevicePath(2), "/dev/ttyS1");
  EXPECT_FALSE(fs::exists(PortsFile()));

  dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  boxes.Clear();
  TypeInto(dialog, "WFI_DEVICE_COMBO", second.SlavePath());
  PressIn(dialog, "WFI_DEVICE_COMBO", Qt::Key_Return);
  EXPECT_NE(Front(), dialog);
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
  EXPECT_NE(serialPort, before);
  EXPECT_EQ(CommDevicePath(2), second.SlavePath());
}

TEST_F(ConfigDevices, ABadDeviceIsSaidAndChangesNothing) {
  const std::string notTerminal = (folder / "notes.txt").string();
  std::ofstream(notTerminal) << "x";
  sim::RadioSim refused;
  ASSERT_TRUE(refused.Ok());
  const std::string refusedPath = refused.SlavePath();
  struct stat st {};
  ASSERT_EQ(::stat(refusedPath.c_str(), &st), 0);
  // The super-user is never refused, so the refusal is staged at the open.
  const CommOpenFunction previous = SetCommOpenFunction([refusedPath](const char* path, int flags) {
    if (refusedPath == path) {
      errno = EACCES;
      return -1;
    }
    return ::open(path, flags);
  });
  struct Case {
    std::string typed;
    std::string says;
  };
  const Case cases[] = {
      {notTerminal, "COM2 reaches " + notTerminal + ", which is not a serial device."},
      {(folder / "ttyUSB7").string(), "COM2 reaches " + (folder / "ttyUSB7").string() + ", which is not there."},
      {refusedPath, "COM2 reaches " + refusedPath + ", which this user may not open."},
  };
  for (const Case& c : cases) {
    UIW_WINDOW* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    C_SERIAL_PORT* before = serialPort;
    boxes.Clear();
    TypeInto(dialog, "WFI_DEVICE_COMBO", c.typed);
    ClickIn(dialog, "BTN_OK");
    const std::string box = OnlyBox();
    EXPECT_TRUE(ShownFirst(kPortNotOpened)) << box;
    EXPECT_TRUE(Contains(box, c.says)) << box;
    // The port that was open stays open; the device is not taken, nor kept.
    EXPECT_EQ(serialPort, before);
    EXPECT_EQ(CommDevicePath(2), "/dev/ttyS1");
    EXPECT_FALSE(fs::exists(PortsFile()));
    if (c.typed == refusedPath && st.st_gid != 0) {
      EXPECT_TRUE(Contains(box, "Join the group \"")) << box;
      EXPECT_TRUE(Contains(box, "usermod -aG")) << box;
    }
  }
  SetCommOpenFunction(previous);
}

TEST_F(ConfigDevices, APortsFileThatCannotBeWrittenStillGivesTheDeviceForThisRun) {
  sim::RadioSim second;
  ASSERT_TRUE(second.Ok());
  std::ofstream(PortsFile()) << "# mine\nCOM4=/dev/ttyUSB3\n";
  // The new file is written beside the old one first: a folder in that
  // place stops it (permissions would not stop the super-user).
  fs::create_directory(PortsFile() + ".new");
  UIW_WINDOW* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  boxes.Clear();
  TypeInto(dialog, "WFI_DEVICE_COMBO", second.SlavePath());
  ClickIn(dialog, "BTN_OK");
  const std::string box = OnlyBox();
  EXPECT_TRUE(Contains(box, "The ports file " + PortsFile() + " could not be written")) << box;
  EXPECT_TRUE(Contains(box, "COM2 reaches " + second.SlavePath() + " until the program ends")) << box;
  ASSERT_NE(serialPort, nullptr);
  EXPECT_EQ(serialPort->PortIndex(), 1);
  EXPECT_EQ(CommDevicePath(2), second.SlavePath());
  EXPECT_EQ(PortsText(), "# mine\nCOM4=/dev/ttyUSB3\n");
}

TEST_F(ConfigDevices, APortsFileThatCannotBeReadIsSaidAndLeftAsItIs) {
  fs::create_directory(PortsFile());
  boxes.Clear();
  LoadPortsFile();
  const std::string box = OnlyBox();
  EXPECT_TRUE(Contains(box, "The ports file " + PortsFile() + " could not be read")) << box;
  for (int n = 2; n <= 4; ++n) EXPECT_EQ(CommDevicePath(n), "/dev/ttyS" + std::to_string(n - 1));
  // A choice in this run is used, and the file is not written over.
  boxes.Clear();
  EXPECT_FALSE(StoreDeviceChoice(3, "/dev/ttyUSB0"));
  EXPECT_TRUE(Contains(OnlyBox(), "could not be written")) << OnlyBox();
  EXPECT_TRUE(fs::is_directory(PortsFile()));
}

TEST_F(ConfigDevices, AnAdapterNamedInThePortsFileThatIsGoneIsSaid) {
  const std::string link = (folder / "usb-FTDI_A-if00-port0").string();
  fs::create_symlink(folder / "ttyUSB0", link);  // udev's link, to an adapter since pulled
  std::ofstream(PortsFile()) << "COM2=" << link << "\n";
  LoadPortsFile();
  boxes.Clear();
  EXPECT_FALSE(OpenSerialPort(1));
  const std::string box = OnlyBox();
  EXPECT_TRUE(Contains(box, "COM2 reaches " + link + ", which is not there. Plug the adapter in")) << box;
  ASSERT_NE(serialPort, nullptr) << "COM1 stays open";
  EXPECT_EQ(serialPort->PortIndex(), 0);
}

// The demo (tools/run-kvt) gives one simulated radio to all four ports.
TEST_F(ConfigDevices, SwitchingBetweenPortsThatReachOneDeviceWorks) {
  for (int n = 2; n <= 4; ++n) setenv(("KVT_COM" + std::to_string(n)).c_str(), radio->SlavePath().c_str(), 1);
  for (const char* port : {"COM3", "COM2", "COM4", "COM1"}) {
    UIW_WINDOW* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    boxes.Clear();
    ChooseEntry(dialog, "WFI_PORT_COMBO", port);
    ClickIn(dialog, "BTN_OK");
    EXPECT_TRUE(BoxTexts().empty()) << port << ": " << ::testing::PrintToString(BoxTexts());
    ASSERT_NE(serialPort, nullptr) << port;
    EXPECT_EQ(serialPort->PortIndex(), port[3] - '1');
    // The radio answers through the new port.
    radioService.AttachPort(serialPort);
    std::string model;
    EXPECT_EQ(radioService.ReadModelCode(model), 1) << port;
    radioService.AttachPort(nullptr);
    C_CONFIG_FILE config;
    config.Open();
    std::uint16_t stored = 9;
    config.GetPort(stored);
    config.Close();
    EXPECT_EQ(stored, port[3] - '1');
  }
  for (int n = 2; n <= 4; ++n) unsetenv(("KVT_COM" + std::to_string(n)).c_str());
}

}  // namespace
}  // namespace kvt::test
