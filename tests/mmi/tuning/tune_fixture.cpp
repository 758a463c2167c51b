#include "tests/mmi/tuning/tune_fixture.h"

#include <QLineEdit>
#include <QWidget>

#include <filesystem>

#include "kit/wndmgr.h"
#include "mmi/frame/object_table.h"
#include "rif/dazided.h"
#include "tests/sim/radiosim.h"
#include "tests/support/layout_file.h"

namespace kvt::test {

TestTuneDescriptor C_TEST_TUNE_WINDOW::next;
bool C_TEST_TUNE_WINDOW::programRefuses = false;
C_DATA_FILE* C_TEST_TUNE_WINDOW::layouts = nullptr;

namespace {

std::string PointRows() {
  std::string rows;
  for (int p = 1; p <= 7; ++p) {
    const std::string n = std::to_string(p);
    const std::string y = std::to_string(p + 1);
    rows += "  prompt TXT_POINT" + n + " at 1," + y + " size 8x1 text \"Point " + n + "\"\n";
    rows += "  prompt WFP_FREQFP" + n + "H at 10," + y + " size 11x1 text \"\"\n";
    rows += "  spin WFI_TUNEFP" + n + "H at 22," + y + " size 10x1 call callback\n";
    rows += "    integer WFI_TUNEFP" + n + "H_INT range \"0..255\" call callback\n";
    rows += "  end\n";
    rows += "  integer WFI_TUNEFP" + n + "L at 34," + y + " size 8x1 range \"0..255\" call callback\n";
  }
  return rows;
}

const std::string kStatePrompts = R"(
  prompt TXT_MIN at 45,2 size 8x1 text "Minimum"
  prompt WFP_MIN at 54,2 size 6x1 text ""
  prompt TXT_MAX at 45,3 size 8x1 text "Maximum"
  prompt WFP_MAX at 54,3 size 6x1 text ""
  prompt TXT_STEP at 45,4 size 8x1 text "Step"
  prompt WFP_STEP at 54,4 size 6x1 text ""
  prompt WFP_TX at 45,6 size 16x1 text ""
  prompt WFP_FREQ at 45,7 size 16x1 text ""
  button BTN_PROGRAM at 4,10 size 12x1 text "&Program" value 10000 send
  button BTN_TRANSMIT at 24,10 size 12x1 text "&Transmit" value 10005 send
  button BTN_CANCEL at 44,10 size 12x1 text "Cancel" value 10001 send
end
)";

std::string Layouts() {
  return "window W_FRONT_END_FILTER size 62x12 text \"Tuning points\"\n"
         "  prompt TXT_HEAD_POINT at 1,1 size 8x1 text \"Point\"\n"
         "  prompt TXT_HEAD_FREQ at 10,1 size 11x1 text \"MHz\"\n"
         "  prompt TXT_HEAD_HIGH at 22,1 size 10x1 text \"High\"\n"
         "  prompt TXT_HEAD_LOW at 34,1 size 8x1 text \"Low\"\n" +
         PointRows() + kStatePrompts +
         "window W_SQUELCH size 62x12 text \"One point, scaled\"\n"
         "  prompt TXT_POINT1 at 1,2 size 8x1 text \"Point 1\"\n"
         "  prompt WFP_FREQFP1H at 10,2 size 11x1 text \"\"\n"
         "  spin WFI_TUNEFP1H at 22,2 size 10x1 call callback\n"
         "    integer WFI_TUNEFP1H_INT range \"0..100000\" call callback\n"
         "  end\n"
         "  real WFI_EDITFP1H at 22,4 size 10x1 range \"0..1000\" decimals 2 call callback\n"
         "  integer WFI_TUNEFP2L at 34,2 size 8x1 range \"0..255\" call callback\n" +
         kStatePrompts;
}

}  // namespace

C_TEST_TUNE_WINDOW::C_TEST_TUNE_WINDOW(std::uint16_t command, UIW_WINDOW* owner) : C_TUNE_WINDOW(command, owner) {
  windowId = command;
  softpotId = next.softpotId;
  tuneLevel = next.level;
  tuningKind = next.tuningKind;
  valueSize = next.valueSize;
  scale = next.scale;
  spare = 0;
}

