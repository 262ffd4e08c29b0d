#include "vantrel/devices/wavetable/WavetableSprites.h"

#include "vantrel/debugging/Assert.h"

namespace vantrel::devices::wavetable
{

WavetableSprites::WavetableSprites()
{
  initializeCategory(Category::Basics,
                     {"Basic Shapes",  "Harmonic Series", "Sub 1",      "Sub 2",         "Sub 3",
                      "Saw Dual 1",    "Saw Dual 2",      "Saw Dual 3", "Saw Harmonics", "Saw PW Bass",
                      "Saw PW Detune", "Quad Saw",        "Beating 1",  "Beating 2",     "Beating 3",
                      "Beating 4",     "Beating 5",       "Pulse PW",   "Pulse Dual",    "5th Brutal",
                      "Sync Additive", "Sync Digital",    "Galactica",  "FM Feedback",   "FM Fold",
                      "FM Harmonics",  "No Primes",       "Primes",     "White Noise"});
  initializeCategory(Category::Collection, {"Amber", "Aureolin", "Beige", "Charcoal", "Cobalt", "Copper", "Graphite",
                                            "Olive", "Pearl", "Ruby", "Rust", "Sapphire", "Slate", "Squash", "Violet"});
  initializeCategory(Category::Complex, {"Bit Ring", "Bitkart", "Bitten Filter", "Bitten Sync", "Dubstep Organ",
                                         "Kicked", "Menace", "Noise Manipulator", "Octa Phase", "Plastic Shimmer",
                                         "Ring Mod", "Ripped Sync", "Transformations", "Verbed", "Void", "Xmod Drive"});
  initializeCategory(Category::Distortion, {"Clipped Sweep", "Brutal Metal", "DP Fold", "Westcost Fold", "Freak",
                                            "JN60 Bitter", "Malice", "Phased", "Wow"});
  initializeCategory(Category::Filter,
                     {"Modern Sweep 1", "Modern Sweep 2", "Frequency FM", "Sweep 1", "Sweep 2", "Sweep 3", "Sweep 4",
                      "JUP Sweep", "Acid Pulse", "Acid Saw", "Bit Sweep", "Dark Throaty", "Nasal", "Super Phased"});
  initializeCategory(Category::Formant, {"AEIOU", "AhOhOoh", "FOF", "VOSM", "Real Voice", "Voice Harmonics",
                                         "Aligned Form", "Unaligned Form", "Crispy Form", "Sparkle Form", "Gremlin",
                                         "Harsh Vowel", "Digital Ah", "Riser", "Tuvan", "Yahie", "Stepped Vowels"});
  initializeCategory(Category::Harmonics,
                     {"Sines 1",      "Sines 2",         "Sines 3",        "Sines 4",          "Sines 5",
                      "Spectral 1",   "Spectral 2",      "Spectral 3",     "Biharmonic Steps", "Buzz Bell",
                      "Crispy Sines", "Crystal Shifter", "Shrinking Saws", "Squarrely",        "Strong Seventh",
                      "Synced Sines", "Vocal Sines",     "Sines Bunch",    "Transistor Saw",   "Transistor Square"});
  initializeCategory(Category::Instrument,
                     {"Piano", "Digi Piano", "Bell", "Marimba", "Afrobeat", "Strings 1", "Strings 2", "Strings 3",
                      "Beauty Vox", "Harmonica", "Oboe", "Trombone", "Organ", "Nylon Bass", "Nylon Guitar",
                      "Finger Off", "Sarod", "Sitar", "Jazz Buzz"});
  initializeCategory(Category::Noise, {"Swept Noise",
                                       "HP Noise",
                                       "Pink Noise",
                                       "Brown Noise",
                                       "Brakel Noise",
                                       "Applause",
                                       "Pouring Rain",
                                       "Crash",
                                       "Radio 1",
                                       "Radio 2",
                                       "Vintage Noise",
                                       "Broken Filter",
                                       "Vinyl Dirt Soft",
                                       "Vinyl Dirt Constant",
                                       "Helicopter",
                                       "Formula 1",
                                       "Bad Bits",
                                       "Bitter",
                                       "Modulated Kodiak",
                                       "Swepdustry",
                                       "Junk 1",
                                       "Junk 2",
                                       "Dizzy"});
  initializeCategory(Category::Retro, {"Echoes", "Harmonics 1", "Harmonics 2", "Harmonics 3", "Harmonics 4",
                                       "Percusive Organ", "Polated", "Resonant 1", "Resonant 2", "Robotic",
                                       "Sweep Pulse", "Sweep Random", "Sweep Saw 1", "Sweep Saw 2", "Wind Synth"});
  initializeCategory(Category::Vintage,
                     {"Brds Dual Saw", "BS Sync", "JN6 Double Saws", "JUN Square Stack", "JUP Double Pulse",
                      "JUP SawPulse", "JX10 Sync", "Logue Saw Dist", "Logue Saw", "MG Memo", "OB6 Shapes",
                      "Sub3 Shapes", "Sys8 Comb", "Minifilter", "Miniwaves", "Sloppy Saw", "Sloppy Square"});
}

const std::array<const char*, WavetableSprites::kNumCategories>& WavetableSprites::categoryNames()
{
  static constexpr std::array<const char*, kNumCategories> kNames = {"Basics", "Collection", "Complex",   "Distortion",
                                                                     "Filter", "Formant",    "Harmonics", "Instrument",
                                                                     "Noise",  "Retro",      "Vintage"};
  return kNames;
}

void WavetableSprites::initializeCategory(Category category, std::vector<const char*> names)
{
  for (std::size_t index = 0; index < names.size(); ++index)
    mNameToIndex.emplace(names[index], CategoryAndIndex{category, index});
  mSpriteNames[category] = std::move(names);
}

const std::vector<const char*>& WavetableSprites::spriteNames(Category category) const
{
  const auto found = mSpriteNames.find(category);
  VANTREL_ASSERT(found != mSpriteNames.end());
  return found->second;
}

const char* WavetableSprites::defaultSpriteName() const
{
  return spriteNames(Category::Basics).front();
}

std::optional<WavetableSprites::CategoryAndIndex> WavetableSprites::nameToIndex(const char* name) const
{
  const auto found = mNameToIndex.find(name);
  if (found == mNameToIndex.end())
    return std::nullopt;
  return found->second;
}

} // namespace vantrel::devices::wavetable
