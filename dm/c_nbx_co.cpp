#include "dm/c_nbx_co.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "dm/rawdata.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/c_nbx_co";

// The assertion lines of the two programs.
constexpr std::uint16_t kAssertLoadWholeNoMode = 160;
constexpr std::uint16_t kAssertLoadPersonalityNoMode = Pick<std::uint16_t>(178, 181);
constexpr std::uint16_t kAssertLoadKind = Pick<std::uint16_t>(198, 191);
constexpr std::uint16_t kAssertStoreWholeNoMode = Pick<std::uint16_t>(246, 242);
constexpr std::uint16_t kAssertStorePersonalityNoMode = Pick<std::uint16_t>(264, 262);
constexpr std::uint16_t kAssertStoreKind = Pick<std::uint16_t>(282, 268);
constexpr std::uint16_t kAssertSetMode = 400;
constexpr std::uint16_t kAssertImageState = 422;

// The raw image's areas.
enum : std::uint16_t {
  AREA_PERSONALITY_FRONT = 1,  // everything before the radio's own data
  AREA_FRONT = 3,              // the first 640 bytes (512 in the second model)
  AREA_BACK = 4,               // the rest of the image
  AREA_INTERNAL_OPTION_BOARD = 5,
  AREA_OPTION_BOARD_DATA = 6,
};

bool HasMode(std::uint16_t state) { return state == 1 || state == 2; }

// The option-board data move with the personality's option-board data
// block: after the channel table in a type-1 codeplug (the raw image's area
// 6), in front of the pools in types 2-4.

template <typename BLOCKS>
std::uint16_t OptionBoardDataBase(BLOCKS& personality) {
  if constexpr (requires { personality.optionBoardData; }) {
    return personality.optionBoardData->Base();
  } else {
    return C_RAW_DATA::Area(6).first;
  }
}

// The outside-buffer bytes the areas need together; a buffer that holds
// fewer moves none of them, so a transfer is never half made.
std::uint32_t BytesNeeded(std::initializer_list<std::uint16_t> areas) {
  std::uint32_t needed = 0;
  for (std::uint16_t area : areas) needed = std::max(needed, C_RAW_DATA::BufferBytesNeeded(area));
  return needed;
}

}  // namespace

C_CODEPLUG_CONTAINER::C_CODEPLUG_CONTAINER() : radioData(&image), personality(&image) {
  image.SetRadioData(&radioData, &radioData.model.ModelNumber, &radioData.tuning.BaseFrequency(),
                     &radioData.tuning.MaxPower());
  image.SetPersonality(&personality);
  personality.SetMode(1);
  // The second model's codeplug starts with one channel in its table.
  auto startTable = [](auto& blocks) {
    if constexpr (kIsQm230) {
      if (blocks.channelTable) blocks.channelTable->SetCurrentSize(1);
    }
  };
  startTable(static_cast<PERSONALITY_BLOCKS&>(personality));
  MarkImageMode();
}

void C_CODEPLUG_CONTAINER::MarkImageMode() {
  // The second model's loaders take the mode from the image's large-codeplug
  // flag: an image that does not say the mode it is in would come back from
  // a file or the radio in the other mode, its channels read from elsewhere.
  if constexpr (kIsQm230) radioData.tuning.CodeplugModeBits().Set(GetImageState() == 1 ? 1 : 0);
}

C_CODEPLUG_CONTAINER::~C_CODEPLUG_CONTAINER() { log_.reset(); }

