// The channel-window base: frequency conversions with band clamp and raster,
// KQ and DKQ conversions, and the commit and undo of every channel between
// the working and the saved codeplug.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/number.h"
#include "kit/number_value.h"
#include "mmi/channels/channel_window.h"
#include "mmi/frame/commands.h"
#include "tests/dm/codeplug_images.h"
#include "tests/mmi/frame/main_screen_fixture.h"

namespace kvt::test {
namespace {

class ChannelWindowBase : public MainScreenTest {
protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    if constexpr (kIsQm230) {
      LoadQm230Codeplug();
    } else {
      LoadCodeplug(3);
    }
  }
  void TearDown() override {
    window.reset();
    MainScreenTest::TearDown();
  }
  // A base window on a layout every program has; never shown.
  C_CHANNEL_WINDOW& Window() {
    if (!window) window = std::make_unique<C_CHANNEL_WINDOW>("W_CONFIGURE");
    return *window;
  }
  // A frequency field of the window, in MHz with six decimals.
  UIW_BIGNUM* Field() {
    if (field == nullptr) {
      field = new UIW_BIGNUM(0, 0, 12, UI_BIGNUM(0), nullptr, 6);
      Window().Add(field);
    }
    return field;
  }
  void Type(double mhz) {
    UI_BIGNUM value = UI_BIGNUM::FromDouble(mhz);
    Field()->Information(kInfoSetValue, &value);
  }
  double Shown() {
    UI_BIGNUM value;
    Field()->Information(kInfoGetValue, &value);
    return value.ToDouble();
  }
  std::size_t Posted(EVENT_TYPE type) {
    std::size_t n = 0;
    UI_EVENT event;
    while (app->eventManager->Get(event, kGetNoWait) == 0) n += event.type == type ? 1 : 0;
    return n;
  }

