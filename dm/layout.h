// radioType and the layout words: the kind of codeplug in memory and its layout.
#pragma once
// The kind of codeplug in memory and the image layout it selects.
//
// radioType is 0 from program start until the first codeplug is taken over;
// the data model treats 0 like type 1 except where a test names type 1
// exactly. The layout words follow radioType: the main window sets them
// after every change of type (SetCodeplugLayout holds the table it uses).

#include <cstdint>

namespace kvt {

// 1 "OSMIRE PLUS 1.X", 2 "OSMIRE XKD 2.0", 3 "OSMIRE XKD 2.1",
// 4 "OSMIRE VOTING"; 0 before any load.
extern std::int16_t radioType;

// Where the plain channel table of type 1 (and 0) starts.
extern std::uint16_t channelTableBase;
// A channel record's size in the image: 20 in type 1 (and 0), 24 in 2-4.
extern std::uint16_t channelRecordSize;
// The option-board data block: optionBoardBase .. optionBoardEnd.
extern std::uint16_t optionBoardBase;
extern std::uint16_t optionBoardEnd;
// optionBoardEnd - optionBoardBase + 1.
extern std::uint16_t optionBoardLength;

// The layout words at program start (after the start-up module's
// initialiser has computed optionBoardLength).
inline constexpr std::uint16_t kStartChannelTableBase = 968;
inline constexpr std::uint16_t kStartChannelRecordSize = 20;
inline constexpr std::uint16_t kStartOptionBoardBase = 512;
inline constexpr std::uint16_t kStartOptionBoardEnd = 576;

// Sets the five layout words for a radio type: type 1 puts the option-board
// data at 3528..3592 and 20-byte channels from 968; types 2-4 put it at
// 512..576 and 24-byte channels from 970. Any other type leaves them as they
// are. radioType itself is not changed.
void SetCodeplugLayout(std::int16_t type);

// radioType 0 and the layout words of program start (968, 20, 512, 576, 65).
// For tests, which must not leak one codeplug's layout into the next.
void ResetCodeplugLayout();

// radioType := type, then SetCodeplugLayout (type). For tests.
void UseRadioType(std::int16_t type);

}  // namespace kvt
