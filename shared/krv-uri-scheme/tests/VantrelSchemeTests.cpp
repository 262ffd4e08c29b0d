#include "vantrel/devices/wavetable/WavetableSprites.h"
#include "vantrel/filesystem/FileUtils.h"
#include "vantrel/filesystem/FilesystemTypes.h"
#include "vantrel/filesystem/MemoryVfs.h"
#include "vantrel/filesystem/Vfs.h"
#include "vantrel/krv_uri_scheme/VantrelScheme.h"
#include "vantrel/testing/DeathTest.h"
#include "vantrel/testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using vantrel::filesystem::path;
using vantrel::network::percent_decoding_error;
using vantrel::network::uri;
using namespace vantrel::krv_uri_scheme;

namespace
{

std::string orNone(const std::optional<path>& p)
{
  return p ? p->string() : "none";
}

std::string resolved(const std::string& uriText, const Config& config = makeTestConfig())
{
  return orNone(makeUriPathResolver(config)(uri(uriText)));
}

// Real core library, fallback and user library folders in a fresh temporary folder.
class VantrelSchemeOnDisk : public ::testing::Test
{
protected:
  void SetUp() override
  {
    for (const char* folder : {"core", "fallback", "user", "resources"})
      std::filesystem::create_directories(mRoot / folder);
  }

  void touch(const std::string& relative)
  {
    std::filesystem::create_directories((mRoot / relative).parent_path());
    std::ofstream(mRoot / relative) << "x";
  }
  path folder(const std::string& name) const { return path((mRoot / name).string()); }
  Config config() const { return Config(folder("core"), folder("fallback"), folder("user"), folder("resources")); }

  vantrel::testing::TemporaryFolder mRoot{"vantrel-scheme"};
};

} // namespace

TEST(VantrelScheme, ConfigKeepsItsFoldersAndAcceptsOnlyRootedPaths)
{
  const Config config = makeTestConfig();
  EXPECT_EQ(orNone(config.coreLibraryPath()), "/mock-coreLibrary");
  EXPECT_EQ(orNone(config.coreLibraryWritableFallbackPath()), "/mock-coreLibraryWritableFallback");
  EXPECT_EQ(orNone(config.userLibraryPath()), "/mock-userLibrary");
  EXPECT_EQ(orNone(config.deviceResourcesPath()), "/mock-deviceResources");
  const Config copy = config;
  EXPECT_EQ(orNone(copy.userLibraryPath()), "/mock-userLibrary");

  EXPECT_TRUE(Config::isValidPath(path("/x")));
  EXPECT_TRUE(Config::isValidPath(path("//<vfs>/x")));
  EXPECT_FALSE(Config::isValidPath(path("//<vfs>")));
  EXPECT_FALSE(Config::isValidPath(path("x/y")));
  EXPECT_FALSE(Config::isValidPath(path()));
}

TEST(VantrelSchemeDeathTest, ConfigWithARelativeFolderIsAContractFailure)
{
  const std::string file = "in file 'shared/krv-uri-scheme/src/VantrelScheme.cpp:[0-9]+'";
  VANTREL_EXPECT_ASSERTION_DEATH(
      Config(path("rel"), std::nullopt, std::nullopt, std::nullopt),
      "ASSERT 'KRV_IMPLIES\\(moCoreLibraryPath, isValidPath\\(\\*moCoreLibraryPath\\)\\)': expression failed " + file);
  VANTREL_EXPECT_ASSERTION_DEATH(Config(std::nullopt, path("rel"), std::nullopt, std::nullopt),
                                 "ASSERT 'KRV_IMPLIES\\( moCoreLibraryWritableFallbackPath, "
                                 "isValidPath\\(\\*moCoreLibraryWritableFallbackPath\\)\\)'");
  VANTREL_EXPECT_ASSERTION_DEATH(Config(std::nullopt, std::nullopt, path(""), std::nullopt),
                                 "ASSERT 'KRV_IMPLIES\\(moUserLibraryPath, isValidPath\\(\\*moUserLibraryPath\\)\\)'");
  VANTREL_EXPECT_ASSERTION_DEATH(
      Config(std::nullopt, std::nullopt, std::nullopt, path("//<vfs>")),
      "ASSERT 'KRV_IMPLIES\\(moDeviceResourcesPath, isValidPath\\(\\*moDeviceResourcesPath\\)\\)'");
}