std::int16_t C_CODEPLUG_CONTAINER::Load(std::uint16_t kind, std::span<const std::uint8_t> buffer) {
  C_RAW_DATA& raw = *image.GetRawData();
  const std::uint16_t state = GetImageState();
  std::int16_t moved = 0;
  auto load = [&](std::initializer_list<std::uint16_t> areas) {
    if (buffer.size() < BytesNeeded(areas)) return;
    for (std::uint16_t area : areas) raw.LoadArea(area, buffer);
    moved = 1;
  };
  if constexpr (kIsKvtw) {
    switch (kind) {
      case TRANSFER_WHOLE_IMAGE:
        if (HasMode(state)) load({AREA_FRONT, AREA_BACK});
        else AssertFailed(kModule, kAssertLoadWholeNoMode);
        break;
      case TRANSFER_PERSONALITY:
        if (HasMode(state)) load({AREA_PERSONALITY_FRONT, AREA_BACK});
        else AssertFailed(kModule, kAssertLoadPersonalityNoMode);
        RefreshChannels();
        break;
      case TRANSFER_INTERNAL_OPTION_BOARD: load({AREA_INTERNAL_OPTION_BOARD}); break;
      case TRANSFER_OPTION_BOARD_DATA:
        if (OptionBoardDataBase(personality) == C_RAW_DATA::Area(AREA_OPTION_BOARD_DATA).first) {
          load({AREA_OPTION_BOARD_DATA});
        } else if (buffer.size() >= kOptionBoardBlockBytes) {
          // In types 2-4 these bytes lie in front of the pools, not in them.
          const std::uint16_t base = OptionBoardDataBase(personality);
          for (std::uint16_t i = 0; i < kOptionBoardBlockBytes; ++i) raw.SetByte(base + i, buffer[i]);
          moved = 1;
        }
        break;
      default: AssertFailed(kModule, kAssertLoadKind); break;
    }
  } else {
    const bool large = state == 1;
    switch (kind) {
      case TRANSFER_WHOLE_IMAGE:
        if (!HasMode(state)) AssertFailed(kModule, kAssertLoadWholeNoMode);
        else if (large) load({AREA_FRONT, AREA_BACK});
        else load({AREA_FRONT});
        break;
      case TRANSFER_INTERNAL_OPTION_BOARD:
        if (!HasMode(state)) AssertFailed(kModule, kAssertLoadPersonalityNoMode);
        else if (large) load({AREA_PERSONALITY_FRONT, AREA_BACK});
        else load({AREA_PERSONALITY_FRONT});
        // A load that took nothing leaves the channels as they were.
        if (moved == 1) RefreshChannels();
        break;
      default: AssertFailed(kModule, kAssertLoadKind); break;
    }
  }
  personality.AfterLoad();
  return moved;
}

std::int16_t C_CODEPLUG_CONTAINER::Store(std::uint16_t kind, std::span<std::uint8_t> buffer) {
  const C_RAW_DATA& raw = *image.GetRawData();
  const std::uint16_t state = GetImageState();
  std::int16_t moved = 0;
  auto store = [&](std::initializer_list<std::uint16_t> areas) {
    if (buffer.size() < BytesNeeded(areas)) return;
    // Every channel writes its derived values into the image first; a store
    // that is refused changes nothing.
    RefreshChannels();
    for (std::uint16_t area : areas) raw.StoreArea(area, buffer);
    moved = 1;
  };
  if constexpr (kIsKvtw) {
    switch (kind) {
      case TRANSFER_WHOLE_IMAGE:
        if (HasMode(state)) store({AREA_FRONT, AREA_BACK});
        else AssertFailed(kModule, kAssertStoreWholeNoMode);
        break;
      case TRANSFER_PERSONALITY:
        if (HasMode(state)) store({AREA_PERSONALITY_FRONT, AREA_BACK});
        else AssertFailed(kModule, kAssertStorePersonalityNoMode);
        break;
      case TRANSFER_INTERNAL_OPTION_BOARD: store({AREA_INTERNAL_OPTION_BOARD}); break;
      case TRANSFER_OPTION_BOARD_DATA:
        if (OptionBoardDataBase(personality) == C_RAW_DATA::Area(AREA_OPTION_BOARD_DATA).first) {
          store({AREA_OPTION_BOARD_DATA});
        } else if (buffer.size() >= kOptionBoardBlockBytes) {
          const std::uint16_t base = OptionBoardDataBase(personality);
          for (std::uint16_t i = 0; i < kOptionBoardBlockBytes; ++i) buffer[i] = raw.GetByte(base + i);
          moved = 1;
        }
        break;
      default: AssertFailed(kModule, kAssertStoreKind); break;
    }
  } else {
    const bool large = state == 1;
    switch (kind) {
      case TRANSFER_WHOLE_IMAGE:
        if (!HasMode(state)) AssertFailed(kModule, kAssertStoreWholeNoMode);
        else if (large) store({AREA_FRONT, AREA_BACK});
        else store({AREA_FRONT});
        break;
      case TRANSFER_INTERNAL_OPTION_BOARD:
        if (!HasMode(state)) AssertFailed(kModule, kAssertStorePersonalityNoMode);
        else if (large) store({AREA_PERSONALITY_FRONT, AREA_BACK});
        else store({AREA_PERSONALITY_FRONT});
        break;
      default: AssertFailed(kModule, kAssertStoreKind); break;
    }
  }
  return moved;
}

