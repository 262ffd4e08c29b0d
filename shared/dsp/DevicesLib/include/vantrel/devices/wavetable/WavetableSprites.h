#pragma once

// The catalogue of the built-in wavetables ("sprites"), looked up by name.
// The names are static strings; the catalogue owns no text. Once built it is
// only read, so one instance may be shared between threads.

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vantrel::devices::wavetable
{

class WavetableSprites
{
public:
  // Indexes categoryNames().
  enum class Category : std::uint32_t
  {
    Basics,
    Collection,
    Complex,
    Distortion,
    Filter,
    Formant,
    Harmonics,
    Instrument,
    Noise,
    Retro,
    Vintage,
  };
  static constexpr std::size_t kNumCategories = 11;

  // The sprite's category and its position in that category's name list.
  using CategoryAndIndex = std::pair<Category, std::uint64_t>;

  WavetableSprites();

  static const std::array<const char*, kNumCategories>& categoryNames();

  const std::vector<const char*>& spriteNames(Category category) const;
  // The first sprite of the first category, given to new wavetable devices.
  const char* defaultSpriteName() const;
  // Exact, case-sensitive look-up; nothing for a name the catalogue lacks.
  std::optional<CategoryAndIndex> nameToIndex(const char* name) const;

private:
  struct CStringLess
  {
    bool operator()(const char* left, const char* right) const { return std::strcmp(left, right) < 0; }
  };

  void initializeCategory(Category category, std::vector<const char*> names);

  std::map<Category, std::vector<const char*>> mSpriteNames;
  std::map<const char*, CategoryAndIndex, CStringLess> mNameToIndex;
};

} // namespace vantrel::devices::wavetable
