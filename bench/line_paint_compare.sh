#!/usr/bin/env bash
# Times the paint of a 1600 x 900 panel with a line chart of 10^6 values (a random walk written
# once) against two peer libraries on the same data in the same run: matplotlib (Agg, path
# simplification, 16 x 9 inches at 100 dpi, lw=1, canvas.draw()) and QCustomPlot (offscreen
# toPixmap, a small program built here). Prints each median (loading excluded) and the ratios;
# fails when ours is above a tenth of matplotlib's time or above 1.5x QCustomPlot's.
# Installs what it needs through apt when missing. REPEATS (default 9) paints per library;
# PX_BENCH_BUILD (default build/rel) is the release build holding bench/LinePaintBench.
set -euo pipefail
cd "$(dirname "$0")/.."
REPEATS=${REPEATS:-9}
BUILD=${PX_BENCH_BUILD:-build/rel}
PY=/usr/bin/python3  # the distribution's interpreter, which sees the apt packages

scripts/install-deps.sh python3-matplotlib python3-numpy libqcustomplot-dev qtbase5-dev g++ pkg-config \
  cmake ninja-build libbenchmark-dev

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/walk.f64"
"$PY" -c "import numpy as np; np.cumsum(np.random.default_rng(42).standard_normal(10**6)).astype('<f8').tofile('$DATA')"

if [ ! -x "$BUILD/bench/LinePaintBench" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPX_BENCH=ON -DPX_TESTS=OFF >/dev/null
fi
cmake --build "$BUILD" --target LinePaintBench >/dev/null
PX_LINE_DATA="$DATA" "$BUILD/bench/LinePaintBench" --benchmark_filter='^BM_LinePanel$' \
  --benchmark_repetitions="$REPEATS" --benchmark_format=json >"$WORK/ours.json"
OURS=$("$PY" -c "
import json, sys
runs = json.load(open('$WORK/ours.json'))['benchmarks']
m = [r for r in runs if r.get('aggregate_name') == 'median'][0]
scale = {'ns': 1e-9, 'us': 1e-6, 'ms': 1e-3, 's': 1.0}[m['time_unit']]
print('%.6f' % (m['real_time'] * scale))")

MPL=$(MPLBACKEND=Agg "$PY" bench/peers/matplotlib_line.py "$DATA" "$REPEATS")

g++ -O2 -fPIC -std=c++17 bench/peers/qcustomplot_line.cpp -o "$WORK/qcustomplot_line" \
  $(pkg-config --cflags --libs Qt5Widgets Qt5PrintSupport) -lQCustomPlot
QCP=$("$WORK/qcustomplot_line" "$DATA" "$REPEATS")

"$PY" - "$OURS" "$MPL" "$QCP" <<'PY'
import sys
ours, mpl, qcp = map(float, sys.argv[1:])
print("ours        %9.2f ms" % (ours * 1e3))
print("matplotlib  %9.2f ms   ours/matplotlib  = %.3f (target <= 0.100)" % (mpl * 1e3, ours / mpl))
print("QCustomPlot %9.2f ms   ours/QCustomPlot = %.3f (target <= 1.500)" % (qcp * 1e3, ours / qcp))
ok = ours <= mpl / 10 and ours <= 1.5 * qcp
print("PASS" if ok else "FAIL")
sys.exit(0 if ok else 1)
PY
