// Stored windows: encoding and decoding of the records of a screen file,
// damaged input, and the screen files the build makes.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/record.h"
#include "resfile/datafile.h"

namespace kvt {
namespace {

// Builds window trees of UI_RECORD in memory, turns them into bytes with EncodeWindow and reads
// them back with DecodeWindowBytes, which returns 0 on success and an error code otherwise. Most
// bad input is made by encoding a good tree and patching bytes at offsets worked out from the
// layout: four bytes of signature and version, then records that start with a two-byte class and a
// four-byte size. Both directions must get the same UI_PROGRAM, since the program decides which
// class part an id such as 3501 carries. The last test reads screen files below KVT_DATA_ROOT
// instead.
UI_RECORD Leaf(std::uint16_t classId, const std::string& id) {
  UI_RECORD r;
  r.classId = classId;
  r.stringId = id;
  r.left = 1;
  r.top = 2;
  r.right = 10;
  r.bottom = 2;
  return r;
}

// A window with one object of every class part, each part filled with
// values that differ from the defaults, so a field read in the wrong order
// or skipped shows.
UI_RECORD EveryClassPart() {
  UI_RECORD root = Leaf(kClassWindow, "W_ALL");
  root.numberId = -3;
  root.woFlags = 0x0804;
  root.status = 0x0040;
  root.kitFlags = kKitFlagModal | kKitFlagNoDestroy;
  root.font = 3;
  root.userFunction = "callback";
  root.helpContext = 77;
  root.text = "All \xE4 fields";
  UI_RECORD title = Leaf(kClassTitle, "");
  title.numberId = -5;
  title.text = "All";
  root.children.push_back(title);

  UI_RECORD button = Leaf(kClassButton, "BTN_OK");
  button.buttonFlags = 0x0210;
  // -70000 does not fit in 16 bits, so a value stored in two bytes would come back changed.
  button.value = -70000;
  button.style = kButtonOption;
  UI_RECORD item = Leaf(kClassPopUpItem, "WFM_ITEM");
  item.value = 20070;
  item.style = kItemSeparator;
  item.shortcut = "Ctrl+PgDown";
  UI_RECORD string = Leaf(kClassString, "WFI_NAME");
  string.maxLength = 12;
  UI_RECORD text = Leaf(kClassText, "WFI_TEXT");
  text.maxLength = 400;
  UI_RECORD formatted = Leaf(kClassFormattedString, "WFI_FMT");
  formatted.maxLength = 9;
  formatted.mask = "___-_____";
  UI_RECORD integer = Leaf(kClassInteger, "WFI_INT");
  integer.numberFlags = 0x0100;
  integer.maxLength = 5;
  integer.rangeText = "1..128";
  UI_RECORD bignum = Leaf(kClassBignum, "WFI_BIG");
  bignum.numberFlags = 6;
  bignum.maxLength = 11;
  bignum.rangeText = "403.0..470.0";
  UI_RECORD real = Leaf(kClassReal, "WFI_REAL");
  real.numberFlags = 2;
  real.maxLength = 7;
  real.rangeText = "-1.5..2.5";
  UI_RECORD combo = Leaf(kClassComboBox, "WFI_COMBO");
  combo.rows = 6;
  combo.children.push_back(button);
  UI_RECORD spin = Leaf(kClassSpinControl, "WFI_SPIN");
  spin.delta = 5;
  spin.children.push_back(integer);
  UI_RECORD scroll = Leaf(kClassScrollBar, "NUMID_VT_SCROLL");
  scroll.orientation = 1;
  scroll.minimum = -2;
  scroll.maximum = 99;
  scroll.value = 17;
  UI_RECORD icon = Leaf(kClassIcon, "ICN_Q");
  icon.imageName = "QUESTION";
  UI_RECORD table = Leaf(kClassTable, "TBL");
  table.recordCount = 300;
  table.children.push_back(Leaf(kClassTableRecord, "REC"));
  UI_RECORD group = Leaf(kClassGroup, "GRP");
  group.children.push_back(string);

  // Button, integer and string are left out because they already sit inside combo, spin and group;
  // the title went into the root first. The records are copied here, so their own children must be
  // in place before this loop.
  for (const UI_RECORD& r : {item, text, formatted, bignum, real, combo, spin, scroll, icon, table, group}) {
    root.children.push_back(r);
  }
  return root;
}

TEST(StoredWindow, EveryClassPartSurvivesEncodeAndDecode) {
  for (UI_PROGRAM program : {UI_PROGRAM::KVTW, UI_PROGRAM::QM230KVT}) {
    const UI_RECORD root = EveryClassPart();
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(EncodeWindow(root, bytes, program));
    UI_RECORD back;
    ASSERT_EQ(DecodeWindowBytes(bytes.data(), bytes.size(), back, program), 0);
    EXPECT_TRUE(back == root);
  }
}

TEST(StoredWindow, MinimalWindowHasThePinnedBytes) {
  // The stored form is read by every screen file a program ships with; this
  // pins it so that a change of order or width shows here first.
  UI_RECORD root;
  root.classId = kClassWindow;
  root.stringId = "W";
  root.right = 3;
  root.bottom = 1;
  root.text = "T";
  UI_RECORD button;
  button.classId = kClassButton;
  // Numbers are stored low byte first. 0x0200 becomes 00 02, so the last zero of the empty-fields
  // rows below is already the low byte of these flags, and 10000, which is 0x2710, becomes 10 27
  // 00 00.
  button.buttonFlags = 0x0200;
  button.value = 10000;
  root.children.push_back(button);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(EncodeWindow(root, bytes, UI_PROGRAM::KVTW));
  // A record's size counts its own six-byte head and its children. The button has 6 for the head,
  // 25 of common fields, 7 of class part and 2 for the child count, which makes 40. The root has
  // 6, then 25 plus the letters W and T, 2 for the count and the button's 40, which makes 75.
  const std::vector<std::uint8_t> expected = {
      0x4B, 0x57, 0x01, 0x00,                          // signature, version
      0xEF, 0x03, 0x4B, 0x00, 0x00, 0x00,              // 1007, size 75
      0x01, 0x00, 'W',  0x00, 0x00,                    // "W", number id 0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              // flags, status, kit flags
      0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00,  // 0,0-3,1
      0x00, 0x00, 0x00, 0x00, 0x00,                    // font, no user function, help 0
      0x01, 0x00, 'T',                                 // text
      0x01, 0x00,                                      // one child
      0x02, 0x00, 0x28, 0x00, 0x00, 0x00,              // button, size 40
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // empty fields
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x02, 0x10, 0x27, 0x00, 0x00, 0x00,  // flags 0x0200, value 10000, push
      0x00, 0x00,                          // no children
  };
  EXPECT_EQ(bytes, expected);
}

TEST(StoredWindow, ProgramClassesTakeTheirProgramsBaseClassPart) {
  // 3501 is a frequency field (bignum) in KVTW and a plain combo box in
  // QM230KVT: the same stored class id carries different class parts.
  EXPECT_EQ(RecordBaseClass(3501, UI_PROGRAM::KVTW), kClassBignum);
  EXPECT_EQ(RecordBaseClass(3501, UI_PROGRAM::QM230KVT), kClassComboBox);
  EXPECT_EQ(RecordBaseClass(3505, UI_PROGRAM::KVTW), kClassSpinControl);
  EXPECT_EQ(RecordBaseClass(3507, UI_PROGRAM::QM230KVT), kClassSpinControl);
  EXPECT_EQ(RecordBaseClass(3506, UI_PROGRAM::KVTW), 0);
  EXPECT_EQ(RecordBaseClass(3508, UI_PROGRAM::QM230KVT), 0);

  UI_RECORD root = Leaf(kClassWindow, "W");
  UI_RECORD frequency = Leaf(3501, "WFI_TX_FREQ");
  // These fields belong to a bignum part, so the range text comes back only if 3501 is treated as
  // a bignum in both directions.
  frequency.numberFlags = 6;
  frequency.rangeText = "1..2";
  root.children.push_back(frequency);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(EncodeWindow(root, bytes, UI_PROGRAM::KVTW));
  UI_RECORD back;
  ASSERT_EQ(DecodeWindowBytes(bytes.data(), bytes.size(), back, UI_PROGRAM::KVTW), 0);
  EXPECT_EQ(back.children.at(0).rangeText, "1..2");
  // Read as QM230KVT's combo box the class part is two bytes, so the record
  // does not end where its size says.
  EXPECT_NE(DecodeWindowBytes(bytes.data(), bytes.size(), back, UI_PROGRAM::QM230KVT), 0);
}

// Helpers to damage an encoded window at known places.
std::vector<std::uint8_t> Encoded(const UI_RECORD& root) {
  std::vector<std::uint8_t> bytes;
  // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and do not
  // compile in a function that returns the bytes.
  EXPECT_TRUE(EncodeWindow(root, bytes, UI_PROGRAM::KVTW));
  return bytes;
}

// Overwrites two bytes in place; b must already hold at + 2 bytes, since the vector does not grow.
void PutU16At(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) { PutU16(b.data() + at, v); }
void PutU32At(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) { PutU32(b.data() + at, v); }

TEST(StoredWindow, EveryTruncationIsRefused) {
  const std::vector<std::uint8_t> bytes = Encoded(EveryClassPart());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    // The prefix is copied so that the decoder gets a buffer of n bytes with no full window behind
    // it; n = 0 gives an empty vector.
    const std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    UI_RECORD back;
    // Filled beforehand, so that an early return that leaves the output untouched fails the
    // comparison with a fresh record.
    back.text = "left over";
    EXPECT_NE(DecodeWindowBytes(shorter.data(), shorter.size(), back, UI_PROGRAM::KVTW), 0) << n << " bytes";
    EXPECT_TRUE(back == UI_RECORD{}) << "a failed decode leaves the record cleared";
  }
}

TEST(StoredWindow, DamagedInputEndsWithItsError) {
  UI_RECORD root = Leaf(kClassWindow, "W");
  root.children.push_back(Leaf(kClassPrompt, "P"));
  const std::vector<std::uint8_t> good = Encoded(root);
  // Offsets: 0 signature, 2 version, 4 root class, 6 root size, 10 stringId length.
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::int16_t error;
  };
  // The prompt is the last record: its head starts 'childSize' bytes before the end.
  std::vector<std::uint8_t> lone = Encoded(Leaf(kClassPrompt, "P"));
  // Encoded alone, the prompt is all that follows the 4 bytes of signature and version, so the
  // remainder is also its size as a child.
  const std::size_t childSize = lone.size() - 4;
  const std::size_t childStart = good.size() - childSize;
  // The child count is the last field before the children, so the root's two-byte count ends where
  // its first child starts.
  const std::size_t rootCountAt = childStart - 2;
  // A root size equal to the whole buffer runs 4 bytes past the end, because the root starts at
  // offset 4. A child size of 12 leaves 6 bytes after the head: 3 for the string id, 2 for the
  // number id, and then the flags are cut in half. 2000 children are within the limit of 2048, so
  // that case is refused for the missing bytes and not for the count.
  const Case cases[] = {
      {"wrong signature", [](auto& b) { b[0] = 0x00; }, kRecordBadSignature},
      {"unknown version", [](auto& b) { PutU16At(b, 2, 2); }, kRecordBadVersion},
      {"root size past the end", [](auto& b) { PutU32At(b, 6, static_cast<std::uint32_t>(b.size())); },
       kRecordBadSize},
      {"root size below its head", [](auto& b) { PutU32At(b, 6, 3); }, kRecordBadSize},
      {"child size past its parent",
       [&](auto& b) { PutU32At(b, childStart + 2, static_cast<std::uint32_t>(childSize + 1)); }, kRecordBadSize},
      {"child size short of its fields", [&](auto& b) { PutU32At(b, childStart + 2, 12); }, kRecordShort},
      {"string id longer than 64", [](auto& b) { PutU16At(b, 10, 65); }, kRecordLongString},
      {"more than 2048 children", [&](auto& b) { PutU16At(b, rootCountAt, 2049); }, kRecordTooManyChildren},
      {"more children than bytes", [&](auto& b) { PutU16At(b, rootCountAt, 2000); }, kRecordBadSize},
      {"a child too few: bytes left in the root", [&](auto& b) { PutU16At(b, rootCountAt, 0); }, kRecordBadSize},
      {"bytes after the root", [](auto& b) { b.push_back(0); }, kRecordTrailing},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    UI_RECORD back;
    EXPECT_EQ(DecodeWindowBytes(bytes.data(), bytes.size(), back, UI_PROGRAM::KVTW), c.error) << c.what;
  }
}

