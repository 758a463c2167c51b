/*
 * Forwards element operations to cells addressed by row and column, and reads the number of rows
 * in use from a separate count element. The grid holds bare pointers: the derived arrays own their
 * cells and bind them, and a position without a cell is answered with 0. Whole-array work asks
 * RowCount, which goes through the virtual GetRowCount, so the seven-point arrays can put a fixed
 * count in place of a stored one. AddRow and DeleteRow validate the array under the changed count
 * and put the old count back when that fails.
 */
#include "dm/e_array.h"

#include "dm/e_clksft.h"

namespace kvt {

// Negative sizes become 0 before the multiplication, because a negative number cast to std::size_t
// would ask for a huge vector. The cells stay nullptr until they are bound.
C_ELEMENT_ARRAY::C_ELEMENT_ARRAY(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id,
                                 std::int32_t rows, std::int32_t columns)
    : C_ADDRESSED_ELEMENT(holder, address, id),
      rows_(rows > 0 ? rows : 0),
      columns_(columns > 0 ? columns : 0),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), nullptr) {}

// Rows and columns are checked on both sides: a negative index must not reach
// below the grid.
C_CODEPLUG_ELEMENT* C_ELEMENT_ARRAY::Cell(std::int32_t row, std::int32_t column) const {
  if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return nullptr;
  // Row by row: with 3 columns, row 2 column 1 is entry 2 * 3 + 1 = 7.
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                static_cast<std::size_t>(column)];
}

// The pointer is kept as given, so the element must stay at its address for as long as the array
// uses it. A position outside the grid is ignored without a report.
void C_ELEMENT_ARRAY::BindCell(std::int32_t row, std::int32_t column, C_CODEPLUG_ELEMENT* element) {
  if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return;
  cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)] =
      element;
}

// Without a cell the result is 0 and value keeps what the caller put there, which is why the
// callers in this class initialize it first.
std::int16_t C_ELEMENT_ARRAY::GetAt(std::int32_t& value, std::int32_t row, std::int32_t column) {
  C_CODEPLUG_ELEMENT* cell = Cell(row, column);
  return cell ? cell->Get(value) : 0;
}

std::int16_t C_ELEMENT_ARRAY::SetAt(std::int32_t value, std::int32_t row, std::int32_t column) {
  C_CODEPLUG_ELEMENT* cell = Cell(row, column);
  return cell ? cell->Set(value) : 0;
}

std::int16_t C_ELEMENT_ARRAY::CheckAt(std::int32_t value, std::int32_t row, std::int32_t column, bool notify) {
  C_CODEPLUG_ELEMENT* cell = Cell(row, column);
  return cell ? cell->Check(value, notify) : 0;
}

std::int16_t C_ELEMENT_ARRAY::GetRangeAt(std::int32_t& min, std::int32_t& max, std::int32_t& step,
                                         std::int32_t row, std::int32_t column, bool notes) {
  C_CODEPLUG_ELEMENT* cell = Cell(row, column);
  return cell ? cell->GetRange(min, max, step, notes) : 0;
}

std::int16_t C_ELEMENT_ARRAY::ResetAt(std::int32_t row, std::int32_t column) {
  C_CODEPLUG_ELEMENT* cell = Cell(row, column);
  return cell ? cell->Reset() : 0;
}

std::int16_t C_ELEMENT_ARRAY::IsValidAt(std::int32_t row, std::int32_t column, bool notify) {
  if (!Cell(row, column)) return 0;
  std::int32_t value = 0;
  // The result of the read is not looked at: if the cell leaves value alone, 0 is what gets
  // checked.
  GetAt(value, row, column);
  return CheckAt(value, row, column, notify) == CHECK_VALID ? 1 : 0;
}

std::int16_t C_ELEMENT_ARRAY::IsColumnValid(std::int32_t column, bool notify) {
  const std::int32_t rows = RowCount();
  std::int16_t valid = 1;
  for (std::int32_t row = 0; row < rows; ++row) {
    // No early return: the remaining rows are still checked, so with notify set each bad cell gets
    // its chance to notify.
    if (IsValidAt(row, column, notify) != 1) valid = 0;
  }
  return valid;
}

