// The keyboard and the page buttons of the 5-tone windows: Enter is OK and
// Escape is Cancel in each; the page buttons turn the notebooks round; a
// refused OK of the decoders turns back to the first page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mmi/fivetone/fivetone_fixture.h"

namespace kvt::test {
namespace {

using FiveToneKeys = FiveToneTest;

// Per window: a field whose change shows in the bytes, how to change it, and
// the bytes that hold it. The digit fields take Enter themselves (it folds
// what was typed), so the keys go to fields without a function of their own.
TEST_F(FiveToneKeys, EnterIsOkAndEscapeIsCancel) {
  struct Case {
    const char* item;
    EVENT_TYPE command;
    const char* field;
    const char* choose;  // an entry to choose; null: tick the box or type "800"
    std::uint32_t address;
  };
  const Case cases[] = {{"M_DECODER_DEFN", kCommandDecoder, "WFI_GR_6", nullptr, 842},
                        {"M_ENCODE_SEQ", kCommandEncoderSequences, "WFI_ENC_EFT_1_INT", nullptr, 740},
                        {"M_ENCODE_TGM", kCommandTelegrams, "WFI_TGM_01_01", "16", 704},
                        {"M_ADDRESS_DEFN", kCommandMulticall, "WFI_VAR_1_FROM_M1", "d", 953}};
  LoadCodeplug(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      const std::vector<std::uint8_t> before = BytesOf(savedCodeplug, c.address, 1);
      boxes.ForgetAnswers();
      boxes.Clear();
      Choose(c.item);
      UIW_WINDOW* window = Open(c.command);
      ASSERT_NE(window, nullptr);
      if (c.choose != nullptr) {
        ChooseEntry(window, c.field, c.choose);
      } else if (In(window, c.field)->ClassId() == kClassButton) {
        Press(window, c.field);
      } else {
        TypeInto(window, c.field, "800");
      }
      PressIn(window, c.field, key);
      EXPECT_EQ(Open(c.command), nullptr) << (key == Qt::Key_Escape ? "Escape" : "Enter") << " closes the window";
      EXPECT_TRUE(boxes.Boxes().empty()) << BoxTexts().front();
      if (key == Qt::Key_Escape) {
        EXPECT_EQ(BytesOf(workingCodeplug, c.address, 1), before) << "Escape keeps nothing";
      } else {
        EXPECT_NE(BytesOf(savedCodeplug, c.address, 1), before) << "Enter commits";
      }
    }
  }
}

TEST_F(FiveToneKeys, PageButtonsTurnTheNotebooksRound) {
  LoadCodeplug(2);
  Choose("M_DECODER_DEFN");
  UIW_WINDOW* decoders = Open(kCommandDecoder);
  ASSERT_NE(decoders, nullptr);
  struct Step {
    const char* button;
    int page;
  };
  for (const Step& s :
       {Step{"WFI_DEC_1_NB", 1}, Step{"WFI_DEC_2_NB", 2}, Step{"WFI_DEC_3_NB", 3}, Step{"WFI_DEC_4_NB", 0},
        Step{"WFI_DEC_1_PB", 3}, Step{"WFI_DEC_4_PB", 2}, Step{"WFI_DEC_3_PB", 1}, Step{"WFI_DEC_2_PB", 0}}) {
    SCOPED_TRACE(s.button);
    Press(decoders, s.button);
    EXPECT_EQ(PageShown(decoders, "NB_DECODER"), s.page);
  }
  Press(decoders, "DEC_1_BTN_CANCEL");

  Choose("M_ENCODE_SEQ");
  UIW_WINDOW* sequences = Open(kCommandEncoderSequences);
  ASSERT_NE(sequences, nullptr);
  for (const Step& s :
       {Step{"BTN_ENC_1_NB", 1}, Step{"BTN_ENC_2_PB", 0}, Step{"BTN_ENC_1_PB", 1}, Step{"BTN_ENC_2_NB", 0}}) {
    SCOPED_TRACE(s.button);
    Press(sequences, s.button);
    EXPECT_EQ(PageShown(sequences, "NB_ENCODER"), s.page);
  }
}

// The marks are on the first page: a refused OK from another page turns
// there, so that the user sees what to change.
TEST_F(FiveToneKeys, ARefusedDecoderOkTurnsToTheFirstPage) {
  UIW_WINDOW* window = OpenFromMenu("M_DECODER_DEFN", kCommandDecoder);
  ASSERT_NE(window, nullptr);
  for (const char* box : {"WFI_GR_0", "WFI_GR_1", "WFI_GR_2", "WFI_GR_3"}) {
    if (!Ticked(window, box)) Press(window, box);
  }
  PickPage(window, "NB_DECODER", 2);
  boxes.Answer(false);
  Press(window, "DEC_3_BTN_OK");
  EXPECT_TRUE(Asked(227, 228));
  ASSERT_EQ(Open(kCommandDecoder), window);
  EXPECT_EQ(PageShown(window, "NB_DECODER"), 0);
}

}  // namespace
}  // namespace kvt::test
