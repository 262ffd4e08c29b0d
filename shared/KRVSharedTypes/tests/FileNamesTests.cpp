#include "KRVSharedTypesTestHelpers.h"
#include "vantrel/app/FileNames.h"

#include <algorithm>

using namespace vantrel::app;

namespace
{
struct NameCase
{
  const char* member;
  QString actual;
  QString expected;
};

void expectNames(std::initializer_list<NameCase> cases)
{
  for (const NameCase& c : cases)
  {
    SCOPED_TRACE(c.member);
    EXPECT_EQ(c.actual, c.expected);
  }
}
} // namespace

TEST(FileNames, DirectoryNamesHoldTheirFolderTexts)
{
  expectNames({
      {"projects", DirectoryNames::projects, "Projects"},
      {"presets", DirectoryNames::presets, "Presets"},
      {"trackPresets", DirectoryNames::trackPresets, "Track Presets"},
      {"userPresets", DirectoryNames::userPresets, "Track Presets"},
      {"samples", DirectoryNames::samples, "Samples"},
      {"userLibrary", DirectoryNames::userLibrary, "User Library"},
      {"cloudLibrary", DirectoryNames::cloudLibrary, "Cloud Library"},
      {"legacyUserSamples", DirectoryNames::legacyUserSamples, "User Samples"},
      {"userPresetsDrum", DirectoryNames::userPresetsDrum, "Drums"},
      {"userPresetsMelodic", DirectoryNames::userPresetsMelodic, "Melodic"},
      {"userPresetsWavetable", DirectoryNames::userPresetsWavetable, "Synth"},
      {"recordings", DirectoryNames::recordings, "Recordings"},
      {"melodicSampler", DirectoryNames::melodicSampler, "Melodic Sampler"},
      {"drumSampler", DirectoryNames::drumSampler, "Drum Sampler"},
      {"fieldRecordings", DirectoryNames::fieldRecordings, "Recorder"},
      {"importedSamples", DirectoryNames::importedSamples, "Imported"},
      {"externalSamples", DirectoryNames::externalSamples, "External"},
      {"midiCaptureLogs", DirectoryNames::midiCaptureLogs, "MIDI Capture Logs"},
      {"demoSets", DirectoryNames::demoSets, "DemoSets"},
      {"krvResources", DirectoryNames::krvResources, "KRVResources"},
      {"URINames::userLibrary", URINames::userLibrary, "vantrel:/user-library/"},
  });
}

TEST(FileNames, ProjectFileNamesHoldThePackageAndBundleNames)
{
  expectNames({
      {"fileExtension", ProjectFileNames::fileExtension, "krvProject"},
      {"bundleExtension", ProjectFileNames::bundleExtension, "krvbundle"},
      {"presetBundleExtension", ProjectFileNames::presetBundleExtension, "krvpresetbundle"},
      {"defaultKRVFileName", ProjectFileNames::defaultKRVFileName, "Song.krv"},
      {"defaultArtworkFileName", ProjectFileNames::defaultArtworkFileName, "Artwork.png"},
      {"defaultViewDataFileName", ProjectFileNames::defaultViewDataFileName, "VessaViewData.json"},
      {"PreferenceKeys::inputMonitoringEnabled", rawValue(PreferenceKeys::inputMonitoringEnabled),
       "enableInputMonitoring"},
  });
  EXPECT_EQ(ProjectFileNames::supportedAudioExtensions,
            (std::array{FileExtensions::wav, FileExtensions::aif, FileExtensions::aiff}));
  EXPECT_EQ(SampleSize::fileSizeLimit, 100000000);
}

TEST(FileNames, FileExtensionsAreTheirOwnNamesInDeclarationOrder)
{
  const QStringList expected{"wav", "aif", "aiff", "json", "krvpreset", "m4a", "mp3", "invalid"};
  QStringList names;
  for (const FileExtensions extension : allCases<FileExtensions>())
    names.append(rawValue(extension));
  EXPECT_EQ(names, expected);

  EXPECT_EQ(file_extensions::audioFiles, (std::array{FileExtensions::wav, FileExtensions::aif, FileExtensions::aiff}));
  EXPECT_EQ(file_extensions::convertibleAudioFiles, (std::array{FileExtensions::m4a, FileExtensions::mp3}));
  EXPECT_EQ(file_extensions::presetFile, (std::array{FileExtensions::json, FileExtensions::krvpreset}));

  EXPECT_EQ(allCases<AudioFileFormat>(), (std::array{AudioFileFormat::wav, AudioFileFormat::m4a}));
  EXPECT_EQ(rawValue(AudioFileFormat::m4a), "m4a");
  EXPECT_EQ(fromRawValue<AudioFileFormat>("mp3"), std::nullopt);
}

