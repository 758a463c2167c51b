#pragma once
// The message numbers the dialogs that load codeplug files share (caption,
// text), in the two programs' numbering.

#include "mmi/frame/c_msg.h"
#include "platform/variant.h"

namespace kvt::road {

inline constexpr MessageId kCaptionQuestion = Pick<MessageId>(1, 0);
inline constexpr MessageId kCaptionError = Pick<MessageId>(51, 50);
inline constexpr MessageId kTextFileMissing = Pick<MessageId>(17, 16);
inline constexpr MessageId kTextDiscardChanges = Pick<MessageId>(5, 4);
inline constexpr MessageId kTextUnknownFile = Pick<MessageId>(57, 56);

}  // namespace kvt::road
