/*
 * Fixes the numbers by which menus, windows and the main window address each other, as
 * compile-time constants only. A Window menu item carries a command code as its value and a window
 * table row carries it as commandCode, and both are found again by comparing these numbers. Two
 * commands must therefore not share a code within one family, and 0 must stay unused because the
 * child window code takes it as no command.
 */
#pragma once
// Command codes of the menus and tool bar, and the program's own event codes.
//
// Commands and events travel through the same kit event queue: command codes
// 20000-21060 from menus and tool bar, internal events 10000-10062 between a
// window and its controls, notifications 30000-30041 that windows post, most
// of them to the main window.

#include <cstdint>

namespace kvt {

// ---- Program events -------------------------------------------------------
inline constexpr std::int32_t EVT_OK = 10000;
// CloseCurrentChild sends this to an open editing window instead of closing it. The window then
// asks for its own closing with EVT_CLOSE_WINDOW.
inline constexpr std::int32_t EVT_CANCEL = 10001;
// Taken as OK by the window base as well.
inline constexpr std::int32_t EVT_OK_ALTERNATE = 10004;
inline constexpr std::int32_t EVT_ARRANGE = 10009;
inline constexpr std::int32_t EVT_RECORD_NEXT = 10035;
// Not the neighbour of EVT_RECORD_NEXT: the two are 5 apart, with other numbers free between them.
inline constexpr std::int32_t EVT_RECORD_PREVIOUS = 10040;

inline constexpr std::int32_t EVT_DATA_CHANGED = 30000;
// Reading and writing each have a pair of results, with the failure one above the success: 30003
// and 30004 for a read, 30005 and 30006 for a write.
inline constexpr std::int32_t EVT_RADIO_READ_DONE = 30003;
inline constexpr std::int32_t EVT_TRANSFER_FAILED = 30004;  // a read failed
inline constexpr std::int32_t EVT_RADIO_WRITE_DONE = 30005;
inline constexpr std::int32_t EVT_WRITE_FAILED = 30006;  // a write failed
inline constexpr std::int32_t EVT_CODEPLUG_LOADED = 30008;
// The event's origin tells which window wants to close, so it must be put from that window or one
// of its controls. CloseLastChild also returns this code when it finds nothing to close.
inline constexpr std::int32_t EVT_CLOSE_WINDOW = 30012;
inline constexpr std::int32_t EVT_FIELD_COMMAND = 30013;
inline constexpr std::int32_t EVT_LANGUAGE_RELEASE = 30021;
// The index counts from 0, as in OpenSerialPort: 2 means COM3.
inline constexpr std::int32_t EVT_PORT_CHANGED = 30022;      // new port index in rawCode
inline constexpr std::int32_t EVT_LANGUAGE_CHANGED = 30023;  // language text in payload
// An integer field's spin control stepped it (one code per step request).
inline constexpr std::int32_t kEventSpinStepDown = 30024;  // request 27
// The order is crossed: the higher request 27 has the lower event 30024. An event therefore cannot
// be computed from its request with a fixed offset.
inline constexpr std::int32_t kEventSpinStepUp = 30025;    // request 26
inline constexpr std::int32_t kEventComboChosen = 30030;
inline constexpr std::int32_t kEventRangeChanged = 30032;
inline constexpr std::int32_t kEventFrequencyConfirmed = 30033;
inline constexpr std::int32_t EVT_PRINT_START = 30035;
inline constexpr std::int32_t kEventDkqComboChosen = 30037;

// ---- Command codes ----------------------------------------------------------
inline constexpr std::int32_t kCommandFileNew = 20000;
inline constexpr std::int32_t kCommandFileOpen = 20010;
inline constexpr std::int32_t kCommandFileSave = 20020;
inline constexpr std::int32_t kCommandClearCodeplug = 20030;
inline constexpr std::int32_t kCommandRadioRead = 20040;
inline constexpr std::int32_t kCommandRadioWrite = 20050;
inline constexpr std::int32_t kCommandPrint = 20060;
inline constexpr std::int32_t kCommandExit = 20070;
inline constexpr std::int32_t kCommandPerRadio = 20100;
inline constexpr std::int32_t kCommandPerChannel = 20110;
inline constexpr std::int32_t kCommandAddChannel = 20120;
inline constexpr std::int32_t kCommandAddChannels = 20121;
inline constexpr std::int32_t kCommandAddSignalling = 20122;
inline constexpr std::int32_t kCommandAddCallList = 20123;
// Each delete code is the matching add code plus 10, for example 20122 and 20132 for signalling.
// Keep the two groups in step when adding a kind.
inline constexpr std::int32_t kCommandDeleteChannel = 20130;
inline constexpr std::int32_t kCommandDeleteChannels = 20131;
inline constexpr std::int32_t kCommandDeleteSignalling = 20132;
inline constexpr std::int32_t kCommandDeleteCallList = 20133;
inline constexpr std::int32_t kCommandSignallingStandards = 20140;  // QM230KVT: single tone
inline constexpr std::int32_t kCommandGroupRedefinition = 20141;
inline constexpr std::int32_t kCommandSingleTone = 20145;
inline constexpr std::int32_t kCommandScan = 20150;
// PlaceKeptForType lists the six codes from here to kCommandVoting one by one, because status and
// voting have narrower limits than the rest. A new code that is not added there has its window
// place kept for each radio type.
inline constexpr std::int32_t kCommandXkdRadioWide = 20161;
inline constexpr std::int32_t kCommandXkdEmergency = 20162;
inline constexpr std::int32_t kCommandXkdStatus = 20163;
inline constexpr std::int32_t kCommandSignallingSystems = 20164;
inline constexpr std::int32_t kCommandCallList = 20165;
inline constexpr std::int32_t kCommandVoting = 20166;
inline constexpr std::int32_t kCommandGpLines = 20170;
inline constexpr std::int32_t kCommandOverview = 20180;
inline constexpr std::int32_t kCommandDecoder = 20181;
inline constexpr std::int32_t kCommandGroup = 20182;
inline constexpr std::int32_t kCommandAutoAcknowledge = 20183;
inline constexpr std::int32_t kCommandEncoderSequences = 20185;
inline constexpr std::int32_t kCommandMulticall = 20186;
inline constexpr std::int32_t kCommandTelegrams = 20187;
// A separate command from kCommandXkdEmergency (20162); the radio type limit on remembered places
// applies only to that one.
inline constexpr std::int32_t kCommandEmergency = 20190;
inline constexpr std::int32_t kCommandRadioInfo = 20200;
inline constexpr std::int32_t kCommandBiasVoltage = 20300;
// The second code of a pair has no fixed distance from the first: it is 5 here, but 10 for
// reference deviation and squelch.
inline constexpr std::int32_t kCommandBiasVoltage2 = 20305;
inline constexpr std::int32_t kCommandBatteryThresholds = 20310;
inline constexpr std::int32_t kCommandRfPower = 20320;
inline constexpr std::int32_t kCommandReferenceOscillator = 20330;
inline constexpr std::int32_t kCommandReferenceDeviation = 20340;
inline constexpr std::int32_t kCommandReferenceDeviation2 = 20350;
inline constexpr std::int32_t kCommandDeviationLimit = 20360;
// The 20 kHz codes lie 10 above their plain ones: 20360 and 20370 here, 20380 and 20390 for
// modulation balance.
inline constexpr std::int32_t kCommandDeviationLimit20kHz = 20370;  // QM230KVT
inline constexpr std::int32_t kCommandModulationBalance = 20380;
inline constexpr std::int32_t kCommandModulationBalance20kHz = 20390;  // QM230KVT
inline constexpr std::int32_t kCommandControlVoltageLimit = 20395;
inline constexpr std::int32_t kCommandFrontEndFilter = 20400;
inline constexpr std::int32_t kCommandSquelch = 20410;
inline constexpr std::int32_t kCommandSquelch2 = 20420;
inline constexpr std::int32_t kCommandRatedVolume = 20430;
inline constexpr std::int32_t kCommandRssiThresholds = 20440;
inline constexpr std::int32_t kCommandProgramDefault = 20500;
inline constexpr std::int32_t kCommandToneDeviation = 20650;
inline constexpr std::int32_t kCommandSetup = 20675;
inline constexpr std::int32_t kCommandConfigure = 20700;
// CloseCurrentChild removes the log's Window menu entry by this code, and the help window's by
// kCommandHelp, so those entries must be added with the same codes.
inline constexpr std::int32_t kCommandLog = 20900;
inline constexpr std::int32_t kCommandHelp = 20910;
inline constexpr std::int32_t kCommandFindField = 20920;
inline constexpr std::int32_t kCommandFieldHelp = 20930;
inline constexpr std::int32_t kCommandUserManual = 20940;  // QM230KVT's second help window
inline constexpr std::int32_t kCommandStartup = 20950;
inline constexpr std::int32_t kCommandRadioDialog = 20990;
// Lies far from the other XKD codes at 20161 to 20163, so a range test over those does not catch
// it.
inline constexpr std::int32_t kCommandXkdDeviation = 20999;
// The read and write variants of the data-type dialog.
inline constexpr std::int32_t kCommandRadioDataType = 21000;
// The numbering continues from kCommandRadioRead and kCommandRadioWrite, which lie outside this
// block. A test for the read commands has to name 20040 as well as 21010 and 21020.
inline constexpr std::int32_t kCommandRadioRead2 = 21010;
inline constexpr std::int32_t kCommandRadioRead3 = 21020;
inline constexpr std::int32_t kCommandRadioWrite2 = 21030;
inline constexpr std::int32_t kCommandRadioWrite3 = 21040;
inline constexpr std::int32_t kCommandRadioWrite4 = 21050;
// The highest command code. New ones may follow, but must stay below 30000, where the
// notifications begin in the same queue.
inline constexpr std::int32_t kCommandRadioWrite5 = 21060;

}  // namespace kvt
