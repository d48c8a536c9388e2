// Quantities counted by an RFID reading system for one document, as an in-memory table of code
// and quantity: Mozaiko through its JSON web service (HTTPS), Contaste through two views and a
// table of its PostgreSQL database. The settings are kept per user under "VX\RFID" of the
// registry, the password and the token protected.
#pragma once

#include "VXDatabase.h"
#include "vcl/classes.h"

namespace vcl {
class TClientDataSet;
class TRESTClient;
class TRESTRequest;
class TRESTResponse;
class THTTPBasicAuthenticator;
}  // namespace vcl

// Stored as its ordinal; a value read from the settings may be neither.
enum TFornecedor : int { Mozaiko, Contaste };

class TVXRFID : public vcl::TComponent {
public:
  explicit TVXRFID(vcl::TComponent* AOwner = nullptr);

  TFornecedor Fornecedor = Mozaiko;
  // Mozaiko: the service's base address, basic-authentication user and password, header "token".
  // Contaste: "host:port", database user and password, database name.
  vcl::String Host, User, PassWord, Token;

  // Loads the settings (showing the configuration form first when there are none).
  void BuscarParametros();
  void ConfigurarParametros();
  // Fills pDataSet with CODIGO and QTDE, one row per code; false with the reason in sErro.
  // sTipo (Contaste): "C" production order, "F" workshop-flow movement, "I" stock-take inventory.
  bool BuscarDados(const vcl::String& psNumero, vcl::TClientDataSet* pDataSet, vcl::String& sErro,
                   const vcl::String& sTipo = "");
  bool BuscarDadosMozaiko(const vcl::String& psNumero, vcl::TClientDataSet* pDataSet, vcl::String& sErro);
  bool BuscarDadosContaste(const vcl::String& psNumero, vcl::TClientDataSet* pDataSet, vcl::String& sErro,
                           const vcl::String& sTipo);

  vcl::TRESTClient* RESTClient;
  vcl::TRESTRequest* RESTRequest;
  vcl::TRESTResponse* RESTResponse;
  vcl::THTTPBasicAuthenticator* Autenticador;
  TVXDatabase* Database;
  TVXTransaction* Transaction;

  // The registry key of the settings, under HKEY_CURRENT_USER.
  static constexpr const char* Chave = "\\VX\\RFID";
};
