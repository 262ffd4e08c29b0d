#pragma once

// Folder names, file names, file extensions and size limits that the app, its
// interface, its libraries and its extensions must agree on. Constants and pure
// functions only; nothing here touches the disk.
//
// A name-holder is a struct without instances. Lists that belong to an
// enumeration live in a namespace named after it (file_extensions::audioFiles).

#include "KRVSharedTypesExport.h"
#include "vantrel/app/RawValues.h"

#include <QString>
#include <QUrl>
#include <array>
#include <optional>

namespace vantrel::app
{

struct DirectoryNames
{
  DirectoryNames() = delete;

  static inline const QString projects = QStringLiteral("Projects");
  static inline const QString presets = QStringLiteral("Presets");
  static inline const QString trackPresets = QStringLiteral("Track Presets");
  static inline const QString userPresets = QStringLiteral("Track Presets");
  static inline const QString samples = QStringLiteral("Samples");
  static inline const QString userLibrary = QStringLiteral("User Library");
  static inline const QString cloudLibrary = QStringLiteral("Cloud Library");
  static inline const QString legacyUserSamples = QStringLiteral("User Samples");
  static inline const QString userPresetsDrum = QStringLiteral("Drums");
  static inline const QString userPresetsMelodic = QStringLiteral("Melodic");
  static inline const QString userPresetsWavetable = QStringLiteral("Synth");
  static inline const QString recordings = QStringLiteral("Recordings");
  static inline const QString melodicSampler = QStringLiteral("Melodic Sampler");
  static inline const QString drumSampler = QStringLiteral("Drum Sampler");
  static inline const QString fieldRecordings = QStringLiteral("Recorder");
  static inline const QString importedSamples = QStringLiteral("Imported");
  static inline const QString externalSamples = QStringLiteral("External");
  static inline const QString midiCaptureLogs = QStringLiteral("MIDI Capture Logs");
  static inline const QString demoSets = QStringLiteral("DemoSets");
  // The resources folder inside the app package.
  static inline const QString krvResources = QStringLiteral("KRVResources");
};

struct URINames
{
  URINames() = delete;

  // Prefix of the content URIs that name files of the user library.
  static inline const QString userLibrary = QStringLiteral("vantrel:/user-library/");
};

enum class FileExtensions
{
  wav,
  aif,
  aiff,
  json,
  krvpreset,
  m4a,
  mp3,
  invalid, // every extension the app does not handle
};

template <>
struct RawValues<FileExtensions>
{
  static constexpr std::array<QStringView, 8> texts{u"wav",       u"aif", u"aiff", u"json",
                                                    u"krvpreset", u"m4a", u"mp3",  u"invalid"};
};

template <>
inline constexpr std::size_t kCaseCount<FileExtensions> = RawValues<FileExtensions>::texts.size();

namespace file_extensions
{
// Audio files read directly.
inline constexpr std::array audioFiles{FileExtensions::wav, FileExtensions::aif, FileExtensions::aiff};
// Audio files converted before use.
inline constexpr std::array convertibleAudioFiles{FileExtensions::m4a, FileExtensions::mp3};
inline constexpr std::array presetFile{FileExtensions::json, FileExtensions::krvpreset};

// Whether the URL's path extension, in any letter case, is a convertible audio format.
KRVSHAREDTYPES_EXPORT bool isConvertibleAudioFile(const QUrl& url);
} // namespace file_extensions

// The extension `text` names, in any letter case; `invalid` for no text or an unknown one.
KRVSHAREDTYPES_EXPORT FileExtensions parseFileExtension(const std::optional<QString>& text);

// The URL's path extension: the text after the last "." of its last path component, or empty.
KRVSHAREDTYPES_EXPORT QString pathExtension(const QUrl& url);

struct KRVSHAREDTYPES_EXPORT ProjectFileNames
{
  ProjectFileNames() = delete;

  // Extension of a project package folder.
  static inline const QString fileExtension = QStringLiteral("krvProject");
  static inline const QString bundleExtension = QStringLiteral("krvbundle");
  static inline const QString presetBundleExtension = QStringLiteral("krvpresetbundle");
  // The files inside a package: song document, artwork and saved view state.
  static inline const QString defaultKRVFileName = QStringLiteral("Song.krv");
  static inline const QString defaultArtworkFileName = QStringLiteral("Artwork.png");
  static inline const QString defaultViewDataFileName = QStringLiteral("VessaViewData.json");
  static constexpr std::array supportedAudioExtensions = file_extensions::audioFiles;

  // These compare the path extension exactly, letter case included.
  static bool isKRVProject(const QUrl& url);
  static bool isKRVBundle(const QUrl& url);
  static bool isKRVPresetBundle(const QUrl& url);
};

// The files of a project package, named without looking at the disk.
struct KRVSHAREDTYPES_EXPORT ProjectFileUrls
{
  ProjectFileUrls() = delete;

  static QUrl songKrvURL(const QUrl& package);
  static QUrl artworkURL(const QUrl& package);
  static QUrl viewDataJsonURL(const QUrl& package);
};

// Formats of exported audio.
enum class AudioFileFormat
{
  wav,
  m4a,
};

template <>
struct RawValues<AudioFileFormat>
{
  static constexpr std::array<QStringView, 2> texts{u"wav", u"m4a"};
};

template <>
inline constexpr std::size_t kCaseCount<AudioFileFormat> = RawValues<AudioFileFormat>::texts.size();

struct SampleSize
{
  SampleSize() = delete;

  // Bytes: one hundred million, not 100 MiB.
  static constexpr qint64 fileSizeLimit = 100000000;
};

// User-defaults keys of app settings.
enum class PreferenceKeys
{
  inputMonitoringEnabled,
};

template <>
struct RawValues<PreferenceKeys>
{
  static constexpr std::array<QStringView, 1> texts{u"enableInputMonitoring"};
};

} // namespace vantrel::app
