#pragma once

// Brings song and device-preset documents of earlier format versions forward before they are read.
//
// The migrations work on the parsed JSON, not on the song model. A fixed graph of versions holds, for
// each step from one version to the next, small migrators that rename, remove or convert members of
// the song, its tracks, its devices (racks' chains and return chains at any depth) or its clips.
// `migrateDocument` finds the shortest chain of steps from the document's version to the current one,
// runs each step's migrators in order and rewrites "$schema" after each step. A document whose
// version the graph cannot bring forward (a later one, or an unknown earlier one) is left as it is.
// Migrators pass over members that are missing or of an unexpected JSON type; they never throw.
//
// The graph is made once and only read after. One thread migrates a document at a time.

#include "vantrel/json_document/DocumentMetadata.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <rapidjson/document.h>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace vantrel::json_document
{

using JsonAllocator = rapidjson::Document::AllocatorType;
using JsonObject = rapidjson::Value::Object;

// The clip envelopes of a song by their "parameterId", in the order they were found. It points into
// the document and must not outlive it.
using ClipEnvelopeIndex = std::unordered_map<std::int32_t, std::vector<rapidjson::Value*>>;

struct SongMigrator
{
  std::function<void(JsonObject song, JsonAllocator& allocator)> migrate;
};
struct TrackMigrator
{
  std::function<void(JsonObject track, JsonAllocator& allocator)> migrate;
};
struct DeviceMigrator
{
  std::function<void(JsonObject device, ClipEnvelopeIndex& clipEnvelopes, JsonAllocator& allocator)> migrate;
};
struct ClipMigrator
{
  std::function<void(JsonObject clip, JsonAllocator& allocator)> migrate;
};
using Migrator = std::variant<SongMigrator, TrackMigrator, DeviceMigrator, ClipMigrator>;

// From-version, then to-version, to the migrators of that step in the order they run.
using MigratorGraph = std::map<std::string, std::map<std::string, std::vector<Migrator>>>;
// Target version and migrators of each step, in the order of the chain.
using MigrationSteps = std::vector<std::pair<std::string, std::vector<Migrator>>>;

// The steps from 0.9.0 to 1.7.0.
const MigratorGraph& migratorGraph();

// From documentVersion to currentVersion; throws as documentVersion and documentType do, before
// anything changes.
void migrateDocument(rapidjson::Document& document);
void migrateDocument(const MigratorGraph& graph, rapidjson::Document& document, const std::string& fromVersion,
                     const std::string& toVersion);

// The shortest chain of versions (breadth first, to-versions in ascending order), both ends included;
// empty when the goal cannot be reached. Both versions are first reduced by baseVersion.
std::deque<std::string> migrationPath(const MigratorGraph& graph, const std::string& fromVersion,
                                      const std::string& toVersion);
// "<major>.<minor>.0" of "<major>.<minor>.<patch>", or "" for any other text.
std::string baseVersion(const std::string& version);
bool containsDeviceMigrator(const MigrationSteps& steps);

ClipEnvelopeIndex getClipEnvelopesInAllTracks(rapidjson::Document& document);
// Runs one migrator over every place of the document it applies to. A device migrator on a song
// needs the clip-envelope index.
void applyMigrator(rapidjson::Document& document, DocumentType type,
                   std::optional<ClipEnvelopeIndex>& oAllClipEnvelopesInAllTracks, const Migrator& migrator);

void migrateDevicesInSong(JsonObject song, const DeviceMigrator& migrator, ClipEnvelopeIndex& clipEnvelopes,
                          JsonAllocator& allocator);
// The device, then the devices of its chains, then those of its return chains, depth first.
void migrateDevice(JsonObject device, const DeviceMigrator& migrator, ClipEnvelopeIndex& clipEnvelopes,
                   JsonAllocator& allocator);
void migrateClips(JsonObject song, const ClipMigrator& migrator, JsonAllocator& allocator);

// The migrators of the graph.
void renameSessionClipsToClipSlots(JsonObject track, JsonAllocator& allocator);
void renameClipLoopToRegion(JsonObject clip, JsonAllocator& allocator);
void renameDeviceStateToDeviceData(JsonObject device, ClipEnvelopeIndex& clipEnvelopes, JsonAllocator& allocator);
void removeStepArrangement(JsonObject song, JsonAllocator& allocator);
void removeClipIds(JsonObject clip, JsonAllocator& allocator);
void convertLimiterLinkChannelsToLinkAmount(JsonObject device, ClipEnvelopeIndex& clipEnvelopes,
                                            JsonAllocator& allocator);
void removeDrumSamplerLofiParameters(JsonObject device, ClipEnvelopeIndex& clipEnvelopes, JsonAllocator& allocator);
void convertSaturatorPostClipBoolToEum(JsonObject device, ClipEnvelopeIndex& clipEnvelopes, JsonAllocator& allocator);
void convertIsArmedToIsSelected(JsonObject track, JsonAllocator& allocator);
void removeAutoFilterHostVisualisationRateParameter(JsonObject device, ClipEnvelopeIndex& clipEnvelopes,
                                                    JsonAllocator& allocator);
void removeIsWarpedParameter(JsonObject clip, JsonAllocator& allocator);

} // namespace vantrel::json_document
