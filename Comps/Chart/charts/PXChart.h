// TPXChart: the published base of the standard chart types. It adds nothing to TPXCustomChart
// but its table of published properties, which every chart type below it streams.
#pragma once

#include "Comps/Chart/panel/PXCustomChart.h"

namespace px {

// An event field of a base class as a member of the published class Derived, for
// TPublisher<Derived>::Event.
template <class Derived, class Base, class E>
E Derived::*PublishedField(E Base::*F) {
  return F;
}

class TPXChart : public TPXCustomChart {
  PX_CLASS(TPXChart, TPXCustomChart)
 public:
  static void Publish(TPublisher<TPXChart>& P);

 protected:
  explicit TPXChart(TComponent* AOwner) : TPXCustomChart(AOwner) {}
};

}  // namespace px
