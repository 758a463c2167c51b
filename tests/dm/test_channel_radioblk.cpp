/*
 * Checks the model, softpot and tuning blocks of a codeplug by writing through their fields and
 * reading the raw bytes beneath, or the other way round. RadioBlocks joins the three blocks to one
 * holder, so they share its bytes, and the tests fill these with a repeatable pattern. Validation
 * tests start from a state that passes, make one change and renew the checksum where the value
 * itself should be what fails. Copy tests use two holders with different bytes, so that a byte
 * left uncopied shows.
 */
#include <gtest/gtest.h>

#include <bit>
#include <sstream>
#include <string>
#include <vector>

#include "dm/radioblk.h"
#include "tests/dm/dm_fixture.h"

namespace kvt {
namespace {

// The radio data of one codeplug, wired to its holder as the container does.
struct RadioBlocks {
  // Declared before the blocks because members are constructed in this order and the blocks take
  // its address; they are also destroyed before it.
  C_CODEPLUG_IMAGE holder;
  C_MODEL_BLOCK model{&holder};
  C_SOFTPOT_BLOCK softpot{&holder};
  C_TUNING_BLOCK tuning{&holder};

  RadioBlocks() {
    // The holder gets pointers to the model number, base frequency and maximum power inside the
    // blocks, so it must not use them after the blocks are gone.
    holder.SetRadioData(nullptr, &model.ModelNumber, &tuning.BaseFrequency(), &tuning.MaxPower());
    // The range notes live outside this object, so they are emptied at both ends of its life and
    // nothing passes from one test to the next.
    ResetRangeNotes();
  }
  ~RadioBlocks() { ResetRangeNotes(); }