TEST(StoredWindow, NestingBeyondSixteenIsRefusedBothWays) {
  UI_RECORD root = Leaf(kClassWindow, "W");
  // Walks down to the innermost record. The pointer stays valid because each push_back goes into
  // the still empty children of the current record, so no vector holding an ancestor is
  // reallocated.
  UI_RECORD* at = &root;
  // The root is level 1, so counting from 2 to 16 adds 15 groups and makes sixteen levels.
  for (int depth = 2; depth <= kMaxRecordDepth; ++depth) {
    at->children.push_back(Leaf(kClassGroup, "G"));
    at = &at->children.back();
  }
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(EncodeWindow(root, bytes, UI_PROGRAM::KVTW)) << "sixteen levels are allowed";
  UI_RECORD back;
  EXPECT_EQ(DecodeWindowBytes(bytes.data(), bytes.size(), back, UI_PROGRAM::KVTW), 0);

  at->children.push_back(Leaf(kClassGroup, "G"));
  bytes.clear();
  EXPECT_FALSE(EncodeWindow(root, bytes, UI_PROGRAM::KVTW));
  // Seventeen levels of otherwise valid records, built bottom-up past the
  // encoder's limit, so that the depth alone decides.
  std::vector<std::uint8_t> deep;
  {
    std::vector<std::uint8_t> inner;
    ASSERT_TRUE(EncodeWindow(Leaf(kClassGroup, "G"), inner, UI_PROGRAM::KVTW));
    // Drops signature and version, which stand once at the front of the file and not before a
    // nested record.
    inner.erase(inner.begin(), inner.begin() + 4);
    // The innermost record is one level and each pass wraps another around it, so 16 passes give
    // 17 levels.
    for (int level = 0; level < kMaxRecordDepth; ++level) {
      std::vector<std::uint8_t> outer;
      UI_RECORD shell = Leaf(kClassGroup, "G");
      ASSERT_TRUE(EncodeWindow(shell, outer, UI_PROGRAM::KVTW));
      outer.erase(outer.begin(), outer.begin() + 4);
      // A record without children ends in its child count, so the count must be patched before the
      // child is appended, while it is still the last two bytes.
      PutU16At(outer, outer.size() - 2, 1);  // one child
      outer.insert(outer.end(), inner.begin(), inner.end());
      // The size at offset 2 includes the children, so it can be set only after the child is in
      // place.
      PutU32At(outer, 2, static_cast<std::uint32_t>(outer.size()));
      inner = outer;
    }
    deep = {0x4B, 0x57, 0x01, 0x00};
    deep.insert(deep.end(), inner.begin(), inner.end());
  }
  EXPECT_EQ(DecodeWindowBytes(deep.data(), deep.size(), back, UI_PROGRAM::KVTW), kRecordTooDeep);
}

