#include "Produtos/CampoBusca.h"

#include "Pesquisa.h"
#include "Produtos/Consulta.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace Produtos {

const TCampoBusca* CampoDe(const std::vector<TCampoBusca>& campos, const TObject* Sender) {
  if (!Sender) return nullptr;
  for (const TCampoBusca& c : campos)
    if (Sender == c.edit || Sender == c.pesquisa) return &c;
  return nullptr;
}

String CodigoDe(const TCampoBusca& c) { return Trim(c.edit->Text()); }

void MostraDescricao(const TCampoBusca& c) {
  if (!c.descricao) return;
  const String codigo = CodigoDe(c);
  c.descricao->SetText(c.descreve ? c.descreve(codigo)
                                  : Funcoes::consulta::Descricao(c.raiz, c.colunaDescricao, c.chave, codigo));
}

bool Registrado(const TCampoBusca& c, const String& codigo) { return Existe(c.raiz, c.chave, codigo); }

bool EscreveEscolhido(const TCampoBusca& c) {
  if (!c.pesquisa) return false;
  const String chave = c.pesquisa->RetornoPesquisa(c.chave).AsString();
  if (chave.empty()) return false;
  const String valor = c.valor ? c.valor(chave) : chave;
  if (auto* db = dynamic_cast<TDBEdit*>(c.edit)) {
    TField* campo = db->Field();
    TDataSet* ds = campo ? campo->DataSet() : nullptr;
    if (!ds || (ds->State() != dsInsert && ds->State() != dsEdit)) return false;
    campo->SetAsString(valor);
    return true;
  }
  c.edit->SetText(valor);
  return true;
}

}  // namespace Produtos
