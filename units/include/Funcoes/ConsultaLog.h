// The change-log viewer "Consulta Alterações": the LOG rows of one or more screens for one key.
#pragma once

#include "vcl/forms.h"

class TVXDBGrid;
class TVXQuery;
namespace vcl {
class TClientDataSet;
class TDataSource;
}  // namespace vcl

namespace Funcoes {

using vcl::String;

class TFmConsultaLog : public vcl::TForm {
public:
  explicit TFmConsultaLog(vcl::TComponent* AOwner);

  String fChave;                // the record's key
  String fTela;                 // screen name, or several separated by ";"
  bool fTodasEmpresas = false;  // every company, else the current one

  TVXDBGrid* VXDBGrid1;
  vcl::TDataSource* dsLog;
  vcl::TClientDataSet* tbLog;  // Usuario, Data, Hora, Tela, Descricao, Operacao, Empresa
  TVXQuery* QryAux;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
};

// Shows the viewer modally for the screens (";"-separated) and key.
void AcessaLog(const String& tela, const String& chave, bool todasEmpresas);

}  // namespace Funcoes
