// C_ELEMENT_ARRAY, C_WORD_ARRAY_ELEMENT, C_BYTE_ARRAY_ELEMENT: grids of elements.
#pragma once
// A grid of member elements of one kind, and the two seven-point arrays of
// the tuning and softpot blocks.

#include <cstdint>
#include <vector>

#include "dm/cp_base.h"
#include "dm/e_bf8.h"
#include "dm/e_offset.h"

namespace kvt {

class C_ELEMENT_ARRAY : public C_ADDRESSED_ELEMENT {
public:
  C_ELEMENT_ARRAY(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t rows,
                  std::int32_t columns);

  // Cell operations forward to the cell inside the grid and do nothing
  // outside it (CheckAt and GetColumnId then give 0).
  std::int16_t GetAt(std::int32_t& value, std::int32_t row, std::int32_t column) override;
  std::int16_t SetAt(std::int32_t value, std::int32_t row, std::int32_t column) override;
  std::int16_t CheckAt(std::int32_t value, std::int32_t row, std::int32_t column, bool notify) override;
  std::int16_t GetRangeAt(std::int32_t& min, std::int32_t& max, std::int32_t& step, std::int32_t row,
                          std::int32_t column, bool notes) override;
  std::int16_t ResetAt(std::int32_t row, std::int32_t column) override;
  std::int16_t IsValidAt(std::int32_t row, std::int32_t column, bool notify) override;
  // Over the rows in use (GetRowCount).
  std::int16_t IsColumnValid(std::int32_t column, bool notify) override;
  std::int16_t IsValid(bool notify) override;
  std::int16_t ResetColumn(std::int32_t column) override;
  // The id of row 0's cell in that column.
  std::int16_t GetColumnId(std::int32_t column) override;
  // An array has no text.
  const char* GetText(const char*& text) override;
  const char* GetTextAt(const char*& text, std::int32_t row, std::int32_t column) override;
  std::int16_t SetText(const char* text) override;
  std::int16_t SetTextAt(const char* text, std::int32_t row, std::int32_t column) override;
  std::int16_t CheckText(const char* text, bool notify) override;
  std::int16_t CheckTextAt(const char* text, std::int32_t row, std::int32_t column, bool notify) override;

  virtual std::int16_t DeleteRow(std::int32_t row);
  virtual std::int16_t SetRowCount(std::int32_t count);
  // The count element's value, 0 without one or when it exceeds the rows.
  virtual std::int16_t GetRowCount(std::int32_t& count);

  // Appends a row (a copy of the last, or the cells' minimums in an empty
  // array) when the grid has room and the array stays valid. 1 when added.
  std::int16_t AddRow();
  void SetCountElement(C_CODEPLUG_ELEMENT* element) { count_ = element; }

  std::int32_t RowCount();
  std::int32_t Rows() const { return rows_; }
  std::int32_t Columns() const { return columns_; }
  // The cell, or nullptr outside the grid.
  C_CODEPLUG_ELEMENT* Cell(std::int32_t row, std::int32_t column) const;

protected:
  // The derived class owns the members and binds them here.
  void BindCell(std::int32_t row, std::int32_t column, C_CODEPLUG_ELEMENT* element);

private:
  C_CODEPLUG_ELEMENT* count_ = nullptr;
  std::int32_t rows_;
  std::int32_t columns_;
  std::vector<C_CODEPLUG_ELEMENT*> cells_;
};

inline constexpr std::int32_t kTuningPoints = 7;

// Seven big-endian words of offset frequencies at address + 2i.
class C_WORD_ARRAY_ELEMENT : public C_ELEMENT_ARRAY {
public:
  C_WORD_ARRAY_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t min,
                       std::int32_t max, std::int32_t step);
  // The copy's cells are its own, at the same addresses.
  C_WORD_ARRAY_ELEMENT(const C_WORD_ARRAY_ELEMENT& other);
  C_WORD_ARRAY_ELEMENT& operator=(const C_WORD_ARRAY_ELEMENT&) = delete;

  // Always seven.
  std::int16_t GetRowCount(std::int32_t& count) override;
  // The word of point index as an unsigned number, without range or step;
  // 0 for an index outside 0..6.
  std::int16_t GetWord(std::int32_t& value, std::int32_t index);

  C_OFFSET_FREQ_ELEMENT& Point(std::int32_t index) { return points_.at(static_cast<std::size_t>(index)); }

private:
  void BindAll();
  std::vector<C_OFFSET_FREQ_ELEMENT> points_;
};

// Seven bit fields at address + i, the same bits in each byte.
class C_BYTE_ARRAY_ELEMENT : public C_ELEMENT_ARRAY {
public:
  C_BYTE_ARRAY_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t min,
                       std::int32_t max, std::int32_t step, std::uint16_t mask);
  C_BYTE_ARRAY_ELEMENT(const C_BYTE_ARRAY_ELEMENT& other);
  C_BYTE_ARRAY_ELEMENT& operator=(const C_BYTE_ARRAY_ELEMENT&) = delete;

  std::int16_t GetRowCount(std::int32_t& count) override;

  C_BF8_ELEMENT& Point(std::int32_t index) { return points_.at(static_cast<std::size_t>(index)); }

private:
  void BindAll();
  std::vector<C_BF8_ELEMENT> points_;
};

}  // namespace kvt
