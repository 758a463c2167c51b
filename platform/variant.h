// kIsQm230, Pick: which of the two programs a source is compiled for.
#pragma once
// Which of the two programs this translation unit is compiled for. The build
// compiles every shared source once per program and defines exactly one of
// KVT_VARIANT_KVTW (QM470 family) or KVT_VARIANT_QM230KVT (QM230 family).

#if defined(KVT_VARIANT_KVTW) == defined(KVT_VARIANT_QM230KVT)
#error "define exactly one of KVT_VARIANT_KVTW and KVT_VARIANT_QM230KVT"
#endif

namespace kvt {

enum class Variant { KVTW, QM230KVT };

#if defined(KVT_VARIANT_QM230KVT)
inline constexpr Variant kVariant = Variant::QM230KVT;
#else
inline constexpr Variant kVariant = Variant::KVTW;
#endif

inline constexpr bool kIsQm230 = kVariant == Variant::QM230KVT;
inline constexpr bool kIsKvtw = kVariant == Variant::KVTW;

// Pick a value by program: Pick(kvtwValue, qm230Value).
template <typename T>
constexpr T Pick(T kvtw, T qm230) {
  return kIsQm230 ? qm230 : kvtw;
}

}  // namespace kvt
