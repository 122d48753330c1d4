// Figures collected by the benchmarks and printed side by side at the end,
// each with the ratio of the first subject that reported the same figure
// (the engine, where it takes part) to it; both sides of every ratio are
// measured in the same run.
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

// Stores a figure in seconds of a subject under a name.
void Record(const std::string& figure, const std::string& subject, double value);
// Runs command and stores its time as the figure of subject; returns the
// seconds.
template <typename Command>
double Timed(const std::string& figure, const std::string& subject, Command&& command) {
  const Timer timer;
  command();
  const double seconds = timer.Seconds();
  Record(figure, subject, seconds);
  return seconds;
}
// Stores a plain number (a count or a ratio), printed as it is.
void RecordCount(const std::string& figure, const std::string& subject, double value);
// Prints every figure: the engine's value and its ratio to each peer.
void PrintReport();

}  // namespace bench
