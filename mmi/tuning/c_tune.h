// C_TUNE_WINDOW: the base of every alignment window.
#pragma once
// An alignment window shows tuning values (softpots) of the connected radio,
// changes them live while the radio is in its tuning mode, keys the
// transmitter for transmit adjustments and programs the values on OK. This
// base holds what all of them share: the check that the radio on the line is
// the codeplug's, the binding of the layout's tuning fields to softpots, the
// display of values, the action protocol that subclasses refine (start, stop,
// key, dekey, program, select) and the radio's safety on every way out.
//
// Adding a window: derive, fill the descriptor members in the constructor
// (windowId, softpotId, tuneLevel, tuningKind, valueSize, scale, startFlag),
// override the On* actions or TuneAction where the window differs, write its
// layout with tuning fields named WFI_ + four characters + a spinStepTable
// key (FP1H .. FP7L, COARSE, MPT, DTMF) calling "callback", a transmit button
// sending 10005 where the softpot is a transmit softpot, and put its builder
// in the dispatcher's map (BuildTuneWindow<Class>).
//
// Ownership: the window owns its softpot and the private softpots its rows
// bind; the rows are the window's own copy of spinStepTable, so nothing of
// one window is reachable from another. The dispatcher deletes a window that
// Failed(); otherwise the window manager owns it. Close it through the kit
// (never a bare delete once shown): the removal step dekeys the radio.

#include <array>
#include <cstdint>
#include <functional>

#include "mmi/fields/c_window.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_msg.h"
#include "platform/variant.h"

