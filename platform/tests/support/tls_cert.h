// A self-signed certificate for 127.0.0.1 and localhost, written with its key to a temporary
// folder, for the HTTPS fakes of the tests.
#pragma once

#include <string>

namespace vxtest {

class TestCertificate {
public:
  TestCertificate();
  ~TestCertificate();
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;
  const std::string& CertFile() const { return cert_; }
  const std::string& KeyFile() const { return key_; }

private:
  std::string dir_, cert_, key_;
};

}  // namespace vxtest
