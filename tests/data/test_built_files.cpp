// The data files that the build makes for the program: its message file
// holds a text for every number the program uses, and its language file the
// error-system table.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "mmi/frame/c_msg.h"
#include "platform/variant.h"
#include "resfile/datafile.h"
#include "resfile/intl.h"
#include "resfile/langtab.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

// Pairs the two numbers that one text has in the two program variants. Each row of kUsed is
// reduced by Pick to the number for the variant being built, and the first test looks that number
// up in the built message file. A -1 in either column means that the variant has no such message.
// The columns can't be derived from each other: {1, 0} differs by one, {274, 272} by two, and
// {222, 264} runs the other way. A number may also stand in both columns for unrelated rows, as
// 264 does.
struct Numbered {
  MessageId kvtw;
  MessageId qm230;  // -1: not a message of QM230KVT
};

// Every caption and text number that the program's code uses.
const Numbered kUsed[] = {
    // captions
    {1, 0},
    {2, 1},
    {3, 2},
    {51, 50},
    {63, 62},
    {98, 97},
    {222, 264},
    {159, -1},
    {227, -1},
    {229, -1},
    {274, 272},
    {276, 275},
    // shell, files, link and windows
    {4, 3},
    {5, 4},
    {7, 6},
    {8, 7},
    {10, 9},
    {11, 10},
    {12, 11},
    {13, 12},
    {14, 13},
    {15, 14},
    {16, 15},
    {17, 16},
    {21, 20},
    {22, 21},
    {23, 22},
    {24, 23},
    {26, 25},
    {27, 26},
    {28, 27},
    {29, 28},
    {30, 29},
    {37, 36},
    {40, 39},
    {43, 42},
    {50, 49},
    {52, 51},
    {55, 54},
    {57, 56},
    {58, 57},
    {64, 63},
    {65, 64},
    {66, 65},
    {67, 66},
    {68, 67},
    {69, 68},
    {71, 70},
    {73, 72},
    {75, 74},
    {77, 76},
    {81, 80},
    {82, 81},
    {83, 82},
    {84, 83},
    {85, 84},
    {86, 85},
    {87, 86},
    {88, 87},
    {89, 88},
    {90, 89},
    {91, 90},
    {92, 91},
    {93, 92},
    {112, 111},
    {119, 118},
    {200, 199},
    {205, 204},
    {206, 205},
    {207, 206},
    {215, 214},
    {221, 263},
    {223, 222},
    {225, 267},
    {72, 71},
    {101, 100},
    {102, 101},
    {440, 439},
    {441, 440},
    {226, 268},
    {228, -1},
    {234, 233},
    {236, 235},
    {237, 236},
    {238, 237},
    {275, 273},
    {277, 276},
    {278, 277},
    {279, -1},
    {400, 399},
    {401, 400},
    {404, -1},
    {405, -1},
    {409, -1},
    {414, -1},
    {415, -1},
    {-1, 53},
    // validation
    {123, -1},
    {139, -1},
    {141, -1},
    {142, -1},
    {145, 144},
    {147, 146},
    {153, -1},
    {167, -1},
    {171, -1},
    {172, -1},
    {173, -1},
    {174, -1},
    {176, -1},
    {179, -1},
    {180, -1},
    {188, -1},
    {191, -1},
    {192, -1},
    {193, -1},
    {194, -1},
    {201, -1},
    {202, -1},
    {203, -1},
    {210, -1},
    {211, -1},
    {217, -1},
    {219, -1},
    {220, -1},
    {241, -1},
    {242, -1},
    {243, -1},
    {244, -1},
    {245, -1},
    {246, -1},
    {247, -1},
    {248, -1},
    {249, -1},
    {250, -1},
    {251, -1},
    {252, -1},
    {253, -1},
    {254, -1},
    {255, -1},
    {256, -1},
    {260, -1},
    {261, -1},
    {262, -1},
    {263, -1},
    {264, -1},
    {265, -1},
    {266, -1},
    {267, -1},
    {268, -1},
    {269, -1},
    {270, -1},
    {271, -1},
    {272, -1},
    {273, -1},
    {280, -1},
    {281, -1},
    {282, -1},
    {283, -1},
    {395, -1},
    {396, -1},
    {397, -1},
    {398, -1},
    {399, -1},
    {402, -1},
    {403, -1},
    {406, -1},
    {408, -1},
    {410, -1},
    {411, -1},
    {412, -1},
    {413, -1},
    {416, -1},
    {418, -1},
    {419, -1},
    {430, 429},
    {431, 430},
    {-1, 258},
    {-1, 259},
    // the second model's channels and radio-wide options
    {-1, 122},
    {-1, 125},
    {-1, 160},
    {-1, 166},
    {-1, 170},
    {-1, 171},
    {-1, 172},
    {-1, 173},
    {-1, 175},
    {-1, 178},
    {-1, 179},
    {-1, 180},
    {-1, 181},
    {-1, 182},
    {-1, 183},
    {-1, 187},
    {-1, 188},
    {-1, 189},
    {-1, 190},
    {-1, 191},
    {-1, 192},
    {-1, 193},
    {-1, 194},
    {-1, 195},
    {-1, 196},
    {-1, 197},
    {-1, 200},
    {-1, 201},
    {-1, 202},
    {-1, 251},
    {-1, 252},
    {-1, 253},
    {-1, 254},
    {-1, 261},
    {-1, 262},
};

