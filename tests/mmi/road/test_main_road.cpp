// The technician's main road, driven through the windows against the
// simulated radio on a pseudo-terminal: read, log, radio information, save,
// clear, open, serial number, whole-image write.

#include <gtest/gtest.h>

#include <QTimer>

#include "mmi/frame/commands.h"
#include "mmi/road/c_radio.h"
#include "tests/mmi/road/road_fixture.h"

#if defined(KVT_VARIANT_QM230KVT)
#include "rif/models.h"
#include "tests/sim/qm230_codeplug.h"
#include "tests/support/qm230_image.h"
#endif

#if defined(KVT_VARIANT_KVTW)
#include "mmi/frame/commands.h"
#include "mmi/road/c_log.h"
#include "rif/models.h"
#include "tests/sim/demo_radio.h"
#include "vud/cpfile.h"
#endif

namespace kvt::test {
namespace {

// The steps both families' roads take alike; each checks what the step
// itself must show and leaves the family's own checks to the test. Steps
// that can fail fatally are run under ASSERT_NO_FATAL_FAILURE.
class MainRoad : public RoadTest {
protected:
  // The dialog now in front, which must be the one named.
  void DialogInFront(const char* id, UIW_WINDOW** dialog) {
    *dialog = Front();
    ASSERT_NE(*dialog, nullptr);
    EXPECT_EQ(std::string((*dialog)->StringId()), id);
  }

  // The log opened from the menu ends with the given line, then closes.
  void LogEndsWith(const std::string& last, const char* picture = nullptr) {
    Choose("M_LOG");
    UIW_WINDOW* log = Open(kCommandLog);
    ASSERT_NE(log, nullptr);
    const std::vector<std::string> lines = EntryTexts(log, "WFI_LOG");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), last);
    if (picture != nullptr) SaveWindowPicture(log, picture);
    ClickIn(log, "BTN_OK");
    EXPECT_EQ(Open(kCommandLog), nullptr);
  }

  // The radio information opened from the menu shows each field's text,
  // then closes.
  void RadioInformationShows(const std::vector<std::pair<const char*, std::string>>& fields) {
    boxes.Clear();
    Choose("M_RADIO_INFO");
    UIW_WINDOW* info = Open(kCommandRadioInfo);
    ASSERT_NE(info, nullptr) << ::testing::PrintToString(BoxTexts());
    for (const auto& [id, text] : fields) EXPECT_EQ(TextOf(info, id), text) << id;
    SaveWindowPicture(info, "radio_information");
    ClickIn(info, "BTN_OK");
    EXPECT_EQ(Open(kCommandRadioInfo), nullptr);
  }

  // Save from the menu: a description and a name typed, Enter saves at once.
  void SaveThroughDialog(const std::string& description, const std::string& name, UIW_WINDOW** dialog) {
    Choose("M_FILE_SAVE");
    ASSERT_NO_FATAL_FAILURE(DialogInFront("W_FILE_SAVE", dialog));
    TypeInto(*dialog, "WFI_DESCRIPTION", description);
    TypeInto(*dialog, "WFI_FILENAME", name);
    EnterIn(*dialog, "WFI_FILENAME");
  }

  // Clear from the menu, asked first with the given message.
  void ClearAsked(MessageId question, const std::vector<std::uint8_t>& image) {
    boxes.Clear();
    Choose("M_CLEAR");
    EXPECT_TRUE(Shown(question)) << ::testing::PrintToString(BoxTexts());
    EXPECT_NE(WorkingBytes(), image);
  }
};

#if defined(KVT_VARIANT_KVTW)

