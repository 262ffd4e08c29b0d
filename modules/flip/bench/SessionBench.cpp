// A shared document's round trip over loopback: a one-value commit on a
// joined document, pushed through its TCP carrier to a document server that
// validates, applies and acknowledges it, until the acknowledgement is
// pulled; against a raw echo of the same bytes through the same socket layer.
// Both ends run on the benchmark's thread, polled as the app polls them.

#include "contrib/Dns.h"
#include "contrib/Socket.h"
#include "detail/Codec.h"
#include "detail/PacketStream.h"
#include "flip/CarrierTransportSocketTcp.h"
#include "flip/Class.h"
#include "flip/DataModel.h"
#include "flip/Document.h"
#include "flip/DocumentServer.h"
#include "flip/Int.h"
#include "flip/Object.h"
#include "flip/PortTransportServerTcp.h"
#include "flip/StreamBinOut.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace
{

class Counter : public flip::Object
{
public:
  flip::Int mValue;
};

struct CounterModel
{
};

const flip::DataModelBase& counterModel()
{
  using Model = flip::DataModel<CounterModel>;
  if (!Model::has<Counter>())
  {
    Model::version("bench.counter.1");
    flip::Class<Counter>::declare().name("bench.Counter").member<flip::Int, &Counter::mValue>("mValue");
    Model::add<Counter>();
  }
  return Model::use();
}

// The message a one-value commit sends, for the baseline to echo.
std::vector<uint8_t> commitMessage()
{
  flip::Document document(counterModel(), 2, 1, 1);
  document.root<Counter>().mValue = 1;
  const flip::Transaction tx = document.commit();
  std::vector<uint8_t> message;
  flip::StreamBinOut stream(message);
  flip::Codec::encode_tx(stream, tx);
  return message;
}

// Baseline: the commit's packet written on a client socket, echoed back by
// the accepting end, read in full by the client.
struct RawEcho
{
  RawEcho() : mListener(flip::Socket::create_tcp_bind_listen(mAddr, "127.0.0.1", 0))
  {
    mClient = flip::Socket::create_tcp_connect(flip::Dns::get_host("127.0.0.1"), ntohs(mAddr.sin_port));
    flip::Socket::Addr peer{};
    while (!flip::Socket::poll_receive(mListener))
    {
    }
    mServer = flip::Socket::accept(mListener, peer);
    bool done = false;
    bool failed = false;
    while (!done)
      flip::Socket::check_connect(done, failed, mClient);
    flip::PacketStreamSender sender;
    sender.push(commitMessage());
    mPacket = sender.data();
  }
  ~RawEcho()
  {
    flip::Socket::release(mClient);
    flip::Socket::release(mServer);
    flip::Socket::release(mListener);
  }

  void round()
  {
    std::vector<uint8_t> out = mPacket;
    bool error = false;
    bool closed = false;
    while (!out.empty())
      flip::Socket::send(out, error, mClient);
    std::vector<uint8_t> echoed;
    while (echoed.size() < mPacket.size())
    {
      if (!flip::Socket::poll_receive(mServer))
        continue;
      std::vector<uint8_t> data = flip::Socket::receive(closed, error, mServer);
      echoed.insert(echoed.end(), data.begin(), data.end());
    }
    while (!echoed.empty())
      flip::Socket::send(echoed, error, mServer);
    size_t back = 0;
    while (back < mPacket.size())
    {
      if (!flip::Socket::poll_receive(mClient))
        continue;
      back += flip::Socket::receive(closed, error, mClient).size();
    }
    if (error || closed)
      throw std::runtime_error("the echo broke");
  }

  flip::Socket::Addr mAddr{};
  flip::Socket::Id mListener;
  flip::Socket::Id mClient = flip::Socket::invalid_id;
  flip::Socket::Id mServer = flip::Socket::invalid_id;
  std::vector<uint8_t> mPacket;
};

// Ours: a joined document commits one value, pushes it, and the server and
// the carrier are polled until the acknowledgement is pulled.
struct JoinedCommit
{
  JoinedCommit()
      : mServer(counterModel(), mValidator, 9), mListener(mServer, 0), mDocument(counterModel(), 2, 1, 1),
        mCarrier(mDocument, 1, "", "127.0.0.1", mListener.bound_port())
  {
    while (mDocument.pull_stack().empty())
      step();
    mDocument.pull();
  }

  void step()
  {
    mListener.process();
    mCarrier.process();
  }

  void round()
  {
    mDocument.root<Counter>().mValue = ++mValue;
    mDocument.commit();
    mDocument.push();
    while (mDocument.pending_txs() != 0)
    {
      step();
      mDocument.pull();
    }
  }

  flip::DocumentValidatorVoid mValidator;
  flip::DocumentServer mServer;
  flip::PortTransportServerTcp mListener;
  flip::Document mDocument;
  flip::CarrierTransportSocketTcp mCarrier;
  int64_t mValue = 0;
};

template <typename Subject>
void BM_CommitRoundTrip(benchmark::State& state)
{
  Subject subject;
  for (auto _ : state)
    subject.round();
}

BENCHMARK_TEMPLATE(BM_CommitRoundTrip, RawEcho);
BENCHMARK_TEMPLATE(BM_CommitRoundTrip, JoinedCommit);

} // namespace