void C_TEST_TUNE_WINDOW::OnProgram(SpinStepEntry* row, bool& ok) {
  if (!programRefuses) return C_TUNE_WINDOW::OnProgram(row, ok);
  ShowMessage(Pick<MessageId>(51, 50), Pick<MessageId>(63, 62), false);
  ok = false;
}

UIW_WINDOW* BuildTestTuneWindow(C_MAIN_WINDOW*, std::int32_t command) {
  UI_WINDOW_MANAGER* manager = UI_WINDOW_OBJECT::windowManager;
  C_DATA_FILE* screen = manager->DefaultDataFile();
  manager->SetDefaultDataFile(C_TEST_TUNE_WINDOW::layouts);
  auto* window = new C_TEST_TUNE_WINDOW(static_cast<std::uint16_t>(command), nullptr);
  manager->SetDefaultDataFile(screen);
  return window;
}

void TuneTest::SetUp() {
  RoadTest::SetUp();
  // The line through a device name of its own, which a test can pull.
  link = (folder / "radio").string();
  ASSERT_EQ(::symlink(radio->SlavePath().c_str(), link.c_str()), 0);
  setenv("KVT_COM1", link.c_str(), 1);
  delete serialPort;
  serialPort = nullptr;
  ASSERT_TRUE(OpenSerialPort(0));
  radioService.SetSafeStatePending(false);

  layoutPath = (folder / "tuning_test.en").string();
  ASSERT_NO_FATAL_FAILURE(
      WriteLayoutFile(layoutPath, Layouts(), kIsQm230 ? UI_PROGRAM::QM230KVT : UI_PROGRAM::KVTW));
  layoutFile = std::make_unique<C_DATA_FILE>(layoutPath.c_str());
  C_TEST_TUNE_WINDOW::layouts = layoutFile.get();
  C_TEST_TUNE_WINDOW::next = {};
  C_TEST_TUNE_WINDOW::programRefuses = false;
  oldBuilders[0] = C_MAIN_WINDOW::SetWindowBuilder(kTestTune, &BuildTestTuneWindow);
  oldBuilders[1] = C_MAIN_WINDOW::SetWindowBuilder(kSecondTune, &BuildTestTuneWindow);

  // Waits take no time and are recorded.
  waitedMs = 0;
  auto now = std::make_shared<std::int64_t>(0);
  oldClock = SetWaitClock({[now] { return *now; },
                           [this, now](std::int32_t ms) {
                             *now += ms;
                             waitedMs += ms;
                           }});

  // A codeplug read from the radio: the radio holds it, with softpots and
  // tuning points.
#if defined(KVT_VARIANT_QM230KVT)
  sim::FillQm230Codeplug(*radio);
#else
  sim::SetUpDemoRadio(*radio);
#endif
  Choose("M_RADIO_READ");
  ASSERT_EQ(mainWindow->fromRadio, 1) << ::testing::PrintToString(BoxTexts());
  // Values with a high and a low byte of their own.
  radio->DefineSoftpot(13, 2, 0x1020);
  radio->DefineSoftpot(3, 2, 0x0A14);
  radio->ClearJournal();
  boxes.Clear();
}

void TuneTest::TearDown() {
  CloseTuningWindows();
  Settle();
  C_MAIN_WINDOW::SetWindowBuilder(kTestTune, oldBuilders[0]);
  C_MAIN_WINDOW::SetWindowBuilder(kSecondTune, oldBuilders[1]);
  SetWaitClock(oldClock);
  radioService.SetSafeStatePending(false);
  RoadTest::TearDown();
  C_TEST_TUNE_WINDOW::layouts = nullptr;
  layoutFile.reset();
  ::unlink(link.c_str());
}

void TuneTest::PlugIn() {
  radio = std::make_unique<sim::RadioSim>(false);
  ASSERT_TRUE(radio->Ok());
  ::unlink(link.c_str());
  ASSERT_EQ(::symlink(radio->SlavePath().c_str(), link.c_str()), 0);
}

void TuneTest::PullOut() { radio.reset(); }