TEST_F(MainRoad, ReadLookSaveClearOpenRenumberAndWriteBack) {
  sim::SetUpDemoRadio(*radio);
  const std::vector<std::uint8_t> demo = radio->Memory(kImageRadioAddress, kImageBufferSize);

  // Read: nothing unsaved, so no question; the read ends with its notice.
  Choose("M_RADIO_READ");
  EXPECT_EQ(WorkingBytes(), demo);
  // The saved copy is the radio's to the bit: single tones stored 0 (read
  // as a 400 half period) stay 0.
  EXPECT_EQ(SavedBytes(), demo);
  EXPECT_TRUE(Shown(26)) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(radioType, 2);
  EXPECT_EQ(mainWindow->fromRadio, 1);
  EXPECT_EQ(mainWindow->SourceText(), "radio");

  // The log: the demo codeplug passes every check.
  ASSERT_NO_FATAL_FAILURE(LogEndsWith(Message(207) + ": " + Message(22), "log"));

  // The radio information, with the software version asked of the radio.
  ASSERT_NO_FATAL_FAILURE(RadioInformationShows({{"WFD_MODEL_NUMBER", FindModelByCode(0x072B).modelNumber},
                                                 {"WFD_SERIAL_NUMBER", sim::kDemoSerialNumber},
                                                 {"WFD_SW_VER", "D1.04.02"},
                                                 {"WFD_CP_VER", "2.0"},
                                                 {"WFD_FREQ_MIN", "403"},
                                                 {"WFD_FREQ_MAX", "470"}}));

  // Save: a name typed with Enter saves at once.
  UIW_WINDOW* save = nullptr;
  ASSERT_NO_FATAL_FAILURE(SaveThroughDialog("Fleet 7 bench copy", "road.per", &save));
  const auto file = FileBytes(folder / "road.per");
  ASSERT_EQ(file.size(), kCodeplugFileSize);
  CODEPLUG_FILE stored;
  std::copy(file.begin(), file.end(), stored.bytes.begin());
  EXPECT_TRUE(stored.FileCheckMatches());
  EXPECT_EQ(DescriptionText(CODEPLUG_FILE_HEADER::Decode(stored.Header())), "Fleet 7 bench copy");
  EXPECT_TRUE(std::equal(stored.Image().begin(), stored.Image().end(), demo.begin()));
  EXPECT_EQ(mainWindow->modified, 0);
  EXPECT_NE(Front(), save);

  // Clear, asked first.
  ClearAsked(4, demo);

  // Open: the dialog comes up where the last file was, with it chosen and
  // its description shown; OK loads it.
  Choose("M_FILE_OPEN");
  UIW_WINDOW* open = nullptr;
  ASSERT_NO_FATAL_FAILURE(DialogInFront("W_FILE_OPEN", &open));
  EXPECT_EQ(TextOf(open, "WFP_DIRNAME"), folder.string());
  EXPECT_EQ(TextOf(open, "WFI_FILENAME"), "road.per");
  EXPECT_EQ(TextOf(open, "WFI_DESCRIPTION"), "Fleet 7 bench copy");
  SaveWindowPicture(open, "file_open");
  ClickIn(open, "BTN_OK");
  EXPECT_EQ(WorkingBytes(), demo);
  EXPECT_EQ(mainWindow->SourceText(), "road.per");
  EXPECT_EQ(mainWindow->fromRadio, 0);

  // A new serial number, then the whole image written back: the radio is
  // another one than the codeplug now names, so that is asked too.
  boxes.Clear();
  Post(kCommandProgramDefault);
  UIW_WINDOW* serial = nullptr;
  ASSERT_NO_FATAL_FAILURE(DialogInFront("W_PROGRAM_DEFAULT", &serial));
  EXPECT_EQ(TextOf(serial, "WFI_SERIAL_NUM"), sim::kDemoSerialNumber);
  SaveWindowPicture(serial, "serial_number");
  TypeInto(serial, "WFI_SERIAL_NUM", "NEW1");
  ClickIn(serial, "BTN_OK");
  EXPECT_TRUE(Shown(21)) << ::testing::PrintToString(BoxTexts());
  EXPECT_TRUE(Shown(26));
  std::vector<std::uint8_t> expected = demo;
  const std::string serialText = "NEW1      ";
  std::copy(serialText.begin(), serialText.end(), expected.begin() + 342);
  const std::vector<std::uint8_t> written = radio->Memory(kImageRadioAddress, kImageBufferSize);
  // The model block's checksum follows the new number.
  EXPECT_TRUE(std::equal(written.begin() + 342, written.begin() + 352, expected.begin() + 342));
  EXPECT_EQ(written, WorkingBytes());
  EXPECT_EQ(written, SavedBytes());
  EXPECT_EQ(radio->Resets(), 1);
  EXPECT_EQ(mainWindow->modified, 0);
}

#endif

#if defined(KVT_VARIANT_QM230KVT)

