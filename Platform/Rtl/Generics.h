// Support of the generic containers: the enumerator base, key-value pairs, equality comparers
// with the default hash, and the notification of items added to and removed from a container.
#pragma once

#include <sys/mman.h>

#include <cstdint>
#include <functional>
#include <new>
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

// Allocator of the slot arrays of the hash containers. Arrays of 2 MB and more get a mapping of
// their own on a 2 MB boundary, offered to the kernel for huge pages, and go back to the system
// when freed: lookups land on random slots, and with small pages nearly every one of them in a
// large table also misses the address translation cache.
template <class T>
class TSlotAllocator {
 public:
  using value_type = T;
  static constexpr size_t LargePage = size_t(2) << 20;

  TSlotAllocator() = default;
  template <class U>
  TSlotAllocator(const TSlotAllocator<U>&) {}

  T* allocate(size_t N) {
    const size_t Bytes = N * sizeof(T);
    if (Bytes < LargePage) return static_cast<T*>(::operator new(Bytes));
    const size_t Size = MappedSize(Bytes);
    // One large page more than needed, the ends cut off so that the array starts on a boundary.
    void* Raw = mmap(nullptr, Size + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (Raw == MAP_FAILED) throw std::bad_alloc();
    char* const First = static_cast<char*>(Raw);
    const size_t Head = (LargePage - reinterpret_cast<uintptr_t>(Raw) % LargePage) % LargePage;
    char* const Start = First + Head;
    if (Head > 0) munmap(First, Head);
    munmap(Start + Size, LargePage - Head);
    madvise(Start, Size, MADV_HUGEPAGE);  // advice only: with small pages the array works the same
    return reinterpret_cast<T*>(Start);
  }
  void deallocate(T* P, size_t N) {
    const size_t Bytes = N * sizeof(T);
    if (Bytes < LargePage)
      ::operator delete(P);
    else
      munmap(P, MappedSize(Bytes));
  }
  template <class U>
  friend bool operator==(const TSlotAllocator&, const TSlotAllocator<U>&) {
    return true;
  }

 private:
  static size_t MappedSize(size_t Bytes) { return (Bytes + LargePage - 1) / LargePage * LargePage; }
};

}  // namespace px
