// The radio memory stream against the simulated radio: the requests on the
// line, whole-codeplug reads and writes, and the replies it refuses.

#include <gtest/gtest.h>

#include "rif/radmem.h"
#include "tests/rif/link_support.h"

namespace kvt::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kImageAddress = 3456;  // 0x0D80
// Equal to 148 blocks of 32, so the range divides without a short last block and ends just before
// 0x2000.
constexpr std::int32_t kImageSize = 4736;

// The product alone repeats after 256 bytes, so the block number is mixed in to tell equal
// positions apart. With seed 1, byte 0 is 1 and byte 256 is 1 ^ 8 = 9. A block stored at the wrong
// address therefore does not pass for the right one.
Bytes Pattern(std::size_t n, unsigned seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 31 + seed) ^ (i >> 5));
  return b;
}

// The 5 in F5 counts the block size, the three address bytes and the check byte. The address goes
// high byte first: 0x1020 becomes 00 10 20, and anything above 24 bits is dropped.
Bytes ReadRequestBytes(std::uint8_t n, std::uint32_t at) {
  return WithCheck({0xF5, 0x11, n, static_cast<std::uint8_t>(at >> 16), static_cast<std::uint8_t>(at >> 8),
                    static_cast<std::uint8_t>(at)});
}

class MemoryStream : public LinkTest {
protected:
  // Declared before the stream because the stream's callback writes to it; members are built in
  // this order and destroyed in reverse, so the list outlives the callback's owner.
  std::vector<std::int16_t> progress;
  C_RADIO_STREAM stream{port.get(), [this](std::int16_t percent) {
                          progress.push_back(percent);
                          // Transfers run on when the callback answers 0.
                          return std::int16_t{0};
                        }};
};

TEST_F(MemoryStream, AReadRequestIsTheDocumentedFrame) {
  radio.LoadImage(kImageAddress, Pattern(32, 1));
  Bytes buffer(32);
  stream.Seek(kImageAddress);
  EXPECT_EQ(stream.Read(buffer.data(), 32), 32);
  const auto requests = radio.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // Written out in full, check byte included, instead of being built by ReadRequestBytes, so that
  // an error in the helper cannot hide here.
  EXPECT_EQ(requests[0], (Bytes{0xF5, 0x11, 0x20, 0x00, 0x0D, 0x80, 0x4C}));
  EXPECT_EQ(buffer, Pattern(32, 1));
}

TEST_F(MemoryStream, ReadsAreCutIntoBlocksOf32AtTheAdvancingAddress) {
  radio.LoadImage(0x1000, Pattern(40, 2));
  Bytes buffer(40);
  stream.Seek(0x1000);
  EXPECT_EQ(stream.Read(buffer.data(), 40), 40);
  EXPECT_EQ(radio.Requests(), (std::vector<Bytes>{ReadRequestBytes(32, 0x1000), ReadRequestBytes(8, 0x1020)}));
  EXPECT_EQ(buffer, Pattern(40, 2));
  EXPECT_EQ(stream.Address(), 0x1028u);
  // Progress is reported before each request: 0 of 40 bytes, then 32 x 100 / 40 = 80. The end of
  // the transfer is not announced as 100.
  EXPECT_EQ(progress, (std::vector<std::int16_t>{0, 80}));
}

TEST_F(MemoryStream, AWriteRequestCarriesTheAddressThenTheBytes) {
  const Bytes data = Pattern(3, 4);
  stream.Seek(0x0D80);
  EXPECT_EQ(stream.Write(data.data(), 3), 3);
  // The 7 in F7 counts three address bytes, three data bytes and the check byte.
  EXPECT_EQ(radio.Requests(),
            (std::vector<Bytes>{WithCheck({0xF7, 0x17, 0x00, 0x0D, 0x80, data[0], data[1], data[2]})}));
  EXPECT_EQ(radio.Memory(0x0D80, 3), data);
}

TEST_F(MemoryStream, NothingToMoveSendsNothing) {
  std::uint8_t byte = 0;
  EXPECT_EQ(stream.Read(&byte, 0), 0);
  EXPECT_EQ(stream.Write(&byte, 0), 0);
  EXPECT_TRUE(radio.Journal().empty());
  // The callback is not called either, since it belongs to a request and there is none.
  EXPECT_TRUE(progress.empty());
}

