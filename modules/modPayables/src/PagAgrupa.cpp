#include "PagAgrupa.h"

#include <cmath>

#include "BaixaPeriodo.h"
#include "Contabil.h"
#include "DataTela.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Pesquisa.h"
#include "Regras/Agrupa.h"
#include "Regras/Parcelas.h"
#include "VXCurrencyEdit.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

TFmPagAgrupa* FmPagAgrupa = nullptr;

VX_LAYOUT(TFmPagAgrupa,
          VX_MEMBERS(EdtNumero, edtDupli, edtCodForn, edtNomeFornec, EdtCodClasse, edtDesClasse, edtCod_Banco,
                     edtNom_Banco, edtStc_Duplicata, edtNom_Situacao, EdtLinhaDig, EdtBarra, EdtObservacao, DtEntrada,
                     dteEmissao, dteVencimento, pqFornec, PqACla_Ger, PqABanco, PqASituacao, BitBtn1, BitBtn2)
              VX_HANDLERS(FormCreate, FormClose, edtDupliExit, dteVencimentoExit, CodigoChange, CodigoExit,
                          PqFechaPesquisa, EdtLinhaDigExit, BitBtn1Click, BitBtn2Click))

namespace {

using Funcoes::consulta::Descricao;
using Funcoes::consulta::Usa;

struct Codigo {
  TEdit *edit, *descricao;
  TPesquisa* pesquisa;
  const char *raiz, *coluna, *chave;
};

}  // namespace

TFmPagAgrupa::TFmPagAgrupa(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  FmPagAgrupa = this;
}

TFmPagAgrupa::~TFmPagAgrupa() {
  if (FmPagAgrupa == this) FmPagAgrupa = nullptr;
}

int TFmPagAgrupa::Mensagem(const String& texto) { return Application->MessageBox(texto, Caption(), MB_ICONINFORMATION); }

void TFmPagAgrupa::FormCreate(TObject*) {
  EdtNumero->SetText(Funcoes::Proximo("PAGTO", "NUM_AP", 6));
  if (fmBaixaPeriodo && fmBaixaPeriodo->TbBaixa->Active() && !fmBaixaPeriodo->TbBaixa->IsEmpty()) {
    TField* f = fmBaixaPeriodo->TbBaixa->FindField("CLASSE");
    if (f) EdtCodClasse->SetText(Trim(f->AsString()));
  }
}

void TFmPagAgrupa::FormClose(TObject*, TCloseAction& Action) {
  if (FmPagAgrupa == this) FmPagAgrupa = nullptr;
  Action = caFree;
}

void TFmPagAgrupa::edtDupliExit(TObject*) {
  if (Trim(edtDupli->Text()).empty()) edtDupli->SetText(Funcoes::Proximo("PAGTO", "DOCTO", 6));
}

void TFmPagAgrupa::dteVencimentoExit(TObject*) {
  if (pagar::DiaDe(dteEmissao) > pagar::DiaDe(dteVencimento)) {
    if (dteVencimento->CanFocus()) SetActiveControl(dteVencimento);
    Mensagem("Vencimento menor que a emissão. Impossível Continuar.");
  }
}

void TFmPagAgrupa::CodigoChange(TObject* Sender) {
  const Codigo codigos[] = {
      {edtCodForn, edtNomeFornec, pqFornec, "ENTIDADE", "NOME", "CODCLI"},
      {EdtCodClasse, edtDesClasse, PqACla_Ger, "SUBGRUPO", "DESCRICAO", "CODIGO"},
      {edtCod_Banco, edtNom_Banco, PqABanco, "CADBAN", "NOME_BANCO", "BANCO"},
      {edtStc_Duplicata, edtNom_Situacao, PqASituacao, "TABSIT", "DESCRICAO", "CODIGO"},
  };
  for (const Codigo& c : codigos)
    if (Sender == c.edit) c.descricao->SetText(Descricao(c.raiz, c.coluna, c.chave, Trim(c.edit->Text())));
}

void TFmPagAgrupa::CodigoExit(TObject* Sender) {
  const std::pair<TEdit*, TPesquisa*> pares[] = {
      {edtCodForn, pqFornec}, {EdtCodClasse, PqACla_Ger}, {edtCod_Banco, PqABanco}, {edtStc_Duplicata, PqASituacao}};
  for (const auto& [edit, pesquisa] : pares)
    if (Sender == edit && Trim(edit->Text()).empty()) pesquisa->AbrePesquisa();
}

