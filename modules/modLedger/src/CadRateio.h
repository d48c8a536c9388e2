// "Cadastro de Contas p/ Rateio": the apportionment rules (CONT_RATEIO) of one owner, a material,
// product, service, management class, material group, posting structure or account. The kind comes in
// Contabil::sTipoRateio; the owners of the first five kinds are the current rows of the data module's
// tables, the last two are given in FCodigo and FTipoValor by the screens of this package, which also
// give the account proposed at 100 % for an owner without rules (FConta).
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TEdit;
class TprReport;
}  // namespace vcl

class TFmCadRateio : public vcl::TForm {
public:
  explicit TFmCadRateio(vcl::TComponent* AOwner);

  // Opens the register modally for an owner of kind "N" or "CT".
  static void AbreModal(const vcl::String& tipo, const vcl::String& codigo, const vcl::String& tipoValor,
                        const vcl::String& conta);

  vcl::String FCodigo, FTipoValor, FConta;

  vcl::TEdit *EdtCodigo, *EdtNome, *EdtTipoValor;
  vcl::TClientDataSet *TbConta, *TbCentro;
  TVXDBGrid *DBGrid1, *DBGrid2;
  vcl::TBitBtn *BtnGravar, *BtnExcluir, *BtnImprimir, *BtnFechar;
  TPesquisa *PqConta, *PqClasse, *PqCentro;
  vcl::TprReport* prReport;

  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodigoChange(vcl::TObject* Sender);
  void EdtCodigoExit(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid2KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid2Enter(vcl::TObject* Sender);
  void PqContaFechaPesquisa(vcl::TObject* Sender);
  void PqCentroFechaPesquisa(vcl::TObject* Sender);
  void BtnGravarClick(vcl::TObject* Sender);
  void BtnExcluirClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);

  // Whether the rules keep cost centres (FIN 50 or FIN 80 "S").
  bool UsaCentros() const { return centros_; }

private:
  void CriaListas();
  void CarregaRegras();
  void Filtra();
  vcl::String NomeDaConta(const vcl::String& conta);
  int Mensagem(const vcl::String& texto, unsigned flags);

  vcl::String tipo_, tabelaNome_, chaveNome_;
  bool centros_ = false;
  bool todos_ = false;  // every cost-centre line shown (printing, checks)
  vcl::String contaVisao_;
};
