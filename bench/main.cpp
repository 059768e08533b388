// Runs the benchmarks, then closes with one line per performance goal, each a ratio of two
// benchmarks of this same run (medians where a benchmark repeats). Exits with 1 when a goal could
// not be measured, above all when a benchmark found its result differing from the plain one.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "played_game.hpp"

namespace {

struct Measured {
  std::vector<double> secondsPerIteration;
  std::map<std::string, std::vector<double>> counters;
  std::string error;
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Prints as usual and keeps every single run by benchmark name.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  std::map<std::string, Measured> runs;

  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& r : reports) {
      if (r.run_type != Run::RT_Iteration) continue;
      Measured& m = runs[r.run_name.function_name];
      if (r.error_occurred) {
        m.error = r.error_message;
        continue;
      }
      m.secondsPerIteration.push_back(r.real_accumulated_time / static_cast<double>(r.iterations));
      for (const auto& [name, counter] : r.counters) m.counters[name].push_back(counter.value);
    }
    ConsoleReporter::ReportRuns(reports);
  }
};

class GoalPrinter {
 public:
  explicit GoalPrinter(const std::map<std::string, Measured>& runs) : runs_(runs) {}

  // Prints the ratio a / b against a lower (">=") or upper ("<=") bound; returns false when it
  // could not be measured. A missed target shows in the line itself: the figures of a busy
  // machine are still worth reading.
  bool ratio(const char* goal, const std::string& a, const char* bound, const std::string& b,
             double target) {
    const Measured* ma = find(a);
    const Measured* mb = find(b);
    if (!ma || !mb) return missing(goal, a, b);
    const double r = median(ma->secondsPerIteration) / median(mb->secondsPerIteration);
    std::printf("%s: %.2fx (goal %s %.1fx)\n", goal, r, bound, target);
    return true;
  }

  // A drawn pass of the game against DrawPan alone on the same engine and view: the benchmark's
  // time over its DrawPan counter, both from the same run.
  bool passRatio(const std::string& goal, double target) {
    const Measured* m = find(goal);
    if (!m) return missing(goal.c_str(), goal, goal);
    const double r = median(m->secondsPerIteration) * 1e3 / median(m->counters.at("drawpan_ms"));
    std::printf("%s: %.2fx (goal <= %.1fx)\n", goal.c_str(), r, target);
    return true;
  }

  // Prints the median time of one benchmark against an upper bound in milliseconds.
  bool millis(const char* goal, const std::string& bench, double target) {
    const Measured* m = find(bench);
    if (!m) return missing(goal, bench, bench);
    std::printf("%s: %.0f ms (goal <= %.0f ms)\n", goal, median(m->secondsPerIteration) * 1e3,
                target);
    return true;
  }

  // A figure without a goal: the median time of one benchmark.
  void figure(const char* name, const std::string& bench, const char* what) {
    const Measured* m = find(bench);
    if (!m) return (void)missing(name, bench, bench);
    std::printf("%s: %.1f ms (%s)\n", name, median(m->secondsPerIteration) * 1e3, what);
  }

  // The peak resident memory against the ray tables' own size plus 150 MB, and the peak before
  // the places as a figure.
  bool memory(const char* goal, const std::string& bench) {
    const Measured* m = find(bench);
    if (!m) return missing(goal, bench, bench);
    const double peak = median(m->counters.at("peak_mb"));
    const double tables = median(m->counters.at("tables_mb"));
    std::printf("%s: %.0f MB (goal <= %.0f MB: the tables' %.0f MB + 150 MB)\n", goal, peak,
                tables + 150, tables);
    std::printf("%s-after-tables: %.0f MB (the peak before the first place)\n", goal,
                median(m->counters.at("after_tables_mb")));
    return true;
  }

  bool precalc() {
    const Measured* plain = find("BM_precalc_plain");
    const Measured* workers = find("BM_precalc_workers");
    if (!plain || !workers) return missing("precalc", "BM_precalc_plain", "BM_precalc_workers");
    const double p = median(plain->secondsPerIteration), w = median(workers->secondsPerIteration);
    std::printf("precalc: %.2fx (%.0f ms with %.0f workers, %.0f ms plain on one, %.0f bytes)\n",
                p / w, w * 1e3, median(workers->counters.at("workers")), p * 1e3,
                median(workers->counters.at("bytes")));
    return true;
  }

  // The blending benchmarks report pixels as items; a figure, no goal.
  void blend() {
    std::string line;
    for (const auto& [name, m] : runs_) {
      if (name.rfind("BM_blend_", 0) != 0) continue;
      const auto it = m.counters.find("items_per_second");
      if (!m.error.empty() || it == m.counters.end()) {
        line.append(" ").append(name, 9).append(" n/a;");
        continue;
      }
      char figure[64];
      std::snprintf(figure, sizeof figure, " %.1f Mpixel/s;", median(it->second) / 1e6);
      line.append(" ").append(name, 9).append(figure);
    }
    if (!line.empty()) line.pop_back();
    std::printf("blend:%s\n", line.empty() ? " no blend benchmarks in this build" : line.c_str());
  }

 private:
  const Measured* find(const std::string& name) const {
    const auto it = runs_.find(name);
    if (it == runs_.end() || !it->second.error.empty() || it->second.secondsPerIteration.empty())
      return nullptr;
    return &it->second;
  }

  bool missing(const char* goal, const std::string& a, const std::string& b) const {
    std::string why;
    std::vector<std::string> names{a};
    if (b != a) names.push_back(b);
    for (const auto& name : names) {
      const auto it = runs_.find(name);
      if (it == runs_.end())
        why += " " + name + " did not run;";
      else if (!it->second.error.empty())
        why += " " + name + ": " + it->second.error + ";";
    }
    std::printf("%s: FAILED%s\n", goal, why.c_str());
    return false;
  }

  const std::map<std::string, Measured>& runs_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Colours only on a terminal, so that the closing lines read cleanly in a pipe or a log.
  KeepingReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                  : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::fflush(stdout);
  GoalPrinter goals(reporter.runs);
  bool ok = goals.ratio("drawpan-single", "BM_drawpan_plain", ">=", "BM_drawpan_single", 2.5);
  ok = goals.ratio("drawpan-floor", "BM_drawpan_workers", "<=", "BM_drawpan_floor", 1.5) && ok;
  ok = goals.millis("startup-all-cores", "BM_startup_all_cores", 300) && ok;
  ok = goals.millis("startup-2-cores", "BM_startup_2_cores", 300) && ok;
  goals.figure("startup-engine", "BM_startup_engine", "to the black frame of the renderer's start");
  goals.figure("startup-tables", "BM_startup_tables", "the ray tables' share of the start");
  for (const talvinor::bench::Resolution r : talvinor::bench::kPassSizes) {
    for (const talvinor::bench::FrameScene& scene : talvinor::bench::kFrameScenes)
      ok = goals.passRatio(talvinor::bench::FrameBenchName(scene, r), scene.goal) && ok;
  }
  for (const std::string& name : talvinor::bench::LocationChangeBenchNames())
    ok = goals.millis(name.c_str(), name, 200) && ok;
  ok = goals.memory("memory", "BM_memory") && ok;
  ok = goals.precalc() && ok;
  goals.blend();
  goals.figure("save-new-slot", "BM_save_new_slot", "one save into a slot not used before");
  goals.figure("save-existing-slot", "BM_save_existing_slot", "one save over an earlier one");
  return ok ? 0 : 1;
}