namespace kvt {

class C_MAIN_WINDOW;
class C_SOFTPOT;

// The transmit button's event; a spin control's command (never sent by this
// kit); the kinds of tuning field.
inline constexpr EVENT_TYPE kEvToggleTransmit = 10005;
inline constexpr EVENT_TYPE kEvFieldCommand = 1004;
inline constexpr std::int16_t kTuneFieldInteger = 6;
inline constexpr std::int16_t kTuneFieldPrompt = 11;
inline constexpr std::int16_t kTuneFieldReal = 12;
inline constexpr std::int16_t kTuneFieldSpin = 1005;

// A value the window's softpot does not take.
inline constexpr MessageId kTextOutOfRange = Pick<MessageId>(63, 62);

// Actions of TuneAction.
enum : std::int16_t {
  kTuneStart = 0,
  kTuneStop = 1,
  kTuneKey = 2,
  kTuneDekey = 3,
  kTuneProgram = 4,
  kTuneSelect = 5,
};

// Tuning kinds.
enum : std::int16_t {
  kTuneKindNone = 0,
  kTuneKindPoints = 2,
  kTuneKindSingle = 3,
  kTuneKindComputed = 4,
};

// How long the radio is given after the window's last command before the
// reset takes it out of tuning.
inline constexpr std::int32_t kTuneCloseWaitMs = 200;

class C_TUNE_WINDOW : public C_WINDOW {
public:
  C_TUNE_WINDOW(std::uint16_t commandCode, UIW_WINDOW* owner);
  ~C_TUNE_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void Detach(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  virtual bool ProgramAll();
  virtual bool ReadAll();
  virtual void ReleaseSoftpots();
  virtual void EnableControls(bool enable);
  virtual void BindSoftpot(SpinStepEntry* row, bool& ok);
  virtual void ShowValue(std::int16_t kind, UI_WINDOW_OBJECT* field, SpinStepEntry* row);
  virtual void ReadFieldSoftpot(SpinStepEntry* row, bool& ok);
  virtual void ShowReal(UI_WINDOW_OBJECT* field, SpinStepEntry* row);
  virtual void ShowInteger(UI_WINDOW_OBJECT* field, SpinStepEntry* row);
  virtual void ShowFixedPoint(UI_WINDOW_OBJECT* field, SpinStepEntry* row);
  virtual void ShowSpin(UI_WINDOW_OBJECT* field, SpinStepEntry* row);
  virtual void EndTuning();
  virtual void AfterTuning();
  virtual void FieldEnter(UI_WINDOW_OBJECT* field, std::int16_t kind, SpinStepEntry* row);
  virtual void FieldChanged(UI_WINDOW_OBJECT* field, std::int16_t kind, SpinStepEntry* row);
  virtual void FieldCommand(UI_WINDOW_OBJECT* field, std::int16_t kind, SpinStepEntry* row);
  virtual void FieldLeave(UI_WINDOW_OBJECT* field, std::int16_t kind, SpinStepEntry* row);
  virtual void StopTransmit();
  virtual void ToggleTransmit();
  virtual bool TuneAction(std::int16_t action, SpinStepEntry* row);
  virtual void OnStart(SpinStepEntry* row, bool& ok);
  virtual void OnStop(SpinStepEntry* row, bool& ok);
  virtual void OnDekey(SpinStepEntry* row, bool& ok);
  virtual void OnProgram(SpinStepEntry* row, bool& ok);
  virtual void OnSelect(SpinStepEntry* row, bool& ok);
  virtual void OnKey(SpinStepEntry* row, bool& ok);
  virtual void ShowFrequency(bool transmitting, std::int32_t hz);
  virtual void ShowRange(std::int32_t min, std::int32_t max, std::int32_t step, std::int32_t scale);

  bool CheckModel();
  bool CheckSerialNumber();
  bool Failed() const { return refused != 0; }

  // The field's kind (1005 for a spin control, else the kit class id) and
  // its row in this window; the row of a field that is no tuning field has
  // binding 0.
  static std::int16_t FieldKind(const UI_WINDOW_OBJECT* field);
  SpinStepEntry* RowOf(const UI_WINDOW_OBJECT* field);
  bool Transmitting() const { return transmitting != 0; }
  SpinStepEntry* CurrentRow() const { return currentRow; }
  C_SOFTPOT* WindowSoftpot() const { return windowSoftpot; }
  // The frequency (Hz) of tuning point 0..6 of the working codeplug.
  static std::int32_t PointFrequency(std::int16_t point);

protected:
  // LoadData after its tuning start and softpot (the windows with a load of
  // their own call it as their last step): the softpot and layout checks,
  // ReadAll and the start action. True when the window loaded.
  bool FinishLoad();
  // The transmitter switched on and off through these, not through
  // radioService's own commands, so that a line lost in between is known to
  // have left the radio keyed.
  bool KeyTransmitter();
  bool DekeyTransmitter();

  // A failed service command: the error record, once per failure. Shows
  // nothing when the record holds nothing new since the last RecordMark(),
  // so that a failure that has shown its own message is not followed by an
  // old error record.
  void ShowServiceError();
  void RecordMark();
  // A procedure of the window's own (a measurement, a capture) as one
  // stretch of talk with the radio: an adapter pulled in it is said once,
  // plainly, and a radio that may be keyed is switched off on a line that
  // comes back.
  void RunWatched(const std::function<void()>& steps);
  // Switches the transmitter off and runs the dekey action; on failure says
  // so (the close box tries again) and gives false.
  bool Dekey();
  // The close event at the end of the queue: the window goes once the
  // handler that asked for it has returned.
  static void PostClose();
  // The kit's non-selectable flag off or on (greyed), for null too.
  static void SetSelectable(UI_WINDOW_OBJECT* object, bool selectable);

  std::int32_t scaleInUse = 1;
  std::int16_t transmitting = 0;
  C_SOFTPOT* windowSoftpot = nullptr;
  SpinStepEntry* currentRow = nullptr;
  std::int16_t refused = 0;
  std::uint16_t commandCode = 0;
  std::uint16_t windowId = 0;
  std::int16_t softpotId = -1;
  std::int16_t tuneLevel = 2;
  std::int16_t tuningKind = kTuneKindNone;
  std::int16_t valueSize = 1;
  std::int32_t scale = 1;
  std::int32_t spare = 0;
  std::int16_t startFlag = 0;
  std::int16_t bandCode = 0;
  std::uint16_t channelSpacing = 0;

private:
  friend class LinkWatch;
  // Reads a field as a raw softpot value; false for a text that is no number.
  bool ReadField(UI_WINDOW_OBJECT* field, std::int16_t kind, std::int32_t& value) const;
  void ShowSoftpotValue(UI_WINDOW_OBJECT* field, std::int16_t kind, SpinStepEntry* row);
  void MakeRowCurrent(SpinStepEntry* row);

  std::array<SpinStepEntry, kSpinStepRows + 1> rows_{};
  // Nested radio sections (LinkWatch) and what they found: the serial device
  // gone in this section, that loss said already, and a key request sent
  // with no dekey or reset acknowledged since.
  int watchDepth_ = 0;
  bool lineGoneSeen_ = false;
  bool lineGoneSaid_ = false;
  bool mayBeKeyed_ = false;
};

// The builder for the dispatcher's map: SetWindowBuilder(command,
// &BuildTuneWindow<C_SOME_WINDOW>).
template <class WINDOW>
UIW_WINDOW* BuildTuneWindow(C_MAIN_WINDOW*, std::int32_t command) {
  return new WINDOW(static_cast<std::uint16_t>(command), nullptr);
}

// Closes every open tuning window through the kit (removal, then deletion),
// so that each dekeys and resets the radio while the line still exists: the
// program's exit calls it before the serial port goes.
void CloseTuningWindows();

}  // namespace kvt
