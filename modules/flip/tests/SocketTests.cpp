// The socket layer on real loopback connections: listening on a port the
// system picks, connecting without blocking, partial writes, closes and
// failures reported through flags or errors.

#include "contrib/Dns.h"
#include "contrib/Socket.h"

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;
using flip::Socket;

// Polls `ready` until it holds; a loopback peer answers in far less than the limit.
template <class Ready>
bool eventually(Ready ready)
{
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!ready())
  {
    if (std::chrono::steady_clock::now() > limit)
      return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

uint16_t portOf(const Socket::Addr& addr)
{
  return ntohs(addr.sin_port);
}

// Whether a pending connect failed, once it is done either way.
bool connectFailed(Socket::Id id)
{
  bool done = false;
  bool failed = false;
  EXPECT_TRUE(eventually(
      [&]
      {
        Socket::check_connect(done, failed, id);
        return done;
      }));
  return failed;
}

// A listening socket on 127.0.0.1 and one connection to it, both ends open.
// A receive buffer size, when given, is set before the connection exists, so
// that the window both ends agree on fits it.
struct Connection
{
  explicit Connection(int receiveBuffer = 0)
  {
    listener = Socket::create_tcp_bind_listen(address, "127.0.0.1", 0);
    if (receiveBuffer != 0)
    {
      EXPECT_EQ(setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer)), 0);
    }
    client = Socket::create_tcp_connect(flip::Dns::get_host("127.0.0.1"), portOf(address));
    EXPECT_FALSE(connectFailed(client));
    EXPECT_TRUE(eventually([&] { return Socket::poll_receive(listener); }));
    Socket::Addr peer{};
    server = Socket::accept(listener, peer);
  }
  ~Connection()
  {
    Socket::release(client);
    Socket::release(server);
    Socket::release(listener);
  }

  // Everything `to` receives until it holds `size` bytes.
  static Bytes receiveAll(Socket::Id to, size_t size)
  {
    Bytes received;
    EXPECT_TRUE(eventually(
        [&]
        {
          if (Socket::poll_receive(to))
          {
            bool closed = false;
            bool error = false;
            const Bytes chunk = Socket::receive(closed, error, to);
            received.insert(received.end(), chunk.begin(), chunk.end());
            EXPECT_FALSE(closed);
          }
          return received.size() >= size;
        }));
    return received;
  }

  Socket::Addr address{};
  Socket::Id listener = Socket::invalid_id;
  Socket::Id client = Socket::invalid_id;
  Socket::Id server = Socket::invalid_id;
};

TEST(Socket, ListensOnTheGivenAddressAndAPortThePortZeroPicks)
{
  Connection connection;
  EXPECT_NE(portOf(connection.address), 0);
  char text[INET_ADDRSTRLEN] = {};
  ASSERT_NE(inet_ntop(AF_INET, &connection.address.sin_addr, text, sizeof(text)), nullptr);
  EXPECT_STREQ(text, "127.0.0.1");
  EXPECT_NE(connection.server, Socket::invalid_id);
}

TEST(Socket, CarriesBytesBothWays)
{
  Connection connection;
  Bytes request{'p', 'i', 'n', 'g'};
  bool error = true;
  Socket::send(request, error, connection.client);
  EXPECT_FALSE(error);
  EXPECT_TRUE(request.empty());
  EXPECT_EQ(Connection::receiveAll(connection.server, 4), (Bytes{'p', 'i', 'n', 'g'}));

  // Larger than one read chunk.
  Bytes reply(10000);
  for (size_t i = 0; i < reply.size(); ++i)
    reply[i] = static_cast<uint8_t>(i * 7);
  Bytes sending = reply;
  Socket::send(sending, error, connection.server);
  EXPECT_FALSE(error);
  EXPECT_EQ(Connection::receiveAll(connection.client, reply.size()), reply);
}

TEST(Socket, AReceiveStopsNearItsLimitAndLeavesTheRestForTheNext)
{
  Connection connection;
  Bytes data(50000, 'x');
  bool error = false;
  while (!data.empty() && !error)
    Socket::send(data, error, connection.client);
  ASSERT_FALSE(error);
  Bytes first;
  ASSERT_TRUE(eventually(
      [&]
      {
        bool closed = false;
        if (Socket::poll_receive(connection.server))
          first = Socket::receive(closed, error, connection.server, 1000);
        return !first.empty();
      }));
  // Whole read chunks: at least the limit, less than one more chunk.
  EXPECT_LE(first.size(), 1000u + 4096u);
  EXPECT_EQ(first.size() + Connection::receiveAll(connection.server, 50000 - first.size()).size(), 50000u);
}

TEST(Socket, NothingToReadIsNoClose)
{
  Connection connection;
  EXPECT_FALSE(Socket::poll_receive(connection.server));
  bool closed = true;
  bool error = true;
  EXPECT_TRUE(Socket::receive(closed, error, connection.server).empty());
  EXPECT_FALSE(closed);
  EXPECT_FALSE(error);
}