TEST(StoredWindow, RegionsAreClampedAndWideStringsKeepTheirLowBytes) {
  UI_RECORD root = Leaf(kClassWindow, "W");
  root.left = -3;
  root.top = 2000;
  root.text = "ab";
  std::vector<std::uint8_t> bytes = Encoded(root);
  // Rewrite the text "ab" as a 16-bit string: length 2 with bit 15, then a,0,b,0.
  const std::size_t textAt = bytes.size() - 2 /*children*/ - 4 /*"ab" + length*/;
  ASSERT_EQ(bytes[textAt + 2], 'a');
  // 0x8002 announces two 16-bit characters. Their high bytes 0x01 and 0x02 are not zero, so
  // getting "ab" back shows that they are dropped.
  const std::vector<std::uint8_t> wide = {0x02, 0x80, 'a', 0x01, 'b', 0x02};
  bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(textAt),
              bytes.begin() + static_cast<std::ptrdiff_t>(textAt + 4));
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(textAt), wide.begin(), wide.end());
  // The text grows from 4 to 6 bytes, so the root's size at offset 6 must grow by 2; otherwise the
  // record would not end where its size says.
  PutU32At(bytes, 6, GetU32(bytes.data() + 6) + 2);
  UI_RECORD back;
  ASSERT_EQ(DecodeWindowBytes(bytes.data(), bytes.size(), back, UI_PROGRAM::KVTW), 0);
  EXPECT_EQ(back.left, 0);
  EXPECT_EQ(back.top, kMaxRecordCell);
  EXPECT_EQ(back.text, "ab");
}

