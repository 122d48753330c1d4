// Figures collected by the benchmarks and printed side by side at the end,
// each with its ratio to the first peer that reported the same figure.
#pragma once

#include <chrono>
#include <string>

namespace bench {

class Timer {
 public:
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Stores a figure (seconds, or a plain count) of a subject under a name.
void Record(const std::string& figure, const std::string& subject, double value);
// Prints every figure: the engine's value and its ratio to each peer.
void PrintReport();

}  // namespace bench
