#include "flip/DocumentServer.h"

#include "flip/Object.h"
#include "flip/SessionData.h"
#include "flip/detail/ClassBase.h"
#include "flip/detail/ClientError.h"
#include "flip/detail/DataModelBase.h"
#include "detail/WireLog.h"

#include <exception>
#include <stdexcept>

namespace flip
{

namespace
{
constexpr uint64_t kServerUser = 1;
} // namespace

DocumentServer::DocumentServer(const DataModelBase& data_model, DocumentValidatorBase& validator, uint64_t session)
    : DocumentBase(data_model, validator, kServerUser, session)
{
  root().impl_add();
  commit_no_tx();
}

DocumentServer::~DocumentServer()
{
  for (PortBase* port : mPorts)
  {
    port->impl_activate(false);
    port->impl_unbind();
  }
  root().impl_reset();
  root().impl_remove();
  commit_no_tx();
}

void DocumentServer::port_factory_add(PortBase& port)
{
  mPorts.insert(&port);
  port.impl_bind(*this);
}

void DocumentServer::port_factory_remove(PortBase& port)
{
  if (mDisconnected)
    mDisconnected(port);
  port.impl_activate(false);
  port.impl_unbind();
  mPorts.erase(&port);
}

bool DocumentServer::token_matches(const std::string& metadata) const
{
  if (mToken.empty())
    return true;
  if (metadata.size() != mToken.size())
    return false;
  // Every byte is compared, so the time taken tells nothing of where they differ.
  unsigned char difference = 0;
  for (size_t i = 0; i < mToken.size(); ++i)
    difference |= static_cast<unsigned char>(metadata[i] ^ mToken[i]);
  return difference == 0;
}

void DocumentServer::refuse(PortBase& port)
{
  port.receive_client_error(ClientError(ClientError::Type::other));
  port.impl_close_after_send();
}

void DocumentServer::port_greet(PortBase& port)
{
  if (!token_matches(port.metadata()))
  {
    refuse(port);
    return;
  }
  if (port.data_model_version() != data_model().version())
  {
    port.receive_client_error(ClientError(ClientError::Type::incompatible_data_model, data_model().version()));
    return;
  }
  // Dead ports still waiting for removal do not count: the same client
  // reconnecting after a drop is let in.
  for (PortBase* other : mPorts)
    if (other != &port && other->impl_is_active() && other->impl_is_alive() && other->user() == port.user())
      throw std::runtime_error("user already connected");

  AutoCurrentPort current(*this, port);
  if (mConnecting)
    mConnecting(port);
  port.impl_activate(true);
  if (mConnected)
    mConnected(port);
  port.receive_session(store());
}

void DocumentServer::port_push(PortBase& port, const Transaction& tx)
{
  AutoCurrentPort current(*this, port);
  if (!port.impl_is_active())
    throw std::runtime_error("push from a client that was not admitted");
  // A client speaks for its own user only; another user's ids would make
  // that user's transactions look stale.
  if (tx.user() != port.user())
  {
    port.receive_deny(tx.id());
    return;
  }
  if (!impl_last_tx_ids().update(tx.id()))
    return;

  Transaction change = tx;
  bool applied = false;
  try
  {
    applied = execute_validate_forward(change);
    if (applied)
      commit_no_tx();
  }
  catch (const std::exception&)
  {
    applied = false;
  }
  if (!applied)
  {
    if (has_uncommitted_changes())
      revert();
    port.receive_deny(tx.id());
    return;
  }
  port.receive_ack(tx.id());
  if (tx.empty())
    return;
  for (PortBase* other : mPorts)
    if (other != &port && other->impl_is_active())
      other->receive_transaction(tx);
}

void DocumentServer::port_signal(PortBase& port, const SignalData& signal)
{
  AutoCurrentPort current(*this, port);
  if (!port.impl_is_active())
    throw std::runtime_error("signal from a client that was not admitted");
  auto* object = dynamic_cast<Object*>(impl_ref_allocator().get(signal.ref));
  if (object == nullptr)
    return;
  const uint32_t type_id = object->get_class().type_id(data_model());
  if (type_id != signal.type_id)
  {
    detail::log_signal_class_mismatch(signal, type_id);
    return;
  }
  object->impl_receive_signal(signal.type, signal.data);
}

void DocumentServer::reply_signal(const SignalData& signal)
{
  if (mCurrentPort != nullptr)
    mCurrentPort->receive_signal(signal);
}

DocumentServer::AutoCurrentPort::AutoCurrentPort(DocumentServer& server, PortBase& port) : mServer(server)
{
  mServer.mCurrentPort = &port;
}

DocumentServer::AutoCurrentPort::~AutoCurrentPort()
{
  mServer.mCurrentPort = nullptr;
}

} // namespace flip
