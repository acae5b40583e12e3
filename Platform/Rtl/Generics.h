// Support of the generic containers: the enumerator base, key-value pairs, equality comparers
// with the default hash, and the notification of items added to and removed from a container.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Types.h"

namespace px {

class TObject;

// What happened to an item of a generic container.
enum class TGenericNotification : uint8_t { cnAdded = 0, cnRemoved = 1, cnExtracted = 2 };

template <class T>
using TCollectionNotifyEvent = TEvent<void(TObject* Sender, const T& Item, TGenericNotification Action)>;

// Walks a container: MoveNext before the first item; GetCurrent is valid after a MoveNext that
// returned true.
template <class T>
class TEnumerator {
 public:
  virtual ~TEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual T GetCurrent() const = 0;
};

template <class K, class V>
struct TPair {
  K Key{};
  V Value{};
  friend bool operator==(const TPair&, const TPair&) = default;
};

// The hash code of the default comparer. Integers are mixed (the finaliser of a well-known
// 32-bit hash), so that keys that differ only in their high bits, such as keys strided by a
// power of two, spread over the whole table instead of landing on a few home slots. Keys of 64
// bits are folded to 32 first.
constexpr uint32_t MixHashBits(uint32_t H) {
  H ^= H >> 16;
  H *= 0x85EBCA6BU;
  H ^= H >> 13;
  H *= 0xC2B2AE35U;
  H ^= H >> 16;
  return H;
}

template <class K>
Integer DefaultHashCode(const K& Key) {
  if constexpr ((std::is_integral_v<K> || std::is_enum_v<K>) && sizeof(K) <= sizeof(uint32_t)) {
    return static_cast<Integer>(MixHashBits(static_cast<uint32_t>(Key)));
  } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
    uint64_t Bits = static_cast<uint64_t>(Key);
    return static_cast<Integer>(MixHashBits(static_cast<uint32_t>(Bits ^ (Bits >> 32))));
  } else {
    uint64_t Bits = std::hash<K>{}(Key);
    return static_cast<Integer>(MixHashBits(static_cast<uint32_t>(Bits ^ (Bits >> 32))));
  }
}

// Hash codes and equality of keys.
template <class K>
class IEqualityComparer {
 public:
  virtual ~IEqualityComparer() = default;
  virtual bool Equals(const K& Left, const K& Right) const = 0;
  virtual Integer GetHashCode(const K& Value) const = 0;
};

// The default comparer: operator== and DefaultHashCode.
template <class K>
class TDefaultEqualityComparer final : public IEqualityComparer<K> {
 public:
  bool Equals(const K& Left, const K& Right) const override { return Left == Right; }
  Integer GetHashCode(const K& Value) const override { return DefaultHashCode(Value); }
  static const TDefaultEqualityComparer& Instance() {
    static const TDefaultEqualityComparer Default;
    return Default;
  }
};

}  // namespace px
