#include "vantrel/scales/Scales.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace vantrel::scales;
using vantrel::datatype::pointAt;

namespace
{
NoteNumber note(int n)
{
  return pointAt<NoteNumber>(n);
}
NoteNumberF noteF(float n)
{
  return pointAt<NoteNumberF>(n);
}
ScaleDegree degree(int d)
{
  return pointAt<ScaleDegree>(d);
}
ScaleDegreeF degreeF(float d)
{
  return pointAt<ScaleDegreeF>(d);
}
Root root(int r)
{
  return pointAt<Root>(r);
}
const ScaleDefinition& scale(const char* name)
{
  const auto* named = Scales::instance().byName(name);
  EXPECT_NE(named, nullptr) << name;
  return named->definition;
}

static_assert(!std::is_convertible_v<NoteNumber, ScaleDegree>);
static_assert(!std::is_constructible_v<ScaleDegree, NoteNumber>);
static_assert(!std::is_convertible_v<int, NoteNumber>);
static_assert(!std::is_convertible_v<Root, NoteNumber>);
} // namespace

TEST(Scales, TableHoldsThirtyFiveDistinctScalesOfAscendingIntervalsWithinAnOctave)
{
  const auto& all = Scales::instance().all();
  ASSERT_EQ(all.size(), 35u);
  std::set<std::string> names;
  std::set<std::vector<int>> definitions;
  for (const auto& named : all)
  {
    SCOPED_TRACE(named.name);
    EXPECT_TRUE(names.insert(named.name).second) << "the name is taken";
    const std::vector<int> intervals(named.definition.begin(), named.definition.end());
    EXPECT_TRUE(definitions.insert(intervals).second) << "the intervals are taken";
    ASSERT_GE(intervals.size(), 5u);
    EXPECT_EQ(intervals.front(), 0);
    EXPECT_LT(intervals.back(), 12);
    EXPECT_TRUE(std::adjacent_find(intervals.begin(), intervals.end(), std::greater_equal<int>()) == intervals.end());
    EXPECT_EQ(Scales::instance().byName(named.name), &named);
  }
}

TEST(Scales, TableRowsHaveTheirPlacesAndIntervals)
{
  struct Case
  {
    std::size_t index;
    const char* name;
    std::vector<int> intervals;
  };
  const Case cases[] = {
      {0, "Major", {0, 2, 4, 5, 7, 9, 11}},
      {1, "Minor", {0, 2, 3, 5, 7, 8, 10}},
      {7, "Whole Tone", {0, 2, 4, 6, 8, 10}},
      {8, "Half-whole Dim.", {0, 1, 3, 4, 6, 7, 9, 10}},
      {12, "Major Pentatonic", {0, 2, 4, 7, 9}},
      {15, "Dorian #4", {0, 2, 3, 6, 7, 9, 10}},
      {21, "8-Tone Spanish", {0, 1, 3, 4, 5, 6, 8, 10}},
      {25, "In-Sen", {0, 1, 5, 7, 10}},
      {30, "Messiaen 3", {0, 2, 3, 4, 6, 7, 8, 10, 11}},
      {34, "Messiaen 7", {0, 1, 2, 3, 5, 6, 7, 8, 9, 11}},
  };
  const auto& all = Scales::instance().all();
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(all[c.index].name, c.name);
    EXPECT_EQ(std::vector<int>(all[c.index].definition.begin(), all[c.index].definition.end()), c.intervals);
  }
}

TEST(Scales, EachObjectHoldsAnEqualCopyOfTheTable)
{
  const Scales own;
  EXPECT_NE(&own.all(), &Scales::instance().all());
  EXPECT_EQ(own.all(), Scales::instance().all());
}

TEST(Scales, ByNameIsExactAndCaseSensitive)
{
  EXPECT_EQ(Scales::instance().byName("Dorian #4"), &Scales::instance().all()[15]);
  EXPECT_EQ(Scales::instance().byName("dorian"), nullptr);
  EXPECT_EQ(Scales::instance().byName("Major "), nullptr);
  EXPECT_EQ(Scales::instance().byName(""), nullptr);
}

TEST(Scales, DefinitionsHoldAtMostTwelveIntervals)
{
  ScaleDefinition definition{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  EXPECT_EQ(definition.size(), 12u);
  EXPECT_THROW(definition.push_back(12), std::bad_alloc);
  EXPECT_EQ(definition.size(), 12u);
  EXPECT_THROW((ScaleDefinition{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), std::bad_alloc);
}

TEST(Scales, DefinitionsCompareTheirIntervalsOnly)
{
  EXPECT_EQ((ScaleDefinition{0, 2, 4}), (ScaleDefinition{0, 2, 4}));
  EXPECT_NE((ScaleDefinition{0, 2, 4}), (ScaleDefinition{0, 2}));
  EXPECT_NE((ScaleDefinition{0, 2, 4}), (ScaleDefinition{0, 2, 5}));
  EXPECT_NE((NamedScaleDefinition{"A", {0}}), (NamedScaleDefinition{"a", {0}}));
}

TEST(Scales, FitToScaleSnapsToTheNearestNoteWithTheLowerOneWinningTies)
{
  struct Case
  {
    const char* scale;
    int root;
    int note;
    int fitted;
    int degree;
  };
  const Case cases[] = {
      {"Major", 0, 61, 60, 21},
      {"Major", 0, 66, 65, 24},
      {"Major", 0, 71, 71, 27},
      {"Major", 0, 72, 72, 28},
      {"Major", 0, 24, 24, 0},
      {"Major", 0, 23, 23, -1},
      {"Minor Pentatonic", 0, 71, 70, 19},
      {"Minor Pentatonic", 0, 72, 72, 20},
      {"Major", 2, 25, 25, -1},
      {"Major", 2, 26, 26, 0},
      {"Major", 0, -5, -5, -17},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.scale) + " note " + std::to_string(c.note));
    const auto& definition = scale(c.scale);
    EXPECT_EQ(fitToScale(note(c.note), root(c.root), definition), note(c.fitted));
    EXPECT_EQ(fitToScaleDegree(note(c.note), root(c.root), definition), degree(c.degree));
    EXPECT_EQ(fitToScale(noteF(float(c.note)), root(c.root), definition), note(c.fitted));
    EXPECT_EQ(fitToScaleDegree(noteF(float(c.note)), root(c.root), definition), degree(c.degree));
  }
}

