// Random edit scripts through the hub, sessions and a squasher, checked after
// every operation against a plain model: the list of step labels with their
// marks and blocks, the redo boundary, and the document's tree form after
// each step. The validator refuses knob values that become forbidden while
// the script runs, so some undos and redos are refused.

#include "FlipModelLibTestHelpers.h"

#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/TransactionHub.h"
#include "vantrel/flip_model/TransactionSession.h"
#include "vantrel/flip_model/UndoSquasher.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace flip_model_test;
using namespace vantrel::flip_model;

constexpr uint32_t kSeeds[] = {0x5EED0001, 0x5EED0002, 0x5EED0003, 0x5EED0004, 0x5EED0005, 0x5EED0006};
constexpr int kOperations = 160;
constexpr double kValues[] = {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0};

// The knob values of a tree.
void knobValues(const flip::BackEndIR::Type& node, std::vector<double>& values)
{
  if (node.type_name == "test.Knob")
    for (const auto& [name, member] : node.members)
      if (name == "mValue")
        values.push_back(member.value.float_value);
  for (const auto& [name, member] : node.members)
    knobValues(member, values);
  for (const auto& [key, child] : node.array)
    knobValues(child, values);
  for (const auto& [key, child] : node.collection)
    knobValues(child, values);
  for (const auto& [key, child] : node.map)
    knobValues(child, values);
}

struct ModelStep
{
  std::string label;
  bool marked = false;
  bool blocked = false;
  int token = 0; // stands for the step's id
};

// What the history and the document should be.
struct Model
{
  std::vector<ModelStep> steps;
  // states[i] is the document before steps[i]; one more than steps.
  std::vector<flip::BackEndIR> states;
  size_t cursor = 0;
  int nextToken = 1;

  bool canUndo() const { return cursor > 0 && !steps[cursor - 1].blocked; }
  bool canRedo() const { return cursor < steps.size(); }

  std::string historyAsString() const
  {
    std::string text;
    for (size_t i = 0; i < steps.size(); ++i)
    {
      if (i == cursor)
        text += text.empty() ? "|" : " |";
      else if (i != 0)
        text += ",";
      if (!text.empty())
        text += " ";
      text += steps[i].label;
    }
    if (!text.empty() && cursor == steps.size())
      text += " |";
    return text;
  }

  // A new last undo step leading to `state`; redo steps are discarded.
  int push(const std::string& label, const flip::BackEndIR& state, bool marked)
  {
    steps.resize(cursor);
    states.resize(cursor + 1);
    steps.push_back({label, marked, false, nextToken++});
    states.push_back(state);
    cursor = steps.size();
    return steps.back().token;
  }

  // The last undo step rewritten to lead to `state`, or removed when `state`
  // is where it started; answers its new token, or 0 when removed.
  int rewriteLast(const std::string& label, const flip::BackEndIR& state, bool marked)
  {
    const size_t last = cursor - 1;
    if (state.equal(states[last]))
    {
      steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(last));
      states.erase(states.begin() + static_cast<std::ptrdiff_t>(last + 1));
      --cursor;
      return 0;
    }
    steps[last] = {label, marked, false, nextToken++};
    states[last + 1] = state;
    return steps[last].token;
  }

  void squash(const std::string& title)
  {
    for (size_t head = 0; head < steps.size(); ++head)
    {
      if (!steps[head].marked)
        continue;
      steps[head].marked = false;
      size_t end = head + 1;
      while (end < steps.size() && end != cursor && steps[end].marked)
        ++end;
      if (end == head + 1)
        continue;
      const auto erased = static_cast<std::ptrdiff_t>(end - head - 1);
      steps[head].label = title;
      steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(head) + 1,
                  steps.begin() + static_cast<std::ptrdiff_t>(end));
      states.erase(states.begin() + static_cast<std::ptrdiff_t>(head) + 1,
                   states.begin() + static_cast<std::ptrdiff_t>(end));
      if (cursor >= end)
        cursor -= static_cast<size_t>(erased);
    }
  }
};