TEST_F(MemoryStream, TheWholeCodeplugRangeReadsAndWritesBack) {
  const Bytes image = Pattern(kImageSize, 7);
  radio.LoadImage(kImageAddress, image);
  Bytes buffer(kImageSize);
  stream.Seek(kImageAddress);
  ASSERT_EQ(stream.Read(buffer.data(), kImageSize), kImageSize);
  EXPECT_EQ(buffer, image);
  EXPECT_EQ(stream.Failed(), 0);

  // 148 requests, each announced by the share done before it.
  ASSERT_EQ(progress.size(), 148u);
  for (std::size_t i = 0; i < progress.size(); ++i) {
    // Multiplied as int before the cast, because 147 x 32 x 100 = 470400 does not fit in 16 bits.
    // The division rounds down: block 1 gives 3200 / 4736 = 0, block 2 gives 1 and block 147 gives
    // 99.
    EXPECT_EQ(progress[i], static_cast<std::int16_t>(static_cast<int>(i) * 32 * 100 / kImageSize));
  }
  EXPECT_EQ(progress[1], 0);
  EXPECT_EQ(progress[2], 1);
  EXPECT_EQ(progress.back(), 99);
  const auto reads = radio.Requests();
  ASSERT_EQ(reads.size(), 148u);
  // The last block starts at 3456 + 4704 = 8160, or 0x1FE0.
  EXPECT_EQ(reads.back(), ReadRequestBytes(32, kImageAddress + 147 * 32));

  // Seeds 7 and 99 give different values at every position, so a byte the write skipped would
  // still hold the old image and show.
  const Bytes changed = Pattern(kImageSize, 99);
  radio.ClearJournal();
  // The read moved the address to the end of the range, so the write has to be set back to the
  // start.
  stream.Seek(kImageAddress);
  ASSERT_EQ(stream.Write(changed.data(), kImageSize), kImageSize);
  EXPECT_EQ(radio.Memory(kImageAddress, kImageSize), changed);
  EXPECT_EQ(radio.Requests().size(), 148u);
  EXPECT_EQ(radio.BytesWritten(), static_cast<std::size_t>(kImageSize));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MemoryStream, TheSecondModelsSignExtendedAddressSendsItsLowThreeBytes) {
  radio.LoadImage(0xFFB600, Pattern(64, 3));
  Bytes buffer(64);
  // As a signed 16-bit number 0xB600 is negative and widens to 0xFFFFB600. The request carries
  // only three address bytes, FF B6 00, which is where the image was loaded.
  stream.Seek(static_cast<std::int32_t>(static_cast<std::int16_t>(0xB600)));
  EXPECT_EQ(stream.Read(buffer.data(), 64), 64);
  EXPECT_EQ(radio.Requests(),
            (std::vector<Bytes>{ReadRequestBytes(32, 0xFFB600), ReadRequestBytes(32, 0xFFB620)}));
  EXPECT_EQ(buffer, Pattern(64, 3));
}

TEST_F(MemoryStream, AFailedRequestStopsTheTransferAtTheFirstByteNotMoved) {
  radio.LoadImage(kImageAddress, Pattern(128, 5));
  // Two requests pass and the third fails, so 64 of the 128 bytes are moved.
  radio.Inject({sim::FaultKind::kShortData, 2, 0, 0, 2});
  Bytes buffer(128, 0);
  stream.Seek(kImageAddress);
  EXPECT_EQ(stream.Read(buffer.data(), 128), 64);
  // The address stays at the start of the failed block, so a caller can tell where to resume.
  EXPECT_EQ(stream.Address(), kImageAddress + 64);
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(50)});
  EXPECT_EQ(Bytes(buffer.begin() + 64, buffer.end()), Bytes(64, 0));

  recorder.Clear();
  // Requests are counted from this call, not from the start of the test: the three reads above do
  // not matter, and the second write is the one refused.
  radio.Inject({sim::FaultKind::kWriteRefused, 2, 0, 0, 1});
  const Bytes data = Pattern(96, 6);
  stream.Seek(kImageAddress);
  EXPECT_EQ(stream.Write(data.data(), 96), 32);
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(71)});
}

TEST_F(MemoryStream, QueriesTakeTheirSixteenBitAnswers) {
  radio.SetQueryValue(0x1234);
  std::uint16_t value = 0;
  EXPECT_TRUE(stream.QueryValue(value));
  EXPECT_EQ(value, 0x1234);
  radio.LoadImage(0x2000, {1, 2, 3, 4});
  EXPECT_TRUE(stream.QueryRange(4, 0x2000, value));
  // The four loaded bytes add up to 1 + 2 + 3 + 4 = 10. The request carries the count in two bytes
  // first and then the three address bytes, the reverse of the argument for a block read only in
  // its width.
  EXPECT_EQ(value, 10);
  EXPECT_EQ(radio.Requests(),
            (std::vector<Bytes>{WithCheck({0xF1, 0x13}), WithCheck({0xF6, 0x12, 0x00, 0x04, 0x00, 0x20, 0x00})}));
}

}  // namespace
}  // namespace kvt::test