TEST(VantrelScheme, ResolvesEveryUriFormToItsFile)
{
  struct Case
  {
    std::string uri, path;
  };
  const Case cases[] = {
      {"vantrel:/packs/krv-core-library/v1", "/mock-coreLibrary"},
      {"vantrel:/packs/krv-core-library/v1/Samples/a.wav", "/mock-coreLibrary/Samples/a.wav"},
      {"vantrel:/packs/built-ins/v1/Samples/a.wav", "/mock-coreLibrary/Samples/a.wav"},
      {"vantrel:/packs/krv-core-library/Track%20Presets/Templates/Drum%20Kit.json",
       "/mock-coreLibrary/Track Presets/Templates/Drum Kit.json"},
      {"vantrel:/packs/built-ins/Songs/s.json", "/mock-coreLibrary/Songs/s.json"},
      {"vantrel:/packs/krv-core-library/v1x/a", "/mock-coreLibrary/v1x/a"},
      {"vantrel:/built-ins/samples/Kicks/k.wav", "/mock-coreLibrary/Samples/Kicks/k.wav"},
      {"vantrel:/built-ins/track-presets/Drums/Kit.json", "/mock-coreLibrary/Track Presets/Drums/Kit.json"},
      {"vantrel:/built-ins/audio-effects/Reverb.json", "/mock-coreLibrary/Audio Effects/Reverb.json"},
      {"vantrel:/built-ins/songs/Demo.krv", "/mock-coreLibrary/Songs/Demo.krv"},
      {"vantrel:/user-library/Samples/mine.wav", "/mock-userLibrary/Samples/mine.wav"},
      {"vantrel:/user-library/a%2Fb", "/mock-userLibrary/a/b"},
      {"vantrel:/device-resources/wavetable-sprites/White%20Noise",
       "/mock-deviceResources/Vector/Sprites/Vector_Sprite_Basics White Noise.wav"},
      {"vantrel:/device-resources/wavetable-sprites/Brakel%20Noise",
       "/mock-deviceResources/Vector/Sprites/Vector_Sprite_Noise Brakel Noise.wav"},
      {"file:///a%20b", "/a b"},
      {"Samples/k%20one.wav", "Samples/k one.wav"},
      // Forms the scheme does not know.
      {"vantrel:/built-ins/presets/x", "none"},
      {"vantrel:/packs/other/x", "none"},
      {"vantrel:/device-resources/wavetable-sprites", "none"},
      {"vantrel:/device-resources/wavetable-sprites/", "none"},
      {"vantrel:/device-resources/wavetable-sprites/white%20noise", "none"},
      {"vantrel:/device-resources/other/White%20Noise", "none"},
      {"vantrel:user-library/x", "none"},
      {"vantrel:", "none"},
      {"vantrel:/", "none"},
      {"vantrel:/elsewhere/x", "none"},
      {"vantrel:/User-Library/x", "none"},
      {"urn:x", "none"},
      {"file://server/a", "none"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(resolved(c.uri), c.path);
  }
}

TEST(VantrelScheme, RefusesPathsThatWouldLeaveTheirBaseFolder)
{
  const char* attempts[] = {
      "vantrel:/user-library/../etc/passwd",
      "vantrel:/user-library/%2E%2E/etc/passwd",
      "vantrel:/user-library/..%2F..%2Fetc%2Fpasswd",
      "vantrel:/user-library/a/../../b",
      "vantrel:/user-library/..",
      "vantrel:/user-library/..%00x",
      "vantrel:/user-library/a%00/../../b",
      "vantrel:/packs/krv-core-library/../x",
      "vantrel:/packs/krv-core-library/v1/..",
      "vantrel:/packs/krv-core-library/v1/%2e%2e/mock-userLibrary/x",
      "vantrel:/packs/built-ins/Samples/../../x",
      "vantrel:/built-ins/samples/../../x",
      "vantrel:/built-ins/songs/%2E%2E%2F%2E%2E%2Fetc",
  };
  for (const char* attempt : attempts)
  {
    SCOPED_TRACE(attempt);
    EXPECT_EQ(resolved(attempt), "none");
  }
  // Dots that stay inside the base folder and absolute-looking rests are still content.
  EXPECT_EQ(resolved("vantrel:/user-library/a/../b"), "/mock-userLibrary/a/../b");
  EXPECT_EQ(resolved("vantrel:/built-ins/samples/../Songs/x"), "/mock-coreLibrary/Samples/../Songs/x");
  EXPECT_EQ(resolved("vantrel:/user-library/%2Fetc%2Fpasswd"), "/mock-userLibrary/etc/passwd");
  EXPECT_EQ(resolved("vantrel:/user-library//etc/passwd"), "/mock-userLibrary/etc/passwd");
}

TEST(VantrelScheme, MalformedEscapesThrow)
{
  const Config config = makeTestConfig();
  EXPECT_THROW(resolveVantrelPath("/user-library/a%2", config), percent_decoding_error);
  EXPECT_THROW(resolveVantrelPath("/user-library/%zz", config), percent_decoding_error);
  EXPECT_EQ(orNone(resolveVantrelPath("/user-library/a%20b", config)), "/mock-userLibrary/a b");
}

TEST(VantrelSchemeDeathTest, AUriNeedingAMissingFolderIsAContractFailure)
{
  const Config empty(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  VANTREL_EXPECT_ASSERTION_DEATH(resolveVantrelPath("/built-ins/samples/a", empty),
                                 "ASSERT 'config.coreLibraryPath\\(\\).has_value\\(\\)'");
  VANTREL_EXPECT_ASSERTION_DEATH(resolveVantrelPath("/packs/built-ins/v1/a", empty),
                                 "ASSERT 'config.coreLibraryPath\\(\\).has_value\\(\\)'");
  VANTREL_EXPECT_ASSERTION_DEATH(resolveVantrelPath("/user-library/a", empty),
                                 "ASSERT 'config.userLibraryPath\\(\\).has_value\\(\\)'");
  VANTREL_EXPECT_ASSERTION_DEATH(resolveVantrelPath("/device-resources/wavetable-sprites/Piano", empty),
                                 "ASSERT 'config.deviceResourcesPath\\(\\).has_value\\(\\)'");
  // Forms the scheme does not know need no folder at all.
  EXPECT_EQ(orNone(resolveVantrelPath("/built-ins/presets/a", empty)), "none");
}

TEST_F(VantrelSchemeOnDisk, PackContentFallsBackOnlyToFilesThatExist)
{
  const Config config = this->config();
  touch("core/InCore.wav");
  touch("core/Both.wav");
  touch("fallback/Both.wav");
  touch("fallback/OnlyFallback.wav");
  EXPECT_EQ(orNone(resolveVantrelPath("/packs/krv-core-library/InCore.wav", config)),
            folder("core/InCore.wav").string());
  EXPECT_EQ(orNone(resolveVantrelPath("/packs/krv-core-library/Both.wav", config)), folder("core/Both.wav").string());
  EXPECT_EQ(orNone(resolveVantrelPath("/packs/built-ins/OnlyFallback.wav", config)),
            folder("fallback/OnlyFallback.wav").string());
  EXPECT_EQ(orNone(resolveVantrelPath("/packs/krv-core-library/Missing.wav", config)),
            folder("core/Missing.wav").string());
  // The versioned form never looks at the disk.
  EXPECT_EQ(orNone(resolveVantrelPath("/packs/krv-core-library/v1/OnlyFallback.wav", config)),
            folder("core/OnlyFallback.wav").string());
  // A real file beside the fallback folder is not reached through it.
  touch("secret.txt");
  EXPECT_EQ(orNone(resolveVantrelPath("/packs/krv-core-library/..%2Fsecret.txt", config)), "none");

  const Config withoutFallback(folder("core"), std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(orNone(resolveVantrelPath("/packs/krv-core-library/OnlyFallback.wav", withoutFallback)),
            folder("core/OnlyFallback.wav").string());
}

TEST_F(VantrelSchemeOnDisk, FilesInTheLibrariesSurviveTheRoundTripThroughUris)
{
  const Config config = this->config();
  const char* files[] = {"core/Track Presets/Kit #1.json", "core/v1/Deep.wav", "core/x/v1/y.wav",
                         "user/Samples/me & you.wav", "user/\xc3\xa9t\xc3\xa9.wav"};
  const auto resolver = makeUriPathResolver(config);
  for (const char* file : files)
  {
    SCOPED_TRACE(file);
    touch(file);
    const uri made = uriFromPath(folder(file), config);
    EXPECT_EQ(orNone(resolver(made)), folder(file).string()) << made;
  }
  touch("fallback/Only.wav");
  EXPECT_EQ(orNone(resolver(uriFromPath(folder("fallback/Only.wav"), config))), folder("fallback/Only.wav").string());
}

TEST(VantrelScheme, MapsPathsToUris)
{
  struct Case
  {
    std::string path, uri;
  };
  const Case cases[] = {
      {"/mock-coreLibrary", "vantrel:/packs/krv-core-library/."},
      {"/mock-coreLibrary/", "vantrel:/packs/krv-core-library/."},
      {"/mock-coreLibrary/Track Presets/x.json", "vantrel:/packs/krv-core-library/Track%20Presets/x.json"},
      {"/mock-coreLibraryWritableFallback/Track Presets/x.json",
       "vantrel:/packs/krv-core-library/Track%20Presets/x.json"},
      {"/mock-coreLibrary/v1/a.wav", "vantrel:/packs/krv-core-library/v1/v1/a.wav"},
      {"/mock-userLibrary/Samples/a b.wav", "vantrel:/user-library/Samples/a%20b.wav"},
      {"/mock-userLibrary/x/../y", "vantrel:/user-library/y"},
      {"/mock-coreLibraryX/a", "file:///mock-coreLibraryX/a"},
      {"/elsewhere/a b", "file:///elsewhere/a%20b"},
      {"/mock-coreLibrary/../elsewhere", "file:///mock-coreLibrary/../elsewhere"},
      {"relative/a", "relative/a"},
  };
  const Config config = makeTestConfig();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(uriFromPath(path(c.path), config).string(), c.uri);
  }
}

TEST(VantrelScheme, MovesCoreLibraryPathsToTheWritableFallback)
{
  const Config config = makeTestConfig();
  EXPECT_EQ(config.toWriteableFallbackPath(path("/mock-coreLibrary/Songs/a.json")).string(),
            "/mock-coreLibraryWritableFallback/Songs/a.json");
  EXPECT_EQ(config.toWriteableFallbackPath(path("/mock-userLibrary/a")).string(), "/mock-userLibrary/a");
  const Config withoutFallback(path("/core"), std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(withoutFallback.toWriteableFallbackPath(path("/core/a")).string(), "/core/a");
}

TEST(VantrelScheme, BuildsUrisFromSegments)
{
  struct Case
  {
    std::vector<std::string> segments;
    std::string uri;
  };
  const Case cases[] = {
      {{"a", "", "b"}, "vantrel:/a/b"},
      {{"Track Presets", "x.json"}, "vantrel:/Track%20Presets/x.json"},
      {{"a", "", "", "b"}, "vantrel:/a//b"},
      {{"/a"}, "vantrel:/a"},
      {{}, "vantrel:"},
      {{"100% ?#"}, "vantrel:/100%25%20%3F%23"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(makeUri(c.segments).string(), c.uri);
  }
}

TEST(VantrelScheme, SpriteUrisResolveToTheirCategorysFile)
{
  const vantrel::devices::wavetable::WavetableSprites sprites;
  const Config config = makeTestConfig();
  EXPECT_EQ(makeWavetableSpriteUri("White Noise").string(),
            "vantrel:/device-resources/wavetable-sprites/White%20Noise");
  for (std::size_t category = 0; category < sprites.kNumCategories; ++category)
  {
    const std::string categoryName = sprites.categoryNames()[category];
    for (const char* name : sprites.spriteNames(static_cast<decltype(sprites)::Category>(category)))
    {
      SCOPED_TRACE(name);
      EXPECT_EQ(resolved(makeWavetableSpriteUri(name).string(), config),
                "/mock-deviceResources/Vector/Sprites/Vector_Sprite_" + categoryName + " " + name + ".wav");
    }
  }
}

TEST(VantrelScheme, RecognisesCoreLibraryUrisOnlyByTheirStart)
{
  EXPECT_TRUE(isCoreLibraryUri("vantrel:/packs/krv-core-library/a"));
  EXPECT_TRUE(isCoreLibraryUri("vantrel:/packs/krv-core-library/"));
  EXPECT_FALSE(isCoreLibraryUri("see vantrel:/packs/krv-core-library/a"));
  EXPECT_FALSE(isCoreLibraryUri("file:///x/vantrel:/packs/krv-core-library/a"));
  EXPECT_FALSE(isCoreLibraryUri("vantrel:/packs/krv-core-library"));
  EXPECT_FALSE(isCoreLibraryUri("vantrel:/packs/built-ins/a"));
  EXPECT_FALSE(isCoreLibraryUri(""));
}

TEST(VantrelScheme, ResolverKeepsItsOwnConfig)
{
  UriPathResolver resolver;
  {
    const Config config(path("/c"), std::nullopt, path("/u"), std::nullopt);
    resolver = makeUriPathResolver(config);
  }
  EXPECT_EQ(orNone(resolver(uri("vantrel:/user-library/x"))), "/u/x");
}

TEST(VantrelScheme, EveryFormMapsBackToAUriNamingTheSameFile)
{
  const Config config = makeTestConfig();
  const auto resolver = makeUriPathResolver(config);
  const char* uris[] = {
      "vantrel:/packs/krv-core-library/v1/Samples/a.wav",         "vantrel:/packs/built-ins/v1/v1/a.wav",
      "vantrel:/packs/krv-core-library/Track%20Presets/Kit.json", "vantrel:/packs/built-ins/Songs/s.json",
      "vantrel:/built-ins/track-presets/Drums/Kit.json",          "vantrel:/built-ins/samples/",
      "vantrel:/user-library/Samples/mine%20%26%20yours.wav",     "file:///elsewhere/a%20b.wav",
  };
  for (const char* text : uris)
  {
    SCOPED_TRACE(text);
    const auto file = resolver(uri(text));
    ASSERT_TRUE(file.has_value());
    const uri back = uriFromPath(*file, config);
    EXPECT_EQ(orNone(resolver(back)), file->string()) << back;
  }
}

TEST(VantrelSchemeInVirtualFilesystem, VirtualConfigCreatesItsFoldersAndFallsBackInsideTheVirtualRoot)
{
  namespace fs = vantrel::filesystem;
  fs::registerVfs("//<vfs>", fs::makeMemoryFilesystem());
  const Config config = makeVirtualConfig();
  for (const auto& folder : {config.coreLibraryPath(), config.coreLibraryWritableFallbackPath(),
                             config.userLibraryPath(), config.deviceResourcesPath()})
  {
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(fs::is_directory_or_false(*folder)) << *folder;
  }
  EXPECT_EQ(config.coreLibraryPath(), path("//<vfs>/coreLibrary"));

  fs::writeToFile(path("//<vfs>/coreLibraryWritableFallback/OnlyFallback.wav"), "x");
  EXPECT_EQ(resolveVantrelPath("/packs/krv-core-library/OnlyFallback.wav", config),
            std::optional(path("//<vfs>/coreLibraryWritableFallback/OnlyFallback.wav")));
  EXPECT_EQ(resolveVantrelPath("/packs/krv-core-library/Missing.wav", config),
            std::optional(path("//<vfs>/coreLibrary/Missing.wav")));
  fs::unregisterVfs("//<vfs>");
}

TEST(VantrelSchemeInVirtualFilesystem, VirtualConfigWithoutARegisteredRootThrows)
{
  EXPECT_THROW(makeVirtualConfig(), vantrel::filesystem::filesystem_error);
}
