// How live alignment feels on the paced simulated radio (9600 baud): from the
// key press that changes a tuning value to the radio's frame, and from the
// transmit button to the key frame. The figures go to the test's output
// (README, Performance); the bound here only catches a gross slowdown, as
// the machine running the suites may be loaded.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>

#include "tests/mmi/tuning/tune_fixture.h"

namespace kvt::test {
namespace {

class TuneLatency : public TuneTest {
protected:
  // Microseconds from now to the first request described as wanted.
  std::int64_t UsUntil(std::int64_t fromUs, const std::string& wanted) const {
    for (const sim::JournalEntry& entry : radio->Journal()) {
      if (entry.direction != sim::Direction::kRequest || entry.timeUs < fromUs) continue;
      if (Describe(entry.bytes).rfind(wanted, 0) == 0) return entry.timeUs - fromUs;
    }
    return -1;
  }
  static std::int64_t Median(std::vector<std::int64_t> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
};

TEST_F(TuneLatency, KeyPressAndTransmitButtonReachTheRadioQuickly) {
  C_TEST_TUNE_WINDOW::next.softpotId = 3;
  C_TUNE_WINDOW* window = OpenTune();
  ASSERT_NE(window, nullptr);
  radio->SetPaced(true);
  constexpr int kRuns = 8;
  std::vector<std::int64_t> keyToFrame;
  std::vector<std::int64_t> buttonToKey;
  for (int run = 0; run < kRuns; ++run) {
    std::int64_t start = radio->NowUs();
    QTest::mouseClick(window->GetOptional("BTN_TRANSMIT")->Peer(), Qt::LeftButton);
    Settle();
    buttonToKey.push_back(UsUntil(start, "key 1"));
    ASSERT_TRUE(window->Transmitting());

    auto* edit = window->GetOptional("WFI_TUNEFP1H_INT")->Peer()->findChild<QLineEdit*>();
    if (edit == nullptr) edit = qobject_cast<QLineEdit*>(window->GetOptional("WFI_TUNEFP1H_INT")->Peer());
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    Settle();
    start = radio->NowUs();
    QTest::keyClick(edit, run % 2 == 0 ? Qt::Key_Up : Qt::Key_Down);
    Settle();
    keyToFrame.push_back(UsUntil(start, "set 3"));

    QTest::mouseClick(window->GetOptional("BTN_TRANSMIT")->Peer(), Qt::LeftButton);
    Settle();
    ASSERT_FALSE(window->Transmitting());
  }
  for (std::int64_t us : keyToFrame) ASSERT_GE(us, 0) << "no frame after the key press";
  for (std::int64_t us : buttonToKey) ASSERT_GE(us, 0) << "no key frame after the button";
  auto ms = [](std::int64_t us) { return static_cast<double>(us) / 1000.0; };
  std::printf("key press to radio frame: median %.1f ms, max %.1f ms\n", ms(Median(keyToFrame)),
              ms(*std::max_element(keyToFrame.begin(), keyToFrame.end())));
  std::printf("transmit button to key frame: median %.1f ms, max %.1f ms\n", ms(Median(buttonToKey)),
              ms(*std::max_element(buttonToKey.begin(), buttonToKey.end())));
  EXPECT_LT(Median(keyToFrame), 250'000);
  EXPECT_LT(Median(buttonToKey), 250'000);
}

}  // namespace
}  // namespace kvt::test
