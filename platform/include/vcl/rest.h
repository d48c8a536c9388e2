// A REST client over HTTP and HTTPS (certificates checked against the system's trusted store, or
// the file named by CAFile; the store honours SSL_CERT_FILE), with HTTP basic authentication and
// request headers, as the platform's REST client components.
//
//   TRESTClient c;  c.BaseURL = "https://servico.exemplo/api/documentos/" + URLEncodeSegment(n);
//   THTTPBasicAuthenticator a;  a.Username = u;  a.Password = p;  c.Authenticator = &a;
//   TRESTResponse r;  TRESTRequest q;  q.Client = &c;  q.Response = &r;
//   q.AddHeader("token", t);  q.Execute();  r.StatusCode, r.Content
#pragma once

#include <utility>
#include <vector>

#include "vcl/classes.h"

namespace vcl {

// Transport failures: no connection, TLS or certificate refused, time-out, a bad address.
class ERESTError : public Exception {
public:
  using Exception::Exception;
};

class THTTPBasicAuthenticator : public TComponent {
public:
  using TComponent::TComponent;
  String Username;
  String Password;  // sent only, never logged
};

class TRESTClient : public TComponent {
public:
  using TComponent::TComponent;
  // Scheme, host, optional port and path: "https://host:8443/base".
  String BaseURL;
  THTTPBasicAuthenticator* Authenticator = nullptr;
  int ConnectTimeout = 30000;  // milliseconds
  int ReadTimeout = 30000;
  // Trusted certificates (PEM); empty: the system's store.
  String CAFile;
};

class TRESTResponse : public TComponent {
public:
  using TComponent::TComponent;
  int StatusCode = 0;
  String StatusText;
  String Content;
  String ContentType;
  // The answer's header lines in order, a name repeated as often as sent ("Set-Cookie").
  std::vector<std::pair<String, String>> Headers;
};

enum class TRESTRequestMethod { rmGET, rmPOST, rmPUT, rmDELETE };

class TRESTRequest : public TComponent {
public:
  using TComponent::TComponent;
  TRESTClient* Client = nullptr;
  TRESTResponse* Response = nullptr;
  TRESTRequestMethod Method = TRESTRequestMethod::rmGET;
  // Appended to the client's BaseURL.
  String Resource;
  String Body;
  String BodyContentType = "application/json";
  void AddHeader(const String& name, const String& value) { headers_.emplace_back(name, value); }
  void ClearHeaders() { headers_.clear(); }
  // Sends the request and fills Response (any HTTP status). ERESTError on a transport failure.
  void Execute();

private:
  std::vector<std::pair<String, String>> headers_;
};

// Percent-encoding of one path segment: everything but letters, digits and "-._~".
String URLEncodeSegment(const String& s);

}  // namespace vcl