// The QM230 family's road with a radio whose codeplug passes every check
// (large mode, three channels): read, log, radio information, save, clear,
// open, serial number, whole-image write.
TEST_F(MainRoad, Qm230ReadLookSaveClearOpenRenumberAndWriteBack) {
  const QM230_CODEPLUG_PLAN plan;
  sim::FillQm230Codeplug(*radio, plan);
  const std::vector<std::uint8_t> image = Qm230CodeplugImage(plan);
  ASSERT_EQ(image.size(), kImageBufferSize);

  // Read, with the progress window pictured part way.
  bool pictured = false;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!C_RADIO_TRANSFER_WINDOW::TransferRunning() || pictured || Front() == nullptr) return;
    if (TextOf(Front(), "WFP_PERCENT_COMPLETE").find("||||||||||") == std::string::npos) return;
    pictured = true;
    SaveWindowPicture(Front(), "radio_read_progress");
  });
  timer.start();
  Choose("M_RADIO_READ");
  timer.stop();
  EXPECT_TRUE(pictured);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{Message(25)});
  EXPECT_EQ(WorkingBytes(), image);
  EXPECT_EQ(SavedBytes(), image);
  EXPECT_EQ(workingCodeplug.GetImageState(), 1);
  EXPECT_EQ(workingCodeplug.personality.channelTable->CurrentSize(), plan.channels);
  EXPECT_EQ(mainWindow->fromRadio, 1);
  EXPECT_EQ(mainWindow->radioDataValid, 1);
  EXPECT_EQ(mainWindow->personalityValid, 1);
  EXPECT_EQ(mainWindow->SourceText(), "radio");

  // The log: every check passed.
  ASSERT_NO_FATAL_FAILURE(LogEndsWith(Message(206) + ": " + Message(21)));

  // The radio information, the software version asked of the radio.
  ASSERT_NO_FATAL_FAILURE(RadioInformationShows(
      {{"WFD_MODEL_NUMBER", FindModelByCode(static_cast<std::int16_t>(plan.modelCode)).modelNumber},
       {"WFD_SERIAL_NUMBER", plan.serialNumber},
       {"WFD_SW_VER", "D1.02.03"},
       {"WFD_CP_VER", "1.2"},
       {"WFD_FREQ_MIN", "403.000000"},
       {"WFD_FREQ_MAX", "470.000000"},
       {"WFD_RAD_POWER", "5 - 25"}}));

  // Save: the 2781-byte file with the image as read.
  UIW_WINDOW* save = nullptr;
  ASSERT_NO_FATAL_FAILURE(SaveThroughDialog("Depot 3 bench copy", "road.per", &save));
  const auto file = FileBytes(folder / "road.per");
  ASSERT_EQ(file.size(), 2781u) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()) + 11), "Depot 3 bench copy");
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 220, file.begin() + 2780), image);
  std::uint32_t sum = 0xAB;
  for (std::size_t i = 0; i < 2780; ++i) sum += file[i];
  EXPECT_EQ(file[2780], static_cast<std::uint8_t>(sum));
  EXPECT_EQ(mainWindow->modified, 0);
  EXPECT_NE(Front(), save);

  // Clear, asked first.
  ClearAsked(3, image);

  // Open through the dialog: the file last saved is chosen, OK loads it.
  Choose("M_FILE_OPEN");
  UIW_WINDOW* open = nullptr;
  ASSERT_NO_FATAL_FAILURE(DialogInFront("W_FILE_OPEN", &open));
  EXPECT_EQ(TextOf(open, "WFI_FILENAME"), "road.per");
  EXPECT_EQ(TextOf(open, "WFI_DESCRIPTION"), "Depot 3 bench copy");
  boxes.Clear();
  ClickIn(open, "BTN_OK");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  EXPECT_NE(Front(), open);
  EXPECT_EQ(WorkingBytes(), image);
  EXPECT_EQ(SavedBytes(), image);
  EXPECT_EQ(mainWindow->SourceText(), "road.per");
  EXPECT_EQ(mainWindow->fromRadio, 0);
  EXPECT_EQ(mainWindow->personalityValid, 1);

  // A new serial number, then the whole image written back: the radio now
  // differs from the codeplug's number, so that is asked too.
  boxes.Clear();
  Post(kCommandProgramDefault);
  UIW_WINDOW* serial = nullptr;
  ASSERT_NO_FATAL_FAILURE(DialogInFront("W_PROGRAM_DEFAULT", &serial));
  // The dialog shows the number the codeplug holds, as the other family's does.
  EXPECT_EQ(TextOf(serial, "WFI_SERIAL_NUM"), "4711000123");
  TypeInto(serial, "WFI_SERIAL_NUM", "4711000999");
  ClickIn(serial, "BTN_OK");
  const std::vector<std::string> asked = BoxTexts();
  ASSERT_EQ(asked.size(), 2u) << ::testing::PrintToString(asked);
  EXPECT_NE(asked[0].find("serial number \"4711000123\""), std::string::npos) << asked[0];
  EXPECT_NE(asked[0].find("serial number \"4711000999\""), std::string::npos) << asked[0];
  EXPECT_EQ(asked[1], Message(25));
  std::vector<std::uint8_t> expected = image;
  const std::string number = "4711000999";
  std::copy(number.begin(), number.end(), expected.begin() + 381);
  Qm230UpdateChecksums(expected, true);
  EXPECT_EQ(radio->Memory(sim::kQm230RadioImageAddress, kImageBufferSize), expected);
  EXPECT_EQ(WorkingBytes(), expected);
  EXPECT_EQ(SavedBytes(), expected);
  EXPECT_EQ(radio->Resets(), 1);
  EXPECT_EQ(mainWindow->modified, 0);
}

#endif

}  // namespace
}  // namespace kvt::test
