// TSet<E>: a set of small enumeration (or integer) members over an unsigned mask.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace px {

// Keeps a set of elements as bits of one 64-bit mask, element n at bit n, so that union,
// difference and intersection are plain mask operations; the elements 0 and 3 give mask 9.
// Elements outside 0 to 63 are ignored by Include and Exclude, and Contains reports them as
// absent.
template <class E>
class TSet {
 public:
  using Element = E;
  using MaskType = uint64_t;

  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> Items) {
    for (E e : Items) FMask |= Bit(e);
  }
  static constexpr TSet FromMask(MaskType M) {
    TSet s;
    s.FMask = M;
    return s;
  }
  constexpr MaskType Mask() const { return FMask; }

  constexpr bool Contains(E e) const { return Valid(e) && (FMask & Bit(e)) != 0; }
  constexpr TSet& Include(E e) {
    FMask |= Bit(e);
    return *this;
  }
  constexpr TSet& Exclude(E e) {
    FMask &= ~Bit(e);
    return *this;
  }
  constexpr bool Empty() const { return FMask == 0; }

  friend constexpr TSet operator+(TSet a, TSet b) { return FromMask(a.FMask | b.FMask); }
  friend constexpr TSet operator-(TSet a, TSet b) { return FromMask(a.FMask & ~b.FMask); }
  friend constexpr TSet operator*(TSet a, TSet b) { return FromMask(a.FMask & b.FMask); }
  friend constexpr TSet operator+(TSet a, E e) { return a.Include(e); }
  friend constexpr TSet operator-(TSet a, E e) { return a.Exclude(e); }
  friend constexpr bool operator==(TSet a, TSet b) { return a.FMask == b.FMask; }
  // a <= b: every member of a is in b.
  friend constexpr bool operator<=(TSet a, TSet b) { return (a.FMask & ~b.FMask) == 0; }

 private:
  // A negative element turns into a huge unsigned value and fails this test too.
  static constexpr bool Valid(E e) { return static_cast<uint64_t>(e) < 64; }
  // Shifting by 64 or more is undefined, so an element out of range gets no bit.
  static constexpr MaskType Bit(E e) { return Valid(e) ? MaskType{1} << static_cast<unsigned>(e) : 0; }
  MaskType FMask = 0;
};

}  // namespace px