TEST(StoredWindow, EncoderRefusesFieldsOverTheirLimits) {
  struct Case {
    const char* what;
    void (*spoil)(UI_RECORD&);
  };
  const Case cases[] = {
      {"identifier", [](UI_RECORD& r) { r.stringId.assign(65, 'A'); }},
      {"user function", [](UI_RECORD& r) { r.userFunction.assign(32, 'a'); }},
      {"text", [](UI_RECORD& r) { r.text.assign(4096, 'x'); }},
      {"children", [](UI_RECORD& r) { r.children.resize(2049, Leaf(kClassPrompt, "")); }},
  };
  for (const Case& c : cases) {
    UI_RECORD root = Leaf(kClassWindow, "W");
    c.spoil(root);
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(EncodeWindow(root, bytes, UI_PROGRAM::KVTW)) << c.what;
  }
  UI_RECORD root = Leaf(kClassWindow, "W");
  UI_RECORD integer = Leaf(kClassInteger, "I");
  // The range text is tried on an integer child because a window has no class part to store it in.
  // The child's refusal must fail the call for the whole window.
  integer.rangeText.assign(64, '1');
  root.children.push_back(integer);
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(EncodeWindow(root, bytes, UI_PROGRAM::KVTW)) << "range text";
}

// The screen files that the build makes hold only windows that decode.
TEST(StoredWindow, BuiltScreenFilesHoldDecodableWindows) {
  struct Screen {
    const char* folder;
    const char* file;
    UI_PROGRAM program;
  };
  for (const Screen& s :
       {Screen{"kvtw", "qm470.en", UI_PROGRAM::KVTW}, Screen{"qm230kvt", "w_dealer.en", UI_PROGRAM::QM230KVT}}) {
    const std::string path = std::string(KVT_DATA_ROOT) + "/" + s.folder + "/" + s.file;
    C_DATA_FILE file(path.c_str());
    ASSERT_EQ(file.Error(), 0) << path;
    ASSERT_EQ(file.ChangeDirectory(kWindowDirectory), 0) << path;
    std::vector<std::string> names;
    // FindNextById takes no argument, so the file object keeps the search position. The names are
    // copied and the search is run to its end before objects are opened on the same file.
    for (const char* n = file.FindFirstById(kWindowObjectId); n != nullptr; n = file.FindNextById())
      names.push_back(n);
    for (const std::string& name : names) {
      const std::string object = std::string(kWindowDirectory) + "~" + name;
      C_DATA_FILE_OBJECT stored(&file, object.c_str(), kWindowObjectId);
      UI_RECORD root;
      EXPECT_EQ(DecodeWindow(stored, root, s.program), 0) << path << " " << name;
      EXPECT_EQ(root.classId, kClassWindow) << name;
      // A window is stored under its own identifier, so the object's name and the id inside the
      // record must agree.
      EXPECT_EQ(root.stringId, name);
    }
  }
}

}  // namespace
}  // namespace kvt