class TransactionScript
{
public:
  explicit TransactionScript(uint32_t seed)
      : mRandom(seed), mDocument(studioModel(), mValidator, 1, 1, 1), mHub(mDocument), mSquasher(mHub),
        mStudio(mDocument.root<Studio>())
  {
    rules() = {};
    mSquasher.connectTransactionSession(mSession);
    mDocument.commit();
    mModel.states.push_back(snapshot());
  }
  ~TransactionScript() { rules() = {}; }

  void run()
  {
    for (int i = 0; i < kOperations; ++i)
    {
      SCOPED_TRACE("operation " + std::to_string(i));
      step();
      check();
      if (::testing::Test::HasFatalFailure())
        return;
    }
    finish();
  }

private:
  flip::BackEndIR snapshot() const { return mDocument.write(); }

  size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(mRandom); }

  double pickValue()
  {
    for (;;)
    {
      const double value = kValues[pick(std::size(kValues))];
      if (rules().forbiddenValues.count(value) == 0)
        return value;
    }
  }

  std::string nextTitle() { return "T" + std::to_string(mTitles++); }

  std::vector<Knob*> knobs()
  {
    std::vector<Knob*> result{&mStudio.mMain};
    for (Rack* rack : presentElements(mStudio.mRacks))
      for (Knob* knob : presentElements(rack->mKnobs))
        result.push_back(knob);
    return result;
  }

  // One random pending edit of the document, valid under the current rules.
  void edit()
  {
    auto racks = presentElements(mStudio.mRacks);
    switch (pick(7))
    {
    case 0:
    {
      auto all = knobs();
      all[pick(all.size())]->mValue = pickValue();
      break;
    }
    case 1:
      mStudio.mTempo = 60.0 + static_cast<double>(pick(4));
      break;
    case 2:
      if (racks.size() < 4)
      {
        auto& rack = *mStudio.mRacks.emplace(mStudio.mRacks.end(), "rack");
        for (size_t k = pick(3); k > 0; --k)
          rack.mKnobs.emplace(rack.mKnobs.end(), pickValue());
        break;
      }
      [[fallthrough]];
    case 3:
      if (!racks.empty())
      {
        Rack* rack = racks[pick(racks.size())];
        for (auto it = mStudio.mRacks.begin(); it != mStudio.mRacks.end(); ++it)
          if (&*it == rack && !it.removed())
          {
            mStudio.mRacks.erase(it);
            break;
          }
      }
      break;
    case 4:
      if (!racks.empty())
      {
        auto& knobsOfRack = racks[pick(racks.size())]->mKnobs;
        knobsOfRack.emplace(pick(2) == 0 ? knobsOfRack.begin() : knobsOfRack.end(), pickValue());
      }
      break;
    case 5:
      // Moves the first knob of one rack to the end of another (or the same).
      if (!racks.empty())
      {
        auto& from = racks[pick(racks.size())]->mKnobs;
        auto& to = racks[pick(racks.size())]->mKnobs;
        for (auto it = from.begin(); it != from.end(); ++it)
          if (!it.removed())
          {
            to.splice(to.end(), from, it);
            break;
          }
      }
      break;
    default:
    {
      const flip::KeyBlob key(std::string(1, static_cast<char>('a' + pick(3))));
      if (mStudio.mNamed.erase(key) == 0)
        mStudio.mNamed.emplace(key, pickValue());
      break;
    }
    }
  }

  bool changedSince(const flip::BackEndIR& state) const { return !snapshot().equal(state); }

  bool sessionStepIsOurs() const
  {
    return mSessionToken != 0 && mModel.cursor > 0 && mModel.steps[mModel.cursor - 1].token == mSessionToken;
  }

  // Whether rewriting the session's step would keep redo steps on top of it.
  bool sessionRewriteKeepsRedoSteps() const { return sessionStepIsOurs() && mModel.canRedo(); }

  void step()
  {
    switch (pick(13))
    {
    case 0:
    case 1:
      commit();
      break;
    case 2:
    case 3:
      undo();
      break;
    case 4:
      redo();
      break;
    case 5:
      blockOrUnblock();
      break;
    case 6:
      amend();
      break;
    case 7:
    case 8:
    case 9:
      sessionChange();
      break;
    case 10:
      openOrCloseSession();
      break;
    case 11:
      mSquasher.squash("S");
      mModel.squash("S");
      // The session's step may have been folded into an earlier one.
      if (mSessionToken != 0 && !hasToken(mSessionToken))
        mSessionToken = 0;
      break;
    default:
      forbidValue();
      break;
    }
  }

  bool hasToken(int token) const
  {
    for (const auto& s : mModel.steps)
      if (s.token == token)
        return true;
    return false;
  }

  void commit()
  {
    edit();
    const bool changed = changedSince(mModel.states[mModel.cursor]);
    const bool throughSquasher = pick(2) == 0;
    const std::string title = nextTitle();
    const auto step = throughSquasher ? mSquasher.commit(title) : mHub.commit(title);
    ASSERT_EQ(step.has_value(), changed);
    if (changed)
      mModel.push(title, snapshot(), throughSquasher);
  }

  void undo()
  {
    ASSERT_EQ(mHub.canUndo(), mModel.canUndo());
    if (!mModel.canUndo())
      return;
    std::vector<double> values;
    knobValues(mModel.states[mModel.cursor - 1].root, values);
    bool refused = false;
    for (const double value : values)
      refused = refused || rules().forbiddenValues.count(value) != 0;
    ASSERT_EQ(mHub.undo(), !refused);
    if (!refused)
      --mModel.cursor;
  }

  void redo()
  {
    ASSERT_EQ(mHub.canRedo(), mModel.canRedo());
    if (!mModel.canRedo())
      return;
    std::vector<double> values;
    knobValues(mModel.states[mModel.cursor + 1].root, values);
    bool refused = false;
    for (const double value : values)
      refused = refused || rules().forbiddenValues.count(value) != 0;
    ASSERT_EQ(mHub.redo(), !refused);
    if (!refused)
      ++mModel.cursor;
  }

  void blockOrUnblock()
  {
    if (mModel.cursor == 0)
      return;
    const size_t index = pick(mModel.cursor);
    auto it = mHub.history().begin();
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    if (mModel.steps[index].blocked)
      mHub.unblockUndoStep(it->id());
    else
      mHub.blockUndoStep(it->id(), "busy");
    mModel.steps[index].blocked = !mModel.steps[index].blocked;
  }

  void amend()
  {
    if (!mModel.canUndo() || mModel.canRedo())
      return;
    edit();
    const bool changed = changedSince(mModel.states[mModel.cursor]);
    const std::string title = pick(2) == 0 ? "" : nextTitle();
    const auto step = mHub.amendLastCommit(title);
    if (!changed)
    {
      ASSERT_TRUE(step.has_value());
      return;
    }
    const std::string label = title.empty() ? mModel.steps[mModel.cursor - 1].label : title;
    const int token = mModel.rewriteLast(label, snapshot(), false);
    ASSERT_EQ(step.has_value(), token != 0);
  }

  void openOrCloseSession()
  {
    if (!mSession.isActive() || pick(4) == 0)
    {
      const auto type = mSession.isActive() ? mSessionType : (pick(2) == 0 ? TransactionSession::Type::direct
                                                                           : TransactionSession::Type::rollback);
      mSession.begin(mHub, type);
      mSessionType = type;
      ++mSessionDepth;
      return;
    }
    const bool abort = pick(3) == 0;
    if (abort && mSessionDepth == 1 && sessionRewriteKeepsRedoSteps())
      return;
    if (abort)
    {
      mSession.abortSession();
      if (mSessionDepth == 1 && sessionStepIsOurs())
        mModel.rewriteLast("", mModel.states[mModel.cursor - 1], false);
    }
    else
    {
      mSession.end();
    }
    if (--mSessionDepth == 0)
      mSessionToken = 0;
  }

  void sessionChange()
  {
    if (!mSession.isActive() || sessionRewriteKeepsRedoSteps())
      return;
    const bool ours = sessionStepIsOurs();
    if (ours && mModel.steps[mModel.cursor - 1].blocked)
      return;
    const std::string title = nextTitle();
    const flip::BackEndIR committed = mModel.states[mModel.cursor];
    mSession.beginChange();
    edit();
    mSession.endChange(title);

    const flip::BackEndIR now = snapshot();
    if (mSessionType == TransactionSession::Type::direct)
    {
      if (!ours)
      {
        if (now.equal(committed))
          mSessionToken = 0;
        else
          mSessionToken = mModel.push(title, now, true);
      }
      else if (now.equal(committed))
      {
        // Told again: marked again.
        mModel.steps[mModel.cursor - 1].marked = true;
      }
      else
      {
        mSessionToken = mModel.rewriteLast(title, now, true);
      }
      return;
    }
    // Rollback: each change is the whole edit from before the session's step.
    if (now.equal(committed))
    {
      if (!ours)
        mSessionToken = 0;
      return;
    }
    if (ours)
      mSessionToken = mModel.rewriteLast(title, now, true);
    else if (!now.equal(committed))
      mSessionToken = mModel.push(title, now, true);
  }

  // Forbids a value no knob holds now, mostly one that an undo or a redo would
  // bring back. The state a session's step started from keeps its values
  // allowed: the session goes back there.
  void forbidValue()
  {
    if (pick(4) == 0)
    {
      rules().forbiddenValues.clear();
      return;
    }
    std::vector<double> present;
    knobValues(snapshot().root, present);
    if (sessionStepIsOurs())
      knobValues(mModel.states[mModel.cursor - 1].root, present);
    std::vector<double> candidates;
    for (const size_t neighbour : {mModel.cursor - 1, mModel.cursor + 1})
      if (neighbour < mModel.states.size())
        knobValues(mModel.states[neighbour].root, candidates);
    if (candidates.empty() || pick(3) == 0)
      candidates.assign(std::begin(kValues), std::end(kValues));
    const double value = candidates[pick(candidates.size())];
    if (std::find(present.begin(), present.end(), value) == present.end())
      rules().forbiddenValues.insert(value);
  }

  void check()
  {
    ASSERT_EQ(mHub.historyAsString(), mModel.historyAsString());
    ASSERT_EQ(mHub.canUndo(), mModel.canUndo());
    ASSERT_EQ(mHub.canRedo(), mModel.canRedo());
    ASSERT_TRUE(mHub.isDocumentClean());
    ASSERT_TRUE(snapshot().equal(mModel.states[mModel.cursor]));
    ASSERT_EQ(mSession.isLastUndoInHistoryOurs(), sessionStepIsOurs());
    size_t index = 0;
    for (const auto& step : mHub.history().store())
    {
      SCOPED_TRACE("step " + std::to_string(index));
      ASSERT_EQ(step.has_metadata(TransactionHub::kUndoBlockerMetaDataKey), mModel.steps[index].blocked);
      bool marked = false;
      for (const auto& [key, value] : step.impl_use_metadata_map())
        marked = marked || key.rfind("squash-", 0) == 0;
      ASSERT_EQ(marked, mModel.steps[index].marked);
      ++index;
    }
  }

  // Everything undone gives the start, everything redone the end.
  void finish()
  {
    while (mSession.isActive())
      mSession.end();
    rules().forbiddenValues.clear();
    for (size_t i = 0; i < mModel.steps.size(); ++i)
      if (mModel.steps[i].blocked)
      {
        auto it = mHub.history().begin();
        std::advance(it, static_cast<std::ptrdiff_t>(i));
        mHub.unblockUndoStep(it->id());
      }
    while (mHub.canUndo())
      ASSERT_TRUE(mHub.undo());
    EXPECT_TRUE(snapshot().equal(mModel.states.front()));
    while (mHub.canRedo())
      ASSERT_TRUE(mHub.redo());
    EXPECT_TRUE(snapshot().equal(mModel.states.back()));
  }

  std::mt19937 mRandom;
  FDocumentValidator mValidator;
  flip::Document mDocument;
  TransactionHub mHub;
  UndoSquasher mSquasher;
  TransactionSession mSession;
  Studio& mStudio;
  Model mModel;
  TransactionSession::Type mSessionType = TransactionSession::Type::direct;
  int mSessionDepth = 0;
  int mSessionToken = 0;
  int mTitles = 0;
};

TEST(TransactionProperty, UndoAndRedoFollowAPlainModelOfTheHistory)
{
  for (const uint32_t seed : kSeeds)
  {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TransactionScript script(seed);
    script.run();
    if (::testing::Test::HasFatalFailure())
      return;
  }
}

} // namespace
