// Basic scalar types and the integer and single-precision point and rectangle records.
#pragma once

#include <cstdint>
#include <string>

namespace px {

using String = std::string;  // UTF-8
using Integer = int32_t;
using Cardinal = uint32_t;
using Int64 = int64_t;
using UInt64 = uint64_t;
using NativeInt = intptr_t;
using Byte = uint8_t;
using Word = uint16_t;
using Single = float;
using Double = double;
using Extended = double;
using TDateTime = double;  // days since 1899-12-30, the fraction is the time of day
using Boolean = bool;

struct TPoint {
  Integer X = 0;
  Integer Y = 0;
  constexpr TPoint() = default;
  constexpr TPoint(Integer AX, Integer AY) : X(AX), Y(AY) {}
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  Integer cx = 0;
  Integer cy = 0;
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

// [Left, Right) x [Top, Bottom), as the platform's rectangles.
struct TRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(Integer L, Integer T, Integer R, Integer B) : Left(L), Top(T), Right(R), Bottom(B) {}
  // Right is exclusive: Left 2 and Right 5 cover columns 2, 3 and 4, a width of 3. Inverted edges
  // give a negative width, and edges further apart than an Integer holds overflow.
  constexpr Integer Width() const { return Right - Left; }
  constexpr Integer Height() const { return Bottom - Top; }
  // Inverted edges count as empty too, not just equal ones.
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  // Compares the edges, not the area: two empty rectangles with different edges are unequal.
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

struct TPointF {
  Single X = 0;
  Single Y = 0;
  constexpr TPointF() = default;
  constexpr TPointF(Single AX, Single AY) : X(AX), Y(AY) {}
  friend constexpr bool operator==(const TPointF&, const TPointF&) = default;
};

struct TRectF {
  Single Left = 0;
  Single Top = 0;
  Single Right = 0;
  Single Bottom = 0;
  constexpr TRectF() = default;
  constexpr TRectF(Single L, Single T, Single R, Single B) : Left(L), Top(T), Right(R), Bottom(B) {}
  constexpr Single Width() const { return Right - Left; }
  constexpr Single Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend constexpr bool operator==(const TRectF&, const TRectF&) = default;
};

constexpr TPoint Point(Integer X, Integer Y) { return {X, Y}; }
constexpr TRect Rect(Integer L, Integer T, Integer R, Integer B) { return {L, T, R, B}; }
// Turns a size into exclusive edges: Bounds(10, 20, 5, 6) is (10, 20, 15, 26). The sums must fit
// an Integer.
constexpr TRect Bounds(Integer L, Integer T, Integer W, Integer H) { return {L, T, L + W, T + H}; }

constexpr TRect OffsetRect(const TRect& R, Integer DX, Integer DY) {
  return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

// The common part of two rectangles; the empty rectangle when they do not overlap.
constexpr TRect IntersectRect(const TRect& A, const TRect& B) {
  // Takes the inner edge on each side: (0, 0, 10, 10) and (5, 5, 20, 8) give (5, 5, 10, 8).
  // Rectangles that merely touch, such as (0, 0, 5, 5) and (5, 0, 9, 5), meet in zero width and so
  // become (0, 0, 0, 0).
  TRect R(A.Left > B.Left ? A.Left : B.Left, A.Top > B.Top ? A.Top : B.Top,
          A.Right < B.Right ? A.Right : B.Right, A.Bottom < B.Bottom ? A.Bottom : B.Bottom);
  return R.IsEmpty() ? TRect() : R;
}

// The smallest rectangle holding both; an empty side does not count.
constexpr TRect UnionRect(const TRect& A, const TRect& B) {
  // Without these tests an empty (0, 0, 0, 0) would pull the union of a far rectangle back to the
  // origin. With both empty the result is B with its edges as they are.
  if (A.IsEmpty()) return B;
  if (B.IsEmpty()) return A;
  return TRect(A.Left < B.Left ? A.Left : B.Left, A.Top < B.Top ? A.Top : B.Top,
               A.Right > B.Right ? A.Right : B.Right, A.Bottom > B.Bottom ? A.Bottom : B.Bottom);
}

}  // namespace px
