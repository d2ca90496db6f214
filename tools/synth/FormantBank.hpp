#pragma once
// A vowel stage: three band-pass resonators in parallel at the formants of a sung vowel, gliding from one vowel to
// another. Fed a buzzing source (saw, square) it turns a tone into a voice: a cry, a grunt, a shout.

#include <array>

#include "tools/synth/FilterStage.hpp"
#include "tools/synth/Recipe.hpp"

namespace synth {

class FormantBank {
  public:
    FormantBank();

    /// Sets the resonators between two vowels; mix 0 is `from`, 1 is `to`. Frequencies glide linearly in log
    /// frequency, so a glide sounds like a mouth closing, not like a sweep. State is kept, so gliding never clicks.
    void Configure(Vowel from, Vowel to, float mix);
    float Process(float x);

  private:
    std::array<FilterStage, 3> resonators_;
    std::array<float, 3> gains_{};
};

}  // namespace synth
