/*
 * Collects benchmark figures in memory and prints them as one table at the end. Record groups
 * values by figure name, main runs the benchmarks, and PrintReport then walks the groups.
 */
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
};
// Keeps the figures in the order first recorded; the map alone would sort them by name.
std::vector<std::string> order;
std::map<std::string, std::vector<Figure>> figures;

}  // namespace

void Record(const std::string& figure, const std::string& subject, double value) {
  if (!figures.count(figure)) order.push_back(figure);
  figures[figure].push_back({subject, value});
}

void PrintReport() {
  std::printf("\n%-16s %-16s %14s %10s\n", "figure", "subject", "value", "engine/x");
  for (const std::string& name : order) {
    const auto& list = figures[name];
    // The first value recorded is the baseline: 2 against a peer's 4 prints 0.50. The list holds
    // at least one value, since Record adds name and value together.
    const double engine = list.front().value;
    const bool count = name.find("fsyncs") != std::string::npos;
    for (const Figure& f : list) {
      const double shown = count ? f.value : f.value * 1e6;
      std::printf("%-16s %-16s %12.2f%s %10.2f\n", name.c_str(), f.subject.c_str(), shown, count ? "  " : "us",
                  f.value > 0 ? engine / f.value : 0.0);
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
