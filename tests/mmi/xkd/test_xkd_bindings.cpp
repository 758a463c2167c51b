// The binding kinds of the XKD windows, field by field: what a field shows
// for the bytes of the codeplug, and the bytes OK stores after the user has
// changed it; the fields each window leaves out by image state, radio type
// and mode; and what OK and Cancel do to the working and saved codeplugs.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/mmi/xkd/xkd_fixture.h"

namespace kvt::test {
namespace {

// Where a record's byte lies in the image.
using Address = std::function<std::uint32_t(const IMAGE&)>;
// Gives a fixed byte address the same form as the record-relative ones below, so one case can mix
// both. The image argument is ignored: At(588) is byte 588 for any plan.
Address At(std::uint32_t address) {
  return [address](const IMAGE&) { return address; };
}
// The offset counts from the start of signalling system 1, and that start is asked of the image
// when the function is called. The same case therefore resolves against the image being edited and
// later against a reference image.
Address SignallingByte(std::uint32_t byte) {
  return [byte](const IMAGE& image) { return image.SignallingSystem(1) + byte; };
}
// As for the signalling bytes, but counted from call list entry 1: CallListByte(3) is the fourth
// byte of that entry.
Address CallListByte(std::uint32_t byte) {
  return [byte](const IMAGE& image) { return image.CallListEntry(1) + byte; };
}

// A bit field inside one byte. {At(588), 0xF0, 0x90} means 9 in the high four bits of byte 588 and
// says nothing about the low four. A field that spans two bytes needs two of these.
struct Bits {
  Address address;
  // Bits outside the mask are neither set before the test nor compared after it.
  std::uint8_t mask;
  // Must have no bit outside the mask, because the checks compare the masked byte with this value
  // as it stands.
  std::uint8_t value;  // already in place
};

// One field taken through a full round: bytes set, window opened, text compared, user action, OK,
// bytes compared. The case is self-contained, since a new codeplug is loaded for it.
struct BindingCase {
  const char* what;
  EVENT_TYPE command;
  const char* field;
  // May be empty; the field then shows what the loaded plan holds, such as 1111 for the primary
  // identity.
  std::vector<Bits> before;  // set in the image
  // A check box shows "x" when ticked and an empty text when not; a choice shows the name of the
  // chosen button; the other fields show their text.
  std::string shown;
  // "type:" with a text for spins and text fields, "click" for check boxes, "choose:" with a
  // button name for choices.
  std::string action;       // "" : OK as loaded
  std::vector<Bits> after;  // in the saved codeplug after OK
};

// Numeric rows pin the step between the raw and the shown value. Ack display is raw + 1 (15 shows
// 16), the reminder is (raw + 1) * 2 (15 shows 32), identity display is raw * 2 (4 stores 2), long
// key is raw * 264 (15 shows 3960) and ack pretime is raw * 33 (63 shows 2079). The emergency
// lists join two elements: with mode 1, cycles n is item n + 1, while mode 2 is item 9 and stores
// cycles 1 even if 5 was loaded. Gain works alike: item 0 is off and clears the gain, item 3 is
// gain 2.
const std::vector<BindingCase>& Cases() {
  // Text rows pin the packing. An alias is three four-bit codes: 10, 11 and 12 show G_A and lie as
  // AB, C0. A space or a character without a code becomes 11, and so does the padding, so "7"
  // stores 7B, B0. A short primary identity is padded with F (12 gives 12FF); 0000 and F1FF are
  // replaced by DEEE. A variable identity stores E before its three digits, and f00 is replaced by
  // EEE. A stored 1000 shows EEE, yet stays 1000 unless the text is changed.
  static const std::vector<BindingCase> cases = {
      // XKD radio-wide: spins of plain and scaled elements, check boxes.
      {"retry number",
       kCommandXkdRadioWide,
       "WFI_XKD_RETRY_NUM",
       {{At(588), 0xF0, 0x50}},
       "5",
       "type:9",
       {{At(588), 0xF0, 0x90}}},
      {"ack display raw 15 shows 16",
       kCommandXkdRadioWide,
       "WFI_XKD_ACK_DISP_TIME",
       {{At(588), 0x0F, 0x0F}},
       "16",
       "",
       {{At(588), 0x0F, 0x0F}}},
      {"reminder raw 15 shows 32, 32 stores 15",
       kCommandXkdRadioWide,
       "WFI_XKD_IND_REMINDER",
       {{At(589), 0xF0, 0xF0}},
       "32",
       "type:32",
       {{At(589), 0xF0, 0xF0}}},
      {"identity display 4 stores 2",
       kCommandXkdRadioWide,
       "WFI_XKD_ID_DISPLAY",
       {{At(589), 0x0F, 0x01}},
       "2",
       "type:4",
       {{At(589), 0x0F, 0x02}}},
      {"selective call cleared",
       kCommandXkdRadioWide,
       "WFI_XKD_SEL_CALL",
       {{At(587), 0x80, 0x80}},
       "x",
       "click",
       {{At(587), 0x80, 0x00}}},
      {"radio check set",
       kCommandXkdRadioWide,
       "WFI_XKD_RADIO_CHECK",
       {{At(587), 0x20, 0x00}},
       "",
       "click",
       {{At(587), 0x20, 0x20}}},
      // XKD emergency: spins, checks, choices and the two lists over two
      // elements each.
      {"long key raw 15 shows 3960",
       kCommandXkdEmergency,
       "WFI_XKD_LONG_KEY_DURATION",
       {{At(598), 0x0F, 0x0F}},
       "3960",
       "type:264",
       {{At(598), 0x0F, 0x01}}},
      {"queue reject raw 255 shows 2673",
       kCommandXkdEmergency,
       "WFI_XKD_QUEUE_REJECT",
       {{At(606), 0xFF, 0xFF}},
       "2673",
       "",
       {{At(606), 0xFF, 0xFF}}},
      {"polite tries",
       kCommandXkdEmergency,
       "WFI_XKD_EMER_POLITE_TRY",
       {{At(600), 0xFF, 7}},
       "7",
       "type:200",
       {{At(600), 0xFF, 200}}},
      {"alarm",
       kCommandXkdEmergency,
       "WFI_XKD_EMER_ALARM",
       {{At(597), 0x80, 0x00}},
       "",
       "click",
       {{At(597), 0x80, 0x80}}},
      {"squelch",
       kCommandXkdEmergency,
       "WFI_XKD_EMER_SQUELCH",
       {{At(602), 0x18, 0x10}},
       "WFB_XKD_EMER_SQUELCH_2",
       "choose:WFB_XKD_EMER_SQUELCH_3",
       {{At(602), 0x18, 0x18}}},
      {"mode 2 is continuous, whatever the cycles",
       kCommandXkdEmergency,
       "WFI_XKD_EMER_CYCLES",
       {{At(605), 0x30, 0x20}, {At(602), 0x07, 0x05}},
       "WFB_XKD_EMER_CYCLES_9",
       "",
       {{At(605), 0x30, 0x20}, {At(602), 0x07, 0x01}}},
      {"mode 1 with cycles 7 is item 8; item 1 stores cycles 0",
       kCommandXkdEmergency,
       "WFI_XKD_EMER_CYCLES",
       {{At(605), 0x30, 0x10}, {At(602), 0x07, 0x07}},
       "WFB_XKD_EMER_CYCLES_8",
       "choose:WFB_XKD_EMER_CYCLES_1",
       {{At(605), 0x30, 0x10}, {At(602), 0x07, 0x00}}},
      {"no cycles",
       kCommandXkdEmergency,
       "WFI_XKD_EMER_CYCLES",
       {{At(605), 0x30, 0x10}, {At(602), 0x07, 0x03}},
       "WFB_XKD_EMER_CYCLES_4",
       "choose:WFB_XKD_EMER_CYCLES_0",
       {{At(605), 0x30, 0x00}, {At(602), 0x07, 0x00}}},
      {"gain off clears the gain",
       kCommandXkdEmergency,
       "WFI_XKD_EMER_MIC_GAIN",
       {{At(605), 0x40, 0x00}, {At(597), 0x07, 0x05}},
       "WFB_XKD_EMER_MIC_GAIN_0",
       "",
       {{At(605), 0x40, 0x00}, {At(597), 0x07, 0x00}}},
      {"gain item 8 is gain 7",
       kCommandXkdEmergency,
       "WFI_XKD_EMER_MIC_GAIN",
       {{At(605), 0x40, 0x40}, {At(597), 0x07, 0x02}},
       "WFB_XKD_EMER_MIC_GAIN_3",
       "choose:WFB_XKD_EMER_MIC_GAIN_8",
       {{At(605), 0x40, 0x40}, {At(597), 0x07, 0x07}}},
      {"microphone source",
       kCommandXkdEmergency,
       "WFI_XKD_EMER_MIC_SOURCE",
       {{At(605), 0x80, 0x80}},
       "WFB_XKD_EMER_MIC_SOURCE_1",
       "choose:WFB_XKD_EMER_MIC_SOURCE_0",
       {{At(605), 0x80, 0x00}}},
      {"revert channel",
       kCommandXkdEmergency,
       "WFI_XKD_EMER_RVT_CHN",
       {{At(604), 0xFF, 2}},
       "2",
       "type:3",
       {{At(604), 0xFF, 3}}},
      // Status: the designated status shifted by one, aliases, entry 8.
      {"designated 0 shows 1",
       kCommandXkdStatus,
       "WFI_STA_DESIGNATE",
       {{At(609), 0x07, 0}},
       "1",
       "",
       {{At(609), 0x07, 0}}},
      {"designated 7 shows 8, 5 stores 4",
       kCommandXkdStatus,
       "WFI_STA_DESIGNATE",
       {{At(609), 0x07, 7}},
       "8",
       "type:5",
       {{At(609), 0x07, 4}}},
      {"power-up choice",
       kCommandXkdStatus,
       "WFI_STA_POWERUP",
       {{At(609), 0x08, 0x00}},
       "WFB_STA_POWERUP_0",
       "choose:WFB_STA_POWERUP_1",
       {{At(609), 0x08, 0x08}}},
      {"alias 10 11 12 shows G_A; g a stores them",
       kCommandXkdStatus,
       "WFI_ALIAS_1",
       {{At(610), 0xFF, 0xAB}, {At(611), 0xF0, 0xC0}},
       "G_A",
       "type:g a",
       {{At(610), 0xFF, 0xAB}, {At(611), 0xF0, 0xC0}}},
      {"alias xyz becomes ___",
       kCommandXkdStatus,
       "WFI_ALIAS_2",
       {},
       "000",
       "type:xyz",
       {{At(613), 0xFF, 0xBB}, {At(614), 0xF0, 0xB0}}},
      {"alias of one character",
       kCommandXkdStatus,
       "WFI_ALIAS_3",
       {},
       "000",
       "type:7",
       {{At(616), 0xFF, 0x7B}, {At(617), 0xF0, 0xB0}}},
      {"entry 8 enabled in 632",
       kCommandXkdStatus,
       "WFI_STATUS_8",
       {{At(632), 0x08, 0x00}},
       "",
       "click",
       {{At(632), 0x08, 0x08}}},
      {"entry 8 alias enable",
       kCommandXkdStatus,
       "WFI_ALIAS_ENA_8",
       {{At(632), 0x04, 0x04}},
       "x",
       "click",
       {{At(632), 0x04, 0x00}}},
      {"entry 8 message format in 633",
       kCommandXkdStatus,
       "WFI_MSG_FORMAT_8",
       {{At(633), 0xFF, 9}},
       "9",
       "type:200",
       {{At(633), 0xFF, 200}}},
      {"entry 1 format",
       kCommandXkdStatus,
       "WFI_FORMAT_1",
       {{At(611), 0x02, 0x02}},
       "WFB_FORMAT_1_1",
       "choose:WFB_FORMAT_1_0",
       {{At(611), 0x02, 0x00}}},
      // Signalling systems: identities, scaled spins, choices, checks.
      {"primary identity",
       kCommandSignallingSystems,
       "WFI_SIGNAL_PID",
       {{SignallingByte(9), 0xFF, 0x12}, {SignallingByte(10), 0xFF, 0x34}},
       "1234",
       "type:deee",
       {{SignallingByte(9), 0xFF, 0xDE}, {SignallingByte(10), 0xFF, 0xEE}}},
      {"primary identity 12 becomes 12FF",
       kCommandSignallingSystems,
       "WFI_SIGNAL_PID",
       {},
       "1111",
       "type:12",
       {{SignallingByte(9), 0xFF, 0x12}, {SignallingByte(10), 0xFF, 0xFF}}},
      {"primary identity 0000 becomes DEEE",
       kCommandSignallingSystems,
       "WFI_SIGNAL_PID",
       {},
       "1111",
       "type:0000",
       {{SignallingByte(9), 0xFF, 0xDE}, {SignallingByte(10), 0xFF, 0xEE}}},
      {"primary identity x1 (F1FF) becomes DEEE",
       kCommandSignallingSystems,
       "WFI_SIGNAL_PID",
       {},
       "1111",
       "type:x1",
       {{SignallingByte(9), 0xFF, 0xDE}, {SignallingByte(10), 0xFF, 0xEE}}},
      {"variable identity 000 stores E000",
       kCommandSignallingSystems,
       "WFI_SIGNAL_VID",
       {{SignallingByte(11), 0xFF, 0xE1}, {SignallingByte(12), 0xFF, 0x23}},
       "123",
       "type:000",
       {{SignallingByte(11), 0xFF, 0xE0}, {SignallingByte(12), 0xFF, 0x00}}},
      {"variable identity f00 becomes EEE",
       kCommandSignallingSystems,
       "WFI_SIGNAL_VID",
       {},
       "000",
       "type:f00",
       {{SignallingByte(11), 0xFF, 0xEE}, {SignallingByte(12), 0xFF, 0xEE}}},
      {"variable identity 1000 shows EEE",
       kCommandSignallingSystems,
       "WFI_SIGNAL_VID",
       {{SignallingByte(11), 0xFF, 0x10}, {SignallingByte(12), 0xFF, 0x00}},
       "EEE",
       "type:abc",
       {{SignallingByte(11), 0xFF, 0xEA}, {SignallingByte(12), 0xFF, 0xBC}}},
      {"a clamped identity stays as stored unless its text is changed",
       kCommandSignallingSystems,
       "WFI_SIGNAL_VID",
       {{SignallingByte(11), 0xFF, 0x10}, {SignallingByte(12), 0xFF, 0x00}},
       "EEE",
       "",
       {{SignallingByte(11), 0xFF, 0x10}, {SignallingByte(12), 0xFF, 0x00}}},
      {"ack pretime raw 63 shows 2079",
       kCommandSignallingSystems,
       "WFI_SIGNAL_ACK_PRETIME",
       {{SignallingByte(1), 0x3F, 0x3F}},
       "2079",
       "type:33",
       {{SignallingByte(1), 0x3F, 1}}},
      {"keyup mode",
       kCommandSignallingSystems,
       "WFI_SIGNAL_KEYUP_MODE",
       {{SignallingByte(1), 0xC0, 0x40}},
       "WFB_SIGNAL_KEYUP_MODE_1",
       "choose:WFB_SIGNAL_KEYUP_MODE_3",
       {{SignallingByte(1), 0xC0, 0xC0}}},
      {"preamble bit syncs",
       kCommandSignallingSystems,
       "WFI_SIGNAL_PRE_BIT_SYNC",
       {{SignallingByte(18), 0x3F, 1}},
       "1",
       "type:63",
       {{SignallingByte(18), 0x3F, 63}}},
      {"console",
       kCommandSignallingSystems,
       "WFI_SIGNAL_CONSOLE",
       {{SignallingByte(6), 0x40, 0x00}},
       "",
       "click",
       {{SignallingByte(6), 0x40, 0x40}}},
      {"data operated squelch on both rates",
       kCommandSignallingSystems,
       "WFI_SIGNAL_DOS_BOTH",
       {{SignallingByte(14), 0x40, 0x00}},
       "WFB_SIGNAL_DOS_BOTH_0",
       "choose:WFB_SIGNAL_DOS_BOTH_1",
       {{SignallingByte(14), 0x40, 0x40}}},
      // Call list: alias and the two spins (the call service has a table
      // of its own).
      {"alias 13 14 15 shows bCd",
       kCommandCallList,
       "WFI_CL_DISPLAY_ALIAS",
       {{CallListByte(1), 0xFF, 0xDE}, {CallListByte(2), 0xF0, 0xF0}},
       "bCd",
       "type:g a",
       {{CallListByte(1), 0xFF, 0xAB}, {CallListByte(2), 0xF0, 0xC0}}},
      {"revert channel",
       kCommandCallList,
       "WFI_CL_REVERT_CHAN",
       {{CallListByte(3), 0xFF, 0}},
       "0",
       "type:3",
       {{CallListByte(3), 0xFF, 3}}},
      {"signalling system",
       kCommandCallList,
       "WFI_CL_SIG_INDEX",
       {{CallListByte(4), 0x3F, 1}},
       "1",
       "type:2",
       {{CallListByte(4), 0x3F, 2}}},
  };
  return cases;
}

using XkdBindings = XkdTest;

// Runs the table through the real window: the before bits go in ahead of loading, the field is
// read and changed as a user would, and OK is judged by the bytes of both codeplugs. A case whose
// window fails to open ends the whole test, because the steps after it need the window.
TEST_F(XkdBindings, EachKindShowsTheRecordAndStoresWhatTheUserChanged) {
  for (const BindingCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    IMAGE_PLAN plan;
    plan.radioType = 4;
    // A second image from the same plan, used just to turn the after addresses into numbers once
    // the window is gone. It fits as long as the before bits don't move a record.
    IMAGE reference(plan);
    // The edit changes the image as part of loading, so the window opens on the prepared bytes.
    LoadXkd(plan, [&c](IMAGE& image) {
      for (const Bits& b : c.before) image.Bits(b.address(image), b.mask, b.value);
    });
    UIW_WINDOW* window = OpenXkd(c.command);
    ASSERT_NE(window, nullptr);
    // The field may lie on a notebook page that isn't in front, so its page is shown before the
    // field is read or used.
    ShowPageOf(window, c.field);
    // Read before the action, so this checks the path from bytes to text alone.
    EXPECT_EQ(FieldShows(window, c.field), c.shown);
    // Without an action, OK works on the value as loaded. This shows whether OK alone keeps a raw
    // value (queue reject stays 255) or rewrites it (cycles 5 become 1 in mode 2).
    if (!c.action.empty()) Act(window, c.field, c.action);
    // The action may have left another page in front, so the page with the OK button is brought up
    // first.
    ShowPageOf(window, OkButton(c.command));
    ClickIn(window, OkButton(c.command));
    EXPECT_EQ(Open(c.command), nullptr) << "OK closes the window";
    for (const Bits& b : c.after) {
      const std::uint32_t address = b.address(reference);
      // A scaled value must land as its raw number: typing 264 for the long key has to leave 1
      // under mask 0x0F.
      EXPECT_EQ(Saved(address) & b.mask, b.value) << "byte " << address;
      // The working codeplug is held to the same bits, so OK can't leave the two copies different
      // in this field.
      EXPECT_EQ(Working(address) & b.mask, b.value) << "byte " << address;
    }
    // This holds for cases without an action too: pressing OK marks the codeplug even when the
    // user typed nothing.
    EXPECT_NE(mainWindow->modified, 0) << "OK marks the codeplug changed";
    // Cleared by hand, or the mark of this case would satisfy the check of the next one.
    mainWindow->modified = 0;
  }
}

// Goes through the menu instead of opening by command, so it covers the link from each menu item
// to its window, the window's parent, and the second choice of a window that is already open.
TEST_F(XkdBindings, EachMenuItemOpensItsWindowInFrontOfTheMainWindow) {
  LoadXkd(4);
  struct Item {
    const char* menuItem;
    EVENT_TYPE command;
  };
  for (const Item& item :
       {Item{"M_XKD_RADIO_WIDE", kCommandXkdRadioWide}, Item{"M_XKD_EMERGENCY", kCommandXkdEmergency},
        Item{"M_STATUS", kCommandXkdStatus}, Item{"M_SIGNALLING", kCommandSignallingSystems},
        Item{"M_CALL_LIST", kCommandCallList}}) {
    SCOPED_TRACE(item.menuItem);
    // Message boxes from an earlier item are dropped, so the check below speaks for this item
    // alone.
    boxes.Clear();
    Choose(item.menuItem);
    UIW_WINDOW* window = Open(item.command);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(window->Parent(), mainWindow);
    EXPECT_EQ(window->NumberId(), 255);
    // A second choice brings the open window forward, it builds no other.
    Choose(item.menuItem);
    // The same pointer proves that the window was reused; a rebuilt one would show up as a
    // different object.
    EXPECT_EQ(Open(item.command), window);
    ClickIn(window, CancelButton(item.command));
    EXPECT_EQ(Open(item.command), nullptr);
    // The loop doesn't reset this mark, so a change made while handling one item would also fail
    // the items after it.
    EXPECT_EQ(mainWindow->modified, 0) << "Cancel changes nothing";
  }
}

// ---- Fields by image state, radio type and mode -----------------------------

struct PresenceCase {
  // Command, radio type, image state and mode together decide which fields the window is built
  // with; each case fixes all four.
  EVENT_TYPE command;
  std::int16_t radioType;
  // The image state handed to LoadXkd. In state 2 the radio-wide window loses its selective call,
  // call alert, radio check and CA_V boxes.
  int state;
  // Selects the extended or ordinary mode word. For types 3 and 4 it decides whether the quick PTT
  // box is there; type 2 lacks that box even in extended mode.
  bool extended;
  // Need not name every field, just those whose presence the case is about; either list may be
  // empty.
  std::vector<const char*> present;
  std::vector<const char*> absent;
};

// A field that is left out must not be stored as if it were unticked. The test sets the bits of
// such fields, opens the window, presses OK without touching anything and expects the bits to
// survive.
TEST_F(XkdBindings, FieldsLeftOutByImageStateRadioTypeAndModeKeepTheirBits) {
  const std::vector<PresenceCase> cases = {
      {kCommandXkdRadioWide,
       2,
       1,
       true,
       {"WFI_XKD_SEL_CALL", "WFI_XKD_CALL_ALERT", "WFI_XKD_RADIO_CHECK"},
       {"WFI_XKD_CA_V", "WFI_XKD_QUICK_PTT"}},
      {kCommandXkdRadioWide, 3, 1, false, {"WFI_XKD_SEL_CALL", "WFI_XKD_CA_V"}, {"WFI_XKD_QUICK_PTT"}},
      {kCommandXkdRadioWide, 3, 1, true, {"WFI_XKD_CA_V", "WFI_XKD_QUICK_PTT"}, {}},
      {kCommandXkdRadioWide,
       4,
       2,
       true,
       {"WFI_XKD_QUICK_PTT"},
       {"WFI_XKD_SEL_CALL", "WFI_XKD_CALL_ALERT", "WFI_XKD_RADIO_CHECK", "WFI_XKD_CA_V"}},
      {kCommandXkdRadioWide,
       4,
       2,
       false,
       {},
       {"WFI_XKD_SEL_CALL", "WFI_XKD_CALL_ALERT", "WFI_XKD_RADIO_CHECK", "WFI_XKD_CA_V", "WFI_XKD_QUICK_PTT"}},
      {kCommandSignallingSystems,
       2,
       1,
       false,
       {"WFI_SIGNAL_CALL_TYPE", "TXT_SIGNAL_CALL_TYPE"},
       {"WFI_SIG_KQ_DKQ"}},
      {kCommandSignallingSystems,
       3,
       1,
       false,
       {"WFI_SIG_KQ_DKQ"},
       {"WFI_SIGNAL_CALL_TYPE", "TXT_SIGNAL_CALL_TYPE"}},
      {kCommandSignallingSystems, 4, 2, false, {"WFI_SIG_KQ_DKQ"}, {"WFI_SIGNAL_CALL_TYPE"}},
  };
  for (const PresenceCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " type " + std::to_string(c.radioType) + " state " +
                 std::to_string(c.state) + (c.extended ? " extended" : ""));
    // Set for each case before loading and opening, so the window is built for this mode and not
    // for that of the case before.
    configModeWord = c.extended ? kExtendedMode : kOrdinaryMode;
    IMAGE_PLAN plan;
    plan.radioType = c.radioType;
    // Every bit a left-out field stands for is set, so that a store of the
    // unticked field would show.
    auto edit = [](IMAGE& image) {
      // 0xF8 covers the five boxes in question: the top four bits are those missing in state 2,
      // and 0x08 is quick PTT.
      image.Bits(587, 0xF8, 0xF8);
      // 0x83 puts two fields into one byte: 0x80 for KQ/DKQ and 3 in the low four bits for the
      // call type. Each radio type shows one of them and must keep the other.
      image.Bits(image.SignallingSystem(1) + 5, 0x8F, 0x83);
    };
    LoadXkd(plan, edit, c.state);
    // Needed after OK to find the signalling flags byte, whose address comes from the plan.
    IMAGE reference(plan);
    UIW_WINDOW* window = OpenXkd(c.command);
    ASSERT_NE(window, nullptr);
    for (const char* name : c.present) EXPECT_NE(window->GetOptional(name), nullptr) << name;
    // A null result means the object isn't in the window at all, which differs from a greyed field
    // that is present but disabled.
    for (const char* name : c.absent) EXPECT_EQ(window->GetOptional(name), nullptr) << name;
    ClickIn(window, OkButton(c.command));
    // Stops here if OK didn't close the window, since the saved bytes checked below are those OK
    // was to write.
    ASSERT_EQ(Open(c.command), nullptr);
    if (c.command == kCommandXkdRadioWide) {
      // What is shown is stored as shown; the rest as it was.
      const std::uint8_t keep = c.state == 2 ? 0xF0 : 0x00;
      EXPECT_EQ(Saved(587) & keep, 0xF0 & keep);
      // Type 2 has neither CA_V (0x10) nor quick PTT (0x08), whatever the mode, so both bits must
      // still be set.
      if (c.radioType == 2) {
        EXPECT_EQ(Saved(587) & 0x18, 0x18);
      }
      // In ordinary mode quick PTT is left out for each radio type, so its bit stays as loaded.
      if (!c.extended) {
        EXPECT_EQ(Saved(587) & 0x08, 0x08);
      }
    } else {
      // The byte that was loaded with 0x83: byte 5 of signalling system 1.
      const std::uint32_t flags = reference.SignallingSystem(1) + 5;
      if (c.radioType == 2) {
        EXPECT_EQ(Saved(flags) & 0x80, 0x80) << "the KQ/DKQ bit of a type-2 codeplug";
      }
      // Types 3 and 4 show KQ/DKQ instead, so the 3 loaded into the low four bits must come
      // through OK unchanged.
      if (c.radioType != 2) {
        EXPECT_EQ(Saved(flags) & 0x0F, 0x03) << "the call type of a type-3 or 4 codeplug";
      }
    }
  }
}

// State 2 treats these fields differently from those above: they stay in the window but can't be
// used. Sidetone is checked as the counterpart, so a window greyed as a whole would fail.
TEST_F(XkdBindings, ImageStateTwoGreysTheFieldsItHasNoUseFor) {
  LoadXkd(4, {}, 2);
  UIW_WINDOW* signalling = OpenXkd(kCommandSignallingSystems);
  ASSERT_NE(signalling, nullptr);
  EXPECT_FALSE(Enabled("WFI_SIGNAL_CONSOLE"));
  EXPECT_FALSE(Enabled("WFI_SIGNAL_DECODE_DISPLAY"));
  EXPECT_TRUE(Enabled("WFI_SIGNAL_SIDETONE"));
  ClickIn(signalling, "BTN_CANCEL_1");
  UIW_WINDOW* calls = OpenXkd(kCommandCallList);
  ASSERT_NE(calls, nullptr);
  EXPECT_FALSE(Enabled("WFI_CL_DISPLAY_ALIAS"));
  // The label is greyed along with its field.
  EXPECT_FALSE(Enabled("TXT_CL_DISPLAY_ALIAS"));
  ClickIn(calls, "CL_BTN_CANCEL");
}

// ---- OK and Cancel -----------------------------------------------------------

TEST_F(XkdBindings, CancelLeavesTheWorkingRecordAsSavedWhateverWasStoredMeanwhile) {
  // One record at fixed addresses with the command of the window that edits it.
  struct Window {
    EVENT_TYPE command;
    // Both ends are inclusive: 597 to 607 is eleven bytes. The three ranges follow one another
    // without overlap.
    std::uint32_t first, last;  // the record's bytes
  };
  for (const Window w : {Window{kCommandXkdRadioWide, 577, 596}, Window{kCommandXkdEmergency, 597, 607},
                         Window{kCommandXkdStatus, 608, 633}}) {
    const EVENT_TYPE command = w.command;
    SCOPED_TRACE(command);
    LoadXkd(4);
    // Cuts one record out of a whole codeplug, so a difference elsewhere doesn't disturb the
    // comparison.
    auto record = [&w](const std::vector<std::uint8_t>& bytes) {
      // Iterator ranges exclude their end, hence the + 1 that keeps the last byte in.
      return std::vector<std::uint8_t>(bytes.begin() + w.first, bytes.begin() + w.last + 1);
    };
    // Taken before the window opens; it is the yardstick for the working and the saved record
    // alike.
    const std::vector<std::uint8_t> saved = record(SavedBytes());
    UIW_WINDOW* window = OpenXkd(command);
    ASSERT_NE(window, nullptr);
    // One typed field for each window. The value 7 must differ from what the plan loads, or the
    // check after the log would see no change.
    const char* field = command == kCommandXkdRadioWide   ? "WFI_XKD_RETRY_NUM"
                        : command == kCommandXkdEmergency ? "WFI_XKD_EMER_POLITE_TRY"
                                                          : "WFI_MSG_FORMAT_1";
    ShowPageOf(window, field);
    Act(window, field, "type:7");
    // The log asks every open window to store what it shows.
    Post(kCommandLog);
    // Guards the test itself: had nothing been stored by now, the comparison after Cancel would
    // pass without Cancel restoring anything.
    EXPECT_NE(record(WorkingBytes()), saved) << "the log's revalidation stored the change";
    ClickIn(window, CancelButton(command));
    EXPECT_EQ(Open(command), nullptr);
    // The typed 7 had reached the working record, so equality here means Cancel put the saved
    // bytes back.
    EXPECT_EQ(record(WorkingBytes()), saved);
    // The saved record must be untouched too: storing on behalf of the log may change the working
    // copy alone.
    EXPECT_EQ(record(SavedBytes()), saved);
    // The log window is closed if it is open, so the next round starts without it.
    if (UIW_WINDOW* log = Open(kCommandLog)) ClickIn(log, "BTN_OK");
  }
}

}  // namespace
}  // namespace kvt::test
