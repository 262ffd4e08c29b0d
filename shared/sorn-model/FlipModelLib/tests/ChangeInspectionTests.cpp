#include "FlipModelLibTestHelpers.h"
#include "vantrel/flip_model/ChangeInspection.h"
#include "vantrel/logging/LogCapture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model;
using stage::TrackType;

class ChangeInspectionTest : public ::testing::Test
{
protected:
  ChangeInspectionTest()
  {
    stage::addTrack(stage, TrackType::kPlayerTrack, 0.0, 1);
    stage::addTrack(stage, TrackType::kReturnTrack);
    doc.commit();
  }
  ~ChangeInspectionTest() override { doc.document().revert(); }

  stage::Track& firstTrack() { return *stage.mTracks.begin(); }
  bool structural(const flip::Type& value, CheckForStructuralChanges mode) { return hasStructuralChanges(value, mode); }

  stage::StageDocument doc;
  stage::Stage& stage = doc.stage();
};

constexpr auto kThisLevel = CheckForStructuralChanges::kThisLevel;
constexpr auto kSubtree = CheckForStructuralChanges::kSubtree;

TEST_F(ChangeInspectionTest, ValueChangesAreNotStructural)
{
  EXPECT_FALSE(structural(firstTrack(), kThisLevel));
  EXPECT_FALSE(structural(firstTrack(), kSubtree));
  firstTrack().mMixer.mName = "Lead";
  firstTrack().mMixer.component<stage::MixerParameters>().mSolo.mValue = 1.0;
  EXPECT_FALSE(structural(firstTrack(), kThisLevel));
  EXPECT_FALSE(structural(firstTrack(), kSubtree));
}

TEST_F(ChangeInspectionTest, AnElementAddedBelowIsStructuralForTheSubtreeAndForItsContainer)
{
  auto& sends = firstTrack().mMixer.component<stage::Sends>().mSends;
  stage::Send& added = *sends.emplace(sends.end());
  EXPECT_FALSE(structural(firstTrack(), kThisLevel));
  EXPECT_TRUE(structural(firstTrack(), kSubtree));
  EXPECT_TRUE(structural(sends, kThisLevel));
  EXPECT_TRUE(structural(added, kThisLevel));
  EXPECT_TRUE(structural(stage, kSubtree));
  EXPECT_FALSE(structural(stage, kThisLevel));
}

TEST_F(ChangeInspectionTest, AnElementRemovedIsStructuralForItsContainer)
{
  stage.mTracks.erase(stage.mTracks.begin());
  EXPECT_TRUE(structural(stage.mTracks, kThisLevel));
  EXPECT_TRUE(structural(stage, kSubtree));
}

TEST_F(ChangeInspectionTest, PrintsOneLinePerChangeInDeclarationOrder)
{
  EXPECT_EQ(prettyPrintDocumentChanges(stage), "");
  stage.mTempo = 140;
  stage::addTrack(stage, TrackType::kPlayerTrack);
  EXPECT_EQ(prettyPrintDocumentChanges(stage), "C: <stage.Stage>/mTempo\nA: <stage.Stage>/mTracks/2\n");

  doc.document().revert();
  std::next(stage.mTracks.begin())->mMixer.mName = "Bus";
  stage.mTracks.erase(stage.mTracks.begin());
  stage.mMacros.emplace(flip::KeyBlob("cutoff"));
  EXPECT_EQ(prettyPrintDocumentChanges(stage), "R: <stage.Stage>/mTracks/0\n"
                                               "C: <stage.Stage>/mTracks/1/mMixer/mName\n"
                                               "C: <stage.Stage>/mMacros\n");
  EXPECT_EQ(prettyPrintDocumentChanges(std::next(stage.mTracks.begin())->mMixer), "C: <stage.Device>/mName\n");
}

TEST_F(ChangeInspectionTest, TracesOnlyADocumentWithPendingChanges)
{
  {
    logging::LogCapture capture;
    traceDocumentChanges(stage);
    EXPECT_EQ(capture.capturedLogText(), "");
  }
  stage.mTempo = 90;
  logging::LogCapture capture;
  traceDocumentChanges(stage);
  const std::string text = capture.capturedLogText();
  EXPECT_NE(text.find("##### Document not clean:\nC: <stage.Stage>/mTempo"), std::string::npos) << text;
}

TEST(MapKeyToStringTest, KeepsTheBytesAsTheyAre)
{
  EXPECT_EQ(mapKeyToString(flip::KeyBlob(std::vector<uint8_t>{})), "");
  EXPECT_EQ(mapKeyToString(flip::KeyBlob(std::vector<uint8_t>{'a', 0, 'b'})), std::string("a\0b", 3));
}

} // namespace
