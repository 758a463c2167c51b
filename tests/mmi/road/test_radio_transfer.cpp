// The radio transfer window: its refusals, a read that fails on the line,
// what the user does while a transfer runs, and the progress bar.

#include <gtest/gtest.h>

#include <QTimer>

#include <array>
#include <functional>

#include "kit/menu.h"
#include "mmi/frame/commands.h"
#include "mmi/road/c_radio.h"
#include "rif/radmem.h"
#include "tests/mmi/road/road_fixture.h"

#if defined(KVT_VARIANT_KVTW)
#include "tests/sim/demo_radio.h"
#endif

namespace kvt::test {
namespace {

TEST(ProgressBar, FiftyCharactersWhateverThePercentage) {
  struct Case {
    std::int16_t percent;
    std::size_t bars;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {50, 25}, {99, 49}, {100, 50}, {150, 50}, {-5, 0}};
  for (const Case& c : cases) {
    const std::string text = C_RADIO_TRANSFER_WINDOW::ProgressBarText(c.percent);
    EXPECT_EQ(text.size(), 50u) << c.percent;
    EXPECT_EQ(text, std::string(c.bars, '|') + std::string(50 - c.bars, ' ')) << c.percent;
  }
}

TEST(SoftwareVersionCheck, StartsWithD1) {
  EXPECT_TRUE(C_RADIO_TRANSFER_WINDOW::CheckSoftwareVersion("D1.04.02"));
  EXPECT_FALSE(C_RADIO_TRANSFER_WINDOW::CheckSoftwareVersion("D2.04.02"));
  EXPECT_FALSE(C_RADIO_TRANSFER_WINDOW::CheckSoftwareVersion("E1.04.02"));
  EXPECT_FALSE(C_RADIO_TRANSFER_WINDOW::CheckSoftwareVersion(""));
}

#if defined(KVT_VARIANT_QM230KVT)

using Qm230Transfer = RoadTest;

// The QM230 family's own checks, against a radio that the model table does
// not know, with no port and with an editing window open.
TEST_F(Qm230Transfer, RefusalsAreSaidAndChangeNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    MessageId message;
  };
  const std::vector<Case> cases = {
      {"radio not in the model table", [this] { radio->SetModelText("\x7E\x7E"); }, 270},
      {"no serial port",
       [] {
         delete serialPort;
         serialPort = nullptr;
       },
       13},
      {"an editing window open",
       [this] {
         UseStandIn(kCommandPerRadio);
         Post(kCommandPerRadio);
       },
       263},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    radio->SetCodeplugVersion("1 0");
    c.arrange();
    const auto working = WorkingBytes();
    const auto saved = SavedBytes();
    boxes.Clear();
    Post(kCommandRadioRead);
    EXPECT_TRUE(Shown(c.message)) << ::testing::PrintToString(BoxTexts());
    EXPECT_FALSE(Shown(57));
    EXPECT_EQ(WorkingBytes(), working);
    EXPECT_EQ(SavedBytes(), saved);
    if (serialPort == nullptr) {
      ASSERT_TRUE(OpenSerialPort(0));
    }
    mainWindow->CloseEditingWindows();
    Settle();
  }
}

#endif

#if defined(KVT_VARIANT_KVTW)

struct Snapshot {
  std::int16_t type;
  std::array<std::uint16_t, 5> layout;
  std::vector<std::uint8_t> working;
  std::vector<std::uint8_t> saved;
  bool operator==(const Snapshot&) const = default;
};

class TransferTest : public RoadTest {
protected:
  void SetUp() override {
    RoadTest::SetUp();
    sim::SetUpDemoRadio(*radio);
    Choose("M_RADIO_READ");
    ASSERT_EQ(radioType, 2);
    boxes.Clear();
    radio->ClearJournal();
  }
  static Snapshot Take() {
    return {radioType,
            {channelTableBase, channelRecordSize, optionBoardBase, optionBoardEnd, optionBoardLength},
            WorkingBytes(),
            SavedBytes()};
  }
  bool TransferWindowUp() const {
    return Front() != nullptr && (std::string(Front()->StringId()) == "W_RADIO_READ" ||
                                  std::string(Front()->StringId()) == "W_RADIO_WRITE");
  }
};

TEST_F(TransferTest, EachRefusalIsSaidAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    EVENT_TYPE command;
    std::vector<bool> answers;  // to the questions before the refusal
    MessageId message;          // the refusal's text; 0: the user's own Cancel
  };
  const std::vector<Case> cases = {
      {"radio of another model (write)",
       [this] { radio->SetModelText("\x07\x01"); },
       kCommandRadioWrite,
       {true},
       73},
      {"radio not in the model table", [this] { radio->SetModelText("\x7E\x7E"); }, kCommandRadioRead, {}, 236},
      {"radio with a codeplug version the program does not handle",
       [this] { radio->SetCodeplugVersion("3 0"); },
       kCommandRadioRead,
       {},
       223},
      {"radio type 2 with a minor version above 1",
       [this] { radio->SetCodeplugVersion("2 5"); },
       kCommandRadioRead,
       {},
       223},
      {"radio not ready to be programmed", [this] { radio->SetInfoFlag(false); }, kCommandRadioRead, {}, 234},
      {"whole image to a radio with another serial number, not confirmed",
       [this] { radio->SetSerialNumber("9999999999"); },
       kCommandRadioWrite2,
       {true, false},
       0},
      {"write not confirmed", [] {}, kCommandRadioWrite, {false}, 0},
      {"no serial port",
       [] {
         delete serialPort;
         serialPort = nullptr;
       },
       kCommandRadioRead,
       {},
       14},
      {"an editing window open",
       [this] {
         UseStandIn(kCommandPerRadio);
         Post(kCommandPerRadio);
       },
       kCommandRadioRead,
       {},
       221},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    const Snapshot before = Take();
    boxes.Clear();
    for (bool answer : c.answers) boxes.Answer(answer);
    radio->ClearJournal();
    Post(c.command);
    if (c.message != 0) {
      EXPECT_TRUE(Shown(c.message)) << ::testing::PrintToString(BoxTexts());
      // The refusal is the last word: no "no memory" box after it.
      EXPECT_EQ(BoxTexts().back(), Message(c.message));
    }
    EXPECT_FALSE(Shown(58));
    EXPECT_FALSE(TransferWindowUp());
    EXPECT_EQ(radio->BytesWritten(), 0u);
    EXPECT_TRUE(Take() == before);
    // Back to a plain state for the next case.
    sim::SetUpDemoRadio(*radio);
    if (serialPort == nullptr) {
      ASSERT_TRUE(OpenSerialPort(0));
    }
    mainWindow->CloseEditingWindows();
    Settle();
  }
}

