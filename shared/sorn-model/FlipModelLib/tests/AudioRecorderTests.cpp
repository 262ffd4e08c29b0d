// Audio recorders' start and stop commands and file names, meters and the
// engine's processing state.

#include "SongModelTestSupport.h"
#include "vantrel/flip_model/FAudioMeter.h"
#include "vantrel/flip_model/FAudioProcessingState.h"
#include "vantrel/flip_model/FAudioRecorder.h"
#include "vantrel/flip_model/VariantStreamOps.h"
#include "vantrel/testing/DeathTest.h"
#include "vantrel/testing/TemporaryFolder.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace vantrel::flip_model
{
namespace
{

using Bytes = std::vector<uint8_t>;

const std::string kPrefix = "file:///tmp/takes/rec-";

TEST(AudioRecorderTest, EachStartNamesANewFileAfterThePrefix)
{
  FAudioRecorder recorder;
  EXPECT_TRUE(recorder.lastFinishedRecordingUri().empty());
  const network::uri first = recorder.startRecording(network::uri(kPrefix), time::Seconds(0.5), time::Seconds(0.25));
  const network::uri second = recorder.startRecording(network::uri(kPrefix), time::Seconds(0.0), time::Seconds(0.0));
  EXPECT_NE(first, second);
  for (const network::uri& uri : {first, second})
  {
    const std::string& text = uri.string();
    ASSERT_EQ(text.size(), kPrefix.size() + 36 + 4);
    EXPECT_EQ(text.substr(0, kPrefix.size()), kPrefix);
    EXPECT_EQ(text.substr(text.size() - 4), ".wav");
    const std::string uuid = text.substr(kPrefix.size(), 36);
    for (size_t i = 0; i < uuid.size(); ++i)
      if (i == 8 || i == 13 || i == 18 || i == 23)
        EXPECT_EQ(uuid[i], '-');
      else
        EXPECT_NE(std::string("0123456789abcdef").find(uuid[i]), std::string::npos) << uuid;
  }

  const auto sent = flip_model_test::sentPayloads(recorder.recordMessage());
  ASSERT_EQ(sent.size(), 2u);
  flip::StreamBinIn stream(sent[0]);
  FAudioRecorder::RecordMessage message;
  stream >> message;
  EXPECT_TRUE(stream.is_eos());
  EXPECT_EQ(message, FAudioRecorder::RecordMessage(FAudioRecorder::FStartMessage(first, time::Seconds(0.5),
                                                                                 time::Seconds(0.25))));
  // 8-byte index 0, the URI text with its length, two doubles.
  EXPECT_EQ(sent[0].size(), 8 + 8 + first.string().size() + 16);
  EXPECT_EQ(Bytes(sent[0].begin(), sent[0].begin() + 8), Bytes(8, 0));
}

TEST(AudioRecorderTest, AStopIsItsIndexAlone)
{
  FAudioRecorder recorder;
  recorder.stopRecording();
  EXPECT_EQ(flip_model_test::sentPayloads(recorder.recordMessage()), (std::vector<Bytes>{{0, 0, 0, 0, 0, 0, 0, 1}}));
}

TEST(AudioRecorderTest, FileNamesAreVersionFourUuidsOfTheRfcVariant)
{
  FAudioRecorder recorder;
  std::set<std::string> names;
  std::string lines;
  for (int i = 0; i < 200; ++i)
  {
    const std::string text = recorder.startRecording(network::uri(kPrefix), time::Seconds(0.0), time::Seconds(0.0))
                                 .string()
                                 .substr(kPrefix.size(), 36);
    names.insert(text);
    lines += text + "\n";
  }
  EXPECT_EQ(names.size(), 200u);

  // An independent reading of the names.
  testing::TemporaryFolder folder;
  const auto path = folder.path() / "names.txt";
  std::ofstream(path) << lines;
  const std::string command = "python3 -c \"import sys, uuid\n"
                              "for line in open(sys.argv[1]):\n"
                              "    u = uuid.UUID(line.strip())\n"
                              "    assert u.version == 4 and u.variant == uuid.RFC_4122 and str(u) == line.strip()\n\" "
                              + path.string();
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(AudioRecorderDeathTest, APrefixWithoutSchemeStops)
{
  FAudioRecorder recorder;
  VANTREL_EXPECT_ASSERTION_DEATH(
      recorder.startRecording(network::uri("takes/rec-"), time::Seconds(0.0), time::Seconds(0.0)),
      "uriPrefix.has_scheme\\(\\)");
}

TEST(AudioMeterTest, SamplesPerPeakAreAtLeast32OrNone)
{
  FAudioMeter meter;
  EXPECT_EQ(meter.numSamplesPerPeak(), std::nullopt);
  EXPECT_EQ(meter.peak(), FAudioMeter::Peak());
  meter.setNumSamplesPerPeak(32);
  EXPECT_EQ(meter.numSamplesPerPeak(), 32);
  meter.setNumSamplesPerPeak(std::nullopt);
  EXPECT_EQ(meter.numSamplesPerPeakRef(), 0);
  EXPECT_EQ(meter.numSamplesPerPeak(), std::nullopt);
  VANTREL_EXPECT_ASSERTION_DEATH(meter.setNumSamplesPerPeak(31), "kMinNumSamplesPerPeak");
}

TEST(AudioMeterTest, EveryPeakNotifiesEvenARepeatedOne)
{
  FAudioMeter meter;
  int notified = 0;
  const auto connection = meter.peakRef().connect([&](const auto&, const auto&) { ++notified; });
  const FAudioMeter::Peak peak{-0.5f, 0.5f, -0.25f, 0.25f};
  meter.peakRef().setValueAndNotify(peak);
  meter.peakRef().setValueAndNotify(peak);
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(meter.peak(), peak);
}

TEST(AudioProcessingStateTest, EngineTimeInSeconds)
{
  FAudioProcessingState state;
  EXPECT_FALSE(state.isEngineActive());
  EXPECT_EQ(state.engineTimeInSeconds(), time::Seconds(0.0));
  state.sampleRateRef().setValue(time::SampleRateD(44100.0));
  state.engineTimeRef().setValue(time::WholeFrameTime(time::WholeFrames(66150)));
  EXPECT_EQ(state.engineTimeInSeconds(), time::Seconds(1.5));
}

TEST(AudioProcessingStateDeathTest, ATimeWithoutASampleRateBreaksTheInvariant)
{
  FAudioProcessingState state;
  state.engineTimeRef().setValue(time::WholeFrameTime(time::WholeFrames(10)));
  VANTREL_EXPECT_ASSERTION_DEATH(state.engineTimeInSeconds(), "engineTime\\(\\) == 0_ft");
}

} // namespace
} // namespace vantrel::flip_model
