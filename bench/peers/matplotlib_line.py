"""Peer timing for the line benchmark: draws a line of the values in a raw file of
little-endian doubles on a 16 x 9 inch figure at 100 dpi (Agg, path simplification on, lw=1)
and prints the median of canvas.draw() in seconds."""
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
matplotlib.rcParams["path.simplify"] = True
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

y = np.fromfile(sys.argv[1], dtype="<f8")
repeats = int(sys.argv[2])
fig = plt.figure(figsize=(16, 9), dpi=100)
ax = fig.add_subplot(1, 1, 1)
ax.plot(np.arange(len(y), dtype=float), y, lw=1)
fig.canvas.draw()  # first paint: caches and fonts
times = []
for _ in range(repeats):
    t0 = time.perf_counter()
    fig.canvas.draw()
    times.append(time.perf_counter() - t0)
print("%.6f" % statistics.median(times))
