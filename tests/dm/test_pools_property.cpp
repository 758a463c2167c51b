// Random sequences of insertions, deletions and copies on valid images. After
// every step the pools must be packed, their pointers and counts must agree,
// every record that survives must keep its bytes, and nothing outside the
// pools may change. Steps that the pools must refuse are mixed in; they must
// leave the image exactly as it was.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dm/pools_fixture.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

using test::AssertRecorder;
using test::PoolCodeplug;
using test::PoolTest;
using Bytes = std::vector<std::uint8_t>;
using Records = std::vector<Bytes>;

// All three tables are indexed by pool: 0 the channels, 1 the signalling systems, 2 the call list.
// A stride is the length of one record in bytes.
constexpr std::array<std::uint16_t, 3> kStride = {24, 23, 13};
constexpr std::array<std::uint16_t, 3> kMaximum = {128, 32, 128};
constexpr std::array<std::uint16_t, 3> kPointerAddress = {142, 144, 146};

struct Step {
  bool insert;
  std::size_t pool;
  std::uint16_t a, b, c, d, flag;  // InsertCopies (a, b, c, d, flag) or DeleteRange (a, b)

  std::string Describe() const {
    std::ostringstream out;
    out << (insert ? "InsertCopies(" : "DeleteRange(") << a << ", " << b;
    if (insert) out << ", " << c << ", " << d << ", " << flag;
    out << ") on pool " << pool;
    return out.str();
  }
};

// Reference for what the pools should hold, kept as plain byte vectors and worked out without
// touching the image. A refused step leaves it as it was, because Apply builds the new records
// aside and stores them last.
class Model {
public:
  std::array<Records, 3> records;
  std::array<std::uint8_t, 3> header{};
  std::uint16_t pointer = 0;  // the channel pool's
  // Stays set once a channel step has been applied; until then the radio-wide channel count may
  // still hold its random byte from BuildImage.
  bool channelsChanged = false;

  // The 2 is for the header byte and the count byte in front of the records, so an empty pool
  // still takes two bytes and ten channels take 242.
  std::uint32_t Area(std::size_t pool) const {
    return static_cast<std::uint32_t>(records[pool].size()) * kStride[pool] + 2u;
  }

  // Applies the step when the pools must accept it; false when they must
  // refuse it.
  bool Apply(const Step& s, const Records& defaultsRecord) {
    Records& r = records[s.pool];
    const auto count = static_cast<std::uint32_t>(r.size());
    Records next;
    if (s.insert) {
      const std::uint32_t n = std::uint32_t{s.a} * s.d;
      if (count + n > kMaximum[s.pool]) return false;
      // Nothing to insert is done at any position.
      if (n == 0) return true;
      // Positions count from 1 and name the record that the copies go in front of; count + 1
      // appends.
      if (s.c < 1 || s.c > count + 1) return false;
      if (s.flag == 1) {
        if (s.b < 1 || std::uint32_t{s.b} + s.a - 1 > count) return false;
        // Copies are read from the old records, so a target inside the source range doesn't
        // disturb them. With records A B C and a = 2, b = 2, c = 3, d = 2 the result is A B B C B
        // C C.
        next.assign(r.begin(), r.begin() + (s.c - 1));
        for (std::uint16_t k = 0; k < s.d; ++k)
          next.insert(next.end(), r.begin() + (s.b - 1), r.begin() + (s.b - 1 + s.a));
        next.insert(next.end(), r.begin() + (s.c - 1), r.end());
      } else {
        // Any flag but 1 creates records from nothing, which is accepted for an empty pool only.
        // The first gets the pool's defaults, the others stay zero.
        if (count != 0) return false;
        next.assign(n, Bytes(kStride[s.pool], 0));
        next[0] = defaultsRecord[s.pool];
      }
    } else {
      // The last record deleted is b + a - 1, so b + a may reach count + 1. Out of 5 records,
      // deleting 2 from number 4 gives 6 and passes; deleting 3 gives 7 and is refused.
      if ((s.a > 0 && s.b < 1) || std::uint32_t{s.b} + s.a > count + 1) return false;
      next = r;
      // With nothing to delete b may be 0, and the iterator would then point in front of the
      // vector.
      if (s.a > 0) next.erase(next.begin() + (s.b - 1), next.begin() + (s.b - 1 + s.a));
    }
    // The three areas lie end to end from pointer + 640, without the gaps BuildImage leaves, and
    // must stop before address 4735. This can refuse a step that keeps its pool's own maximum:
    // from pointer 328, 128 channels and 32 systems already end at 968 + 3074 + 738 = 4780.
    std::uint32_t end = pointer + 640u;
    for (std::size_t p = 0; p < 3; ++p) {
      end += p == s.pool ? static_cast<std::uint32_t>(next.size()) * kStride[p] + 2u : Area(p);
    }
    if (end > 4735) return false;
    r = std::move(next);
    channelsChanged = channelsChanged || s.pool == 0;
    return true;
  }
};

