// The search button placed beside a code field: a click opens the standard search form over a
// table root (its definition in table PESQUISA) or over a ready SELECT, and RetornoPesquisa reads
// the chosen row (in multi-selection, the marked rows as a list of SQL literals).
#pragma once

#include <memory>

#include "vcl/stdctrls.h"
#include "vcl/strings.h"
#include "vcl/variant.h"

class TVXDatabase;
class TVXTable;
class TfrmCpoBusca;

class TPesquisa : public vcl::TSpeedButton {
public:
  explicit TPesquisa(vcl::TComponent* AOwner);
  ~TPesquisa() override;

  vcl::String BuscaTabela;
  vcl::String BuscaCampo;
  vcl::TStringList& BuscaSQL() { return *buscaSQL_; }
  void SetBuscaSQL(const vcl::TStrings& v) { buscaSQL_->Assign(v); }
  vcl::TStringList& Filtro() { return *filtro_; }
  void SetFiltro(const vcl::TStrings& v) { filtro_->Assign(v); }
  TVXDatabase* BaseDados = nullptr;
  TVXDatabase* Conexao = nullptr;  // stored, never read
  TVXTable* BuscaTable = nullptr;
  TVXTable* TabelaEmpresa = nullptr;
  int LarguraTela = 0;  // stored, never read
  int BuscaTipo = 0;    // 0 "Iniciando", 1 "Contendo"
  vcl::String FormCadastro, BplCadastro;  // stored, never read
  bool MultiSelecao = false;
  vcl::TNotifyEvent OnFechaPesquisa;
  // The references above as the property tables read and set them.
  TVXDatabase* BaseDadosRef() const { return BaseDados; }
  void SetBaseDadosRef(TVXDatabase* d) { BaseDados = d; }
  TVXTable* BuscaTableRef() const { return BuscaTable; }
  void SetBuscaTableRef(TVXTable* t) { BuscaTable = t; }
  TVXTable* TabelaEmpresaRef() const { return TabelaEmpresa; }
  void SetTabelaEmpresaRef(TVXTable* t) { TabelaEmpresa = t; }

  // Opens the search (AbrePesquisa), then the button's own OnClick.
  void Click() override;
  // Shows the standard search form modally; returns when it has closed.
  void AbrePesquisa();
  // A column of the chosen row, or the marked rows' values as literals joined by "','" without
  // the outer apostrophes. Never raises: a failure tells "Chave não encontrada na pesquisa!" and
  // gives an empty text.
  vcl::Variant RetornoPesquisa(const vcl::String& coluna);
  // The company suffix for BuscaTabela.
  vcl::String BuscaEmpresa();

  // The search form opened last in the process (nullptr once it is freed).
  static TfrmCpoBusca* FormAtual();

  // Published to layouts: the settings above and OnFechaPesquisa.
  void GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const vcl::TEventInfo*>& out) const override;

protected:
  void Notification(vcl::TComponent* c, vcl::TOperation op) override;

private:
  std::unique_ptr<vcl::TStringList> buscaSQL_, filtro_;
};
