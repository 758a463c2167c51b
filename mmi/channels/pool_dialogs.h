// C_COPY_DIALOG, C_DELETE_DIALOG: the add and delete dialogs of the three pools (channels, signalling systems, call-list entries); the QM230 family's add and delete dialogs over its channel table.
#pragma once
// The records of the three pools (the QM230 family: the channels of its
// table) are added (as copies of a run) and removed only here. A valid
// request changes the working codeplug, renumbers what refers to the moved
// records (the QM470 family), commits to the saved codeplug, tells the main
// window and closes; an invalid one puts the fields back to their defaults
// (the QM230 family: back within their limits).
//
// Ownership: the constructor adds a dialog to the window manager, which
// owns it from then on; one whose layout failed is deleted by the
// dispatcher. The pool or table belongs to the working codeplug and is
// looked up afresh on each use, so that a rebuilt personality is never held.

#include <cstdint>
#include <vector>

#include "mmi/fields/c_window.h"

namespace kvt {

class C_FBA_UNIT;
class C_CHANNEL_TABLE;
class C_MAIN_WINDOW;

// The three pools a dialog works on.
enum class POOL_CHOICE { CHANNELS, SIGNALLING, CALL_LIST };

// What the add and the delete dialogs share: the pool, the range fields and
// the end of a successful request.
class C_POOL_DIALOG : public C_WINDOW {
public:
  ~C_POOL_DIALOG() override;
  EVENT_TYPE Event(const UI_EVENT& event) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

#if defined(KVT_VARIANT_KVTW)
  // The pool of the working codeplug; null where the radio type has none.
  C_FBA_UNIT* Pool() const;
#endif

  // The value of a range field, and its range and value as the dialog sets
  // them; nothing happens without the field.
  static std::int32_t FieldValue(UI_WINDOW_OBJECT* field);
  static void SetFieldRange(UI_WINDOW_OBJECT* field, std::int32_t minimum, std::int32_t maximum);
  static void SetFieldValue(UI_WINDOW_OBJECT* field, std::int32_t value);

protected:
  C_POOL_DIALOG(std::int32_t command, POOL_CHOICE pool);
  // Tests the layout, then centres the dialog and adds it to the window
  // manager, which loads it. Called by each dialog's own constructor once
  // its fields are found: the load runs its InitLimits.
  void Show(const char* module);
  // The range fields, as found (null where the layout has none).
  virtual std::vector<UI_WINDOW_OBJECT*> Fields() const = 0;

  virtual void InitLimits() = 0;
  virtual void UpdateLimits() = 0;
  // Carries the request out: false when it is refused (nothing changed).
  virtual bool Apply() = 0;
  // After a refused request: the fields back to their defaults (the QM230
  // family: held within their limits, as typed).
  void Refused();
  // The OK button's own event (10002 or 10003).
  virtual EVENT_TYPE OkEvent() const = 0;

  // Closes with nothing changed (the pool state makes the dialog pointless).
  void Close();
  // Commits the working codeplug (the QM230 family: its channel table),
  // tells the main window and closes.
  void CommitAndClose();
#if defined(KVT_VARIANT_KVTW)
  // The empty-pool question of an add dialog: OK creates one record with
  // default values and commits it; either answer closes.
  void OfferFirstRecord(std::int16_t question);
#endif

  POOL_CHOICE poolChoice;
  bool closing = false;
  // The command the dialog was opened for: its window-table row names it
  // as the row's open window while it is on the screen.
  std::int32_t command_;
};

#if defined(KVT_VARIANT_KVTW)

class C_COPY_DIALOG : public C_POOL_DIALOG {
public:
  void UpdateLimits() override;
  void ReadFields();
  // 1 when the copy can be carried out, else 0; shows no message.
  std::int16_t Validate();
  // Bytes of the shared pool area not taken by the three pools.
  static std::int32_t FreePoolBytes();

  UI_WINDOW_OBJECT* startField = nullptr;
  UI_WINDOW_OBJECT* finishField = nullptr;
  UI_WINDOW_OBJECT* copiesField = nullptr;
  UI_WINDOW_OBJECT* destinationField = nullptr;
  std::uint16_t count = 0;
  std::uint16_t runStart = 0;
  std::uint16_t placeAt = 0;
  std::uint16_t copies = 0;
  std::uint16_t first = 1;
  std::uint16_t last = 0;
  std::uint16_t runLength = 0;

protected:
  C_COPY_DIALOG(std::int32_t command, POOL_CHOICE pool, const char* const* fieldNames);
  std::vector<UI_WINDOW_OBJECT*> Fields() const override;
  EVENT_TYPE OkEvent() const override;
  // Counts the pool and sets ranges and defaults: the last record copied
  // once, after itself.
  void SetDefaults(std::int32_t maximumCopies);
  bool Apply() override;
};

class C_DELETE_DIALOG : public C_POOL_DIALOG {
public:
  void UpdateLimits() override;
  void ReadFields();
  // 1 when the delete can be carried out, else 0. With signallingCheck 1 a
  // request that would take every signalling system while call-list entries
  // use them says so (message 414).
  std::int16_t Validate(std::int16_t signallingCheck);

