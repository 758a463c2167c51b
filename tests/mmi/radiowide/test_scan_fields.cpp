// Numbered list items named from their field (exchange, pruning and removal
// agree on "WFB_<stem>_<n>"), and the scan windows' channel fields that both
// programs build: preset and priority channels and the list slots, with the
// channel exchange that stores an empty slot as 255.

#include "dm/cp_image.h"
#include "dm/e_bf8.h"
#include "dm/scan_con.h"
#include "kit/button.h"
#include "kit/list.h"
#include "kit/spin.h"
#include "kit/text.h"
#include "mmi/fields/c_spin.h"
#include "mmi/fields/c_window.h"
#include "mmi/radiowide/scan_fields.h"
#include "tests/mmi/frame/frame_support.h"

namespace kvt::test {
namespace {

using ScanFields = FrameTest;

// A whole byte of the image, read and written through an element so that it
// works on either program's image.
std::int32_t ByteAt(C_CODEPLUG_IMAGE& image, std::uint16_t address) {
  C_BF8_ELEMENT byte(&image, address, kElementId, 0, 255, 1, 0xFF);
  std::int32_t value = 0;
  byte.Get(value);
  return value;
}
void SetByteAt(C_CODEPLUG_IMAGE& image, std::uint16_t address, std::int32_t value) {
  C_BF8_ELEMENT byte(&image, address, kElementId, 0, 255, 1, 0xFF);
  byte.Set(value);
}

// Builds the ids with OptionItemName, so the list holds what the exchange looks for: WFI_BUTTON1
// with 17 gives WFB_BUTTON1_17. The numbers may have gaps, and the caller does not delete the
// returned combo box.
UIW_COMBO_BOX* NumberedList(UIW_WINDOW& window, const char* name, std::initializer_list<int> numbers) {
  auto* combo = static_cast<UIW_COMBO_BOX*>(window.Add(new UIW_COMBO_BOX(1, 1, 12)));
  combo->SetStringId(name);
  for (int n : numbers) {
    const std::string id = OptionItemName(name, n);
    auto* item = new UIW_BUTTON(0, 0, 10, id.c_str());
    item->SetStringId(id.c_str());
    combo->Add(item);
  }
  return combo;
}

TEST_F(ScanFields, ItemNamesComeFromTheFieldNameWithWfb) {
  EXPECT_EQ(OptionItemName("WFI_HOOK", 2), "WFB_HOOK_2");
  EXPECT_EQ(OptionItemName("WFI_GP3_MODE", 65), "WFB_GP3_MODE_65");
  struct Case {
    const char* item;
    bool numbered;
    std::int32_t n;
  };
  // WFB_GP3_MODE_LEVEL_1 ends in a number but belongs to a longer stem. WFB_GP3_MODE_0 shows that
  // 0 is a valid number, so the return value, not n, tells a match.
  for (const Case& c : {Case{"WFB_GP3_MODE_65", true, 65}, Case{"WFI_GP3_MODE_65", false, 0},
                        Case{"WFB_GP3_MODE_", false, 0}, Case{"WFB_GP3_MODE_6x", false, 0},
                        Case{"WFB_GP3_MODE_LEVEL_1", false, 0}, Case{"WFB_GP3_MODE_0", true, 0}}) {
    SCOPED_TRACE(c.item);
    // Starting from -1 makes an unwritten n show up, even in the case that expects 0.
    std::int32_t n = -1;
    EXPECT_EQ(OptionItemNumber("WFI_GP3_MODE", c.item, n), c.numbered);
    if (c.numbered) {
      EXPECT_EQ(n, c.n);
    }
  }
}

TEST_F(ScanFields, ExchangeSelectionAndRemovalFindTheSameItems) {
  UIW_WINDOW window(0, 0, 40, 6);
  // The numbers are not positions: 17 is the third item, so a lookup by index would not find it.
  auto* list = NumberedList(window, "WFI_BUTTON1", {0, 11, 17, 22});
  C_CODEPLUG_IMAGE image;
  C_BF8_ELEMENT element(&image, 10, kElementId, 0, 255, 1, 0xFF);

  SetByteAt(image, 10, 17);
  FieldExchangeOption(list, &element, 0);
  EXPECT_STREQ(list->Current()->StringId(), "WFB_BUTTON1_17") << "a load selects the stored number";

  // Taking out 11 moves 22 from the fourth place to the third; the steps below still reach it by
  // its number.
  EXPECT_TRUE(RemoveOptionItem(list, 11));
  EXPECT_FALSE(RemoveOptionItem(list, 11)) << "removed once";
  EXPECT_EQ(FindOptionItem(list, 11), nullptr);
  EXPECT_TRUE(SelectOptionItem(list, 22));
  // The last argument gives the direction: 0 above loads the element into the list, 1 stores the
  // selection and returns its number.
  EXPECT_EQ(FieldExchangeOption(list, &element, 1), 22);
  EXPECT_EQ(ByteAt(image, 10), 22) << "a store writes the chosen item's number";
}

TEST_F(ScanFields, PresetChannelsStartAtOneAndPriorityAtNone) {
  UIW_WINDOW window(0, 0, 40, 8);
  C_CODEPLUG_IMAGE image;
  C_SCAN_CONFIGURATION scan(&image, 0);
  struct Case {
    const char* name;
    C_CODEPLUG_ELEMENT* element;
    std::int32_t maximum;
    const char* range;
  };
  // The maximum comes from the caller, so one element gets 1..16 in the first case and 1..10 in
  // the second; the lower bound follows from the name.
  for (const Case& c : {Case{"WFI_SCAN_PRESET_CHN_A", &scan.DesignatedTxChannel, 16, "1..16"},
                        Case{"WFI_SCAN_PRESET_CHN_B", &scan.DesignatedTxChannel, 10, "1..10"},
                        Case{"WFI_SCAN_PRI_CHN_A", &scan.PriorityChannel, 16, "0..16"}}) {
    SCOPED_TRACE(c.name);
    UI_WINDOW_OBJECT* placeholder = window.Add(new UIW_STRING(2, 2, 6, ""));
    placeholder->SetStringId(c.name);
    // The region is read now because the set-up call replaces the placeholder and sets this
    // pointer to null.
    const UI_REGION place = placeholder->Region();
    DERI_CHANNEL* field = SetupPresetChannels(placeholder, c.element, c.maximum);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(placeholder, nullptr);
    EXPECT_EQ(field->StringId(), std::string(c.name) + "_CHAN");
    ASSERT_NE(field->Parent(), nullptr);
    EXPECT_STREQ(field->Parent()->StringId(), c.name) << "the spin control takes the placeholder's name";
    EXPECT_EQ(field->Parent()->Region().left, place.left);
    EXPECT_EQ(field->RangeText(), c.range);
    EXPECT_EQ(field->minimum, PresetChannelMinimum(c.name));
    // The spin leaves the window before it is deleted, so the window keeps no pointer to it when
    // the next case adds its own.
    window.Subtract(field->Parent());
    delete field->Parent();
  }
}

TEST_F(ScanFields, AnEmptySlotStoresNoChannelAndNoChannelLoadsEmpty) {
  UIW_WINDOW window(0, 0, 40, 8);
  C_CODEPLUG_IMAGE image;
  C_SCAN_CONFIGURATION scan(&image, 0);
  UI_WINDOW_OBJECT* placeholder = window.Add(new UIW_STRING(2, 2, 6, ""));
  placeholder->SetStringId("WFI_SCAN_CHANNEL1");
  DERI_CHANNEL* slot = MakeChannelSlot(placeholder, &scan.ListEntry(1), 128);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->RangeText(), "0..128");
  struct Case {
    const char* typed;
    std::uint8_t stored;
  };
  // Channels are typed from 1 and stored from 0: 5 becomes 4 and 128 becomes 127. Blank and 0 both
  // store the same value.
  for (const Case& c : {Case{"", 255}, Case{"0", 255}, Case{"5", 4}, Case{"128", 127}}) {
    SCOPED_TRACE(c.typed);
    slot->SetText(c.typed);
    FieldExchangeChannel(slot, &scan.ListEntry(1), 1);
    EXPECT_EQ(ByteAt(image, 5), c.stored);
  }
  // The slot still shows 128 from the last case, so the blank text below can only come from this
  // load.
  SetByteAt(image, 5, 255);
  FieldExchangeChannel(slot, &scan.ListEntry(1), 0);
  EXPECT_EQ(slot->Text(), "") << "no channel shows as an empty slot";
  SetByteAt(image, 5, 6);
  FieldExchangeChannel(slot, &scan.ListEntry(1), 0);
  EXPECT_EQ(slot->Text(), "7");
}

}  // namespace
}  // namespace kvt::test