TEST(Scales, FractionalNotesSnapToTheNearestScaleNote)
{
  const auto& major = scale("Major");
  EXPECT_EQ(fitToScale(noteF(61.01f), root(0), major), note(62));
  EXPECT_EQ(fitToScale(noteF(60.99f), root(0), major), note(60));
  EXPECT_EQ(fitToScale(noteF(71.6f), root(0), major), note(72));
}

TEST(Scales, OneIntervalScaleSnapsToTheNearestOctave)
{
  const ScaleDefinition octaves{0};
  EXPECT_EQ(fitToScale(note(31), root(0), octaves), note(36));
  EXPECT_EQ(fitToScale(note(30), root(0), octaves), note(24));
  EXPECT_EQ(fitToScaleDegree(note(31), root(0), octaves), degree(1));
  EXPECT_EQ(fitToScaleDegree(note(18), root(0), octaves), degree(-1));
}

TEST(Scales, FittedNotesAreScaleNotesNoFartherThanAnyOther)
{
  const auto seed = 20261217u;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (const auto& named : Scales::instance().all())
  {
    std::set<int> scaleNotes;
    for (int d = -40; d < 120; ++d)
      scaleNotes.insert(toNoteNumber(degree(d), root(5), named.definition).value());
    for (int i = 0; i < 200; ++i)
    {
      const int n = std::uniform_int_distribution<int>(0, 127)(rng);
      const int fitted = fitToScale(note(n), root(5), named.definition).value();
      ASSERT_TRUE(scaleNotes.count(fitted)) << named.name << " " << n;
      for (int candidate : scaleNotes)
        ASSERT_LE(std::abs(fitted - n), std::abs(candidate - n)) << named.name << " " << n;
    }
  }
}

TEST(Scales, DegreesMapToNotesAcrossOctaves)
{
  const auto& major = scale("Major");
  EXPECT_EQ(toNoteNumber(degree(0), root(0), major), note(24));
  EXPECT_EQ(toNoteNumber(degree(7), root(0), major), note(36));
  EXPECT_EQ(toNoteNumber(degree(-1), root(0), major), note(23));
  EXPECT_EQ(toNoteNumber(degree(-8), root(0), major), note(11));
  EXPECT_EQ(toNoteNumber(degree(2), root(14), major), note(42));
}

TEST(Scales, ContinuousDegreesGlideBetweenScaleNotes)
{
  const auto& major = scale("Major");
  EXPECT_EQ(mapToScaleDegree(noteF(61.0f), root(0), major), degreeF(21.5f));
  EXPECT_EQ(toNoteNumber(degreeF(21.5f), root(0), major), noteF(61.0f));
  EXPECT_EQ(mapToScaleDegree(noteF(60.0f), root(0), major), degreeF(21.0f));
  EXPECT_EQ(mapToScaleDegree(noteF(71.5f), root(0), major), degreeF(27.5f));
  EXPECT_EQ(toNoteNumber(degreeF(27.5f), root(0), major), noteF(71.5f));
  EXPECT_EQ(toNoteNumber(degreeF(-1.0f), root(0), major), noteF(23.0f));
}

TEST(Scales, ContinuousDegreeRoundTripsEveryQuarterTone)
{
  for (const auto& named : Scales::instance().all())
  {
    for (float x = 20.0f; x < 100.0f; x += 0.25f)
    {
      const auto g = mapToScaleDegree(noteF(x), root(3), named.definition);
      ASSERT_NEAR(toNoteNumber(g, root(3), named.definition).value(), x, 1e-4f) << named.name << " " << x;
    }
  }
}

TEST(Scales, RoundGoesHalvesAwayFromZeroAndFloorGoesDown)
{
  EXPECT_EQ(round(degreeF(2.5f)), degree(3));
  EXPECT_EQ(round(degreeF(-2.5f)), degree(-3));
  EXPECT_EQ(round(degreeF(2.49f)), degree(2));
  EXPECT_EQ(floor(degreeF(-0.5f)), degree(-1));
  EXPECT_EQ(floor(degreeF(1.99f)), degree(1));
}

TEST(Scales, MessiaenSevenIsTheLargestScale)
{
  std::size_t largest = 0;
  for (const auto& named : Scales::instance().all())
    largest = std::max(largest, named.definition.size());
  EXPECT_EQ(largest, 10u);
  EXPECT_EQ(scale("Messiaen 7").size(), 10u);
}
