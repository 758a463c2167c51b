/*
 * Holds two fixed model tables, one of which is chosen when the program is built, and searches it
 * by model number or by model code. The constexpr helpers turn a short list of arguments into a
 * full MODEL_ROW and fill in what a whole family shares, so the tables are constants that need no
 * start-up code. Both lookups walk the table that ModelTable gives from the front and return a
 * reference to the first matching row, or to emptyModelRow. The rows live as long as the program,
 * so a caller may keep the reference.
 */
#include "rif/models.h"

#include <cstring>

#include "platform/variant.h"

namespace kvt {
namespace {

// The product must fit 32 bits: 520 gives 520000000, and values up to 4294 still fit.
constexpr std::uint32_t MHz(std::uint32_t mhz) { return mhz * 1000000u; }

// Rows with equal transmit and receive limits, as every supported model has.
constexpr MODEL_ROW Row(const char* number, std::uint16_t code, std::uint32_t low, std::uint32_t high,
                        std::uint16_t spacing, std::uint16_t minPower, std::uint16_t maxPower,
                        std::uint16_t option, std::uint16_t variant, std::uint16_t band, std::uint16_t kind) {
  // The 1 is matchFirst12; low and high go in twice, as the transmit and then the receive limits.
  // The values follow the field order of MODEL_ROW, so a change of order there must be made here
  // too: neighbours of the same type would swap without a compile error.
  return MODEL_ROW{number,   code,     1,      low,     high, low,  high, spacing,
                   minPower, maxPower, option, variant, band, kind, {}};
}

// QM470 family: power 5..25, option 0.
constexpr MODEL_ROW Qm470(const char* number, std::uint16_t code, std::uint32_t low, std::uint32_t high,
                          std::uint16_t band, std::uint16_t spacing, std::uint16_t variant, std::uint16_t kind) {
  // Band and spacing change places between this helper's arguments and those of Row. The first row
  // of the table thus gets channelSpacing 20000, bandCode 2, variant 0 and radioKind 1.
  return Row(number, code, low, high, spacing, 5, 25, 0, variant, band, kind);
}

// QM230 family: option equals variant, no radio kind.
constexpr MODEL_ROW Qm230(const char* number, std::uint16_t code, std::uint32_t low, std::uint32_t high,
                          std::uint16_t band, std::uint16_t spacing, std::uint16_t minPower,
                          std::uint16_t maxPower, std::uint16_t variant) {
  // The power limits are arguments here because the rows of bands 10 and 11 have 10 for both
  // limits.
  return Row(number, code, low, high, spacing, minPower, maxPower, variant, variant, band, 0);
}

// The array size must equal the number of rows. A size too large would leave rows at the end whose
// modelNumber is null, and FindModelByNumber would hand that to strncmp. The first 12 characters
// must also differ from row to row, or the later row could not be found by number.
constexpr std::array<MODEL_ROW, 33> kQm470Models = {{
    Qm470("QM471-UHF20A00", 0x0701, MHz(403), MHz(470), 2, 20000, 0, 1),
    Qm470("QM471-UHF20B00", 0x0702, MHz(403), MHz(470), 2, 20000, 1, 1),
    Qm470("QM471-VHF20A00", 0x0703, MHz(136), MHz(174), 1, 20000, 0, 1),
    Qm470("QM471-VHF20B00", 0x0704, MHz(136), MHz(174), 1, 20000, 1, 1),
    Qm470("QM471-UHF12A00", 0x0705, MHz(403), MHz(470), 2, 12500, 0, 1),
    Qm470("QM471-UHF12B00", 0x0706, MHz(403), MHz(470), 2, 12500, 1, 1),
    Qm470("QM471-VHF12A00", 0x0707, MHz(136), MHz(174), 1, 12500, 0, 1),
    Qm470("QM471-VHF12B00", 0x0708, MHz(136), MHz(174), 1, 12500, 1, 1),
    Qm470("QM471-LOW20A00", 0x0711, MHz(66), MHz(88), 4, 20000, 0, 1),
    Qm470("QM471-LOW20B00", 0x0712, MHz(66), MHz(88), 4, 20000, 1, 1),
    Qm470("QM471-LOW12A00", 0x0713, MHz(66), MHz(88), 4, 12500, 0, 1),
    Qm470("QM471-LOW12B00", 0x0714, MHz(66), MHz(88), 4, 12500, 1, 1),
    Qm470("QM471-UHS20A00", 0x0719, MHz(465), MHz(520), 5, 20000, 0, 1),
    Qm470("QM471-UHS20B00", 0x071A, MHz(465), MHz(520), 5, 20000, 1, 1),
    Qm470("QM471-UHS12A00", 0x071B, MHz(465), MHz(520), 5, 12500, 0, 1),
    Qm470("QM471-UHS12B00", 0x071C, MHz(465), MHz(520), 5, 12500, 1, 1),
    Qm470("QM472-UHF20A00", 0x072B, MHz(403), MHz(470), 2, 20000, 0, 2),
    Qm470("QM472-UHF20B00", 0x072C, MHz(403), MHz(470), 2, 20000, 1, 2),
    Qm470("QM472-VHF20A00", 0x072F, MHz(136), MHz(174), 1, 20000, 0, 2),
    Qm470("QM472-VHF20B00", 0x0730, MHz(136), MHz(174), 1, 20000, 1, 2),
    Qm470("QM472-UHF12A00", 0x072D, MHz(403), MHz(470), 2, 12500, 0, 2),
    Qm470("QM472-UHF12B00", 0x072E, MHz(403), MHz(470), 2, 12500, 1, 2),
    Qm470("QM472-VHF12A00", 0x0731, MHz(136), MHz(174), 1, 12500, 0, 2),
    Qm470("QM472-VHF12B00", 0x0732, MHz(136), MHz(174), 1, 12500, 1, 2),
    Qm470("QM472-LOW20A00", 0x0733, MHz(66), MHz(88), 4, 20000, 0, 2),
    Qm470("QM472-LOW20B00", 0x0734, MHz(66), MHz(88), 4, 20000, 1, 2),
    Qm470("QM472-LOW12A00", 0x0735, MHz(66), MHz(88), 4, 12500, 0, 2),
    Qm470("QM472-LOW12B00", 0x0736, MHz(66), MHz(88), 4, 12500, 1, 2),
    Qm470("QM472-UHS20A00", 0x0737, MHz(465), MHz(520), 5, 20000, 0, 2),
    Qm470("QM472-UHS20B00", 0x0738, MHz(465), MHz(520), 5, 20000, 1, 2),
    Qm470("QM472-UHS12A00", 0x0739, MHz(465), MHz(520), 5, 12500, 0, 2),
    Qm470("QM472-UHS12B00", 0x073A, MHz(465), MHz(520), 5, 12500, 1, 2),
    Qm470("QM474-UHS12B00", 0x075A, MHz(465), MHz(520), 5, 12500, 1, 4),
}};

// Band codes belong to one table only: 4 means 66 to 88 MHz in the table above but 300 to 350 MHz
// here, where 66 to 88 MHz is 7.
constexpr std::array<MODEL_ROW, 30> kQm230Models = {{
    Qm230("QM230-B0220A00", 0x0801, MHz(403), MHz(470), 2, 20000, 5, 25, 0),
    Qm230("QM230-B0220B00", 0x0802, MHz(403), MHz(470), 2, 20000, 5, 25, 1),
    Qm230("QM230-B0212A00", 0x0805, MHz(403), MHz(470), 2, 12500, 5, 25, 0),
    Qm230("QM230-B0212B00", 0x0806, MHz(403), MHz(470), 2, 12500, 5, 25, 1),
    Qm230("QM230-B0820A00", 0x081D, MHz(465), MHz(520), 8, 20000, 5, 25, 0),
    Qm230("QM230-B0812A00", 0x081F, MHz(465), MHz(520), 8, 12500, 5, 25, 0),
    Qm230("QM230-B0120A00", 0x0803, MHz(136), MHz(174), 1, 20000, 5, 25, 0),
    Qm230("QM230-B0120B00", 0x0804, MHz(136), MHz(174), 1, 20000, 5, 25, 1),
    Qm230("QM230-B0112A00", 0x0807, MHz(136), MHz(174), 1, 12500, 5, 25, 0),
    Qm230("QM230-B0112B00", 0x0808, MHz(136), MHz(174), 1, 12500, 5, 25, 1),
    Qm230("QM230-B0320A00", 0x0819, MHz(216), MHz(246), 3, 20000, 5, 25, 0),
    Qm230("QM230-B0320B00", 0x081A, MHz(216), MHz(246), 3, 20000, 5, 25, 1),
    Qm230("QM230-B0312A00", 0x081B, MHz(216), MHz(246), 3, 12500, 5, 25, 0),
    Qm230("QM230-B0312B00", 0x081C, MHz(216), MHz(246), 3, 12500, 5, 25, 1),
    Qm230("QM230-B0920B00", 0x0821, MHz(220), MHz(240), 9, 20000, 5, 25, 1),
    Qm230("QM230-B1020B00", 0x0822, MHz(245), MHz(246), 10, 20000, 10, 10, 1),
    Qm230("QM230-B1012B00", 0x0823, MHz(245), MHz(246), 10, 12500, 10, 10, 1),
    Qm230("QM230-B1120B00", 0x0824, MHz(216), MHz(223), 11, 20000, 10, 10, 1),
    Qm230("QM230-B0420A00", 0x0809, MHz(300), MHz(350), 4, 20000, 5, 25, 0),
    Qm230("QM230-B0420B00", 0x080A, MHz(300), MHz(350), 4, 20000, 5, 25, 1),
    Qm230("QM230-B0412A00", 0x080B, MHz(300), MHz(350), 4, 12500, 5, 25, 0),
    Qm230("QM230-B0412B00", 0x080C, MHz(300), MHz(350), 4, 12500, 5, 25, 1),
    Qm230("QM230-B0620A00", 0x080D, MHz(336), MHz(390), 6, 20000, 5, 25, 0),
    Qm230("QM230-B0620B00", 0x080E, MHz(336), MHz(390), 6, 20000, 5, 25, 1),
    Qm230("QM230-B0612A00", 0x080F, MHz(336), MHz(390), 6, 12500, 5, 25, 0),
    Qm230("QM230-B0612B00", 0x0810, MHz(336), MHz(390), 6, 12500, 5, 25, 1),
    Qm230("QM230-B0720A00", 0x0811, MHz(66), MHz(88), 7, 20000, 5, 25, 0),
    Qm230("QM230-B0720B00", 0x0812, MHz(66), MHz(88), 7, 20000, 5, 25, 1),
    Qm230("QM230-B0712A00", 0x0813, MHz(66), MHz(88), 7, 12500, 5, 25, 0),
    Qm230("QM230-B0712B00", 0x0814, MHz(66), MHz(88), 7, 12500, 5, 25, 1),
}};

}  // namespace

// The model number is an empty string, not null, so it can be compared or printed. No table row
// has code 0, so a modelCode of 0 tells a caller that nothing was found.
const MODEL_ROW emptyModelRow = {"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}};

std::span<const MODEL_ROW> ModelTable() {
  // The choice is fixed at compile time, but this is no template, so both tables must compile in
  // either program.
  if constexpr (kIsQm230) return kQm230Models;
  else return kQm470Models;
}

const MODEL_ROW& FindModelByNumber(const char* text) {
  if (!text) return emptyModelRow;
  for (const MODEL_ROW& row : ModelTable()) {
    // The rows built above all set matchFirst12, so the last two characters do not count:
    // QM471-UHF20A07 finds the row of QM471-UHF20A00. A text shorter than 12 characters matches no
    // row, because the comparison also covers its terminating zero.
    const std::size_t length = row.matchFirst12 ? 12 : 14;
    if (std::strncmp(row.modelNumber, text, length) == 0) return row;
  }
  return emptyModelRow;
}

const MODEL_ROW& FindModelByCode(std::int16_t code) {
  // Callers pass the code signed while the rows hold it unsigned. Without the cast, a code from
  // 0x8000 up would be negative and could equal no row; with it, -1 is looked up as 0xFFFF.
  const auto wanted = static_cast<std::uint16_t>(code);
  for (const MODEL_ROW& row : ModelTable())
    if (row.modelCode == wanted) return row;
  return emptyModelRow;
}

}  // namespace kvt
