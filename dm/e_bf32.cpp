/*
 * Lets a field over an image word use a 32-bit mask by passing it, with this module's name, to the
 * protected base constructor; reading and writing stay with GetWith and SetWith, given this kind's
 * assert numbers.
 */
#include "dm/e_bf32.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/e_bf32";
constexpr std::uint16_t kAssertGetNoImage = 44;
constexpr std::uint16_t kAssertSetNoImage = 68;

}  // namespace

C_BF32_ELEMENT::C_BF32_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t min,
                               std::int32_t max, std::int32_t step, std::uint32_t mask)
    : C_BF16_ELEMENT(holder, address, id, min, max, step, mask, kModule) {}

std::int16_t C_BF32_ELEMENT::Get(std::int32_t& value) { return GetWith(value, true, kAssertGetNoImage); }
std::int16_t C_BF32_ELEMENT::Set(std::int32_t value) { return SetWith(value, kAssertSetNoImage); }

}  // namespace kvt
