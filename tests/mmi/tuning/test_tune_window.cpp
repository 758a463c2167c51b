// The tuning window base on the simulated radio: what it asks the radio when
// it opens, what it shows, live changes of receive and transmit softpots,
// transmitting with only the current point's fields open, the range of a
// scaled spin control, refusals before anything is tuned.

#include <gtest/gtest.h>

#include "rif/errrec.h"
#include "tests/mmi/tuning/tune_fixture.h"

namespace kvt::test {
namespace {

using Strings = std::vector<std::string>;

// These tests open a small test window whose softpot, scale and kind are set in a static
// description before the opening, and then follow a value from field to radio. Each point has one
// 16-bit softpot word, with its high byte in the field ending in H and its low byte in the one
// ending in L. A changed value becomes the radio's live setting at once, and only OK makes it the
// programmed one, so the two are checked separately. The journal shows what was sent, and also
// that refused values and refused radios led to no tuning request.
class TuneWindow : public TuneTest {};

TEST_F(TuneWindow, OpensInTuningModeAndShowsEveryPointsValues) {
  C_TUNE_WINDOW* window = OpenTune();
  ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
  const Strings requests = Requests();
  // This is fatal because the list is indexed below: with two identity requests the point request
  // stands at index 3, so four entries are needed.
  ASSERT_GE(requests.size(), 4u) << ::testing::PrintToString(requests);
  // The radio is the codeplug's, then tuning mode and point 0.
  const Strings identity = kIsQm230 ? Strings{"info 1"} : Strings{"info 0", "info 1"};
  EXPECT_EQ(Strings(requests.begin(), requests.begin() + static_cast<long>(identity.size())), identity);
  EXPECT_EQ(requests[identity.size()], "mode 0 2");
  EXPECT_EQ(requests[identity.size() + 1], "point 600");
  // The two fields are the halves of one word, 0x1020 in softpot 13: 0x10 above and 0x20 below.
  EXPECT_EQ(IntegerValue(window, "WFI_TUNEFP1H"), 0x10);
  EXPECT_EQ(IntegerValue(window, "WFI_TUNEFP1L"), 0x20);
  EXPECT_EQ(IntegerValue(window, "WFI_TUNEFP7L"), 0x20);
  EXPECT_EQ(TextOf(window, "WFP_FREQFP1H"), "403.00000");
  EXPECT_EQ(TextOf(window, "WFP_FREQFP7H"), "463.00000");
  EXPECT_EQ(TextOf(window, "WFP_MIN"), "0");
  EXPECT_EQ(TextOf(window, "WFP_MAX"), "63");
  EXPECT_EQ(TextOf(window, "WFP_TX"), Message(Pick<MessageId>(102, 101)));
  EXPECT_EQ(window->CurrentRow()->point, 0);
}

TEST_F(TuneWindow, ARadioThatIsNotTheCodeplugsOpensNothing) {
  // The radio's own serial number is kept so that it can be put back after each case.
  const std::string ownSerial = kIsQm230 ? QM230_CODEPLUG_PLAN{}.serialNumber : "472UHF0815";
  struct Case {
    const char* name;
    bool fromFile;
    const char* radioSerial;
    MessageId message;
  };
  const std::vector<Case> cases = {
      {"codeplug from a file", true, nullptr, Pick<MessageId>(225, 267)},
      {"another serial number", false, "9999999999", Pick<MessageId>(72, 71)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fromFile) mainWindow->fromRadio = 0;
    if (c.radioSerial != nullptr) radio->SetSerialNumber(c.radioSerial);
    radio->ClearJournal();
    boxes.Clear();
    EXPECT_EQ(OpenTune(), nullptr);
    EXPECT_EQ(BoxTexts(), Strings{Message(c.message)});
    // Nothing was tuned: no tuning mode, no reset of a radio never touched.
    for (const std::string& r : Requests()) EXPECT_EQ(r.rfind("info", 0), 0u) << r;
    // Both conditions are restored after each case, so the next one is refused for its own reason
    // and not for the last one's.
    mainWindow->fromRadio = 1;
    radio->SetSerialNumber(ownSerial);
  }
}

TEST_F(TuneWindow, AReceiveValueGoesToTheRadioAtOnceAndAValueOutOfRangeDoesNot) {
  C_TUNE_WINDOW* window = OpenTune();
  ASSERT_NE(window, nullptr);
  radio->ClearJournal();
  // The low byte becomes 40, which is 0x28, and the high byte stays 0x10: the word sent is 0x1028,
  // or 4136. The third point has index 2.
  TypeValue(window, "WFI_TUNEFP3L", "40");
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(radio->SoftpotSet(13, 2), 0x1028);
  EXPECT_TRUE(Requested("set 13 4136")) << ::testing::PrintToString(Requests());
  EXPECT_EQ(radio->SoftpotProgrammed(13, 2), 0x1020) << "live, not stored";

  // 70 is a number the field takes but the softpot does not.
  radio->ClearJournal();
  TypeValue(window, "WFI_TUNEFP3L", "70");
  EXPECT_EQ(BoxTexts(), Strings{Message(Pick<MessageId>(63, 62))});
  // The field falls back to the last accepted value, the 40 typed before, and not to the value
  // from the load.
  EXPECT_EQ(IntegerValue(window, "WFI_TUNEFP3L"), 40);
  for (const std::string& r : Requests()) EXPECT_NE(r.rfind("set", 0), 0u) << r;

  // The spin arrow steps the high byte, which is one for all points.
  boxes.Clear();
  StepUp(window, "WFI_TUNEFP2H_INT");
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(IntegerValue(window, "WFI_TUNEFP2H"), 0x11);
  // The shift drops the low byte, so only the stepped half is compared: 0x10 plus one is 0x11.
  EXPECT_EQ(radio->SoftpotSet(13, 1) >> 8, 0x11);
}

TEST_F(TuneWindow, ATransmitValueChangesOnlyWhileKeyedAndOnlyItsPointStaysOpen) {
  // The description is read when the window opens, so it has to be set before that.
  C_TEST_TUNE_WINDOW::next.softpotId = 3;  // a transmit softpot
  C_TUNE_WINDOW* window = OpenTune();
  ASSERT_NE(window, nullptr);
  radio->ClearJournal();
  // Not keyed: the old value comes back, silently, and nothing is sent.
  TypeValue(window, "WFI_TUNEFP1L", "30");
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(IntegerValue(window, "WFI_TUNEFP1L"), 0x14);
  // A typed 30 would have made the word 0x0A1E, which is 2590; the live value must stay 0x0A14.
  EXPECT_FALSE(Requested("set 3 2590")) << ::testing::PrintToString(Requests());
  EXPECT_EQ(radio->SoftpotSet(3, 0), 0x0A14);

  ClickButton(window, "BTN_TRANSMIT");
  EXPECT_TRUE(radio->Keyed());
  EXPECT_TRUE(window->Transmitting());
  EXPECT_EQ(TextOf(window, "WFP_TX"), Message(Pick<MessageId>(101, 100)));
  EXPECT_EQ(TextOf(window, "WFP_FREQ"), "403.000 MHz");
  EXPECT_TRUE(Selectable(window, "WFI_TUNEFP1L"));
  EXPECT_TRUE(Selectable(window, "WFI_TUNEFP1H"));
  // Fields of another point are closed while keyed, and OK and Cancel with them, so the
  // transmitter has to go off before either can be used.
  EXPECT_FALSE(Selectable(window, "WFI_TUNEFP2L"));
  EXPECT_FALSE(Selectable(window, "BTN_PROGRAM"));
  EXPECT_FALSE(Selectable(window, "BTN_CANCEL"));

  // The same value that was dropped before is accepted now, because the radio is keyed at this
  // point.
  TypeValue(window, "WFI_TUNEFP1L", "30");
  EXPECT_EQ(radio->SoftpotSet(3, 0), 0x0A1E);

  ClickButton(window, "BTN_TRANSMIT");
  EXPECT_FALSE(radio->Keyed());
  EXPECT_FALSE(window->Transmitting());
  EXPECT_TRUE(Selectable(window, "WFI_TUNEFP2L"));
  EXPECT_TRUE(Selectable(window, "BTN_PROGRAM"));
  EXPECT_EQ(TextOf(window, "WFP_FREQ"), "");
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
}

TEST_F(TuneWindow, OkProgramsEveryShownValueAndCloses) {
  C_TUNE_WINDOW* window = OpenTune();
  ASSERT_NE(window, nullptr);
  // One point is changed and the rest left alone, so the programmed values show both: 33 is 0x21
  // and gives 0x1021, or 4129, at index 4, while index 0 keeps 0x1020.
  TypeValue(window, "WFI_TUNEFP5L", "33");
  radio->ClearJournal();
  ClickButton(window, "BTN_PROGRAM");
  EXPECT_EQ(Tune(), nullptr);
  EXPECT_EQ(radio->SoftpotProgrammed(13, 4), 0x1021);
  EXPECT_EQ(radio->SoftpotProgrammed(13, 0), 0x1020);
  EXPECT_TRUE(Requested("program 13 4129")) << ::testing::PrintToString(Requests());
  EXPECT_EQ(Requests().back(), "reset");
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
}

TEST_F(TuneWindow, OkWithAnotherRadioOnTheLineSaysSoAndProgramsNothing) {
  C_TUNE_WINDOW* window = OpenTune();
  ASSERT_NE(window, nullptr);
  // The serial number changes only after the window has opened, so it is the check made on OK that
  // must notice it.
  radio->SetSerialNumber("9999999999");
  radio->ClearJournal();
  ClickButton(window, "BTN_PROGRAM");
  EXPECT_EQ(BoxTexts(), Strings{Message(Pick<MessageId>(72, 71))});
  EXPECT_EQ(Tune(), nullptr);
  for (const std::string& r : Requests()) EXPECT_NE(r.rfind("program", 0), 0u) << r;
  // The window had put the line into tuning, so the reset is sent even though the radio there is
  // no longer the right one.
  EXPECT_EQ(Requests().back(), "reset");
}

TEST_F(TuneWindow, AProgramStepThatSaysWhyItFailedIsNotFollowedByAnOldError) {
  C_TUNE_WINDOW* window = OpenTune();
  ASSERT_NE(window, nullptr);
  // The record is filled with an unrelated error beforehand. If the window reported it after the
  // program step's own message, a second box would appear and the exact comparison below would
  // fail.
  errorRecord.Set(kErrorCategorySerial, kErrorNoResponse);  // left from before
  C_TEST_TUNE_WINDOW::programRefuses = true;
  ClickButton(window, "BTN_PROGRAM");
  EXPECT_EQ(BoxTexts(), Strings{Message(Pick<MessageId>(63, 62))});
  EXPECT_EQ(Tune(), nullptr);
  EXPECT_EQ(radio->SoftpotProgrammed(13, 0), 0x1020);
}

TEST_F(TuneWindow, TransmitWithoutACurrentRowIsRefused) {
  // With this kind the window opens without a current row, so there is no point to transmit at and
  // the click must send no key request.
  C_TEST_TUNE_WINDOW::next.tuningKind = kTuneKindNone;
  C_TUNE_WINDOW* window = OpenTune();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->CurrentRow(), nullptr);
  radio->ClearJournal();
  ClickButton(window, "BTN_TRANSMIT");
  EXPECT_FALSE(radio->Keyed());
  EXPECT_FALSE(window->Transmitting());
  EXPECT_FALSE(Requested("key 1"));
}

TEST_F(TuneWindow, AScaledSpinControlHoldsRawValuesWithinTheSoftpotsRange) {
  // The scale divides only what is shown: a raw 16 appears as 0.16 and the maximum of 63 as 0.63,
  // while the spin control keeps the raw range.
  C_TEST_TUNE_WINDOW::next.scale = 100;
  C_TUNE_WINDOW* window = OpenTune(kSecondTune);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(IntegerValue(window, "WFI_TUNEFP1H"), 0x10);
  auto* spin = dynamic_cast<UIW_SPIN_CONTROL*>(window->GetOptional("WFI_TUNEFP1H"));
  ASSERT_NE(spin, nullptr);
  auto* inner = dynamic_cast<UI_NUMBER_FIELD*>(spin->Field());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->RangeText(), "0..63");
  EXPECT_EQ(TextOf(window, "WFP_MAX"), "0.63");
  double shown = 0;
  // The value is written through the pointer, so the variable has to be a double, as this real
  // field delivers it.
  window->GetOptional("WFI_EDITFP1H")->Information(kInfoGetValue, &shown);
  EXPECT_DOUBLE_EQ(shown, 0.16);

  // 6300 is the range times the scale: no such value reaches the radio.
  radio->ClearJournal();
  // A range wrongly multiplied by the scale would end at 63 times 100 and let this value through;
  // the high byte must stay 0x10.
  TypeValue(window, "WFI_TUNEFP1H_INT", "6300");
  for (const std::string& r : Requests()) EXPECT_NE(r.rfind("set", 0), 0u) << r;
  EXPECT_EQ(radio->SoftpotSet(13, 0) >> 8, 0x10);

  // The real field takes shown units; its spin control follows in raw ones.
  boxes.Clear();
  // In double arithmetic 0.29 times 100 comes out just under 29, so cutting it to an integer would
  // give 28; the expected 29 needs rounding.
  TypeValue(window, "WFI_EDITFP1H", "0.29");
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(radio->SoftpotSet(13, 0) >> 8, 29);
  EXPECT_EQ(IntegerValue(window, "WFI_TUNEFP1H"), 29);
}

}  // namespace
}  // namespace kvt::test
