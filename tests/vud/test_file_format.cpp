// The codeplug file's header and check bytes, and the checks the loaders make
// on an image before it reaches the codeplugs.

#include <gtest/gtest.h>

#include "tests/vud/vud_support.h"
#include "vud/cp_store.h"
#include "vud/cpfile.h"

namespace kvt::test {
namespace {

// Adds in an unsigned, which 4956 bytes of 255 cannot overflow. Tests add 0xAB and cut the sum to
// eight bits, so the expected check byte is worked out apart from the code under test.
unsigned Sum(const std::uint8_t* bytes, std::size_t n) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += bytes[i];
  return sum;
}

class FileHeader : public MessagesTest {
protected:
  std::array<std::uint8_t, kHeaderSize> Encoded(const CODEPLUG_FILE_HEADER& h) {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    h.Encode(bytes);
    return bytes;
  }
};

TEST_F(FileHeader, TheSizesOfThisProgramsFiles) {
  // Pick takes the value for the program where kIsQm230 is false first, then the other's. The
  // check byte is the last one of the file: 4957 - 1 = 4956 and 2781 - 1 = 2780.
  EXPECT_EQ(kCodeplugFileSize, Pick<std::size_t>(4957, 2781));
  EXPECT_EQ(kFileCheckOffset, Pick<std::size_t>(4956, 2780));
  EXPECT_EQ(kReservedWord, Pick<std::uint16_t>(0, 256));
}

TEST_F(FileHeader, ABuiltHeaderLiesInTheFileAsDocumented) {
  CODEPLUG_FILE_HEADER h;
  BuildFileHeader(h, 1, "Fleet A", 0x01020304);
  const auto b = Encoded(h);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 9), (Bytes{0x9B, 0x37, 0xF2, 0xB1, 0xC9, 0x5E, 0x9A, 0x40, 0x1D}));
  EXPECT_EQ(b[9], 1);
  EXPECT_EQ(b[10], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[11])), "Fleet A");
  // "Fleet A" takes offsets 11 to 17, so 193 zero bytes from 18 to 210 fill up the 200-byte
  // description field.
  EXPECT_EQ(Bytes(b.begin() + 18, b.begin() + 211), Bytes(193, 0));
  EXPECT_EQ(b[211], kIsQm230 ? 0 : 0);
  EXPECT_EQ(b[212], kIsQm230 ? 1 : 0);
  EXPECT_EQ(b[213], 0x20);  // 288, low byte first
  EXPECT_EQ(b[214], 0x01);
  // The save time is low byte first too, whereas the pool pointers inside an image are high byte
  // first.
  EXPECT_EQ(Bytes(b.begin() + 215, b.begin() + 219), (Bytes{4, 3, 2, 1}));
  EXPECT_EQ(b[219], static_cast<std::uint8_t>(0xAB + Sum(b.data(), 219)));
  EXPECT_EQ(CODEPLUG_FILE_HEADER::Decode(b).saveTime, 0x01020304u);
}

TEST_F(FileHeader, ALongDescriptionKeepsItsFirst199CharactersAndANul) {
  CODEPLUG_FILE_HEADER h;
  BuildFileHeader(h, 1, std::string(250, 'x'));
  EXPECT_EQ(DescriptionText(h), std::string(199, 'x'));
  EXPECT_EQ(h.description[199], '\0');
  EXPECT_NE(h.saveTime, 0u) << "saved now";
}

TEST_F(FileHeader, ADescriptionFieldWithoutNulReadsAs200Characters) {
  CODEPLUG_FILE_HEADER h;
  // With no NUL in the field the reader has to stop at its width, or it would run on into the
  // fields behind it.
  h.description.fill('d');
  EXPECT_EQ(DescriptionText(h), std::string(200, 'd'));
}

// A row changes at most one thing in a freshly built header. With fixCheck the sum is right again,
// so the test of the field itself decides; without it the stale sum refuses the header. A wrong
// version or reserved word is refused without a message, which is why messages is kept apart from
// accepted.
struct HeaderCase {
  const char* name;
  void (*spoil)(CODEPLUG_FILE_HEADER&);
  bool fixCheck;  // recompute the header check after spoiling
  bool accepted;
  int messages;  // how many not-a-codeplug-file messages
};

const HeaderCase kHeaderCases[] = {
    {"good", [](CODEPLUG_FILE_HEADER&) {}, false, true, 0},
    {"header check wrong", [](CODEPLUG_FILE_HEADER& h) { h.headerCheck ^= 1; }, false, false, 1},
    {"a described byte changed", [](CODEPLUG_FILE_HEADER& h) { h.description[5] = 'q'; }, false, false, 1},
    {"version 2", [](CODEPLUG_FILE_HEADER& h) { h.version = 2; }, true, false, 0},
    {"magic wrong", [](CODEPLUG_FILE_HEADER& h) { h.magic[8] = 0x1E; }, true, false, 1},
    {"the other program's reserved word", [](CODEPLUG_FILE_HEADER& h) { h.reserved = kIsQm230 ? 0 : 256; }, true,
     false, 0},
    {"format word is not looked at", [](CODEPLUG_FILE_HEADER& h) { h.formatWord = 7; }, true, true, 0},
};

TEST_F(FileHeader, CheckingAHeader) {
  for (const auto& c : kHeaderCases) {
    SCOPED_TRACE(c.name);
    recorder.Clear();
    CODEPLUG_FILE_HEADER h;
    BuildFileHeader(h, 1, "text", 1000);
    c.spoil(h);
    if (c.fixCheck) h.headerCheck = h.ComputeCheck();
    EXPECT_EQ(CheckFileHeader(h, 1), c.accepted);
    EXPECT_EQ(Boxes(), std::vector<Box>(static_cast<std::size_t>(c.messages), Msg(43)));
  }
}