  std::unique_ptr<C_CHANNEL_WINDOW> window;
  UIW_BIGNUM* field = nullptr;
};

TEST_F(ChannelWindowBase, BandClampKeepsSevenMegahertzOfMargin) {
  struct Case {
    std::int32_t hz, expected;
  };
  const Case cases[] = {
      {180'000'000, 180'000'000},   {181'000'000, 181'000'000}, {181'000'001, 174'000'000},
      {181'500'000, 174'000'000},   {129'000'000, 129'000'000}, {128'000'000, 136'000'000},
      {2'147'483'647, 174'000'000},
  };
  for (const Case& c : cases) EXPECT_EQ(Window().ClampToBand(c.hz, 136'000'000, 174'000'000), c.expected) << c.hz;
  // An upper edge near the top of the range does not wrap with the margin.
  EXPECT_EQ(Window().ClampToBand(2'147'000'000, 136'000'000, 2'146'000'000), 2'147'000'000);
}

TEST_F(ChannelWindowBase, RasterRoundsDownToTheHigherOfTheTwoRasters) {
  struct Case {
    std::int32_t hz, expected;
  };
  const Case cases[] = {
      {146'012'400, 146'010'000}, {146'012'499, 146'010'000}, {146'012'500, 146'012'500},
      {146'012'600, 146'012'500}, {146'025'000, 146'025'000}, {146'010'000, 146'010'000},
  };
  for (const Case& c : cases) EXPECT_EQ(Window().RoundToChannelGrid(c.hz), c.expected) << c.hz;
}

TEST_F(ChannelWindowBase, FrequencyStoreRoundsClampsAndZeroMeansReceiveOnly) {
  CHANNEL_WINDOW_RECORD& record = Window().windowRecord;
  struct Case {
    double mhz;
    std::int32_t storedHz;
    std::int32_t receiveOnly;
  };
  const Case cases[] = {
      {446.0124, 446'010'000, 0},     // 5 kHz raster below
      {446.0126, 446'012'500, 0},     // 6.25 kHz raster below
      {446.0099999, 446'010'000, 0},  // half up to the Hz first
      {2500.0, 527'000'000, 0},       // beyond the fixed band: its edge, no overflow
      {0.0, 527'000'000, 1},          // receive only, the frequency kept
  };
  for (const Case& c : cases) {
    Type(c.mhz);
    Window().ExchangeFrequency(Field(), &record.TxFrequency, &record.RxOnly, 1);
    EXPECT_EQ(record.TxFrequency.Value(), c.storedHz) << c.mhz;
    EXPECT_EQ(record.RxOnly.Value(), c.receiveOnly) << c.mhz;
  }
  Window().ExchangeFrequency(Field(), &record.TxFrequency, &record.RxOnly, 0);
  EXPECT_EQ(Shown(), 0.0) << "a receive-only channel shows 0";
  Window().ShowFrequency(Field(), &record.TxFrequency, 0);
  EXPECT_DOUBLE_EQ(Shown(), 527.0);
}

TEST_F(ChannelWindowBase, AFrequencyTheCodeCannotHoldKeepsTheOldOne) {
  CHANNEL_WINDOW_RECORD& record = Window().windowRecord;
  record.TxFrequency.Set(450'000'000);
  record.RxOnly.Set(0);
  // Base 400 MHz: 390 MHz lies below it, 700 MHz is beyond the fixed band
  // and clamps to 527 MHz, which the code still holds.
  Type(390.0);
  Window().ExchangeFrequency(Field(), &record.TxFrequency, &record.RxOnly, 1);
  EXPECT_EQ(record.TxFrequency.Value(), 450'000'000);
  EXPECT_DOUBLE_EQ(Shown(), 450.0) << "the field shows what is kept";
}

TEST_F(ChannelWindowBase, DkqCodesAreThreeOctalDigits) {
  EXPECT_EQ(Window().EncodeDkqCode(754), 0x1EC);
  EXPECT_EQ(Window().EncodeDkqCode(23), 0x13);
  EXPECT_EQ(Window().DecodeDkqCode(0x13), 23.0);
  for (std::uint32_t code : dkqCodeTable) {
    EXPECT_EQ(Window().DecodeDkqCode(Window().EncodeDkqCode(static_cast<std::int32_t>(code))), code);
  }
  EXPECT_EQ(Window().ToStoredUnits(100.0), 1200.0);
  EXPECT_EQ(Window().ToShownUnits(1200.0), 100.0);
}

TEST_F(ChannelWindowBase, KqToneIndexGivesTheSquelchListNumber) {
  struct Case {
    double tone;
    std::int32_t entry;
  };
  const Case cases[] = {{67.0, 4}, {100.0, 16}, {250.3, 43}, {64.0, 1}, {101.0, 1}, {0.0, 0}};
  for (const Case& c : cases) EXPECT_EQ(Window().KqToneIndex(c.tone, 2, 46), c.entry) << c.tone;
}

TEST_F(ChannelWindowBase, CommitPostsDataChangedOnlyWhenAChannelDiffers) {
  C_CHANNEL_WINDOW& w = Window();
  w.recordCount = C_CHANNEL_WINDOW::ChannelCount(false);
  ASSERT_EQ(w.recordCount, 3);
  w.currentRecord = 1;
  C_CHANNEL_WINDOW::AssignRecord(w.windowRecord, *C_CHANNEL_WINDOW::WorkingRecord(1));
  Settle();
  w.ExchangeAll(1);
  EXPECT_EQ(Posted(EVT_DATA_CHANGED), 0u);
  EXPECT_EQ(w.currentRecord, 4) << "the loop counter is left behind the last record";

  C_CHANNEL_WINDOW::WorkingRecord(2)->TalkAround.Set(1);
  w.currentRecord = 1;
  C_CHANNEL_WINDOW::AssignRecord(w.windowRecord, *C_CHANNEL_WINDOW::WorkingRecord(1));
  w.ExchangeAll(1);
  EXPECT_EQ(Posted(EVT_DATA_CHANGED), 1u);
  EXPECT_EQ(C_CHANNEL_WINDOW::SavedRecord(2)->TalkAround.Value(), 1);

  C_CHANNEL_WINDOW::WorkingRecord(3)->TalkAround.Set(1);
  w.ExchangeAll(0);
  EXPECT_EQ(C_CHANNEL_WINDOW::WorkingRecord(3)->TalkAround.Value(), 0) << "undo takes the saved channel back";
  EXPECT_EQ(Posted(EVT_DATA_CHANGED), 0u);
}

}  // namespace
}  // namespace kvt::test