TEST_F(TransferTest, AReadThatFailsOnTheLineKeepsTypeLayoutAndCodeplugs) {
  // A radio type 4 on the line this time, so that the read would change the
  // type; the line dies part way.
  radio->SetCodeplugVersion("2 2");
  radio->SetModelText("\x07\x2B");
  const Snapshot before = Take();
  radio->Inject({sim::FaultKind::kLineDead, 2, 0, 0, 40});
  Post(kCommandRadioRead);
  EXPECT_TRUE(Take() == before);
  EXPECT_FALSE(TransferWindowUp());
  EXPECT_FALSE(Shown(26));
}

TEST_F(TransferTest, AStunnedCodeplugIsUnstunnedOnlyWhenTheWriteGoesAhead) {
  workingCodeplug.personality.radioWide.StunState.Set(1);
  workingCodeplug.UpdateChecksums();
  const Snapshot before = Take();
  boxes.Answer(false);  // 1/21: not now
  Post(kCommandRadioWrite);
  EXPECT_TRUE(Take() == before);

  Post(kCommandRadioWrite);
  std::int32_t stun = -1;
  workingCodeplug.personality.radioWide.StunState.Get(stun);
  EXPECT_EQ(stun, 0);
  EXPECT_EQ(radio->Memory(kImageRadioAddress + 182, 1), std::vector<std::uint8_t>{WorkingBytes()[182]});
}

TEST_F(TransferTest, WhatTheUserDoesDuringATransferWaitsForItsEnd) {
  // Events that reach the queue while the read runs: a second read, a port
  // change, closing the transfer window and the exit request.
  int progressSeen = 0;
  bool portChangedMeanwhile = false;
  C_SERIAL_PORT* portBefore = serialPort;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!C_RADIO_TRANSFER_WINDOW::TransferRunning()) return;
    if (progressSeen++ == 0) {
      app->eventManager->Put(UI_EVENT(kCommandRadioRead));
      UI_EVENT port(EVT_PORT_CHANGED);
      port.rawCode = 1;
      app->eventManager->Put(port);
      app->eventManager->Put(UI_EVENT(kEvClose));
      app->eventManager->Put(UI_EVENT(kEvCloseCurrentChild));
    }
    if (serialPort != portBefore) portChangedMeanwhile = true;
  });
  timer.start();
  boxes.Answer(true);
  Post(kCommandRadioRead);
  timer.stop();
  EXPECT_GT(progressSeen, 0);
  EXPECT_FALSE(portChangedMeanwhile);
  // The port change ran afterwards (COM2 is not there, which it says), and
  // the close request did not reach the main window.
  EXPECT_TRUE(ShownFirst(14) || serialPort != portBefore);
  EXPECT_NE(mainWindow, nullptr);
  EXPECT_TRUE(mainWindow->IsAttached());
  // The read went through whole, and the second read came after it.
  std::size_t readRequests = 0;
  for (const auto& request : radio->Requests()) {
    if (sim::DecodeFrame(request).opcode == kOpMemoryRead) ++readRequests;
  }
  EXPECT_EQ(readRequests, 2u * ((kImageBufferSize + 31u) / 32u)) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(WorkingBytes(), radio->Memory(kImageRadioAddress, kImageBufferSize));
  EXPECT_FALSE(TransferWindowUp());
}

