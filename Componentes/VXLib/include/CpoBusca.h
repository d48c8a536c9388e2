// The standard search form "Pesquisa Padrão": lists the rows of a search defined in table
// PESQUISA (or of a SELECT the search button gives), searches the chosen column one second after
// the typed text changes, and returns the chosen row or, in multi-selection, the marked rows.
#pragma once

#include <vector>

#include <functional>
#include <memory>

#include "VXDBGrid.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/memds.h"

class TVXDatabase;
class TVXQuery;
class TVXTable;

class TfrmCpoBusca : public vcl::TForm {
public:
  explicit TfrmCpoBusca(vcl::TComponent* AOwner);
  ~TfrmCpoBusca() override;

  // ---- settings handed over by the search button
  vcl::String sTabela, sChave, sEmpresa, sIndice, LCampos;
  vcl::TStringList* SLWhere = nullptr;  // owned
  vcl::TStringList* SLSQL = nullptr;    // owned
  TVXTable* sTable = nullptr;
  bool bMultiCel = false;
  vcl::TNotifyEvent EFecha;
  vcl::TObject* fPesquisa = nullptr;
  // Connection of the search, auxiliary and root-resolution queries.
  void SetBaseDados(TVXDatabase* db);
  void SetSLWhere(const vcl::String& text);
  void SetSLSQL(const vcl::String& text);

  // ---- controls
  vcl::TPanel* Panel1;
  vcl::TLabel* Label2;
  vcl::TComboBox* CbCaption;
  vcl::TComboBox* CbTipo;
  vcl::TLabel* Label1;
  vcl::TEdit* EdtBusca;
  vcl::TImage* imgConsulta;
  vcl::TImage* ImgCadastra;
  vcl::TComboBox* CbChave;
  vcl::TComboBox* CbDataTypes;
  vcl::TPanel* Panel3;
  vcl::TBitBtn* BitBtn2;
  vcl::TBitBtn* BitBtn3;
  TVXDBGrid* DBGrid1;
  TVXQuery* QryBusca;
  TVXQuery* QryAux;
  TVXQuery* QryDbLocal;
  TVXQuery* QryAcesso;
  vcl::TFDMemTable* TbBusca;
  vcl::TDataSource* DsBusca;
  vcl::TTimer* Timer1;

  // The marked rows' values of a column as SQL literals joined by "," without the outer apostrophes.
  vcl::String ListaSelecao(const vcl::String& coluna);

  void InicializaConsulta();
  void AtivaConsulta(const vcl::String& sql, const vcl::String& ordem, const vcl::String& busca);
  vcl::String DBLocal_SQL(const vcl::String& texto);
  void CriaCampos();
  void TransfereDados();
  bool AcessaCadastro(const vcl::String& form, const vcl::String& usuario);
  void Carrega_Form(const vcl::String& pacote, const vcl::String& classe);
  void ConfiguraTela(vcl::TCustomForm* form);
  // The delayed search of the timer; imgConsulta searches at once (force).
  void Pesquisa(bool force);
  void Confirma(bool marcaAtual);
  void Cancela();
  void CbCaptionChange();

  // Loads a package by name before "Incluir novo" looks for its screen class (set by modCommon).
  static std::function<void(const vcl::String&)> CarregaPacote;

private:
  void FormShow();
  void EdtBuscaExit();
  void FiltraCopia();
  // The search text is at most as long as the search column holds (a text column's size, else 40
  // characters): longer text is cut.
  void AjustaTamanhoBusca();
  std::vector<int> tamanhos_;  // per search column (CbChave), 0 when not text
  vcl::String ultimaBusca_;
  vcl::String pesqForm_, pesqBpl_;
};
