#pragma once
// The message numbers that windows of several groups share (captions and
// texts of the program's message table), in the two programs' numbering.

#include "mmi/frame/c_msg.h"
#include "platform/variant.h"

namespace kvt {

inline constexpr MessageId kCaptionQuestion = Pick<MessageId>(1, 0);
inline constexpr MessageId kCaptionError = Pick<MessageId>(51, 50);
inline constexpr MessageId kTextDiscardChanges = Pick<MessageId>(5, 4);
inline constexpr MessageId kTextFileMissing = Pick<MessageId>(17, 16);
inline constexpr MessageId kTextRadioDataInvalid = Pick<MessageId>(23, 22);
inline constexpr MessageId kTextPersonalityInvalid = Pick<MessageId>(24, 23);
inline constexpr MessageId kTextUnknownFile = Pick<MessageId>(57, 56);
inline constexpr MessageId kTextNoResources = Pick<MessageId>(58, 57);
inline constexpr MessageId kTextFileName = Pick<MessageId>(119, 118);
// The question of the channel windows when KQ and DKQ are mixed.
inline constexpr MessageId kCaptionKqDkq = Pick<MessageId>(274, 272);
inline constexpr MessageId kTextKqDkq = Pick<MessageId>(275, 273);
// The 5-tone windows' captions, and their question before they replace
// values that are not allowed.
inline constexpr MessageId kCaptionFiveTone = 159;
inline constexpr MessageId kTextReplace = 228;
inline constexpr MessageId kCaptionDigits = 229;

}  // namespace kvt