TEST_F(FileHeader, TheFileCheckCoversEveryByteBeforeIt) {
  CODEPLUG_FILE file;
  for (std::size_t i = 0; i < file.bytes.size(); ++i) file.bytes[i] = static_cast<std::uint8_t>(i * 7);
  file.UpdateFileCheck();
  EXPECT_EQ(file.bytes[kFileCheckOffset],
            static_cast<std::uint8_t>(0xAB + Sum(file.bytes.data(), kFileCheckOffset)));
  EXPECT_TRUE(file.FileCheckMatches());
  file.bytes[kHeaderSize + 100] ^= 0x10;
  EXPECT_FALSE(file.FileCheckMatches());
  EXPECT_EQ(FileCheckByte(Bytes{}), 0xAB);
  EXPECT_EQ(FileCheckByte(Bytes{0x55}), 0x00);
}

TEST(CodeplugVersion, KindAndTypeOfEachVersionByte) {
  struct Case {
    std::uint8_t byte;
    std::int16_t major, minor, kind, type;
  };
  // The top three bits are the major number, the low five the minor: 0x42 is 010 00010, so 2.2.
  // Kind equals major except for 2.2, whose kind is 4. Type 0 marks a version that has no codeplug
  // type, such as 2.3.
  const Case cases[] = {
      {0x20, 1, 0, 1, 1}, {0x3F, 1, 31, 1, 1}, {0x40, 2, 0, 2, 2}, {0x41, 2, 1, 2, 3}, {0x42, 2, 2, 4, 4},
      {0x43, 2, 3, 2, 0}, {0x00, 0, 0, 0, 0},  {0x61, 3, 1, 3, 0}, {0xE0, 7, 0, 7, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    const auto v = DecodeVersion(c.byte);
    EXPECT_EQ(v.major, c.major);
    EXPECT_EQ(v.minor, c.minor);
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(v.type, c.type);
  }
}

class PoolPointers : public MessagesTest {
protected:
  // Stores each pointer high byte first, so 328 goes in as 0x01, 0x48, and leaves the rest of the
  // image zero.
  Bytes Image(std::uint16_t channels, std::uint16_t signalling, std::uint16_t callList) {
    Bytes image(kImageBufferSize, 0);
    auto put = [&](std::uint16_t at, std::uint16_t p) {
      image[at] = static_cast<std::uint8_t>(p >> 8);
      image[at + 1u] = static_cast<std::uint8_t>(p);
    };
    put(kImageChannelPool, channels);
    put(kImageSignallingPool, signalling);
    put(kImageCallListPool, callList);
    return image;
  }
};

TEST_F(PoolPointers, EachPointerMustPlaceItsPoolInThePoolRegion) {
  for (const std::uint16_t p : {std::uint16_t{328}, std::uint16_t{4094}, std::uint16_t{1000}}) {
    EXPECT_TRUE(CheckPoolPointers(Image(p, p, p), 2)) << p;
  }
  // 327 and 4095 lie just outside the accepted range 328 to 4094. One pointer at a time is bad
  // while the others hold 400, so a pointer left unchecked would show up. Four values in three
  // places make the 12 messages.
  for (const std::uint16_t p :
       {std::uint16_t{327}, std::uint16_t{4095}, std::uint16_t{0}, std::uint16_t{0xFFFF}}) {
    EXPECT_FALSE(CheckPoolPointers(Image(p, 400, 400), 3)) << p;
    EXPECT_FALSE(CheckPoolPointers(Image(400, p, 400), 4)) << p;
    EXPECT_FALSE(CheckPoolPointers(Image(400, 400, p), 2)) << p;
  }
  EXPECT_EQ(Boxes(), std::vector<Box>(12, Msg(73))) << "one message for each refusal";
}

TEST_F(PoolPointers, OnlyTypesWithPoolsAreChecked) {
  // Pointer 0 is refused for types 2 to 4, so passing here means that types 1 and 0 skip the
  // check.
  EXPECT_TRUE(CheckPoolPointers(Image(0, 0, 0), 1));
  EXPECT_TRUE(CheckPoolPointers(Image(0, 0, 0), 0));
  EXPECT_TRUE(Boxes().empty());
}

TEST(ImageModeByte, TheModeAnImageAsksFor) {
  Bytes image(kImageBufferSize, 0);
  // One program looks at bit 7 of its flag byte alone: set gives mode 1, clear gives 2, even for
  // 0x7F. The other looks at the top two bits: 00 gives 2, 01 gives 1, and 10 or 11 give 0, which
  // is no mode.
  if constexpr (kIsQm230) {
    EXPECT_EQ(ImageMode(image), 2);
    image[kQm230ImageLargeFlag] = 0x80;
    EXPECT_EQ(ImageMode(image), 1);
    image[kQm230ImageLargeFlag] = 0x7F;
    EXPECT_EQ(ImageMode(image), 2);
  } else {
    const std::pair<std::uint8_t, std::uint16_t> cases[] = {{0x00, 2}, {0x3F, 2}, {0x40, 1},
                                                            {0x7F, 1}, {0x80, 0}, {0xC0, 0}};
    for (const auto& [byte, mode] : cases) {
      image[kImageModeByte] = byte;
      EXPECT_EQ(ImageMode(image), mode) << static_cast<int>(byte);
    }
  }
}

}  // namespace
}  // namespace kvt::test