// An array with no rows in use is valid, since the loops never run.
std::int16_t C_ELEMENT_ARRAY::IsValid(bool notify) {
  const std::int32_t rows = RowCount();
  std::int16_t valid = 1;
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::int32_t column = 0; column < columns_; ++column) {
      if (IsValidAt(row, column, notify) != 1) valid = 0;
    }
  }
  return valid;
}

std::int16_t C_ELEMENT_ARRAY::ResetColumn(std::int32_t column) {
  if (column < 0 || column >= columns_) return 0;
  const std::int32_t rows = RowCount();
  for (std::int32_t row = 0; row < rows; ++row) ResetAt(row, column);
  // 1 means that the column exists; the results of the single resets are not collected.
  return 1;
}

std::int16_t C_ELEMENT_ARRAY::GetColumnId(std::int32_t column) {
  C_CODEPLUG_ELEMENT* cell = Cell(0, column);
  return cell ? cell->GetId() : 0;
}

const char* C_ELEMENT_ARRAY::GetText(const char*&) { return nullptr; }
const char* C_ELEMENT_ARRAY::GetTextAt(const char*&, std::int32_t, std::int32_t) { return nullptr; }
std::int16_t C_ELEMENT_ARRAY::SetText(const char*) { return 0; }
std::int16_t C_ELEMENT_ARRAY::SetTextAt(const char*, std::int32_t, std::int32_t) { return 0; }
std::int16_t C_ELEMENT_ARRAY::CheckText(const char*, bool) { return 0; }
std::int16_t C_ELEMENT_ARRAY::CheckTextAt(const char*, std::int32_t, std::int32_t, bool) { return 0; }

std::int16_t C_ELEMENT_ARRAY::GetRowCount(std::int32_t& count) {
  count = 0;
  if (!count_) return 0;
  const std::int32_t value = count_->Value();
  // A count outside 1..rows_ reads as 0 rather than being cut to the limit: 20 stored for a 16-row
  // grid gives no rows, yet the result is still 1 because a count element exists.
  if (value > 0 && value <= rows_) count = value;
  return 1;
}

std::int16_t C_ELEMENT_ARRAY::SetRowCount(std::int32_t count) { return count_ ? count_->Set(count) : 0; }

std::int32_t C_ELEMENT_ARRAY::RowCount() {
  std::int32_t count = 0;
  GetRowCount(count);
  return count;
}

std::int16_t C_ELEMENT_ARRAY::AddRow() {
  const std::int32_t rows = RowCount();
  if (rows >= rows_) return 0;
  // An array that cannot record a new count adds no row: writing the cells
  // would only overwrite the first row and report a row that is not there.
  if (SetRowCount(rows + 1) != 1) return 0;
  // The first write only proved that the count can be stored. The old count goes back while the
  // new row is being filled, so the count never covers a half-written row.
  SetRowCount(rows);
  for (std::int32_t column = 0; column < columns_; ++column) {
    if (rows > 0) {
      std::int32_t value = 0;
      GetAt(value, rows - 1, column);
      SetAt(value, rows, column);
    } else {
      std::int32_t min = 0;
      std::int32_t max = 0;
      std::int32_t step = 1;
      // The first row has no predecessor to copy, so each cell starts at its own minimum, or at 0
      // if the range call leaves min alone.
      GetRangeAt(min, max, step, 0, column, false);
      SetAt(min, 0, column);
    }
  }
  // The count must include the new row before IsValid runs, or the new cells would not be checked.
  SetRowCount(rows + 1);
  // Range notes are off only around the validation. Afterwards they are switched on whatever their
  // state was before, here and in DeleteRow.
  SetRangeNotesEnabled(false);
  const std::int16_t valid = IsValid(true);
  SetRangeNotesEnabled(true);
  if (valid == 1) return 1;
  // Undo in reverse: reset the cells of the rejected row, then take it out of the count.
  for (std::int32_t column = 0; column < columns_; ++column) ResetAt(rows, column);
  SetRowCount(rows);
  return 0;
}

