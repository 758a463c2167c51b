// C_PRINTOUT_WINDOW: the printout's progress window, its print driver and its sections.
#pragma once
// The main window makes it when the print dialog asks for a printout. Once
// on the screen it prints the chosen sections of the working codeplug to the
// default printer, a PDF file (a name ending ".pdf") or a plain text file,
// then closes itself, whether printing succeeded, failed or was cancelled.
// Every printed value is read back from a print view (print_view.h), so it
// is the text the editing window shows.
//
// Adding a section (the 5-tone, XKD and voting sections, the QM230 family's
// own): declare its member below, define it in a source file of its own
// beside print_sections.cpp, and put it in its place in the program's list
// of sections (printout_plan.cpp), where a row without a member is a hook
// that prints nothing yet. A section reaches its view by its index in the
// program's view table (print_views.h) through View / ViewOf; a view that
// was not built for the radio type is null, and its section prints nothing.
//
// Ownership: the window manager owns the window once it is on the screen;
// a window that failed to load is deleted by its creator. The window owns
// its views. The printer, the output file and the wrapped comment live only
// while Print runs.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "mmi/fields/c_window.h"
#include "mmi/frame/c_msg.h"
#include "mmi/printing/print_output.h"
#include "mmi/printing/print_view.h"

namespace kvt {

class C_DATA_FILE;
class C_MAIN_WINDOW;
class C_PER_CHANNEL_WINDOW;

class C_PRINTOUT_WINDOW : public C_WINDOW, public PrintOutput {
public:
  C_PRINTOUT_WINDOW(UI_WINDOW_OBJECT* parent, const char* name, std::uint16_t sectionMode, std::uint16_t toFile,
                    const char* fileName, const char* comment);
  ~C_PRINTOUT_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  // Opens the destination, prints the sections of the mode, closes it.
  void Print();
  // One help topic a call, as text; 1 when none is left.
  std::int16_t PrintDataFile(std::int16_t& first, C_DATA_FILE* file);

  // True for a file name the PDF writer takes ("report.pdf", any case).
  static bool IsPdfName(const std::string& fileName);

  // The view of that index of the program's view table; null when it was
  // not built.
  PRINT_VIEW* View(std::size_t index) const;
  template <typename W>
  C_PRINT_VIEW<W>* ViewOf(std::size_t index) const {
    return dynamic_cast<C_PRINT_VIEW<W>*>(View(index));
  }

  // ---- The sections ---------------------------------------------------------
  // The report header: title, model, serial number, version, the comment.
  void PrintHeader();
  void PrintRadioWide();
  void PrintScanLists();
  void PrintGpLines();
  void PrintEmergency();
  void PrintChannels();
  void PrintChannelDetails();
  // The single tones: the 5-tone window's in the QM470 family, the QM230
  // family's own block in the other.
  void PrintSingleTones();
  // The 5-tone signalling windows.
  void PrintEncoder();
  void PrintMulticalls();
  void PrintTelegrams();
  void PrintDecoder();
  void PrintAutoAck();
  void PrintSigStdTables();
  void PrintGroupRepeat();
  // The XKD data-signalling windows and voting (radio types 2 to 4).
  void PrintXkdRadioWide();
  void PrintXkdEmergency();
  void PrintSignalling();
  void PrintCallList();
  void PrintStatus();
  void PrintVoting();
#if defined(KVT_VARIANT_QM230KVT)
  // The QM230 family's own: the tones and options of its channels, each a
  // table of one row per channel.
  void PrintChannelTones();
  void PrintChannelOptions();
  // A label and the numeric setting (the duration) of single tone n (1..4).
  void PrintNumberedValue(const std::string& label, int n);
  // A squelch setting of a channel (mode, code) as the channel tables print
  // it: none, a KQ tone in Hz, a DKQ code ("-" behind an inverted one).
  std::string FormatValueUnit(std::int32_t mode, std::int32_t code);
#endif

  // ---- What the sections share ----------------------------------------------
  // A message of the main window's table; "" when it has none.
  static std::string Message(MessageId id);
  // The message as a printf format with one number ("Button %d").
  static std::string MessageWith(MessageId id, long number);
  // The same with a text in place of the number ("Tone %c" with "J").
  static std::string MessageWithText(MessageId id, const std::string& value);
  // The message with its conversions filled by the texts in order.
  static std::string MessageFilled(MessageId id, std::initializer_list<std::string> values);
  // NewLine, the title, a rule of its length.
  void PrintTitle(const std::string& title);
  // A label-and-value row: the field, and where its label comes from.
  struct LABELLED_FIELD {
    const char* field;
    const char* prompt;     // a TXT_ prompt of the view; null with no message: the field's own text
    MessageId message = 0;  // a message formatted with number, when no prompt
    long number = 0;
  };
  void PrintFields(PRINT_VIEW* view, const std::vector<LABELLED_FIELD>& rows);
  // The messages of a legend or of column headings, one line each; the
  // optional one (0: none) only when its text is not empty.
  void PrintLegend(std::initializer_list<MessageId> always, MessageId optional);
  // NewLine, the legend, NewLine, the column headings.
  void PrintTableOpening(std::initializer_list<MessageId> legend, MessageId optional,
                         std::initializer_list<MessageId> headings);
  // The channel notebook's view, its pages filled (once a printout); null
  // when it was not built.
  C_PRINT_VIEW<C_PER_CHANNEL_WINDOW>* ChannelView();
  // Puts channel ch of the working codeplug on the view's pages.
  static void ShowChannel(C_PRINT_VIEW<C_PER_CHANNEL_WINDOW>* view, std::uint16_t ch);

  std::int16_t failed = 0;
  std::uint16_t sectionMode = 0;
  std::uint16_t toFile = 0;
  std::string fileName;
  std::string comment;
  std::vector<std::string> wrappedComment;
  std::vector<std::unique_ptr<PRINT_VIEW>> views;

private:
  bool OpenDestination();
  void CloseDestination();
  // The sections of the mode, in order; false for a mode that has none.
  bool PrintSections();

  std::unique_ptr<UI_PRINTER> printer_;
  bool channelViewLoaded_ = false;
};

// The status table's alias column: five blanks with the alias text's
// characters 1, 4 and 7 at 0, 2 and 4, where the text has them.
std::string StatusAliasColumn(const std::string& alias);
// The status table's message format: '0' on the left to three characters.
std::string StatusFormatColumn(const std::string& text);

// Makes the printout of the main window's print settings and puts it on the
// screen; null when it could not be made (it has said why).
C_PRINTOUT_WINDOW* StartPrintout(C_MAIN_WINDOW* owner);

}  // namespace kvt
