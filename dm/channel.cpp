#include "dm/channel.h"

namespace kvt {
namespace {
constexpr std::int16_t kId = kElementId;
}  // namespace

char AliasCharacter(std::uint32_t) { return '?'; }
std::int16_t AliasCode(char) { return -1; }

C_CHANNEL_RECORD::C_CHANNEL_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t a, C_CODEPLUG_ELEMENT* reference)
    : C_POOL_RECORD(holder, a),
      PreEmphDeEmph(holder, a, kId, 0, 1, -1, 0x80),
      RxOnly(holder, a, kId, 0, 1, -1, 0x40),
      InhibitChannelSelection(holder, a, kId, 0, 1, -1, 0x20),
      AutoResetTxInhibit(holder, a, kId, 0, 1, -1, 0x10),
      TalkAround(holder, a, kId, 0, 1, -1, 0x08),
      ForcedMonitorEnable(holder, a, kId, 0, 1, -1, 0x04),
      AutoResetMode(holder, a, kId, 0, 3, 1, 0x03),
      AuthorisationEnable(holder, a + 1u, kId, 0, 1, -1, 0x80),
      SignallingStandard(holder, a + 1u, kId, 0, 7, 1, 0x70),
      Alias(holder, a + 1u, kId, 0, 1, -1, 0x08),
      PowerLevel(holder, a + 1u, kId, 0, 1, -1, 0x04),
      TxInhibitMode(holder, a + 1u, kId, 0, 3, 1, 0x03),
      PttKeyupTelegram(holder, a + 2u, kId, 0, 15, 1, 0xF0),
      PttDekeyTelegram(holder, a + 2u, kId, 0, 15, 1, 0x0F),
      Call1Telegram(holder, a + 3u, kId, 0, 15, 1, 0xF0),
      Call2Telegram(holder, a + 3u, kId, 0, 15, 1, 0x0F),
      reservedField1(holder, a + 4u, kId, 0, 3, 1, 0xC0),
      ScanList(holder, a + 4u, kId, 0, 3, 1, 0x30),
      Call3Telegram(holder, a + 4u, kId, 0, 15, 1, 0x0F),
      DecodeEnable8(holder, a + 5u, kId, 0, 1, -1, 0x80),
      DecodeEnable7(holder, a + 5u, kId, 0, 1, -1, 0x40),
      DecodeEnable6(holder, a + 5u, kId, 0, 1, -1, 0x20),
      DecodeEnable5(holder, a + 5u, kId, 0, 1, -1, 0x10),
      DecodeEnable4(holder, a + 5u, kId, 0, 1, -1, 0x08),
      DecodeEnable3(holder, a + 5u, kId, 0, 1, -1, 0x04),
      DecodeEnable2(holder, a + 5u, kId, 0, 1, -1, 0x02),
      DecodeEnable1(holder, a + 5u, kId, 0, 1, -1, 0x01),
      AutoResetDeauthorises(holder, a + 6u, kId, 0, 1, -1, 0x80),
      AuthorisationRequestEnable(holder, a + 6u, kId, 0, 1, -1, 0x40),
      PTTKeyupMode(holder, a + 6u, kId, 0, 3, 1, 0x30),
      PTTDekeyEnable(holder, a + 6u, kId, 0, 1, -1, 0x08),
      Call1Enable(holder, a + 6u, kId, 0, 1, -1, 0x04),
      Call2Enable(holder, a + 6u, kId, 0, 1, -1, 0x02),
      Call3Enable(holder, a + 6u, kId, 0, 1, -1, 0x01),
      RxSquelch(holder, a + 7u, kId, 0, 3, 1, 0xC0),
      Monitor1Squelch(holder, a + 7u, kId, 0, 7, 1, 0x38),
      Monitor2Squelch(holder, a + 7u, kId, 0, 7, 1, 0x07),
      aliasCode1(holder, a + 8u, kId, 0, 15, 1, 0xF0),
      aliasCode2(holder, a + 8u, kId, 0, 15, 1, 0x0F),
      aliasCode3(holder, a + 9u, kId, 0, 15, 1, 0xF0),
      SideTone(holder, a + 9u, kId, 0, 1, -1, 0x04),
      TxTOT(holder, a + 9u, kId, 0, 1, -1, 0x02),
      AutoScan(holder, a + 9u, kId, 0, 1, -1, 0x01),
      OptionBoardEnable(holder, a + 10u, kId, 0, 1, -1, 0x80),
      TOC(holder, a + 10u, kId, 0, 1, -1, 0x40),
      ScanType(holder, a + 9u, kId, 0, 1, -1, 0x08),
      TxDKQMode(holder, a + 10u, kId, 0, 3, 1, 0x30),
      TxDKQCode(holder, a + 10u, kId, 0, 4095, 1, 0x0FFF),
      BusyChannelLockout(holder, a + 12u, kId, 0, 1, -1, 0x80),
      KQOverride(holder, a + 12u, kId, 0, 1, -1, 0x40),
      RxDKQMode(holder, a + 12u, kId, 0, 3, 1, 0x30),
      RxDKQCode(holder, a + 12u, kId, 0, 4095, 1, 0x0FFF),
      TxFrequency(holder, a + 14u, kId, 1, reference),
      RxFrequency(holder, a + 16u, kId, 0, reference),
      reservedField2(holder, a + 18u, kId, 0, 15, 1, 0xF0),
      TxSynthReference(holder, a + 18u, kId, 0, 3, 1, 0x0C),
      RxSynthReference(holder, a + 18u, kId, 0, 3, 1, 0x03),
      reservedField3(holder, a + 19u, kId, 0, 3, 1, 0xC0),
      RxSignallingIndex(holder, a + 19u, kId, 0, kMaxSignallingIndex, 1, 0x3F),
      reservedField4(holder, a + 20u, kId, 0, 3, 1, 0xC0),
      TxSignallingIndex(holder, a + 20u, kId, 0, kMaxSignallingIndex, 1, 0x3F),
      reservedByte1(holder, a + 21u, kId, 0, 255, 1, 0xFF),
      reservedByte2(holder, a + 22u, kId, 0, 255, 1, 0xFF),
      reservedByte3(holder, a + 23u, kId, 0, 255, 1, 0xFF),
      frequencyReference_(reference),
      compact_(false) {}

C_CHANNEL_RECORD::~C_CHANNEL_RECORD() = default;
std::int16_t C_CHANNEL_RECORD::Validate(bool) { return 0; }
void C_CHANNEL_RECORD::Assign(C_POOL_RECORD&) {}
std::int16_t C_CHANNEL_RECORD::Equals(C_POOL_RECORD&) { return 0; }
std::ostream& C_CHANNEL_RECORD::Dump(std::ostream& out, std::uint16_t) { return out; }
std::array<char, kAliasLength> C_CHANNEL_RECORD::DecodeAlias() { return {'?', '?', '?'}; }
std::int16_t C_CHANNEL_RECORD::EncodeAlias(const char*) { return 0; }
std::int16_t C_CHANNEL_RECORD::IsButtonFunction(std::int32_t) { return 0; }
std::int16_t C_CHANNEL_RECORD::IsGpLineFunction(std::int32_t) { return 0; }
std::ostream& C_CHANNEL_RECORD::DumpChannel(std::ostream& out) { return out; }
C_BF8_ELEMENT& C_CHANNEL_RECORD::DecodeEnable(int) { return DecodeEnable1; }

}  // namespace kvt