// Only the numbers listed in kUsed are checked, so a number newly used by the program needs its
// own row here, with -1 for a variant that lacks it.
TEST(BuiltMessageFile, HoldsATextForEveryNumberTheProgramUses) {
  C_DATA_FILE file(KVT_DATA_DIR "/nbxmsg.en");
  ASSERT_EQ(file.Error(), 0) << KVT_DATA_DIR;
  C_LANGUAGE_TABLE table("NBX_MSG_TABLE", &file, nullptr);
  ASSERT_GT(table.Count(), 0);
  for (const Numbered& n : kUsed) {
    // For {222, 264} this gives 222 in the KVTW build and 264 in the other one.
    const MessageId number = Pick(n.kvtw, n.qm230);
    // Zero is a real message number, as the row {1, 0} shows, so only negative values are skipped.
    if (number < 0) continue;
    const char* text = table.Message(number, false);
    // A null text ends the whole test here, because strlen below must not receive null; an empty
    // text is only recorded and the loop goes on.
    ASSERT_NE(text, nullptr) << "message " << number;
    EXPECT_GT(std::strlen(text), 0u) << "message " << number;
  }
  // Numbered entries carry the entry's number as their argument.
  if constexpr (kIsKvtw) {
    // These numbers also stand in the first column of kUsed, so the loop above has already proved
    // their texts non-null before strstr reads them. Keep the rows there if this list changes.
    for (int n : {194, 241, 406})
      EXPECT_NE(std::strstr(table.Message(static_cast<MessageId>(n), false), "%d"), nullptr) << n;
  } else {
    // The row {-1, 193} gives this text the same null check in the loop.
    EXPECT_NE(std::strstr(table.Message(193, false), "%d"), nullptr);
  }
  // The severity words of the validation log.
  EXPECT_STREQ(table.Message(Pick<MessageId>(205, 204), false), "Error");
  EXPECT_STREQ(table.Message(Pick<MessageId>(207, 206), false), "Information");
}

// Checks the path from a pair of numbers through the installed table to the box that the recorder
// captures.
TEST(BuiltMessageFile, ShowMessageTakesCaptionAndTextFromIt) {
  C_DATA_FILE file(KVT_DATA_DIR "/nbxmsg.en");
  C_LANGUAGE_TABLE table("NBX_MSG_TABLE", &file, nullptr);
  test::MessageRecorder boxes;
  InstallMessageTable(&table);
  // EXPECT rather than ASSERT, so that a failure still reaches the call that uninstalls the table.
  EXPECT_TRUE(ShowMessage(Pick<MessageId>(51, 50), Pick<MessageId>(12, 11), false));
  // The table is a local object, so it is uninstalled before the ASSERT below can leave the test
  // early.
  InstallMessageTable(nullptr);
  // Guards the indexing of the first box in the lines that follow.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, std::optional<std::string>("Error"));
  // Looks for one word only, so the message may be reworded as long as "layout" stays in it.
  EXPECT_NE(boxes.Boxes()[0].text.find("layout"), std::string::npos);
}

TEST(BuiltMessageFile, LanguageFileHoldsTheErrorSystemTable) {
  C_DATA_FILE file(KVT_DATA_DIR "/i18n.dat");
  ASSERT_EQ(file.Error(), 0);
  // Built from a class and a language here, the table gets its texts from the separate
  // LoadFromFile call, whose result is read through LoadError.
  C_LANGUAGE_TABLE table(kErrorSystemClass, "en");
  table.LoadFromFile(&file, nullptr);
  EXPECT_EQ(table.LoadError(), 0);
  // The count is exact: adding or dropping an entry in the language file's table fails here.
  ASSERT_EQ(table.Count(), 6);
  EXPECT_STREQ(table.Message(0, false), "Error");
  EXPECT_STREQ(table.Message(3, false), "ASTERISK");
}

}  // namespace
}  // namespace kvt