TEST_F(TransferTest, TwoReadsQueuedTogetherMakeOneTransferWhoseNoticeReachesTheMainWindow) {
  // How much one read asks of the radio.
  Choose("M_RADIO_READ");
  const std::size_t oneRead = radio->Requests().size();
  ASSERT_GT(oneRead, 0u);
  ASSERT_TRUE(Shown(26));
  radio->ClearJournal();
  boxes.Clear();

  // A dialog of its own in front, holding the focus, and two quick clicks on
  // Read: one transfer, and its notice is the main window's.
  Post(kCommandConfigure);
  UIW_WINDOW* dialog = Front();
  ASSERT_EQ(std::string(dialog->StringId()), "W_CONFIGURE");
  auto* read = static_cast<UIW_POP_UP_ITEM*>(mainWindow->Get("M_RADIO_READ"));
  read->Action()->trigger();
  read->Action()->trigger();
  Settle();
  EXPECT_EQ(radio->Requests().size(), oneRead);
  EXPECT_TRUE(Shown(26)) << ::testing::PrintToString(BoxTexts());
  EXPECT_FALSE(TransferWindowUp());
  EXPECT_EQ(Front(), dialog) << "the dialog stays where it was";
  EXPECT_TRUE(mainWindow->IsAttached());
}

TEST_F(TransferTest, ADialogsOkQueuedBehindAReadClosesTheDialogOnly) {
  Post(kCommandConfigure);
  UIW_WINDOW* dialog = Front();
  ASSERT_EQ(std::string(dialog->StringId()), "W_CONFIGURE");
  boxes.Clear();
  static_cast<UIW_POP_UP_ITEM*>(mainWindow->Get("M_RADIO_READ"))->Action()->trigger();
  QMetaObject::invokeMethod(In(dialog, "BTN_OK")->Peer(), "click");
  Settle();
  EXPECT_TRUE(Shown(26)) << ::testing::PrintToString(BoxTexts());
  EXPECT_TRUE(mainWindow->IsAttached()) << "the dialog's close reached the main window";
  EXPECT_EQ(app->eventManager->ExitRequested(), 0);
  for (UI_WINDOW_OBJECT* window : app->windowManager->Children()) {
    EXPECT_STRNE(window->StringId(), "W_CONFIGURE");
  }
}

TEST_F(TransferTest, AnUnknownModelIsNamedByItsCodeInHex) {
  radio->SetModelText(std::string("\x12\x34", 2));
  boxes.Answer(true);   // write to the radio: yes
  boxes.Answer(false);  // but not over a radio that is not the codeplug's
  Post(kCommandRadioWrite2);
  bool named = false;
  for (const std::string& text : BoxTexts()) {
    EXPECT_EQ(text.find('\x12'), std::string::npos) << text;
    if (text.find("model code 12 34") != std::string::npos) named = true;
  }
  EXPECT_TRUE(named) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(radio->BytesWritten(), 0u);
}

TEST_F(TransferTest, TheWindowShowsItsProgressWhileTheTransferRuns) {
  // Looked at part way through a read, from the poll the transfer makes.
  std::string barHalfWay;
  bool pictured = false;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!C_RADIO_TRANSFER_WINDOW::TransferRunning() || pictured) return;
    UIW_WINDOW* window = Front();
    if (window == nullptr) return;
    const std::string bar = TextOf(window, "WFP_PERCENT_COMPLETE");
    if (bar.find("||||||||||||||||||||") == std::string::npos) return;
    barHalfWay = bar;
    pictured = true;
    SaveWindowPicture(window, "radio_read_progress");
  });
  timer.start();
  Post(kCommandRadioRead);
  timer.stop();
  ASSERT_TRUE(pictured);
  EXPECT_EQ(barHalfWay.size(), 50u);
  EXPECT_EQ(barHalfWay.back(), ' ');
}

#endif

}  // namespace
}  // namespace kvt::test