  UI_WINDOW_OBJECT* fromField = nullptr;
  UI_WINDOW_OBJECT* toField = nullptr;
  std::uint16_t from = 1;
  std::uint16_t to = 0;
  std::uint16_t count = 0;
  std::uint16_t runLength = 0;

protected:
  C_DELETE_DIALOG(std::int32_t command, POOL_CHOICE pool);
  std::vector<UI_WINDOW_OBJECT*> Fields() const override;
  EVENT_TYPE OkEvent() const override;
  // Counts the pool and sets ranges and defaults: the last record.
  void SetDefaults();
  bool Apply() override;
};

class C_ADD_CHANNEL_DIALOG : public C_COPY_DIALOG {
public:
  explicit C_ADD_CHANNEL_DIALOG(std::int32_t command);
  void InitLimits() override;
};

class C_DELETE_CHANNEL_DIALOG : public C_DELETE_DIALOG {
public:
  explicit C_DELETE_CHANNEL_DIALOG(std::int32_t command);
  void InitLimits() override;
};

class C_ADD_SIGNALLING_DIALOG : public C_COPY_DIALOG {
public:
  explicit C_ADD_SIGNALLING_DIALOG(std::int32_t command);
  void InitLimits() override;
};

class C_ADD_CALL_LIST_DIALOG : public C_COPY_DIALOG {
public:
  explicit C_ADD_CALL_LIST_DIALOG(std::int32_t command);
  void InitLimits() override;
};

class C_DELETE_SIGNALLING_DIALOG : public C_DELETE_DIALOG {
public:
  explicit C_DELETE_SIGNALLING_DIALOG(std::int32_t command);
  void InitLimits() override;
};

class C_DELETE_CALL_LIST_DIALOG : public C_DELETE_DIALOG {
public:
  explicit C_DELETE_CALL_LIST_DIALOG(std::int32_t command);
  void InitLimits() override;
};

#else

// The QM230 family's add dialog: copies of a run of channels of the table,
// inserted after a chosen channel.
class C_ADD_CHANNEL_DIALOG : public C_POOL_DIALOG {
public:
  explicit C_ADD_CHANNEL_DIALOG(std::int32_t command);
  void InitLimits() override;
  void UpdateLimits() override;
  void ReadFields();
  // 1 when the copies fit the table, else 0.
  std::int16_t Validate();

  UI_WINDOW_OBJECT* startField = nullptr;
  UI_WINDOW_OBJECT* finishField = nullptr;
  UI_WINDOW_OBJECT* copiesField = nullptr;
  UI_WINDOW_OBJECT* destinationField = nullptr;
  std::uint16_t first = 1;
  std::uint16_t last = 0;
  std::uint16_t runLength = 0;
  std::uint16_t copies = 0;
  std::uint16_t placeAt = 0;

protected:
  std::vector<UI_WINDOW_OBJECT*> Fields() const override;
  EVENT_TYPE OkEvent() const override;
  bool Apply() override;
};

// The QM230 family's delete dialog: a run of channels out of the table;
// one channel always stays.
class C_DELETE_CHANNEL_DIALOG : public C_POOL_DIALOG {
public:
  explicit C_DELETE_CHANNEL_DIALOG(std::int32_t command);
  void InitLimits() override;
  void UpdateLimits() override;
  void ReadFields();
  // 1 when the run is in the table and at least one channel stays.
  std::int16_t Validate();

  UI_WINDOW_OBJECT* fromField = nullptr;
  UI_WINDOW_OBJECT* toField = nullptr;
  std::uint16_t from = 1;
  std::uint16_t to = 0;
  std::uint16_t runLength = 0;

protected:
  std::vector<UI_WINDOW_OBJECT*> Fields() const override;
  EVENT_TYPE OkEvent() const override;
  bool Apply() override;
};

#endif

// The builders the dispatcher calls, by command; each gives its dialog.
UIW_WINDOW* BuildAddChannelDialog(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildDeleteChannelDialog(C_MAIN_WINDOW* mainWindow, std::int32_t command);
#if defined(KVT_VARIANT_KVTW)
UIW_WINDOW* BuildAddSignallingDialog(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildAddCallListDialog(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildDeleteSignallingDialog(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildDeleteCallListDialog(C_MAIN_WINDOW* mainWindow, std::int32_t command);
#endif

}  // namespace kvt
