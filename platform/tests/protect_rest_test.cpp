#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "support/temp_dir.h"
#include "support/tls_cert.h"
#include "vcl/paths.h"
#include "vcl/protect.h"
#include "vcl/rest.h"

using namespace vcl;

namespace {

class ProtectTest : public ::testing::Test {
protected:
  void SetUp() override { SetUserDir(dir_ + "ana/"); }
  void TearDown() override { SetUserDir(""); }
  vxtest::TempDir pasta{"vx_prot"};
  const String dir_ = pasta.Path();
};

TEST_F(ProtectTest, ValuesAreEncryptedWithTheUsersKeyAndClearOnesReadAsTheyAre) {
  const String segredo = "s3nh@ çá";
  String guardado = ProtectUserData(segredo);
  EXPECT_TRUE(IsProtectedUserData(guardado));
  EXPECT_EQ(guardado.find("s3nh"), String::npos);
  EXPECT_NE(ProtectUserData(segredo), guardado);  // a fresh nonce each time
  EXPECT_EQ(UnprotectUserData(guardado), segredo);
  EXPECT_EQ(UnprotectUserData(ProtectUserData("")), "");
  EXPECT_EQ(UnprotectUserData("senha-antiga"), "senha-antiga");
  struct stat st {};
  ASSERT_EQ(::stat((dir_ + "ana/chave.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  String adulterado = guardado;
  adulterado[8] = adulterado[8] == 'A' ? 'B' : 'A';
  EXPECT_EQ(UnprotectUserData(adulterado), "");
  EXPECT_EQ(UnprotectUserData("vxp1:%%%"), "");
  SetUserDir(dir_ + "beto/");  // another user's key cannot read it
  EXPECT_EQ(UnprotectUserData(guardado), "");
}

class RestTest : public ::testing::Test {
protected:
  void SetUp() override {
    srv = std::make_unique<httplib::SSLServer>(cert.CertFile().c_str(), cert.KeyFile().c_str());
    srv->Get(R"(/api/docs/(.*))", [this](const httplib::Request& r, httplib::Response& res) {
      caminho = r.target;
      auth = r.get_header_value("Authorization");
      token = r.get_header_value("token");
      res.set_content("{\"ok\":true}", "application/json");
    });
    srv->Get("/nada", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    porta = srv->bind_to_any_port("127.0.0.1");
    th = std::thread([this] { srv->listen_after_bind(); });
    while (!srv->is_running()) std::this_thread::yield();
  }
  void TearDown() override {
    srv->stop();
    th.join();
  }
  String Base() { return "https://127.0.0.1:" + IntToStr(porta); }
  vxtest::TestCertificate cert;
  std::unique_ptr<httplib::SSLServer> srv;
  std::thread th;
  int porta = 0;
  String caminho, auth, token;
};

TEST_F(RestTest, GetWithBasicAuthenticationHeaderAndEncodedSegment) {
  TRESTClient c;
  c.BaseURL = Base() + "/api/docs/" + URLEncodeSegment("12/3 ?#");
  c.CAFile = cert.CertFile();
  THTTPBasicAuthenticator a;
  a.Username = "ana";
  a.Password = "s3nha";
  c.Authenticator = &a;
  TRESTResponse r;
  TRESTRequest q;
  q.Client = &c;
  q.Response = &r;
  q.AddHeader("token", "T0K");
  q.Execute();
  EXPECT_EQ(r.StatusCode, 200);
  EXPECT_EQ(r.Content, "{\"ok\":true}");
  EXPECT_EQ(r.ContentType, "application/json");
  EXPECT_EQ(caminho, "/api/docs/12%2F3%20%3F%23");
  EXPECT_EQ(auth, "Basic YW5hOnMzbmhh");
  EXPECT_EQ(token, "T0K");

  c.BaseURL = Base() + "/nada";
  q.Execute();  // an HTTP status is an answer, not a failure
  EXPECT_EQ(r.StatusCode, 404);
}

TEST_F(RestTest, UntrustedCertificatesBadAddressesAndNoServerFail) {
  TRESTClient c;
  TRESTRequest q;
  q.Client = &c;
  c.BaseURL = Base() + "/api/docs/1";  // the system's store does not know the test certificate
  try {
    q.Execute();
    FAIL();
  } catch (const ERESTError& e) {
    EXPECT_NE(String(e.what()).find("certificado do servidor não confiável"), String::npos) << e.what();
  }
  c.BaseURL = "ftp://127.0.0.1/x";
  EXPECT_THROW(q.Execute(), ERESTError);
  c.BaseURL = "127.0.0.1/x";
  EXPECT_THROW(q.Execute(), ERESTError);
  srv->stop();
  th.join();
  th = std::thread([] {});
  c.BaseURL = Base() + "/api/docs/1";
  c.CAFile = cert.CertFile();
  EXPECT_THROW(q.Execute(), ERESTError);
}

}  // namespace
