#include "BenchReport.h"

#include <QApplication>
#include <cstdlib>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

namespace bench {
namespace {

struct Figure {
  std::string subject;
  double value;
  bool count;
};
// Keeps the figures in the order first recorded; the map alone would sort them by name.
std::vector<std::string> order;
std::map<std::string, std::vector<Figure>> figures;

void Store(const std::string& figure, const std::string& subject, double value, bool count) {
  if (!figures.count(figure)) order.push_back(figure);
  figures[figure].push_back({subject, value, count});
}

}  // namespace

void Record(const std::string& figure, const std::string& subject, double value) {
  Store(figure, subject, value, false);
}

void RecordCount(const std::string& figure, const std::string& subject, double value) {
  Store(figure, subject, value, true);
}

void PrintReport() {
  std::printf("\n%-18s %-26s %14s %10s\n", "figure", "subject", "value", "first/x");
  for (const std::string& name : order) {
    const auto& list = figures[name];
    const double first = list.front().value;
    for (const Figure& f : list) {
      const double shown = f.count ? f.value : f.value * 1e6;
      std::printf("%-18s %-26s %12.2f%s", name.c_str(), f.subject.c_str(), shown, f.count ? "  " : "us");
      if (list.size() > 1 && f.value > 0) std::printf(" %10.2f", first / f.value);
      std::printf("\n");
    }
  }
}

}  // namespace bench

int main(int argc, char** argv) {
  // The register benchmark builds windows; no screen is needed for that.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::PrintReport();
  return 0;
}