class PoolProperty : public PoolTest {
protected:
  // A valid type-2 image: the pools in their order with gaps between them,
  // random counts and random record bytes.
  void BuildImage(PoolCodeplug& cp, Model& model, std::mt19937& random) {
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Everything outside the pool region gets random bytes so that a stray write shows. This has
    // to come first, since the pointers at 142 to 147 are written over it below.
    for (std::uint32_t a = 0; a < 4736; ++a) {
      if (a < 968 || a == 4735) {
        cp.Raw().SetByte(a, static_cast<std::uint8_t>(pick(0, 255)));
      }
    }
    std::uint32_t pointer = static_cast<std::uint32_t>(pick(328, 700));
    model.pointer = static_cast<std::uint16_t>(pointer);
    // Small enough to fit whatever is drawn: from 1340 at the latest, the areas take at most 962,
    // 278 and 522 bytes and the gaps 180, which ends at 3282 and leaves room to grow.
    const std::array<int, 3> counts = {pick(0, 40), pick(0, 12), pick(0, 40)};
    for (std::size_t p = 0; p < 3; ++p) {
      cp.WritePointer(kPointerAddress[p], static_cast<std::uint16_t>(pointer));
      model.header[p] = static_cast<std::uint8_t>(pick(0, 255));
      cp.Raw().SetByte(pointer + 640, model.header[p]);
      cp.Raw().SetByte(pointer + 641, static_cast<std::uint8_t>(counts[p]));
      model.records[p].clear();
      for (int i = 0; i < counts[p]; ++i) {
        Bytes record;
        for (std::uint16_t k = 0; k < kStride[p]; ++k) record.push_back(static_cast<std::uint8_t>(pick(0, 255)));
        for (std::uint16_t k = 0; k < kStride[p]; ++k) {
          cp.Raw().SetByte(pointer + 642u + static_cast<std::uint32_t>(i) * kStride[p] + k, record[k]);
        }
        model.records[p].push_back(record);
      }
      // The gaps aren't recorded in the model: a step that lays the pools out is expected to close
      // them.
      pointer += static_cast<std::uint32_t>(counts[p]) * kStride[p] + 2u + static_cast<std::uint32_t>(pick(0, 60));
    }
    ASSERT_LE(pointer + 640, 4735u);
    cp.BuildPools();
  }

  // Draws a step that mostly fits the model's present counts. Whether it must be accepted is left
  // to Apply, since a wild step can still be valid: 30 copies of one record fit into a small pool.
  Step RandomStep(const Model& model, std::mt19937& random) {
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Step s{};
    s.pool = static_cast<std::size_t>(pick(0, 2));
    const int count = static_cast<int>(model.records[s.pool].size());
    s.insert = pick(0, 1) == 1;
    const bool wild = pick(0, 9) == 0;  // a request outside the limits
    if (s.insert) {
      // Now and then flag 2 is drawn for a filled pool, which has to refuse it. Flag 1 on an empty
      // pool is refused too when a = 1, as there is nothing to copy.
      s.flag = (count == 0 && pick(0, 1)) || pick(0, 30) == 0 ? 2 : 1;
      s.a = static_cast<std::uint16_t>(s.flag == 2 ? 1 : pick(0, std::max(1, std::min(count, 4))));
      s.b = static_cast<std::uint16_t>(s.flag == 2 ? 0 : pick(1, std::max(1, count - s.a + 1)));
      s.c = static_cast<std::uint16_t>(pick(1, count + 1));
      s.d = static_cast<std::uint16_t>(pick(1, 3));
      if (wild) {
        switch (pick(0, 3)) {
          case 0: s.c = static_cast<std::uint16_t>(count + 2); break;
          case 1: s.d = static_cast<std::uint16_t>(pick(30, 200)); break;
          case 2: s.b = static_cast<std::uint16_t>(count + 1); break;
          default: s.c = 0; break;
        }
      }
    } else {
      s.a = static_cast<std::uint16_t>(pick(0, std::min(count, 5)));
      s.b = static_cast<std::uint16_t>(pick(1, std::max(1, count - s.a + 1)));
      if (wild) s.a = static_cast<std::uint16_t>(count + 1);
    }
    return s;
  }