void C_CODEPLUG_CONTAINER::CopyFrom(C_CODEPLUG_CONTAINER& source) {
  if (&source == this) return;
  radioData.CopyFrom(source.radioData);
  personality.CopyFrom(source.personality);
  image.GetRawData()->CopyFrom(*source.image.GetRawData());
}

std::int16_t C_CODEPLUG_CONTAINER::Validate(std::int16_t) {
  C_VALIDATION_RECORD closing;
  if (log_) {
    log_->Clear();
  } else {
    log_ = std::make_unique<C_VALIDATION_LOG>();
  }
  UpdateChecksums();
  const bool personalityValid = personality.Validate(*log_, false) == 1;
  // Neither the radio data nor every personality check writes the log: a
  // failed validation still names what failed.
  if (!personalityValid && log_->First() == nullptr) ReportBlockValues(*log_, "Personality Data");
  const bool radioDataValid = radioData.Validate(*log_, false) == 1;
  if (!radioDataValid) ReportBlockValues(*log_, "Radio Data");
  const std::int16_t result = personalityValid && radioDataValid ? 1 : 0;
  if (result == 1) {
    closing.SetIdentifier(kValidationPassedMessage);
    closing.SetSeverity(SEVERITY_INFORMATION);
    log_->Add(closing);
  }
  return result;
}

void C_CODEPLUG_CONTAINER::UpdateChecksums() {
  radioData.UpdateChecksums();
  personality.UpdateChecksums();
}

void C_CODEPLUG_CONTAINER::Clear() {
  image.GetRawData()->Clear();
  MarkImageMode();
  C_VALIDATION_LOG scratch;
  personality.Validate(scratch, false);
  radioData.Validate(scratch, false);
}

void C_CODEPLUG_CONTAINER::RefreshChannels() { personality.RefreshChannels(); }

void C_CODEPLUG_CONTAINER::SetMode(std::uint16_t mode) {
  C_RAW_DATA& raw = *image.GetRawData();
  if (mode == 1) {
    raw.SetState(1);
    personality.SetMode(1);
  } else if (mode == 2) {
    personality.SetMode(2);
    raw.SetState(2);
  } else {
    AssertFailed(kModule, kAssertSetMode);
  }
}

std::uint16_t C_CODEPLUG_CONTAINER::GetImageState() {
  const std::uint16_t state = image.GetRawData()->GetState();
  if (state > 2) {
    AssertFailed(kModule, kAssertImageState);
    return 0;
  }
  return state;
}

void C_CODEPLUG_CONTAINER::SetCheckCallback(C_CODEPLUG_IMAGE::CheckCallback callback) {
  image.SetCheckCallback(std::move(callback));
}

std::ostream& C_CODEPLUG_CONTAINER::Dump(std::ostream& out) {
  out << "## Codeplug Data ##\n\n";
  personality.Dump(out) << '\n';
  radioData.Dump(out) << '\n';
  image.GetRawData()->Dump(out) << '\n';
  return out;
}

// Both codeplugs are built before any other static object of the program,
// which may hold their elements, and destroyed after all of them.
[[gnu::init_priority(101)]] C_CODEPLUG_CONTAINER workingCodeplug;
[[gnu::init_priority(101)]] C_CODEPLUG_CONTAINER savedCodeplug;

}  // namespace kvt
