// C_ERROR_RECORD: the category and detail of the last failure.
#pragma once
// The error record: the category and detail of the last failure, shown as two
// texts in one box after the failure's own numbered message. Its texts are the
// program's own, not the message file's.

#include <cstdint>

namespace kvt {

// Categories (errorCategoryTable).
inline constexpr std::int16_t kErrorNone = 0;
inline constexpr std::int16_t kErrorCategoryMemory = 2;
inline constexpr std::int16_t kErrorCategorySerial = 3;
inline constexpr std::int16_t kErrorCategoryRadio = 5;
inline constexpr std::int16_t kErrorCategoryTuning = 10;

// Details (errorDetailTable).
inline constexpr std::int16_t kErrorOutOfMemory = 8;
inline constexpr std::int16_t kErrorPortNotAvailable = 9;
inline constexpr std::int16_t kErrorNak = 17;
inline constexpr std::int16_t kErrorNoResponse = 18;
inline constexpr std::int16_t kErrorIncomplete = 19;
inline constexpr std::int16_t kErrorOverflow = 20;
inline constexpr std::int16_t kErrorBadChecksum = 21;
inline constexpr std::int16_t kErrorNotSupported = 22;
inline constexpr std::int16_t kErrorCommunications = 23;
inline constexpr std::int16_t kErrorRadioWrite = 25;
inline constexpr std::int16_t kErrorPortNotAssigned = 26;
inline constexpr std::int16_t kErrorUnexpectedResponse = 28;
inline constexpr std::int16_t kErrorSoftwareFailure = 33;

struct ERROR_TEXT_ROW {
  std::int16_t code;
  const char* text;
};

// Both end with the row -1 "Error ???????".
extern const ERROR_TEXT_ROW errorCategoryTable[13];
extern const ERROR_TEXT_ROW errorDetailTable[35];

// The text of a code; the final row's text for a code no other row has.
const char* ErrorCategoryText(std::int16_t category);
const char* ErrorDetailText(std::int16_t detail);

class C_ERROR_RECORD {
public:
  void Set(std::int16_t newCategory, std::int16_t newDetail);
  void SetWithWord(std::int16_t newCategory, std::int16_t newDetail, std::int16_t word);
  void SetWithLongs(std::int16_t newCategory, std::int16_t newDetail, std::int32_t first, std::int32_t second);
  // Copies the codes out and empties the record (the codes stay); returns the
  // category.
  std::int16_t Take(std::int16_t& outCategory, std::int16_t& outDetail);

  std::int16_t detail = 0;
  std::int16_t category = 0;
  // 0 empty, 1 codes only, 2 with extraWord, 3 with extraLongs.
  std::int16_t kind = 0;
  std::int16_t extraWord = 0;
  std::int32_t extraLongs[2] = {0, 0};
};

extern C_ERROR_RECORD errorRecord;

// Shows the record's category as caption and its detail as text, OK only.
int ShowError(const C_ERROR_RECORD& record);

}  // namespace kvt