std::int16_t C_ELEMENT_ARRAY::DeleteRow(std::int32_t row) {
  const std::int32_t rows = RowCount();
  // The count element decides whether one row fewer is allowed, so its own lower limit can keep
  // the last rows from being deleted.
  if (!count_ || count_->Check(rows - 1, false) != CHECK_VALID) return 0;
  SetRowCount(rows - 1);
  SetRangeNotesEnabled(false);
  const std::int16_t valid = IsValid(true);
  SetRangeNotesEnabled(true);
  // The row index is tested only after the trial validation, so a bad index also has to restore
  // the count. No cell has been changed yet at this point.
  if (valid != 1 || row < 0 || row >= rows) {
    SetRowCount(rows);
    return 0;
  }
  // Close the gap from the top down, so each row is read before it is overwritten. With 4 rows and
  // row 1 deleted, row 2 goes to 1 and row 3 to 2, then the old row 3 is reset. Deleting the last
  // row moves nothing.
  for (std::int32_t r = row; r + 1 < rows; ++r) {
    for (std::int32_t column = 0; column < columns_; ++column) {
      std::int32_t value = 0;
      GetAt(value, r + 1, column);
      SetAt(value, r, column);
    }
  }
  for (std::int32_t column = 0; column < columns_; ++column) ResetAt(rows - 1, column);
  return 1;
}

// ---- the seven-point arrays ------------------------------------------------

C_WORD_ARRAY_ELEMENT::C_WORD_ARRAY_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id,
                                           std::int32_t min, std::int32_t max, std::int32_t step)
    : C_ELEMENT_ARRAY(holder, address, id, kTuningPoints, 1) {
  // The cells are bound only once the vector is full, because growing it could move the points and
  // leave the grid with dangling pointers.
  points_.reserve(kTuningPoints);
  for (std::int32_t i = 0; i < kTuningPoints; ++i) {
    points_.emplace_back(holder, static_cast<std::uint16_t>(address + 2 * i), id, min, max, step);
  }
  BindAll();
}

// The base copy brings along pointers to the other array's points. BindAll must replace them, or
// the copy would work on the original's cells and dangle once that is gone. The count element
// pointer stays shared.
C_WORD_ARRAY_ELEMENT::C_WORD_ARRAY_ELEMENT(const C_WORD_ARRAY_ELEMENT& other)
    : C_ELEMENT_ARRAY(other), points_(other.points_) {
  BindAll();
}

void C_WORD_ARRAY_ELEMENT::BindAll() {
  for (std::int32_t i = 0; i < kTuningPoints; ++i) BindCell(i, 0, &points_[static_cast<std::size_t>(i)]);
}

std::int16_t C_WORD_ARRAY_ELEMENT::GetRowCount(std::int32_t& count) {
  count = kTuningPoints;
  return 1;
}

std::int16_t C_WORD_ARRAY_ELEMENT::GetWord(std::int32_t& value, std::int32_t index) {
  if (index < 0 || index >= kTuningPoints) return 0;
  // The cast drops the sign: a stored count of -1 comes out as 65535.
  value = static_cast<std::uint16_t>(points_[static_cast<std::size_t>(index)].StoredCount());
  return 1;
}

C_BYTE_ARRAY_ELEMENT::C_BYTE_ARRAY_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id,
                                           std::int32_t min, std::int32_t max, std::int32_t step,
                                           std::uint16_t mask)
    : C_ELEMENT_ARRAY(holder, address, id, kTuningPoints, 1) {
  points_.reserve(kTuningPoints);
  for (std::int32_t i = 0; i < kTuningPoints; ++i) {
    // One byte per point: from address 100 the points lie at 100 to 106.
    points_.emplace_back(holder, static_cast<std::uint16_t>(address + i), id, min, max, step, mask);
  }
  BindAll();
}

// As with the word array, the copied grid still points into the other object until BindAll runs.
C_BYTE_ARRAY_ELEMENT::C_BYTE_ARRAY_ELEMENT(const C_BYTE_ARRAY_ELEMENT& other)
    : C_ELEMENT_ARRAY(other), points_(other.points_) {
  BindAll();
}

void C_BYTE_ARRAY_ELEMENT::BindAll() {
  for (std::int32_t i = 0; i < kTuningPoints; ++i) BindCell(i, 0, &points_[static_cast<std::size_t>(i)]);
}

std::int16_t C_BYTE_ARRAY_ELEMENT::GetRowCount(std::int32_t& count) {
  count = kTuningPoints;
  return 1;
}

}  // namespace kvt