TEST(Socket, APeersOrderlyCloseIsReportedAsClosedWithoutError)
{
  Connection connection;
  Bytes last{'b', 'y', 'e'};
  bool error = false;
  Socket::send(last, error, connection.client);
  Socket::release(connection.client);

  Bytes received;
  bool closed = false;
  ASSERT_TRUE(eventually(
      [&]
      {
        if (Socket::poll_receive(connection.server))
        {
          const Bytes chunk = Socket::receive(closed, error, connection.server);
          received.insert(received.end(), chunk.begin(), chunk.end());
        }
        return closed;
      }));
  EXPECT_FALSE(error);
  EXPECT_EQ(received, (Bytes{'b', 'y', 'e'}));
}

TEST(Socket, ASendThePeerCannotTakeKeepsTheRestWithoutError)
{
  // Small kernel buffers, so that the peer takes only part of the data.
  const int small = 4096;
  Connection connection(small);
  ASSERT_EQ(setsockopt(connection.client, SOL_SOCKET, SO_SNDBUF, &small, sizeof(small)), 0);

  Bytes data(1 << 20);
  for (size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<uint8_t>(i ^ (i >> 11));
  Bytes pending = data;
  bool error = true;
  Socket::send(pending, error, connection.client);
  EXPECT_FALSE(error);
  ASSERT_FALSE(pending.empty());
  ASSERT_LT(pending.size(), data.size());
  // What stays is the tail of the data, unchanged.
  EXPECT_TRUE(std::equal(pending.begin(), pending.end(), data.end() - static_cast<ptrdiff_t>(pending.size())));

  Bytes received;
  ASSERT_TRUE(eventually(
      [&]
      {
        Socket::send(pending, error, connection.client);
        EXPECT_FALSE(error);
        if (Socket::poll_receive(connection.server))
        {
          bool closed = false;
          const Bytes chunk = Socket::receive(closed, error, connection.server);
          received.insert(received.end(), chunk.begin(), chunk.end());
        }
        return received.size() == data.size();
      }));
  EXPECT_EQ(received, data);
}

TEST(Socket, WritingToAClosedPeerIsAnErrorNotASignal)
{
  Connection connection;
  Socket::release(connection.server);
  Bytes data(1024, 1);
  bool error = false;
  // The first write may still be taken before the reset comes back.
  EXPECT_TRUE(eventually(
      [&]
      {
        Bytes copy = data;
        Socket::send(copy, error, connection.client);
        return error;
      }));
}

TEST(Socket, AConnectToAClosedPortFailsThroughCheckConnect)
{
  Socket::Addr address{};
  Socket::Id unused = Socket::create_tcp_bind_listen(address, "127.0.0.1", 0);
  Socket::release(unused);
  EXPECT_EQ(unused, Socket::invalid_id);

  Socket::Id id = Socket::invalid_id;
  try
  {
    id = Socket::create_tcp_connect(flip::Dns::get_host("127.0.0.1"), portOf(address));
  }
  catch (const std::runtime_error&)
  {
    GTEST_SKIP() << "the system refused the loopback connect at once";
  }
  EXPECT_TRUE(connectFailed(id));
  Socket::release(id);
}

TEST(Socket, FailuresThrowTheirOperationsMessage)
{
  Connection connection;
  Socket::Addr address{};
  struct Case
  {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {"a port in use", [&] { Socket::create_tcp_bind_listen(address, "127.0.0.1", portOf(connection.address)); },
       "static Socket::Id flip::Socket::create_tcp_bind_listen(Addr &, const std::string &, uint16_t)"},
      {"an address that is no dotted IPv4 text", [&] { Socket::create_tcp_bind_listen(address, "localhost", 0); },
       "static Socket::Id flip::Socket::create_tcp_bind_listen(Addr &, const std::string &, uint16_t)"},
      {"a host without addresses",
       [&] {
         Socket::create_tcp_connect(flip::Dns::Host{"nowhere", {}}, 1);
       },
       "static Socket::Id flip::Socket::create_tcp_connect(Dns::Host, uint16_t)"},
      {"an accept on a socket that does not listen", [&] { Socket::accept(connection.client, address); },
       "static Socket::Id flip::Socket::accept(Id, Addr &)"},
      {"a name the resolver cannot answer", [&] { flip::Dns::get_host(""); },
       "static Dns::Host flip::Dns::get_host(const std::string &)"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    try
    {
      c.call();
      ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(Socket, ReleasingTheInvalidIdDoesNothing)
{
  Socket::Id id = Socket::invalid_id;
  Socket::release(id);
  EXPECT_EQ(id, Socket::invalid_id);
}

TEST(Dns, ResolvesDottedTextAndGivesNoAddressPastTheEnd)
{
  const flip::Dns::Host host = flip::Dns::get_host("127.0.0.1");
  EXPECT_EQ(host.name, "127.0.0.1");
  ASSERT_EQ(host.addresses.size(), 1u);
  EXPECT_EQ(flip::Dns::get_addr(host, 0), (flip::Dns::Address{127, 0, 0, 1}));
  EXPECT_FALSE(flip::Dns::get_addr(host, 1).has_value());
}

} // namespace
