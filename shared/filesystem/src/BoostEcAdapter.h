#pragma once

#include <boost/system/error_code.hpp>
#include <system_error>

namespace vantrel::filesystem::detail
{

std::error_code toStdErrorCode(const boost::system::error_code& ec);

// Collects the error of one boost.filesystem call and hands it to the caller's code when it goes.
class BoostEcAdapter
{
public:
  explicit BoostEcAdapter(std::error_code& target) : mTarget(target) {}
  ~BoostEcAdapter() { mTarget = toStdErrorCode(mBoostEc); }
  BoostEcAdapter(const BoostEcAdapter&) = delete;
  BoostEcAdapter& operator=(const BoostEcAdapter&) = delete;

  operator boost::system::error_code&() { return mBoostEc; }

private:
  std::error_code& mTarget;
  boost::system::error_code mBoostEc;
};

} // namespace vantrel::filesystem::detail
