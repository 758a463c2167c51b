/*
 * Keeps an error as two numeric codes and turns them into text when it is shown. The setters
 * overwrite the codes and set kind to tell which extra values go with them; Take copies the codes
 * out and zeroes kind. ShowError looks both codes up in the tables and leaves the record as it
 * was.
 */
#include "rif/errrec.h"

#include "mmi/frame/c_msg.h"

namespace kvt {

// Rows are found by code, not by index: 11 stands before 9, so category 9 is at index 10. The last
// row must stay last, since it answers unlisted codes such as 12.
const ERROR_TEXT_ROW errorCategoryTable[13] = {
    {0, "No Error"},    {1, "File Error"}, {2, "Memory Error"},   {3, "Serial Error"},       {4, "Codeplug Error"},
    {5, "Radio Error"}, {6, "File Error"}, {7, "Zinc Error"},     {8, "Software Exception"}, {11, "Unknown Error"},
    {9, "Error"},       {10, "Tuning"},    {-1, "Error ???????"},
};

// Code 7 has no row and gets the final text. If a code were listed twice, the first row would win.
const ERROR_TEXT_ROW errorDetailTable[35] = {
    {0, "No Error"},
    {1, "Unable to Access File"},
    {2, "Unable to Close File"},
    {3, "Unable to Read File"},
    {4, "Unable to Write File"},
    {5, "File Not Found"},
    {6, "Unrecognised File Format"},
    {8, "Out of Memory"},
    {9, "Port Not Available"},
    {10, "Serial Overrun"},
    {11, "Framing Error"},
    {12, "Break Detected"},
    {13, "Validation Failure"},
    {14, "Radio data is invalid"},
    {15, "Network data is invalid"},
    {16, "Personality data is invalid"},
    {17, "NAK received from Radio"},
    {18, "No Response from Radio"},
    {19, "Incomplete Response from Radio"},
    {20, "Overflow"},
    {21, "Bad Checksum in Received Message"},
    {22, "Operation not Supported"},
    {23, "Communications Failure"},
    {25, "Radio Write Failure"},
    {29, "Radio Serial Number does not match that in memory."},
    {30, "Radio Model Number does not match that in memory."},
    {24, "Checksum Failure"},
    {26, "Port not assigned"},
    {27, "Unrecognised Failure"},
    {28, "Unexpected Response"},
    {31, "File Error"},
    {32, "Zinc Error"},
    {33, "Software Failure"},
    {34, "Battery voltage is outside the range expected"},
    {-1, "Error ???????"},
};

C_ERROR_RECORD errorRecord;

namespace {

// The rows before the final one are searched; the final row answers the rest.
template <std::size_t N>
const char* FindText(const ERROR_TEXT_ROW (&table)[N], std::int16_t code) {
  for (std::size_t i = 0; i + 1 < N; ++i) {
    if (table[i].code == code) return table[i].text;
  }
  return table[N - 1].text;
}

}  // namespace

const char* ErrorCategoryText(std::int16_t category) { return FindText(errorCategoryTable, category); }
const char* ErrorDetailText(std::int16_t detail) { return FindText(errorDetailTable, detail); }

// Leaves extraWord and extraLongs as they were; kind 1 marks them as not belonging to this error.
void C_ERROR_RECORD::Set(std::int16_t newCategory, std::int16_t newDetail) {
  category = newCategory;
  detail = newDetail;
  kind = 1;
}

void C_ERROR_RECORD::SetWithWord(std::int16_t newCategory, std::int16_t newDetail, std::int16_t word) {
  category = newCategory;
  detail = newDetail;
  extraWord = word;
  kind = 2;
}

void C_ERROR_RECORD::SetWithLongs(std::int16_t newCategory, std::int16_t newDetail, std::int32_t first,
                                  std::int32_t second) {
  category = newCategory;
  detail = newDetail;
  extraLongs[0] = first;
  extraLongs[1] = second;
  kind = 3;
}

// The codes stay in the record, so a second call returns the same pair; only kind shows that the
// error was taken.
std::int16_t C_ERROR_RECORD::Take(std::int16_t& outCategory, std::int16_t& outDetail) {
  outCategory = category;
  outDetail = detail;
  kind = 0;
  return category;
}

// Does not look at kind, so a record already taken still shows its last codes.
int ShowError(const C_ERROR_RECORD& record) {
  return ShowMessageText(ErrorCategoryText(record.category), ErrorDetailText(record.detail), false) ? 1 : 0;
}

}  // namespace kvt
