// Peer timing for the line benchmark: replots a line of the values in a raw file of
// little-endian doubles at 1600 x 900 offscreen (toPixmap) and prints the median in seconds.
#include <QApplication>
#include <QFile>
#include <QPen>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <qcustomplot.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DATA REPEATS\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  QFile File(argv[1]);
  if (!File.open(QIODevice::ReadOnly)) return 1;
  const QByteArray Bytes = File.readAll();
  const int N = static_cast<int>(Bytes.size() / sizeof(double));
  QVector<double> X(N), Y(N);
  const double* D = reinterpret_cast<const double*>(Bytes.constData());
  for (int I = 0; I < N; ++I) {
    X[I] = I;
    Y[I] = D[I];
  }
  QCustomPlot Plot;
  Plot.resize(1600, 900);
  Plot.addGraph();
  Plot.graph(0)->setData(X, Y, true);
  Plot.graph(0)->setPen(QPen(Qt::blue, 1));
  Plot.rescaleAxes();
  Plot.toPixmap(1600, 900);  // first paint: caches and fonts
  std::vector<double> Times;
  for (int R = 0; R < std::atoi(argv[2]); ++R) {
    auto T0 = std::chrono::steady_clock::now();
    QPixmap P = Plot.toPixmap(1600, 900);
    Times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count());
  }
  std::sort(Times.begin(), Times.end());
  std::printf("%.6f\n", Times[Times.size() / 2]);
  return 0;
}