  C_RAW_DATA& Raw() { return *holder.GetRawData(); }
  void Pattern(std::uint16_t first, std::uint16_t last, std::uint32_t seed) {
    // Neighbouring bytes differ by 37 modulo 256 and, as 37 is odd, 256 addresses in a row give
    // 256 different bytes. A seed higher by one adds 11 to each byte. Address 340 with seed 1
    // gives 12580 + 11 + 5 = 12596, stored as 0x34.
    for (std::uint32_t a = first; a <= last; ++a) Raw().SetByte(a, (a * 37 + seed * 11 + 5) & 0xFF);
  }
  // A radio of a known model, base frequency 400 MHz, maximum power 25, all
  // seven tuning points on 410 MHz and valid checksums.
  void MakeValid() {
    model.ModelNumber.Set(test::kUhfModel);
    // The base goes in before the tuning points, since a point is stored as its distance from the
    // base: 410 MHz over 400 MHz is 2000 steps of 5 kHz.
    tuning.BaseFrequency().Set(400'000'000);
    for (std::int32_t point = 0; point < kTuningPoints; ++point)
      tuning.TuningPoints().SetAt(410'000'000, point, 0);
    tuning.MaxPower().Set(25);
    // The checksums come last because they cover the bytes that the Set calls above change.
    model.UpdateChecksums();
    softpot.UpdateChecksums();
    tuning.UpdateChecksums();
  }
};

// ---- model block -----------------------------------------------------------

TEST(ModelBlock, VersionByteGivesMajorAndMinor) {
  RadioBlocks radio;
  struct Case {
    std::uint8_t byte;
    std::int32_t major;
    std::int32_t minor;
  };
  // The byte is split 4 and 4 bits in one program, 3 and 5 in the other: 0x41 is 0100 0001, so 4
  // and 1, or 010 00001, so 2 and 1. 0xFF shows the top of both parts.
  const std::vector<Case> cases = kIsQm230 ? std::vector<Case>{{0x41, 4, 1}, {0x22, 2, 2}, {0xFF, 15, 15}}
                                           : std::vector<Case>{{0x41, 2, 1}, {0x22, 1, 2}, {0xFF, 7, 31}};
  for (const Case& c : cases) {
    radio.Raw().SetByte(kModelBlockFirst + 12u, c.byte);
    // The byte is turned into an int for the message, since a std::uint8_t would be streamed as a
    // character.
    EXPECT_EQ(radio.model.VersionMajor.Value(), c.major) << int{c.byte};
    EXPECT_EQ(radio.model.VersionMinor.Value(), c.minor) << int{c.byte};
  }
  EXPECT_EQ(kModelBlockFirst, Pick<std::uint16_t>(340, 379));
}

TEST(ModelBlock, ValidOnlyWithAKnownModelAndItsChecksum) {
  RadioBlocks radio;
  radio.Pattern(kModelBlockFirst, kModelBlockChecksum, 1);
  radio.MakeValid();
  EXPECT_EQ(radio.model.Validate(false), 1);

  // Two faults at first, the unknown model and the stale checksum. Renewing the checksum leaves
  // just the model, which must be enough to fail.
  radio.model.ModelNumber.Set(0x7777);
  EXPECT_EQ(radio.model.Validate(false), 0);
  radio.model.UpdateChecksums();
  EXPECT_EQ(radio.model.Validate(false), 0);

  radio.model.ModelNumber.Set(test::kUhfModel);
  EXPECT_EQ(radio.model.Validate(false), 0);  // the checksum is of the old code
  radio.model.UpdateChecksums();
  EXPECT_EQ(radio.model.Validate(false), 1);
  // One flipped bit outside the model number keeps the model known, so only the checksum can
  // notice it.
  radio.Raw().SetByte(kModelBlockFirst + 5u, radio.Raw().GetByte(kModelBlockFirst + 5u) ^ 0x10);
  EXPECT_EQ(radio.model.Validate(false), 0);
}

TEST(ModelBlock, DumpWritesTheCodeInHexWithoutLeadingZeros) {
  RadioBlocks radio;
  radio.model.ModelNumber.Set(0x0A5F);
  radio.model.SerialNumber.SetText("SN12345678");
  // Both programs get the same version byte and so the same checksum in the dump; only the split
  // into major and minor differs.
  radio.Raw().SetByte(kModelBlockFirst + 12u, 0x41);
  radio.model.UpdateChecksums();
  std::ostringstream out;
  radio.model.Dump(out) << 10;  // numbers are decimal again afterwards
  EXPECT_EQ(out.str(), std::string("## Model Block Data ##\n\n"
                                   "ModelNumberIdentifier = 0xa5f\n"
                                   "RadioSerialNumber     = SN12345678\n") +
                           (kIsQm230 ? "CPVersionMajor        = 4\n"
                                       "CPVersionMinor        = 1\n"
                                     : "CPVersionMajor        = 2\n"
                                       "CPVersionMinor        = 1\n") +
                           "ModelBlockChecksum    = 0x9a\n10");
}

// A serial number is copied as text; a NUL among its ten bytes must not
// leave the rest of the old number behind.
TEST(ModelBlock, CopyFromGivesEqualBytes) {
  RadioBlocks from;
  RadioBlocks to;
  // Seeds 3 and 8 make the two blocks differ by 55 at each patterned address, so no byte matches
  // before the copy by chance.
  from.Pattern(kModelBlockFirst, kModelBlockChecksum, 3);
  from.Raw().SetByte(kModelBlockFirst + 5u, 0);
  to.Pattern(kModelBlockFirst, kModelBlockChecksum, 8);
  to.model.CopyFrom(from.model);
  for (std::uint16_t a = kModelBlockFirst; a <= kModelBlockChecksum; ++a) {
    EXPECT_EQ(to.Raw().GetByte(a), from.Raw().GetByte(a)) << a;
  }
}

// ---- softpot block ---------------------------------------------------------

// Setting every field to its top value sets every bit of the block: the
// fields cover all bytes, each within its own bits, none outside the block.
TEST(SoftpotBlock, FieldsCoverEveryBitOfTheBlock) {
  RadioBlocks radio;
  C_SOFTPOT_BLOCK& block = radio.softpot;
  // The last element is the checksum, as the end of the test confirms. It is left out so that its
  // byte stays 0. Writing i + 1 on the left avoids an unsigned wrap if the count were 0.
  for (std::size_t i = 0; i + 1 < block.ElementCount(); ++i) {
    C_CODEPLUG_ELEMENT& element = block.Element(i);
    std::int32_t min = 0, max = 0, step = 0;
    // An array element has one value for each tuning point, so its range is asked for and its top
    // value set point by point; the other elements have a single value.
    if (auto* array = dynamic_cast<C_ELEMENT_ARRAY*>(&element)) {
      for (std::int32_t point = 0; point < kTuningPoints; ++point) {
        array->GetRangeAt(min, max, step, point, 0, false);
        array->SetAt(max, point, 0);
      }
    } else {
      element.GetRange(min, max, step, false);
      element.Set(max);
    }
  }
  // A gap between two fields, or a top value with a zero bit in it, would leave a byte below 0xFF.
  for (std::uint16_t a = kSoftpotBlockFirst; a < kSoftpotBlockChecksum; ++a) {
    EXPECT_EQ(radio.Raw().GetByte(a), 0xFF) << a;
  }
  EXPECT_EQ(radio.Raw().GetByte(kSoftpotBlockFirst - 1u), 0);
  EXPECT_EQ(radio.Raw().GetByte(kSoftpotBlockChecksum), 0);
  EXPECT_EQ(&block.Element(block.ElementCount() - 1), &block.Checksum());
}

TEST(SoftpotBlock, OnlyTheChecksumDecides) {
  RadioBlocks radio;
  for (std::uint32_t seed : {0u, 1u, 2u, 3u}) {
    radio.Pattern(kSoftpotBlockFirst, kSoftpotBlockChecksum, seed);
    // This relies on the pattern's own byte at the checksum address being wrong for these four
    // seeds. After the update the same arbitrary field values pass, so no field has a range check
    // of its own.
    EXPECT_EQ(radio.softpot.Validate(false), 0) << seed;
    radio.softpot.UpdateChecksums();
    EXPECT_EQ(radio.softpot.Validate(false), 1) << seed;
    EXPECT_EQ(radio.softpot.Checksum().Address(), kSoftpotBlockChecksum);
    EXPECT_EQ(radio.softpot.Checksum().First(), kSoftpotBlockFirst);
  }
  radio.Raw().SetByte(kSoftpotBlockChecksum, radio.Raw().GetByte(kSoftpotBlockChecksum) + 1u);
  EXPECT_EQ(radio.softpot.Validate(false), 0);
}

TEST(SoftpotBlock, FindFieldByAddressAndBits) {
  RadioBlocks radio;
  const std::uint16_t pair = Pick<std::uint16_t>(424, 458);  // bits 7-2, then bits 9-4 of the word
  // Both fields start at the same address, so the mask has to tell them apart. A mask above 0xFF
  // is laid over the big-endian word that begins there.
  C_CODEPLUG_ELEMENT* high = radio.softpot.FindField(pair, 0xFC);
  C_CODEPLUG_ELEMENT* word = radio.softpot.FindField(pair, 0x03F0);
  ASSERT_NE(high, nullptr);
  ASSERT_NE(word, nullptr);
  EXPECT_NE(high, word);
  radio.Raw().SetByte(pair, 0xAB);
  radio.Raw().SetByte(pair + 1u, 0xCD);
  EXPECT_EQ(high->Value(), 0xAB >> 2);
  // The word is 0xABCD; 0xABCD & 0x03F0 is 0x03C0, and shifted down by 4 it is 0x3C.
  EXPECT_EQ(word->Value(), 0x3C);
  EXPECT_EQ(radio.softpot.FindField(kSoftpotBlockChecksum), &radio.softpot.Checksum());
  EXPECT_EQ(radio.softpot.FindField(kSoftpotBlockChecksum + 1u), nullptr);
}

// ---- tuning block ----------------------------------------------------------

TEST(TuningBlock, BaseFrequencyCountsWholeSteps) {
  RadioBlocks radio;
  // The base is kept in steps of 25 kHz: 150.012 MHz is 6000.48 steps, stored as 6000, so it reads
  // back as 150 MHz with the 12 kHz dropped.
  radio.tuning.BaseFrequency().Set(150'012'000);
  EXPECT_EQ((radio.Raw().GetByte(kTuningBlockFirst) << 8) | radio.Raw().GetByte(kTuningBlockFirst + 1u), 6000);
  EXPECT_EQ(radio.tuning.BaseFrequency().Value(), 150'000'000);
}

TEST(TuningBlock, TuningPointsAreStepsAboveTheBase) {
  RadioBlocks radio;
  radio.tuning.BaseFrequency().Set(400'000'000);
  C_WORD_ARRAY_ELEMENT& points = radio.tuning.TuningPoints();
  EXPECT_EQ(points.Address(), Pick<std::uint16_t>(444, 474));
  points.SetAt(403'000'000, 0, 0);
  points.SetAt(470'000'000, 6, 0);
  std::int32_t raw = 0;
  points.GetWord(raw, 0);
  // 3 MHz above the base in steps of 5 kHz; 70 MHz above it gives the 14000 below. Point 6 is the
  // word at bytes 12 and 13, high byte first.
  EXPECT_EQ(raw, 600);
  points.GetWord(raw, 6);
  EXPECT_EQ(raw, 14000);
  EXPECT_EQ(radio.Raw().GetByte(points.Address() + 12u), 14000 >> 8);
  // The stored 600 steps stay as they are, so the point moves up with the base, from 403 to 413
  // MHz.
  radio.tuning.BaseFrequency().Set(410'000'000);
  std::int32_t value = 0;
  points.GetAt(value, 0, 0);
  EXPECT_EQ(value, 413'000'000);
}

TEST(TuningBlock, ValidationFailures) {
  struct Case {
    const char* what;
    std::function<void(RadioBlocks&)> change;
  };
  const std::vector<Case> cases = {
      {"maximum power above the model's", [](RadioBlocks& r) { r.tuning.MaxPower().Set(30); }},
      // 32768 steps of 5 kHz below a base of 150 MHz is below 0 Hz.
      {"tuning point below 0 Hz",
       [](RadioBlocks& r) {
         r.tuning.BaseFrequency().Set(150'000'000);
         // Bytes 6 and 7 are the word of point 3. As a signed number 0x8000 is -32768 steps, or
         // -163.84 MHz, which puts the point at -13.84 MHz.
         r.Raw().SetByte(r.tuning.TuningPoints().Address() + 6u, 0x80);
         r.Raw().SetByte(r.tuning.TuningPoints().Address() + 7u, 0x00);
       }},
      {"wrong checksum",
       [](RadioBlocks& r) { r.Raw().SetByte(kTuningBlockChecksum, r.Raw().GetByte(kTuningBlockChecksum) ^ 1u); }},
  };
  for (const Case& c : cases) {
    RadioBlocks radio;
    radio.Pattern(kTuningBlockFirst + 2u, kTuningBlockChecksum, 4);
    if constexpr (kIsQm230) {
      // The pattern could leave values here that fail by themselves. 498 and 499 take the model
      // code, high byte first, the same one that MakeValid gives the model block. This comes
      // before MakeValid so that the checksum covers it.
      radio.Raw().SetByte(509, 7);  // a trim of -15..15
      radio.Raw().SetByte(498, test::kUhfModel >> 8);
      radio.Raw().SetByte(499, test::kUhfModel & 0xFF);
    }
    radio.MakeValid();
    // Without a valid start the failure expected below would prove nothing about the change.
    ASSERT_EQ(radio.tuning.Validate(false), 1) << c.what;
    c.change(radio);
    // A fresh checksum leaves the changed value as the only reason to fail. It also undoes the
    // checksum case, so that change is made a second time.
    radio.tuning.UpdateChecksums();
    if (std::string(c.what) == "wrong checksum") c.change(radio);
    EXPECT_EQ(radio.tuning.Validate(false), 0) << c.what;
  }
}

TEST(TuningBlock, CodeplugModeBits) {
  RadioBlocks radio;
  struct Case {
    std::uint8_t byte;
    std::uint16_t mode;
  };
  const std::uint16_t address = Pick<std::uint16_t>(467, 497);
  // One program looks at bit 7 alone: clear is mode 2, set is mode 1. The other looks at bits 7
  // and 6: 00 is mode 2, 01 is mode 1, and with bit 7 set the mode is 0 whatever bit 6 holds.
  const std::vector<Case> cases = kIsQm230
                                      ? std::vector<Case>{{0x00, 2}, {0x7F, 2}, {0x80, 1}, {0xFF, 1}}
                                      : std::vector<Case>{{0x00, 2}, {0x3F, 2}, {0x40, 1}, {0x80, 0}, {0xC0, 0}};
  for (const Case& c : cases) {
    radio.Raw().SetByte(address, c.byte);
    EXPECT_EQ(radio.tuning.CodeplugMode(), c.mode) << int{c.byte};
  }
  EXPECT_EQ(radio.tuning.CodeplugModeBits().Address(), address);
}

// The radio's own values come through a copy byte for byte, also those the
// value conversions could not give back: a power byte between two shown
// values, a tuning-point word with bit 15 set, a base without a valid value.
TEST(RadioBlocks, CopyFromKeepsEveryByte) {
  for (std::uint32_t seed : {1u, 2u}) {
    RadioBlocks from;
    RadioBlocks to;
    from.Pattern(kSoftpotBlockFirst, kTuningBlockChecksum, seed);
    from.Raw().SetByte(Pick<std::uint16_t>(466, 496), 101);
    from.Raw().SetByte(Pick<std::uint16_t>(444, 474), 0x80);
    // With a high byte of 0xFF the base is at least 65280 steps of 25 kHz, or 1632 MHz. Seed 1
    // keeps the patterned base, so both kinds are copied.
    if (seed == 2) from.Raw().SetByte(kTuningBlockFirst, 0xFF);
    to.Pattern(kSoftpotBlockFirst, kTuningBlockChecksum, seed + 5);
    to.softpot.CopyFrom(from.softpot);
    to.tuning.CopyFrom(from.tuning);
    // The loop runs through both blocks without a break, so the two copies together have to write
    // each address in between.
    for (std::uint16_t a = kSoftpotBlockFirst; a <= kTuningBlockChecksum; ++a) {
      EXPECT_EQ(to.Raw().GetByte(a), from.Raw().GetByte(a)) << a << " seed " << seed;
    }
  }
}

TEST(RadioBlocks, CopyFromLeavesBytesOutsideTheBlockAlone) {
  RadioBlocks from;
  RadioBlocks to;
  from.Pattern(0, 511, 9);
  to.softpot.CopyFrom(from.softpot);
  EXPECT_EQ(to.Raw().GetByte(kSoftpotBlockFirst - 1u), 0);
  // The tuning block is still zero at this point, so a softpot copy that ran on past its checksum
  // can show here. The second copy is then checked at the same border from the other side.
  EXPECT_EQ(to.Raw().GetByte(kTuningBlockFirst), 0);
  to.tuning.CopyFrom(from.tuning);
  EXPECT_EQ(to.Raw().GetByte(kSoftpotBlockChecksum), from.Raw().GetByte(kSoftpotBlockChecksum));
  EXPECT_EQ(to.Raw().GetByte(kSoftpotBlockFirst - 1u), 0);
}

}  // namespace
}  // namespace kvt
