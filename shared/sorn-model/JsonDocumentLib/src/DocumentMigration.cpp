#include "vantrel/json_document/DocumentMigration.h"

#include "Regex.h"
#include "vantrel/debugging/Assert.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string_view>

namespace vantrel::json_document
{

namespace
{

template <typename... Functions>
struct Overloaded : Functions...
{
  using Functions::operator()...;
};
template <typename... Functions>
Overloaded(Functions...) -> Overloaded<Functions...>;

// The first member of that name, or null.
rapidjson::Value* member(JsonObject object, const char* name)
{
  auto found = object.FindMember(name);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

template <typename Visit>
void forEachObjectIn(rapidjson::Value* array, Visit&& visit)
{
  if (array == nullptr || !array->IsArray())
    return;
  for (rapidjson::Value& element : array->GetArray())
    if (element.IsObject())
      visit(element);
}

// Player tracks, then return tracks, then the master track.
template <typename Visit>
void forEachTrack(JsonObject song, Visit&& visit)
{
  forEachObjectIn(member(song, "tracks"), visit);
  forEachObjectIn(member(song, "returnTracks"), visit);
  if (rapidjson::Value* master = member(song, "masterTrack"); master != nullptr && master->IsObject())
    visit(*master);
}

template <typename Visit>
void forEachClip(JsonObject song, Visit&& visit)
{
  forEachTrack(song,
               [&](rapidjson::Value& track)
               {
                 forEachObjectIn(member(track.GetObject(), "clipSlots"),
                                 [&](rapidjson::Value& slot)
                                 {
                                   rapidjson::Value* clip = member(slot.GetObject(), "clip");
                                   if (clip != nullptr && clip->IsObject())
                                     visit(*clip);
                                 });
               });
}

// The name stays in its place with its value; a member already holding the new name is left alone.
void renameMember(JsonObject object, const char* from, const char* to, JsonAllocator& allocator)
{
  auto found = object.FindMember(from);
  if (found != object.MemberEnd())
    found->name.SetString(to, allocator);
}

// The members after it move up, so the order of the others stays.
void removeMember(JsonObject object, const char* name)
{
  auto found = object.FindMember(name);
  if (found != object.MemberEnd())
    object.EraseMember(found);
}

// The "parameters" object of a device whose "kind" is exactly `kind`, or null.
rapidjson::Value* parametersOfKind(JsonObject device, std::string_view kind)
{
  const rapidjson::Value* deviceKind = member(device, "kind");
  if (deviceKind == nullptr || !deviceKind->IsString()
      || std::string_view(deviceKind->GetString(), deviceKind->GetStringLength()) != kind)
    return nullptr;
  rapidjson::Value* parameters = member(device, "parameters");
  return parameters != nullptr && parameters->IsObject() ? parameters : nullptr;
}

// The meaning of a boolean word, in any letter case.
std::optional<bool> booleanWord(const rapidjson::Value& text)
{
  static const std::array<std::pair<std::string_view, bool>, 7> kWords = {
      {{"off", false}, {"none", false}, {"no", false}, {"false", false}, {"on", true}, {"yes", true}, {"true", true}}};
  std::string lower(text.GetString(), text.GetStringLength());
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [word, meaning] : kWords)
    if (lower == word)
      return meaning;
  return std::nullopt;
}

// A boolean or a boolean word becomes "on" or "off"; anything else stays.
void convertToOnOff(rapidjson::Value& value, JsonAllocator& allocator)
{
  std::optional<bool> meaning;
  if (value.IsBool())
    meaning = value.GetBool();
  else if (value.IsString())
    meaning = booleanWord(value);
  if (meaning)
    value.SetString(*meaning ? "on" : "off", allocator);
}

void convertMemberToOnOff(JsonObject object, const char* name, JsonAllocator& allocator)
{
  if (rapidjson::Value* value = member(object, name))
    convertToOnOff(*value, allocator);
}

void setSchema(rapidjson::Document& document, const std::string& uri)
{
  auto& allocator = document.GetAllocator();
  rapidjson::Value value(uri.c_str(), static_cast<rapidjson::SizeType>(uri.size()), allocator);
  auto schema = document.FindMember("$schema");
  if (schema != document.MemberEnd())
    schema->value = value;
  else
    document.AddMember(rapidjson::Value("$schema", allocator), value, allocator);
}

} // namespace

const MigratorGraph& migratorGraph()
{
  static const MigratorGraph graph = []
  {
    MigratorGraph g;
    g["0.9.0"]["1.0.0"] = {TrackMigrator{renameSessionClipsToClipSlots}, ClipMigrator{renameClipLoopToRegion},
                           DeviceMigrator{renameDeviceStateToDeviceData}};
    g["1.0.0"]["1.1.0"] = {SongMigrator{removeStepArrangement}, ClipMigrator{removeClipIds}};
    g["1.1.0"]["1.2.0"] = {DeviceMigrator{convertLimiterLinkChannelsToLinkAmount}};
    g["1.2.0"]["1.3.0"] = {DeviceMigrator{removeDrumSamplerLofiParameters}};
    g["1.3.0"]["1.4.0"] = {DeviceMigrator{convertSaturatorPostClipBoolToEum}};
    g["1.4.0"]["1.5.0"] = {TrackMigrator{convertIsArmedToIsSelected}};
    g["1.5.0"]["1.6.0"] = {DeviceMigrator{removeAutoFilterHostVisualisationRateParameter}};
    g["1.6.0"]["1.7.0"] = {ClipMigrator{removeIsWarpedParameter}};
    return g;
  }();
  return graph;
}

void migrateDocument(rapidjson::Document& document)
{
  const std::string fromVersion = documentVersion(document);
  migrateDocument(migratorGraph(), document, fromVersion, currentVersion());
}

void migrateDocument(const MigratorGraph& graph, rapidjson::Document& document, const std::string& fromVersion,
                     const std::string& toVersion)
{
  if (!document.IsObject())
    return;
  const std::deque<std::string> chain = migrationPath(graph, fromVersion, toVersion);
  MigrationSteps steps;
  for (std::size_t i = 1; i < chain.size(); ++i)
    steps.emplace_back(chain[i], graph.at(chain[i - 1]).at(chain[i]));
  const bool needsClipEnvelopes = containsDeviceMigrator(steps);
  const DocumentType type = documentType(document);

  std::optional<ClipEnvelopeIndex> oAllClipEnvelopesInAllTracks;
  for (const auto& [targetVersion, migrators] : steps)
  {
    for (const Migrator& migrator : migrators)
    {
      // Made just before the first device migrator runs: the steps before it may have moved the clips
      // of an old song to where the index looks for them.
      if (needsClipEnvelopes && !oAllClipEnvelopesInAllTracks && std::holds_alternative<DeviceMigrator>(migrator))
        oAllClipEnvelopesInAllTracks = getClipEnvelopesInAllTracks(document);
      applyMigrator(document, type, oAllClipEnvelopesInAllTracks, migrator);
    }
    setSchema(document, schemaUri(targetVersion, type));
  }
}

std::deque<std::string> migrationPath(const MigratorGraph& graph, const std::string& fromVersion,
                                      const std::string& toVersion)
{
  const std::string start = baseVersion(fromVersion);
  const std::string goal = baseVersion(toVersion);
  std::deque<std::string> queue{start};
  std::set<std::string> visited;
  std::map<std::string, std::string> predecessors;
  while (!queue.empty())
  {
    const std::string version = queue.front();
    queue.pop_front();
    if (version == goal)
    {
      std::deque<std::string> chain{goal};
      while (chain.front() != start)
        chain.push_front(predecessors.at(chain.front()));
      return chain;
    }
    const auto next = graph.find(version);
    if (next == graph.end())
      continue;
    for (const auto& [toVersionOfStep, migrators] : next->second)
    {
      if (visited.insert(toVersionOfStep).second)
      {
        predecessors[toVersionOfStep] = version;
        queue.push_back(toVersionOfStep);
      }
    }
  }
  return {};
}

std::string baseVersion(const std::string& version)
{
  static const std::regex pattern(R"(^([0-9]+\.[0-9]+)\.[0-9]+$)");
  std::smatch match;
  // The matcher recurses per character; no version is this long.
  if (version.size() > kMaxSchemaLength || !std::regex_match(version, match, pattern))
    return {};
  return match[1].str() + ".0";
}

bool containsDeviceMigrator(const MigrationSteps& steps)
{
  return std::any_of(steps.begin(), steps.end(),
                     [](const auto& step)
                     {
                       return std::any_of(step.second.begin(), step.second.end(),
                                          [](const Migrator& migrator)
                                          { return std::holds_alternative<DeviceMigrator>(migrator); });
                     });
}

ClipEnvelopeIndex getClipEnvelopesInAllTracks(rapidjson::Document& document)
{
  ClipEnvelopeIndex index;
  if (!document.IsObject())
    return index;
  forEachClip(document.GetObject(),
              [&](rapidjson::Value& clip)
              {
                forEachObjectIn(member(clip.GetObject(), "envelopes"),
                                [&](rapidjson::Value& envelope)
                                {
                                  const rapidjson::Value* id = member(envelope.GetObject(), "parameterId");
                                  if (id != nullptr && id->IsInt())
                                    index[id->GetInt()].push_back(&envelope);
                                });
              });
  return index;
}

void applyMigrator(rapidjson::Document& document, DocumentType type,
                   std::optional<ClipEnvelopeIndex>& oAllClipEnvelopesInAllTracks, const Migrator& migrator)
{
  if (!document.IsObject())
    return;
  const JsonObject root = document.GetObject();
  JsonAllocator& allocator = document.GetAllocator();
  if (type == DocumentType::DevicePreset)
  {
    // A preset is one device: only device migrators apply, and no clip belongs to it.
    if (const auto* deviceMigrator = std::get_if<DeviceMigrator>(&migrator))
    {
      ClipEnvelopeIndex none;
      migrateDevice(root, *deviceMigrator, none, allocator);
    }
    return;
  }
  std::visit(
      Overloaded{
          [&](const SongMigrator& m) { m.migrate(root, allocator); },
          [&](const TrackMigrator& m)
          { forEachTrack(root, [&](rapidjson::Value& track) { m.migrate(track.GetObject(), allocator); }); },
          [&](const DeviceMigrator& m)
          {
            VANTREL_ASSERT(oAllClipEnvelopesInAllTracks.has_value());
            migrateDevicesInSong(root, m, *oAllClipEnvelopesInAllTracks, allocator);
          },
          [&](const ClipMigrator& m) { migrateClips(root, m, allocator); },
      },
      migrator);
}

void migrateDevicesInSong(JsonObject song, const DeviceMigrator& migrator, ClipEnvelopeIndex& clipEnvelopes,
                          JsonAllocator& allocator)
{
  forEachTrack(song,
               [&](rapidjson::Value& track)
               {
                 forEachObjectIn(member(track.GetObject(), "devices"), [&](rapidjson::Value& device)
                                 { migrateDevice(device.GetObject(), migrator, clipEnvelopes, allocator); });
               });
}

void migrateDevice(JsonObject device, const DeviceMigrator& migrator, ClipEnvelopeIndex& clipEnvelopes,
                   JsonAllocator& allocator)
{
  migrator.migrate(device, clipEnvelopes, allocator);
  for (const char* chains : {"chains", "returnChains"})
  {
    forEachObjectIn(member(device, chains),
                    [&](rapidjson::Value& chain)
                    {
                      forEachObjectIn(member(chain.GetObject(), "devices"), [&](rapidjson::Value& inner)
                                      { migrateDevice(inner.GetObject(), migrator, clipEnvelopes, allocator); });
                    });
  }
}

void migrateClips(JsonObject song, const ClipMigrator& migrator, JsonAllocator& allocator)
{
  forEachClip(song, [&](rapidjson::Value& clip) { migrator.migrate(clip.GetObject(), allocator); });
}

void renameSessionClipsToClipSlots(JsonObject track, JsonAllocator& allocator)
{
  renameMember(track, "sessionClips", "clipSlots", allocator);
}

void renameClipLoopToRegion(JsonObject clip, JsonAllocator& allocator)
{
  renameMember(clip, "clipLoop", "region", allocator);
  forEachObjectIn(member(clip, "envelopes"), [&](rapidjson::Value& envelope)
                  { renameMember(envelope.GetObject(), "clipLoop", "region", allocator); });
}

void renameDeviceStateToDeviceData(JsonObject device, ClipEnvelopeIndex&, JsonAllocator& allocator)
{
  renameMember(device, "deviceState", "deviceData", allocator);
}

void removeStepArrangement(JsonObject song, JsonAllocator&)
{
  removeMember(song, "stepArrangement");
}

void removeClipIds(JsonObject clip, JsonAllocator&)
{
  removeMember(clip, "id");
}

void convertLimiterLinkChannelsToLinkAmount(JsonObject device, ClipEnvelopeIndex&, JsonAllocator& allocator)
{
  rapidjson::Value* parameters = parametersOfKind(device, "limiter");
  if (parameters == nullptr)
    return;
  const auto linkChannels = parameters->FindMember("LinkChannels");
  if (linkChannels == parameters->MemberEnd())
    return;
  std::optional<bool> linked;
  if (linkChannels->value.IsBool())
    linked = linkChannels->value.GetBool();
  else if (linkChannels->value.IsString())
    linked = booleanWord(linkChannels->value);
  if (!linked)
    return;
  parameters->EraseMember(linkChannels);
  parameters->AddMember(rapidjson::Value("LinkAmount", allocator), rapidjson::Value(*linked ? 1.0 : 0.0), allocator);
}

void removeDrumSamplerLofiParameters(JsonObject device, ClipEnvelopeIndex&, JsonAllocator&)
{
  if (rapidjson::Value* parameters = parametersOfKind(device, "drumCell"))
  {
    removeMember(parameters->GetObject(), "Effect_LofiAmount");
    removeMember(parameters->GetObject(), "Effect_LofiTone");
  }
}

void convertSaturatorPostClipBoolToEum(JsonObject device, ClipEnvelopeIndex& clipEnvelopes, JsonAllocator& allocator)
{
  rapidjson::Value* parameters = parametersOfKind(device, "saturator");
  if (parameters == nullptr)
    return;
  rapidjson::Value* postClip = member(parameters->GetObject(), "PostClip");
  if (postClip == nullptr)
    return;
  if (postClip->IsBool())
  {
    convertToOnOff(*postClip, allocator);
    return;
  }
  if (!postClip->IsObject())
    return;
  const JsonObject parameter = postClip->GetObject();
  convertMemberToOnOff(parameter, "value", allocator);
  convertMemberToOnOff(parameter, "presetValue", allocator);
  const rapidjson::Value* id = member(parameter, "id");
  if (id == nullptr || !id->IsInt())
    return;
  const auto envelopes = clipEnvelopes.find(id->GetInt());
  if (envelopes == clipEnvelopes.end())
    return;
  for (rapidjson::Value* envelope : envelopes->second)
    forEachObjectIn(member(envelope->GetObject(), "breakpoints"), [&](rapidjson::Value& breakpoint)
                    { convertMemberToOnOff(breakpoint.GetObject(), "value", allocator); });
}

void convertIsArmedToIsSelected(JsonObject track, JsonAllocator& allocator)
{
  renameMember(track, "isArmed", "isSelected", allocator);
}

void removeAutoFilterHostVisualisationRateParameter(JsonObject device, ClipEnvelopeIndex&, JsonAllocator&)
{
  if (rapidjson::Value* parameters = parametersOfKind(device, "autoFilter"))
    removeMember(parameters->GetObject(), "HostVisualisationRate");
}

void removeIsWarpedParameter(JsonObject clip, JsonAllocator&)
{
  removeMember(clip, "isWarped");
}

} // namespace vantrel::json_document