  // Walks the pools from the model's first pointer and derives each next pointer from the area
  // size, so a gap would show. An ASSERT returns from this function alone; the caller has to ask
  // for failures itself.
  static void ExpectConsistent(PoolCodeplug& cp, const Model& model, const Bytes& fixedBefore,
                               const std::string& where) {
    const std::array<C_FBA_UNIT*, 3> pools = {cp.channels.get(), cp.signalling.get(), cp.callList.get()};
    std::uint32_t pointer = model.pointer;
    for (std::size_t p = 0; p < 3; ++p) {
      SCOPED_TRACE(where + ", pool " + std::to_string(p));
      ASSERT_EQ(cp.Pointer(kPointerAddress[p]), pointer);
      ASSERT_EQ(pools[p]->Base(), pointer + 642);
      ASSERT_EQ(pools[p]->Count(), model.records[p].size());
      ASSERT_EQ(cp.Raw().GetByte(pointer + 641), model.records[p].size());
      ASSERT_EQ(cp.Raw().GetByte(pointer + 640), model.header[p]);
      ASSERT_EQ(PoolCodeplug::AllRecords(*pools[p]), model.records[p]);
      for (std::uint16_t i = 1; i <= pools[p]->Count(); ++i) {
        ASSERT_EQ(pools[p]->Get(i)->Address(), pools[p]->RecordAddress(i));
      }
      pointer += pools[p]->AreaSize();
    }
    // Space behind the last pool must read zero up to 4734, so bytes of moved or deleted records
    // must not linger there.
    for (std::uint32_t a = pointer + 640; a <= 4734; ++a)
      ASSERT_EQ(cp.Raw().GetByte(a), 0) << where << " at " << a;
    // Only the pointers and, once the channels changed, their radio-wide
    // count may change in front of the pool region.
    for (std::uint32_t a = 0; a < 968; ++a) {
      if ((a >= 142 && a <= 147) || (a == kRadioWideChannelCountAddress && model.channelsChanged)) continue;
      ASSERT_EQ(cp.Raw().GetByte(a), fixedBefore[a]) << where << " at " << a;
    }
    ASSERT_EQ(cp.Raw().GetByte(4735), fixedBefore[4735]) << where;
  }
};

