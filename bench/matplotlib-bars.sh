#!/usr/bin/env bash
# Reference time for BarChartBench: matplotlib drawing the same 10^5 bars (one colour, no
# labels) on a 1600 x 900 figure, median of three draws, building excluded. Installs
# python3-matplotlib through apt when it is missing.
set -euo pipefail
# The system interpreter, which is the one apt installs packages for.
PY=python3
[ -x /usr/bin/python3 ] && PY=/usr/bin/python3
if ! "$PY" -c "import matplotlib" 2>/dev/null; then
  echo "  installing python3-matplotlib"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y -q python3-matplotlib >/dev/null
fi
"$PY" - <<'PY'
import statistics, time
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
n = 100000
heights = [50 + (i * 7919) % 1000 / 10.0 for i in range(n)]
fig = plt.figure(figsize=(16, 9), dpi=100)
ax = fig.add_subplot(1, 1, 1)
ax.bar(range(n), heights, width=0.7, color="#1f77b4", linewidth=0)
times = []
for _ in range(3):
    t0 = time.perf_counter()
    fig.canvas.draw()
    times.append((time.perf_counter() - t0) * 1000)
print("  matplotlib bar of %d bars: %.0f ms (median of 3 draws)" % (n, statistics.median(times)))
PY
