// Each sound is a few notes one after another. A note is a sine with a little of its octave for
// warmth, rising in 4 ms and dying away exponentially, so that it ends as it began: in silence.
#include "platform/host/sdl/sound_synth.h"

#include <cmath>

namespace {

struct Note {
  double hertz;
  double seconds;
};

// Peak loudness, as a share of full scale: well under a quarter.
constexpr double kLoudness = 0.18;

void AddNote(const Note& note, int rate, std::vector<int16_t>* samples) {
  const double pi = 3.14159265358979323846;
  const int count = static_cast<int>(note.seconds * rate);
  const double attack = 0.004 * rate;
  // Down to about 1/150 of the peak at the note's end, then a last fade to nothing.
  const double decay = 5.0 / count;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double envelope = std::exp(-decay * i);
    if (i < attack) envelope *= i / attack;
    const int left = count - i;
    if (left < attack) envelope *= left / attack;
    const double wave =
        0.8 * std::sin(2 * pi * note.hertz * t) + 0.2 * std::sin(4 * pi * note.hertz * t);
    samples->push_back(static_cast<int16_t>(32767.0 * kLoudness * envelope * wave));
  }
}

std::vector<Note> NotesOf(HostSound sound) {
  switch (sound) {
    case HostSound::Place:  // a short, bright knock
      return {{880, 0.06}};
    case HostSound::Turn:  // a quick ripple upwards, however many discs turn
      return {{660, 0.035}, {740, 0.035}, {830, 0.05}};
    case HostSound::Refused:  // low and dull
      return {{196, 0.12}};
    case HostSound::Pass:  // a falling pair
      return {{523, 0.09}, {392, 0.12}};
    case HostSound::Won:  // a rising major chord, broken
      return {{523, 0.11}, {659, 0.11}, {784, 0.11}, {1047, 0.25}};
    case HostSound::Lost:  // falling
      return {{392, 0.15}, {330, 0.15}, {262, 0.3}};
    case HostSound::Tie:  // the same note twice
      return {{523, 0.15}, {523, 0.2}};
  }
  return {};
}

}  // namespace

std::vector<int16_t> SynthesiseSound(HostSound sound, int rate) {
  std::vector<int16_t> samples;
  for (const Note& note : NotesOf(sound)) AddNote(note, rate, &samples);
  return samples;
}