std::string TuneTest::Describe(const std::vector<std::uint8_t>& bytes) {
  const sim::DecodedFrame frame = sim::DecodeFrame(bytes);
  const auto& d = frame.data;
  auto number = [&](std::size_t from) {
    unsigned v = 0;
    for (std::size_t i = from; i < d.size(); ++i) v = v << 8 | d[i];
    return std::to_string(v);
  };
  switch (frame.opcode) {
    case 0x10: return "reset";
    case 0x19: return "key " + number(0);
    case 0x20:
      if (d.size() < 2) break;
      if (d[1] == 0) return "read " + std::to_string(d[0]);
      return (d[1] == 1 ? "program " : "set ") + std::to_string(d[0]) + " " + number(2);
    case 0x21: return "point " + number(1);
    case 0x22:
      return "mode " + std::to_string(d.at(0)) + " " + std::to_string(d.at(1)) +
             (d.size() > 2 ? " " + std::to_string(d[2]) : "");
    case 0x23: return "info " + (d.empty() ? std::string() : std::to_string(d[0]));
    default: break;
  }
  return "op " + std::to_string(frame.opcode);
}

std::vector<std::string> TuneTest::Requests() const {
  std::vector<std::string> out;
  if (radio == nullptr) return out;
  for (const auto& frame : radio->Requests()) out.push_back(Describe(frame));
  return out;
}

bool TuneTest::Requested(const std::string& request) const {
  for (const std::string& r : Requests()) {
    if (r == request) return true;
  }
  return false;
}

C_TUNE_WINDOW* TuneTest::OpenTune(std::int32_t command) {
  // As its menu item sends it: to the main window, whichever is in front.
  UI_EVENT event(command);
  event.target = mainWindow;
  app->eventManager->Put(event);
  Settle();
  return Tune(command);
}

namespace {
QLineEdit* EditOf(UI_WINDOW_OBJECT* object) {
  if (object == nullptr || object->Peer() == nullptr) return nullptr;
  if (auto* edit = qobject_cast<QLineEdit*>(object->Peer())) return edit;
  return object->Peer()->findChild<QLineEdit*>();
}
}  // namespace

void TuneTest::TypeValue(C_TUNE_WINDOW* window, const char* id, const std::string& text) {
  ASSERT_NE(window, nullptr);
  QLineEdit* edit = EditOf(window->GetOptional(id));
  ASSERT_NE(edit, nullptr) << id;
  window->Peer()->activateWindow();
  edit->setFocus();
  Settle();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, QString::fromLatin1(text.c_str()));
  QTest::keyClick(edit, Qt::Key_Return);
  Settle();
}

void TuneTest::StepUp(C_TUNE_WINDOW* window, const char* id) {
  ASSERT_NE(window, nullptr);
  QLineEdit* edit = EditOf(window->GetOptional(id));
  ASSERT_NE(edit, nullptr) << id;
  edit->setFocus();
  Settle();
  QTest::keyClick(edit, Qt::Key_Up);
  Settle();
}

void TuneTest::ClickButton(C_TUNE_WINDOW* window, const char* id) {
  ASSERT_NE(window, nullptr);
  UI_WINDOW_OBJECT* button = window->GetOptional(id);
  ASSERT_NE(button, nullptr) << id;
  ASSERT_NE(button->Peer(), nullptr) << id;
  QTest::mouseClick(button->Peer(), Qt::LeftButton);
  Settle();
}

void TuneTest::PressCloseBox(UIW_WINDOW* window) {
  ASSERT_NE(window, nullptr);
  QWidget* top = window->Peer() != nullptr ? window->Peer()->window() : nullptr;
  ASSERT_NE(top, nullptr);
  top->close();
  Settle();
}

bool TuneTest::Selectable(C_TUNE_WINDOW* window, const char* id) const {
  UI_WINDOW_OBJECT* object = window->GetOptional(id);
  return object != nullptr && (object->Flags() & kFlagNonSelectable) == 0 && object->Peer() != nullptr &&
         object->Peer()->isEnabled();
}