TEST(FileNames, ParsingAnExtensionIgnoresLetterCaseWhileRawValuesMatchExactly)
{
  struct Case
  {
    std::optional<QString> text;
    FileExtensions parsed;
    std::optional<FileExtensions> exact;
  };
  const Case cases[] = {
      {std::nullopt, FileExtensions::invalid, std::nullopt},
      {"", FileExtensions::invalid, std::nullopt},
      {"WAV", FileExtensions::wav, std::nullopt},
      {"Json", FileExtensions::json, std::nullopt},
      {"krvpreset", FileExtensions::krvpreset, FileExtensions::krvpreset},
      {"m4a", FileExtensions::m4a, FileExtensions::m4a},
      {"flac", FileExtensions::invalid, std::nullopt},
      {".wav", FileExtensions::invalid, std::nullopt},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text.value_or("<none>").toStdString());
    EXPECT_EQ(parseFileExtension(c.text), c.parsed);
    if (c.text)
    {
      EXPECT_EQ(fromRawValue<FileExtensions>(*c.text), c.exact);
    }
  }
}

TEST(FileNames, ConvertibleAudioIsKnownByThePathExtensionInAnyCase)
{
  struct Case
  {
    QUrl url;
    bool convertible;
  };
  const Case cases[] = {
      {QUrl::fromLocalFile("/music/Take.M4A"), true},  {QUrl::fromLocalFile("/music/Take.mp3"), true},
      {QUrl::fromLocalFile("/music/Take.wav"), false}, {QUrl::fromLocalFile("/music/Take"), false},
      {QUrl::fromLocalFile("/music.m4a/Take"), false}, {QUrl("https://example.org/a/Song.mp3"), true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.url.toString().toStdString());
    EXPECT_EQ(file_extensions::isConvertibleAudioFile(c.url), c.convertible);
  }
}

TEST(FileNames, PackageKindsCompareTheExtensionExactly)
{
  struct Case
  {
    QString path;
    bool project;
    bool bundle;
    bool presetBundle;
  };
  const Case cases[] = {
      {"/sets/Beat.krvProject", true, false, false},
      {"/sets/Beat.krvProject/", true, false, false},
      {"/sets/Beat.KRVPROJECT", false, false, false},
      {"/sets/Beat.krvproject", false, false, false},
      {"/sets/Beat.krvbundle", false, true, false},
      {"/sets/Beat.KrvBundle", false, false, false},
      {"/sets/Kit.krvpresetbundle", false, false, true},
      {"/sets/Beat.krvProject/Song.krv", false, false, false},
      {"/sets/Beat", false, false, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.path.toStdString());
    const QUrl url = QUrl::fromLocalFile(c.path);
    EXPECT_EQ(ProjectFileNames::isKRVProject(url), c.project);
    EXPECT_EQ(ProjectFileNames::isKRVBundle(url), c.bundle);
    EXPECT_EQ(ProjectFileNames::isKRVPresetBundle(url), c.presetBundle);
  }
}

TEST(FileNames, PackageFilesAreNamedInsideThePackage)
{
  for (const QString package : {"/sets/My Beat.krvProject", "/sets/My Beat.krvProject/"})
  {
    SCOPED_TRACE(package.toStdString());
    const QUrl url = QUrl::fromLocalFile(package);
    EXPECT_EQ(ProjectFileUrls::songKrvURL(url), QUrl::fromLocalFile("/sets/My Beat.krvProject/Song.krv"));
    EXPECT_EQ(ProjectFileUrls::artworkURL(url), QUrl::fromLocalFile("/sets/My Beat.krvProject/Artwork.png"));
    EXPECT_EQ(ProjectFileUrls::viewDataJsonURL(url),
              QUrl::fromLocalFile("/sets/My Beat.krvProject/VessaViewData.json"));
  }
}