void TFmPagAgrupa::PqFechaPesquisa(TObject* Sender) {
  const std::pair<TEdit*, TPesquisa*> pares[] = {
      {edtCodForn, pqFornec}, {EdtCodClasse, PqACla_Ger}, {edtCod_Banco, PqABanco}, {edtStc_Duplicata, PqASituacao}};
  for (const auto& [edit, pesquisa] : pares)
    if (Sender == pesquisa) {
      const String v = Trim(Funcoes::consulta::Texto(pesquisa->RetornoPesquisa(pesquisa->BuscaCampo)));
      if (!v.empty()) edit->SetText(v);
    }
}

void TFmPagAgrupa::EdtLinhaDigExit(TObject*) {
  const String linha = Trim(EdtLinhaDig->Text());
  if (linha.empty()) return;
  const auto barra = Pagar::BarraDaLinha(linha);
  if (!barra) {
    Mensagem("Linha digitável inválida.");
    return;
  }
  EdtBarra->SetText(*barra);
}

void TFmPagAgrupa::BitBtn2Click(TObject*) { SetModalResult(mrCancel); }

void TFmPagAgrupa::BitBtn1Click(TObject*) {
  if (!fmBaixaPeriodo) return;
  TfmBaixaPeriodo* m = fmBaixaPeriodo;
  if (Contabil::PeriodoConciliado(pagar::DataDe(DtEntrada), "CX")) return;
  struct Checa {
    TEdit* edit;
    const char *raiz, *coluna, *mensagem;
  } const checas[] = {
      {edtCodForn, "ENTIDADE", "CODCLI", "Fornecedor inválido."},
      {edtCod_Banco, "CADBAN", "BANCO", "Banco inválido."},
      {EdtCodClasse, "SUBGRUPO", "CODIGO", "Classe Gerencial inválida."},
      {edtStc_Duplicata, "TABSIT", "CODIGO", "Situação inválida."},
  };
  for (const Checa& c : checas)
    if (!Usa(c.raiz, c.coluna, Trim(c.edit->Text()))) {
      Mensagem(c.mensagem);
      if (c.edit->CanFocus()) SetActiveControl(c.edit);
      return;
    }
  if (Usa("PAGTO", "NUM_AP", Trim(EdtNumero->Text()))) {
    Mensagem("Número de AP já Existente.");
    return;
  }
  if (Trim(edtDupli->Text()).empty()) edtDupli->SetText(Funcoes::Proximo("PAGTO", "DOCTO", 6));
  Pagar::TAgrupamento a;
  a.NumAp = Trim(EdtNumero->Text());
  a.Docto = Trim(edtDupli->Text());
  a.CodCre = Trim(edtCodForn->Text());
  a.Banco = Trim(edtCod_Banco->Text());
  a.Situacao = Trim(edtStc_Duplicata->Text());
  a.Classe = Trim(EdtCodClasse->Text());
  a.Obs = EdtObservacao->Text();
  a.LinhaDig = Trim(EdtLinhaDig->Text());
  a.Barra = Trim(EdtBarra->Text());
  a.Entrada = pagar::DataDe(DtEntrada);
  a.Emissao = pagar::DataDe(dteEmissao);
  a.Vencto = pagar::DataDe(dteVencimento);
  a.Valor = m->edtTotal->Value();
  TClientDataSet* t = m->TbBaixa;
  t->CheckBrowseMode();
  if (!t->IsEmpty()) a.Historico = Trim(t->FieldByName("HISTORICO")->AsString());
  const int marca = t->RecNo();
  t->DisableControls();
  for (t->First(); !t->Eof(); t->Next())
    a.Titulos.push_back({Trim(t->FieldByName("NUMERO")->AsString()), Trim(t->FieldByName("EMP")->AsString()),
                         Trim(t->FieldByName("DOCTO")->AsString()), t->FieldByName("SALDO")->AsFloat()});
  if (marca > 0) t->SetRecNo(marca);
  t->EnableControls();
  try {
    Pagar::GravaAgrupamento(a, this);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  m->LimpaLista();
  SetModalResult(mrOk);
}
