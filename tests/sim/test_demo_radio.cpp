// The simulated radio that the run script starts: a read through the real
// serial layer gives a codeplug that passes every check, of a model the
// program knows, with the identity the radio reports.

#include <gtest/gtest.h>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "rif/models.h"
#include "rif/radmem.h"
#include "rif/service.h"
#include "tests/rif/link_support.h"
#include "tests/sim/demo_radio.h"
#include "tests/vud/codeplug_state.h"
#include "vud/rovididu.h"

namespace kvt::test {
namespace {

class DemoRadio : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    sim::SetUpDemoRadio(radio);
  }
  void TearDown() override { ResetCodeplugLayout(); }
};

TEST_F(DemoRadio, TellsAKnownModelWhoseRadioKindFitsItsCodeplugVersion) {
  radioService.AttachPort(port.get());
  std::string model, serial, version;
  ASSERT_EQ(radioService.ReadModelCode(model), 1);
  ASSERT_EQ(radioService.ReadSerialNumber(serial), 1);
  ASSERT_EQ(radioService.ReadCodeplugVersion(version), 1);
  radioService.AttachPort(nullptr);
  ASSERT_EQ(model.size(), 2u);
  const std::int16_t code =
      static_cast<std::int16_t>((static_cast<std::uint8_t>(model[0]) << 8) | static_cast<std::uint8_t>(model[1]));
  const MODEL_ROW& row = FindModelByCode(code);
  EXPECT_STREQ(row.modelNumber, "QM472-UHF20A00");
  EXPECT_EQ(row.radioKind, 2);
  EXPECT_EQ(version, "2 0");
  EXPECT_EQ(serial, sim::kDemoSerialNumber);
}

TEST_F(DemoRadio, ItsCodeplugReadsAndPassesEveryCheck) {
  UseRadioType(2);  // as the transfer window sets it from the version 2.0
  C_RADIO_STREAM stream{port.get()};
  C_RADIO_STORE store{&stream};
  ASSERT_EQ(store.Load(0), 0);
  EXPECT_EQ(workingCodeplug.Validate(), 1);
  const auto image = workingCodeplug.GetRawData()->Bytes();
  EXPECT_EQ((image[340] << 8) | image[341], 0x072B);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[342]), 10), sim::kDemoSerialNumber);
  EXPECT_EQ(workingCodeplug.personality.ChannelCount(), 8);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace kvt::test
