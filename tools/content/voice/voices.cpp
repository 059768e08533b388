#include "content/voice/voices.hpp"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/parallel.hpp"
#include "content/sound/ogg.hpp"
#include "content/voice/effects.hpp"
#include "content/voice/espeak.hpp"

namespace talvinor::content::voice {

namespace {

namespace fs = std::filesystem;

// Every line is pressed into an even loudness, so that its quiet syllables carry over the music
// and the ambience of its place as well as its loud ones.
constexpr Compressor kSpeechCompressor{.thresholdDb = -24, .ratio = 4, .releaseSeconds = 0.06f};

// Flora is a face in the rock of a cave: one slow, low, calm woman's voice, softened and
// ringing briefly in the stone. The echo dies within a syllable or two, so the words stay
// apart.
Result<Wave> floraVoice(const std::string& text, const fs::path& work) {
  Result<Wave> wave = Speak(text, {"en-gb+f2", 38, 128, 100}, work);
  if (!wave) return wave;
  LowPass(*wave, 4500);
  Compress(*wave, kSpeechCompressor);
  AddRoom(*wave,
          {.size = 0.8f, .feedback = 0.55f, .damping = 0.5f, .wet = 0.15f, .tailSeconds = 0.4f});
  Finish(*wave, 0.9f);
  return wave;
}

// The troop is a small crowd of painted figures that talk as one: a clear lead voice, with
// three more, high and low, a few milliseconds behind and well under it, in a small bright
// room.
Result<Wave> troopVoice(const std::string& text, const fs::path& work) {
  struct Member {
    Speaker speaker;
    float delaySeconds;
    float gain;
  };
  const Member kMembers[] = {
      {{"en-us+m3", 45, 165, 100}, 0.000f, 1.00f},
      {{"en-gb+m7", 70, 168, 100}, 0.017f, 0.12f},
      {{"en-us+f3", 85, 163, 100}, 0.029f, 0.10f},
      {{"en-gb-scotland+m1", 25, 170, 100}, 0.043f, 0.10f},
  };
  std::vector<Wave> waves;
  for (const Member& m : kMembers) {
    Result<Wave> wave = Speak(text, m.speaker, work);
    if (!wave) return wave;
    waves.push_back(std::move(*wave));
  }
  std::vector<Layer> layers;
  for (std::size_t i = 0; i < waves.size(); ++i) {
    layers.push_back({&waves[i], kMembers[i].delaySeconds, kMembers[i].gain});
  }
  Wave mix = MixChorus(layers);
  Compress(mix, kSpeechCompressor);
  AddRoom(mix,
          {.size = 0.6f, .feedback = 0.6f, .damping = 0.2f, .wet = 0.15f, .tailSeconds = 0.5f});
  Finish(mix, 0.9f);
  return mix;
}

struct Talker {
  const char* name;
  const char* langFile;
  Result<Wave> (*speak)(const std::string& text, const fs::path& work);
};

constexpr Talker kTalkers[] = {
    {"flora", "cave.json", floraVoice},
    {"troop", "wimpfen.json", troopVoice},
};

struct Job {
  const Talker* talker;
  std::string id;
  std::string text;
};

// The talker's speeches from its language file, in file order.
Error collectSpeeches(const Talker& talker, const fs::path& langDir, std::vector<Job>& jobs) {
  const fs::path path = langDir / talker.langFile;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  if (!in) return Error("Cannot read " + path.string());
  const nlohmann::json rows = nlohmann::json::parse(content.str(), nullptr, false);
  if (rows.is_discarded() || !rows.is_array())
    return Error("Not a language file: " + path.string());
  const std::string prefix = std::string("speak_") + talker.name + "_";
  for (const nlohmann::json& row : rows) {
    if (!row.is_array() || row.size() < 2 || !row[0].is_string() || !row[1].is_string()) {
      return Error("Bad row in " + path.string());
    }
    const std::string id = row[0].get<std::string>();
    if (!id.starts_with(prefix)) continue;
    const std::string text = row[1].get<std::string>();
    if (text.empty()) return Error("Speech " + id + " has no text in " + path.string());
    jobs.push_back({&talker, id, text});
  }
  return {};
}

// A private folder for the synthesiser's files, removed with this object.
class WorkFolder {
 public:
  Error Make() {
    std::string name = (fs::temp_directory_path() / "talvinor-voices-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) return Error("Cannot make a temporary folder");
    path_ = name;
    return {};
  }
  ~WorkFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

Error makeOne(const Job& job, const fs::path& work, const fs::path& outDir) {
  std::error_code ec;
  fs::create_directories(work, ec);
  if (ec) return Error("Cannot make " + work.string());
  Result<Wave> wave = job.talker->speak(job.text, work);
  if (!wave) return Error(job.id + ": " + wave.error().Message());
  const fs::path folder = outDir / job.talker->name;
  fs::create_directories(folder, ec);
  if (ec) return Error("Cannot make " + folder.string());
  return sound::WriteOgg(folder / (job.id + ".ogg"), wave->samples, 1, wave->rate, 0.3f);
}

}  // namespace

Error MakeVoices(const fs::path& dataDir, const fs::path& langDir) {
  std::vector<Job> jobs;
  for (const Talker& talker : kTalkers) {
    if (Error err = collectSpeeches(talker, langDir, jobs)) return err;
  }
  WorkFolder work;
  if (Error err = work.Make()) return err;
  // The language is the name of its folder, also when given with a trailing slash.
  const fs::path language =
      langDir.has_filename() ? langDir.filename() : langDir.parent_path().filename();
  const fs::path outDir = dataDir / "voices" / language;

  return ParallelTry(static_cast<int>(jobs.size()), [&](int i) {
    const auto job = static_cast<std::size_t>(i);
    return makeOne(jobs[job], work.Path() / std::to_string(i), outDir);
  });
}

}  // namespace talvinor::content::voice