TEST_F(PoolProperty, RandomInsertsDeletesAndCopiesKeepThePoolsPackedAndTheRecordsIntact) {
  // The defaults a first record gets, as bytes of an otherwise zero record.
  Records defaults(3);
  {
    PoolCodeplug scratch;
    C_SIGNALLING_SYSTEM system(scratch.Holder(), 2000);
    C_CALL_LIST_ENTRY entry(scratch.Holder(), 2100);
    system.SetDefaults();
    entry.SetDefaults();
    defaults[0] = Bytes(24, 0);
    defaults[1] = scratch.radio.Bytes(2000, 23);
    defaults[2] = scratch.radio.Bytes(2100, 13);
  }

  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    PoolCodeplug cp;
    Model model;
    BuildImage(cp, model, random);
    // Taken once for each seed, so slow drift over many steps is caught as well as a single bad
    // write.
    const Bytes fixed = cp.Image();
    for (int stepNumber = 0; stepNumber < 80; ++stepNumber) {
      const Step step = RandomStep(model, random);
      const std::string where =
          "seed " + std::to_string(seed) + " step " + std::to_string(stepNumber) + ": " + step.Describe();
      Model expected = model;
      const bool accepted = expected.Apply(step, defaults);
      const Bytes before = cp.Image();
      AssertRecorder asserts;  // refused requests assert; the run goes on
      const std::int16_t result =
          step.insert ? (step.pool == 0   ? cp.channels->InsertCopies(step.a, step.b, step.c, step.d, step.flag)
                         : step.pool == 1 ? cp.signalling->InsertCopies(step.a, step.b, step.c, step.d, step.flag)
                                          : cp.callList->InsertCopies(step.a, step.b, step.c, step.d, step.flag))
                      : (step.pool == 0   ? cp.channels->DeleteRange(step.a, step.b)
                         : step.pool == 1 ? cp.signalling->DeleteRange(step.a, step.b)
                                          : cp.callList->DeleteRange(step.a, step.b));
      ASSERT_EQ(result, accepted ? 1 : 0) << where;
      if (!accepted) {
        ASSERT_EQ(cp.Image(), before) << where;
        continue;
      }
      // A change that moves nothing (no records inserted, or no channel
      // deleted) leaves the layout as it was.
      const bool noChange =
          (step.insert && step.a * step.d == 0) || (!step.insert && step.pool == 0 && step.a == 0);
      // Deleting zero records from the signalling pool or the call list isn't among these: it is
      // accepted and the pools must then be packed, so it goes on to the full check.
      if (noChange) {
        ASSERT_EQ(cp.Image(), before) << where;
        continue;
      }
      model = expected;
      ExpectConsistent(cp, model, fixed, where);
      if (step.pool == 0) {
        ASSERT_EQ(cp.Raw().GetByte(kRadioWideChannelCountAddress), model.records[0].size()) << where;
      }
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(PoolProperty, RandomChangesOfTheTypeOneTableKeepItsRecordsAndTheOptionBoardData) {
  UseRadioType(1);
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    PoolCodeplug cp;
    for (std::uint32_t a = 0; a < 4736; ++a) cp.Raw().SetByte(a, static_cast<std::uint8_t>(pick(0, 255)));
    const int initial = pick(0, 60);
    cp.Raw().SetByte(kRadioWideChannelCountAddress, static_cast<std::uint8_t>(initial));
    cp.channels =
        std::make_unique<C_CHANNEL_POOL>(cp.Holder(), channelTableBase, POOL_KIND_CHANNEL_TABLE, &cp.radio.base);
    // The starting records are read through the pool itself, after its count byte was set, so
    // later steps are compared with what it first saw.
    Records model = PoolCodeplug::AllRecords(*cp.channels);
    const Bytes start = cp.Image();
    bool laidOut = false;  // the table behind the last channel is clear once it was laid out
    for (int stepNumber = 0; stepNumber < 60; ++stepNumber) {
      const int count = static_cast<int>(model.size());
      const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(stepNumber);
      AssertRecorder asserts;
      if (pick(0, 1)) {
        const auto a = static_cast<std::uint16_t>(pick(1, std::max(1, std::min(count, 4))));
        const auto b = static_cast<std::uint16_t>(pick(1, std::max(1, count - a + 1)));
        const auto c = static_cast<std::uint16_t>(pick(1, count + 1));
        const auto d = static_cast<std::uint16_t>(pick(1, 4));
        // The ranges drawn here fit the pool, so only an empty pool or the maximum of 128 can
        // refuse the step. With 120 channels, a = 3 and d = 3 would give 129.
        const bool ok = count > 0 && count + a * d <= 128;
        ASSERT_EQ(cp.channels->InsertCopies(a, b, c, d, 1), ok ? 1 : 0) << where;
        if (ok) {
          Records next(model.begin(), model.begin() + (c - 1));
          for (int k = 0; k < d; ++k)
            next.insert(next.end(), model.begin() + (b - 1), model.begin() + (b - 1 + a));
          next.insert(next.end(), model.begin() + (c - 1), model.end());
          model = next;
          laidOut = true;
        }
      } else {
        const auto a = static_cast<std::uint16_t>(pick(0, std::min(count, 6)));
        const auto b = static_cast<std::uint16_t>(pick(1, std::max(1, count - a + 1)));
        ASSERT_EQ(cp.channels->DeleteRange(a, b), 1) << where;
        model.erase(model.begin() + (b - 1), model.begin() + (b - 1 + a));
        laidOut = laidOut || a > 0;
      }
      ASSERT_EQ(PoolCodeplug::AllRecords(*cp.channels), model) << where;
      ASSERT_EQ(cp.Raw().GetByte(kRadioWideChannelCountAddress), model.size()) << where;
      // A table of 128 records of 20 bytes from 968 ends at 3527; the bytes right behind it have
      // to survive every step.
      for (std::uint32_t a = 3528; a <= 3592; ++a)
        ASSERT_EQ(cp.Raw().GetByte(a), start[a]) << where << " at " << a;
      for (std::uint32_t a = 0; a < 968; ++a) {
        if (a != kRadioWideChannelCountAddress) {
          ASSERT_EQ(cp.Raw().GetByte(a), start[a]) << where << " at " << a;
        }
      }
      // With laidOut in the loop condition, bytes behind the last channel go unchecked while they
      // may still hold the random fill. With 3 channels the clear part begins at 1028.
      for (std::uint32_t a = 968 + static_cast<std::uint32_t>(model.size()) * 20; laidOut && a < 3528; ++a) {
        ASSERT_EQ(cp.Raw().GetByte(a), 0) << where << " at " << a;
      }
    }
  }
}

}  // namespace
}  // namespace kvt
