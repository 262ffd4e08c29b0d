#include "flip/SessionData.h"

#include "flip/BackEndBinary.h"
#include "flip/DataConsumerBase.h"
#include "flip/DataProviderBase.h"
#include "flip/StreamBinIn.h"
#include "flip/detail/Fatal.h"

#include <cstdint>
#include <exception>
#include <vector>

namespace flip
{

namespace
{
constexpr uint32_t kSignature = 0x6a6f7921; // "joy!"
constexpr uint32_t kKind = 0x666c7373;      // "flss"
constexpr uint32_t kTree = 0x62656972;      // "beir"
constexpr uint32_t kLastRefs = 0x72696473;  // "rids"
constexpr uint32_t kLastTxIds = 0x74696473; // "tids"
constexpr uint32_t kPending = 0x70656e64;   // "pend"
constexpr uint32_t kEnd = 0x656e6421;       // "end!"

constexpr size_t kTripleSize = 24;

uint32_t read_u32(DataProviderBase& provider)
{
  uint32_t value = 0;
  provider >> value;
  return value;
}

uint64_t read_u64(DataProviderBase& provider)
{
  uint64_t value = 0;
  provider >> value;
  return value;
}
} // namespace

void SessionData::write(DataConsumerBase& consumer) const
{
  consumer << kSignature << kKind << kTree;
  if (tree.root.kind == BackEndIR::Type::Kind::none)
  {
    // A tree that was never filled goes as a root without a class name or
    // members under the null Ref, which reads back as an empty tree.
    BackEndIR empty;
    empty.version = tree.version;
    empty.root.ref = tree.root.ref;
    empty.root.kind = BackEndIR::Type::Kind::object;
    empty.type_names.insert(empty.root.type_name);
    empty.write<BackEndBinary>(consumer);
  }
  else
    tree.write<BackEndBinary>(consumer);
  consumer << kLastRefs;
  write_last_refs(consumer);
  consumer << kLastTxIds;
  write_last_tx_ids(consumer);
  consumer << kPending;
  write_pending_txs(consumer);
  consumer << kEnd;
}

void SessionData::write_last_refs(DataConsumerBase& consumer) const
{
  const auto refs = last_refs.get();
  consumer << static_cast<uint64_t>(refs.size());
  for (const Ref& ref : refs)
    consumer << ref.user() << ref.actor() << ref.count();
}

void SessionData::write_last_tx_ids(DataConsumerBase& consumer) const
{
  const auto ids = last_tx_ids.get();
  consumer << static_cast<uint64_t>(ids.size());
  for (const TxId& id : ids)
    consumer << id.user << id.actor << id.nbr;
}

void SessionData::write_pending_txs(DataConsumerBase& consumer) const
{
  consumer << static_cast<uint64_t>(transactions.size());
  for (const Transaction& tx : transactions)
  {
    const std::vector<uint8_t> bytes = tx.serialize();
    consumer << static_cast<uint64_t>(bytes.size());
    consumer.push(bytes.data(), bytes.size());
  }
}

bool SessionData::read(DataProviderBase& provider)
{
  const size_t start = provider.tell();
  // Read into a copy, so that a refused session leaves this one as it was.
  SessionData session(*this);
  try
  {
    session.read_header(provider);
    for (;;)
    {
      switch (read_u32(provider))
      {
      case kTree:
      {
        BackEndIR tree_read;
        BackEndBinary().read(provider, tree_read);
        session.tree = std::move(tree_read);
        break;
      }
      case kLastRefs:
        session.read_last_refs(provider);
        break;
      case kLastTxIds:
        session.read_last_tx_ids(provider);
        break;
      case kPending:
        session.read_pending_txs(provider);
        break;
      case kEnd:
        *this = std::move(session);
        return true;
      default:
        break;
      }
    }
  }
  catch (const std::exception&)
  {
    provider.seek_start(start);
    return false;
  }
}

void SessionData::read_header(DataProviderBase& provider)
{
  if (read_u32(provider) != kSignature || read_u32(provider) != kKind)
    detail::refuse("void flip::SessionData::read_header(DataProviderBase &)");
}

void SessionData::read_last_refs(DataProviderBase& provider)
{
  const uint64_t count = read_u64(provider);
  for (uint64_t i = 0; i < count; ++i)
  {
    // `Ref::read` refuses a triple that is no valid Ref instead of failing fatally.
    const uint8_t* bytes = provider.pull(kTripleSize);
    StreamBinIn stream(bytes, kTripleSize);
    Ref ref;
    ref.read(stream);
    last_refs.update(ref);
  }
}

void SessionData::read_last_tx_ids(DataProviderBase& provider)
{
  const uint64_t count = read_u64(provider);
  for (uint64_t i = 0; i < count; ++i)
  {
    const uint64_t user = read_u64(provider);
    const uint64_t actor = read_u64(provider);
    const uint64_t nbr = read_u64(provider);
    last_tx_ids.update(TxId(user, actor, nbr));
  }
}

void SessionData::read_pending_txs(DataProviderBase& provider)
{
  const uint64_t count = read_u64(provider);
  for (uint64_t i = 0; i < count; ++i)
  {
    const uint64_t size = read_u64(provider);
    const uint8_t* bytes = provider.pull(static_cast<size_t>(size));
    transactions.emplace_back(std::vector<uint8_t>(bytes, bytes + size));
  }
}

} // namespace flip
