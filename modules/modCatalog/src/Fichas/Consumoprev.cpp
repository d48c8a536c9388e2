#include "Fichas/Consumoprev.h"

#include "Fichas/FichaConsumo.h"
#include "Funcoes/Login.h"
#include "vcl/layout.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TFmConsumoPrev,
          VX_MEMBERS(EdtGram, EdtLarg, EdtComp, EdtTol, EdtPecas, EdtInfesto, EdtQtdeFolhas, EdtKg, EdtGr, CbTub,
                     BtGravar, BtFechar) VX_HANDLERS(FormClose, CalculaConsumoKG, BtGravarClick, BtFecharClick))

namespace {

double Num(const TEdit* e) { return StrToFloatDef(Trim(StringReplace(e->Text(), ".", "")), 0); }
void Poe(TEdit* e, const char* formato, double v) { e->SetText(FormatFloat(formato, v)); }

}  // namespace

TFmConsumoPrev::TFmConsumoPrev(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmConsumoPrev::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

double TFmConsumoPrev::PesoPeca() const { return Num(EdtGr); }

void TFmConsumoPrev::CalculaConsumoKG(TObject*) {
  if (Num(EdtPecas) < 1) Poe(EdtPecas, "0.00", 1);
  try {
    const auto r = Fichas::CalculaConsumoKG(Num(EdtGram), Num(EdtLarg), Num(EdtComp), Num(EdtPecas), Num(EdtTol),
                                            Trim(CbTub->Text()) == "S");
    Poe(EdtGr, "0.00000", r.PesoPeca);
    Poe(EdtKg, "0.00", r.PecasKg);
  } catch (const EConvertError& e) {
    Application->MessageBox(e.Message, Caption(), MB_OK | MB_ICONWARNING);
    if (EdtTol->CanFocus()) EdtTol->SetFocus();
  }
}

Fichas::ConsMalha TFmConsumoPrev::Chave() const {
  Fichas::ConsMalha chave;
  chave.Produto = fProduto;
  chave.Codigo = fCodigo;
  chave.Aplicacao = fAplicacao;
  chave.Parte = fParte;
  chave.Faixa = fFaixa;
  return chave;
}

void TFmConsumoPrev::CarregaDados() {
  const auto c = Fichas::LeConsMalha(Chave());
  double gram = c.Gramatura, larg = c.Largura;
  if (gram <= 0 || larg <= 0) {
    auto acab = Fichas::Abre("SELECT GRAMATURA, LTIN FROM " + Funcoes::DBLocal("CADMATTI") + " WHERE CODIGO2 = :C",
                             {{"C", fCodigo}}, 1);
    auto numero = [](const Variant& v) { return StrToFloatDef(Trim(Fichas::Texto(v)), 0); };
    if (gram <= 0) gram = acab.empty() ? 0 : numero(acab[0][0]);
    if (larg <= 0) larg = acab.empty() ? 0 : numero(acab[0][1]);
  }
  Poe(EdtGram, "0.00", gram);
  Poe(EdtLarg, "0.000", larg);
  Poe(EdtComp, "0.00", c.Comprimento);
  Poe(EdtTol, "0.00", c.Indice);
  CbTub->SetItemIndex(c.Tubular == "S" ? 1 : 0);
  Poe(EdtPecas, "0.00", c.Pecas < 1 ? 1 : c.Pecas);
  Poe(EdtKg, "0.00", c.Peso);
  Poe(EdtGr, "0.00000", c.PesoPeca);
  EdtInfesto->SetText(c.Infesto);
  Poe(EdtQtdeFolhas, "0.00", c.QtdeFolhas);
}

void TFmConsumoPrev::BtGravarClick(TObject*) {
  if (Num(EdtTol) >= 100) {
    Application->MessageBox("Desperdício deve ser menor que 100%.", Caption(), MB_OK | MB_ICONWARNING);
    return;
  }
  Fichas::ConsMalha c = Chave();
  c.Gramatura = Num(EdtGram);
  c.Largura = Num(EdtLarg);
  c.Comprimento = Num(EdtComp);
  c.Indice = Num(EdtTol);
  c.Tubular = Trim(CbTub->Text());
  c.Pecas = Num(EdtPecas);
  c.Peso = Num(EdtKg);
  c.Infesto = Trim(EdtInfesto->Text());
  c.QtdeFolhas = Num(EdtQtdeFolhas);
  c.PesoPeca = Num(EdtGr);
  try {
    Fichas::GravaConsMalha(c);
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_OK | MB_ICONERROR);
    return;
  }
  SetModalResult(mrOk);
}

void TFmConsumoPrev::BtFecharClick(TObject*) { SetModalResult(mrCancel); }
