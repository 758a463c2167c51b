// Pictures of the 5-tone digit windows for the gallery (a person looks at
// them): every page of the decoders and the encoder sequences, the
// telegrams, the multicall window, each with a codeplug's values in it; and
// each window opened for every radio type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mmi/fivetone/fivetone_fixture.h"

namespace kvt::test {
namespace {

using FiveToneGallery = FiveToneTest;

TEST_F(FiveToneGallery, EveryPageOfTheFiveToneWindows) {
  LoadCodeplug(2);
  // Values worth showing: a full sequence, marks, a telegram of three.
  PutBytes(832, {0xD7, 0x1A, 0xB2, 0xC4, 17, 0xD2, 0x03, 0xB1, 0x8A, 0x44, 0x05, 0x3B});
  PutBytes(736, {0x51, 0x23, 0x4A, 0x00, 17, 12});
  PutBytes(704, {0x31, 0x23});
  PutBytes(952, {0x86, 0x2D, 0x09, 0x00, 0x05, 0x03, 0x00, 0x00});
  struct Shot {
    const char* item;
    EVENT_TYPE command;
    const char* notebook;
    int pages;
    const char* name;
  };
  const Shot shots[] = {{"M_DECODER_DEFN", kCommandDecoder, "NB_DECODER", 4, "decoders"},
                        {"M_ENCODE_SEQ", kCommandEncoderSequences, "NB_ENCODER", 2, "encoder_sequences"},
                        {"M_ENCODE_TGM", kCommandTelegrams, nullptr, 1, "telegrams"},
                        {"M_ADDRESS_DEFN", kCommandMulticall, nullptr, 1, "multicall"}};
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    Choose(shot.item);
    UIW_WINDOW* window = Open(shot.command);
    ASSERT_NE(window, nullptr);
    for (int page = 0; page < shot.pages; ++page) {
      if (shot.notebook != nullptr) PickPage(window, shot.notebook, page);
      SaveWindowPicture(window,
                        std::string(shot.name) + (shot.pages > 1 ? "_page" + std::to_string(page + 1) : ""));
    }
    Screenshot(std::string(shot.name) + "_in_main_window");
    Post(EVT_CANCEL);
    EXPECT_EQ(Open(shot.command), nullptr);
  }
}

using FiveToneWindows = FiveToneTest;

// Each window opens from its menu item for every radio type, finds every
// field it names (the audit hears of any it misses) and closes on Cancel
// without changing the codeplug.
TEST_F(FiveToneWindows, OpenForEveryRadioTypeAndCloseOnCancel) {
  struct Window {
    const char* item;
    EVENT_TYPE command;
    const char* cancel;
  };
  const Window windows[] = {{"M_DECODER_DEFN", kCommandDecoder, "DEC_1_BTN_CANCEL"},
                            {"M_ENCODE_SEQ", kCommandEncoderSequences, "BTN_ENC_1_CANCEL"},
                            {"M_ENCODE_TGM", kCommandTelegrams, "BTN_CANCEL"},
                            {"M_ADDRESS_DEFN", kCommandMulticall, "BTN_CANCEL"}};
  for (std::int16_t type = 1; type <= 4; ++type) {
    LoadCodeplug(type);
    const std::vector<std::uint8_t> before = WorkingBytes();
    for (const Window& w : windows) {
      SCOPED_TRACE(std::string(w.item) + " type " + std::to_string(type));
      boxes.ForgetAnswers();
      boxes.Clear();
      Choose(w.item);
      UIW_WINDOW* window = Open(w.command);
      ASSERT_NE(window, nullptr);
      EXPECT_TRUE(boxes.Boxes().empty());
      Press(window, w.cancel);
      EXPECT_EQ(Open(w.command), nullptr);
      EXPECT_EQ(WorkingBytes(), before);
    }
  }
}

}  // namespace
}  // namespace kvt::test
