#pragma once

// Signals of the document's thread: no lock, slots run synchronously in
// connection order. Connections are handed out as scoped connections, which
// disconnect their slot when destroyed.

#include <boost/signals2/dummy_mutex.hpp>
#include <boost/signals2/signal_type.hpp>

namespace vantrel::flip_model
{

template <class Signature>
using SingleThreadSignal = typename boost::signals2::signal_type<
    Signature, boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;

using ScopedConnection = boost::signals2::scoped_connection;

} // namespace vantrel::flip_model
