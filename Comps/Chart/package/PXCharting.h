// The package's units in load order, with their initialisations and finalisations.
//
// Loading the package runs the initialisations in table order and unloading runs the
// finalisations in reverse; tests call InitializePackage and FinalizePackage themselves. A unit
// joins the table here when it is written; the order is fixed: PXChartPanel, PXChartFunction,
// PXCharts, PXChartLegends, PXBarCharts, PXBubbleCharts, PXDonutCharts, PXGraphCharts.
#pragma once

#include <cstddef>
#include <span>

#include "Comps/Chart/charts/PXBarCharts.h"
#include "Comps/Chart/charts/PXBubbleCharts.h"
#include "Comps/Chart/charts/PXChartFunction.h"
#include "Comps/Chart/charts/PXCharts.h"
#include "Comps/Chart/charts/PXDonutCharts.h"
#include "Comps/Chart/charts/PXGraphCharts.h"
#include "Comps/Chart/legends/PXChartLegends.h"
#include "Comps/Chart/panel/PXChartPanel.h"
#include "Platform/Rtl/Events.h"

namespace px {

struct TPackageUnit {
  const char* Name;
  void (*Initialize)();
  void (*Finalize)();
};

inline constexpr TPackageUnit PackageUnits[] = {
    {"PXChartPanel", &InitializePXChartPanel, &FinalizePXChartPanel},
    {"PXChartFunction", &InitializePXChartFunction, &FinalizePXChartFunction},
    {"PXCharts", &InitializePXCharts, &FinalizePXCharts},
    {"PXChartLegends", &InitializePXChartLegends, &FinalizePXChartLegends},
    {"PXBarCharts", &InitializePXBarCharts, &FinalizePXBarCharts},
    {"PXBubbleCharts", &InitializePXBubbleCharts, &FinalizePXBubbleCharts},
    {"PXDonutCharts", &InitializePXDonutCharts, &FinalizePXDonutCharts},
    {"PXGraphCharts", &InitializePXGraphCharts, &FinalizePXGraphCharts},
};

// Initialises Units in order. When one fails, the units already initialised are finalised in
// reverse order and the error is passed on.
inline void InitializeUnits(std::span<const TPackageUnit> Units) {
  size_t Done = 0;
  auto Undo = Finally([&] {
    while (Done > 0) Units[--Done].Finalize();
  });
  for (; Done < Units.size(); ++Done) Units[Done].Initialize();
  Undo.Dismiss();
}

// Finalises Units in reverse order.
inline void FinalizeUnits(std::span<const TPackageUnit> Units) {
  for (size_t I = Units.size(); I > 0; --I) Units[I - 1].Finalize();
}

inline bool& PackageInitialized() {
  static bool Initialized = false;
  return Initialized;
}

// Both may be called again; only the first call after the other has an effect.
inline void InitializePackage() {
  if (PackageInitialized()) return;
  InitializeUnits(PackageUnits);
  PackageInitialized() = true;
}

inline void FinalizePackage() {
  if (!PackageInitialized()) return;
  PackageInitialized() = false;
  FinalizeUnits(PackageUnits);
}

}  // namespace px