bool TuneTest::EndsSwitchedOff() const {
  const std::vector<std::string> requests = Requests();
  int lastKey = -1;
  int lastOff = -1;
  for (int i = 0; i < static_cast<int>(requests.size()); ++i) {
    const std::string& r = requests[static_cast<std::size_t>(i)];
    if (r == "key 1") lastKey = i;
    if (r == "key 0" || r == "reset") lastOff = i;
  }
  return lastKey < 0 || lastOff > lastKey;
}

void TuneTest::KeyIt(C_TUNE_WINDOW* window) {
  ClickButton(window, "BTN_TRANSMIT");
  ASSERT_TRUE(radio->Keyed());
  ASSERT_TRUE(window->Transmitting());
}

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A request text begins with these words: "read 1" is not "read 13".
bool BeginsWithWords(const std::string& text, const std::string& words) {
  if (!StartsWith(text, words)) return false;
  return text.size() == words.size() || words.back() == ' ' || text[words.size()] == ' ';
}

}  // namespace

void TuneTest::RunFaultPoints(const TuneFaultLoop& loop, const std::vector<TuneFaultPoint>& points) {
  // The step up to its fault; the window, when one is open.
  auto runStep = [&](const TuneFaultPoint& p, const sim::Fault* fault) -> C_TUNE_WINDOW* {
    if (loop.prepare) loop.prepare(p);
    radio->ClearJournal();
    boxes.Clear();
    if (!p.act) {
      if (fault != nullptr) radio->Inject(*fault);
      Post(loop.command);
      return Tune(loop.command);
    }
    C_TUNE_WINDOW* window = OpenTune(loop.command);
    EXPECT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    if (window == nullptr) return nullptr;
    if (p.before) p.before(window);
    radio->ClearJournal();
    if (fault != nullptr) radio->Inject(*fault);
    p.act(window);
    return Tune(loop.command);
  };
  // Switches off and closes what a step left open, as a technician would.
  auto leave = [&]() {
    if (C_TUNE_WINDOW* open = Tune(loop.command)) {
      if (open->Transmitting()) {
        if (open->GetOptional("BTN_TRANSMIT") != nullptr) {
          ClickButton(open, "BTN_TRANSMIT");
        } else {
          open->Event(UI_EVENT(kEvToggleTransmit));
          Settle();
        }
      }
      if (Tune(loop.command) == open) PressCloseBox(open);
    }
  };

  for (const TuneFaultPoint& p : points) {
    SCOPED_TRACE(p.name);
    int k = p.k;
    if (!p.request.empty()) {
      // Where the request stands in a clean run of the step.
      runStep(p, nullptr);
      const std::vector<std::string> clean = Requests();
      leave();
      k = -1;
      int seen = 0;
      for (std::size_t i = 0; i < clean.size(); ++i) {
        if (BeginsWithWords(clean[i], p.request) && seen++ == p.k) {
          k = static_cast<int>(i);
          break;
        }
      }
      ASSERT_GE(k, 0) << p.request << " not in " << ::testing::PrintToString(clean);
    }
    const sim::Fault fault{p.fault, 1, 0, 0, k};
    C_TUNE_WINDOW* window = runStep(p, &fault);
    if (!p.act) {
      EXPECT_EQ(window, nullptr) << "a window whose load failed closes itself";
    }
    EXPECT_FALSE(BoxTexts().empty()) << "the failure is said";
    leave();
    radio->ClearFaults();
    EXPECT_EQ(Tune(loop.command), nullptr);
    EXPECT_FALSE(radio->Keyed());
    EXPECT_TRUE(EndsSwitchedOff()) << ::testing::PrintToString(Requests());
    // A radio that was put into a tuning mode is taken out of it.
    bool tuned = static_cast<bool>(p.act);
    for (const std::string& r : Requests()) tuned = tuned || StartsWith(r, "mode ");
    if (tuned) {
      EXPECT_TRUE(Requested("reset")) << ::testing::PrintToString(Requests());
    }
    if (loop.check) loop.check(p);
  }
}

std::int32_t TuneTest::IntegerValue(C_TUNE_WINDOW* window, const char* id) const {
  std::int32_t value = -1;
  if (UI_WINDOW_OBJECT* object = window->GetOptional(id)) object->Information(kInfoGetValue, &value);
  return value;
}

}  // namespace kvt::test
