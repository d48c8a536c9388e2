#include "DesdobraAP.h"

#include <cmath>

#include "BaixaPeriodo.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Regras/Desdobra.h"
#include "Regras/Titulos.h"
#include "VXCurrencyEdit.h"
#include "VXDateEdit.h"
#include "vcl/grids.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

TfmDesdobraAP* fmDesdobraAP = nullptr;

VX_LAYOUT(TfmDesdobraAP,
          VX_MEMBERS(edtNrParcelas, edtDia, EdtObs, btGerar, btn_grava, BitBtn1, EdtValDup, EdtSomaDup, EdtValSaldo,
                     stgDup)
              VX_HANDLERS(FormShow, FormClose, edtDiaExit, btGerarClick, btn_gravaClick, BitBtn1Click, stgDupExit))

namespace {

const char kTitulo[] = "Desdobramento Duplicatas";

// A typed amount ("1.234,56"), 0 when blank; false when it does not read.
bool LeValor(const String& texto, double& v) {
  String t;
  for (char c : Trim(texto))
    if (c != '.') t += c;
  if (t.empty()) {
    v = 0;
    return true;
  }
  for (char& c : t)
    if (c == ',') c = '.';
  char* fim = nullptr;
  v = std::strtod(t.c_str(), &fim);
  return fim && *fim == '\0';
}

std::vector<String> Chaves(const String& lista) { return Funcoes::consulta::CodigosDaLista(lista); }

}  // namespace

TfmDesdobraAP::TfmDesdobraAP(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  fmDesdobraAP = this;
}

TfmDesdobraAP::~TfmDesdobraAP() {
  if (fmDesdobraAP == this) fmDesdobraAP = nullptr;
}

void TfmDesdobraAP::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TfmDesdobraAP::FormShow(TObject*) {
  const char* const titulos[] = {"AP", "Emissão", "Vencimento", "Valor", "Banco", "Classe", "Histórico", "Situação"};
  for (int c = 0; c < 8; ++c) stgDup->SetCells(c, 0, titulos[c]);
  stgDup->SetCells(0, 1, " ");
  const auto origens = Pagar::OrigensDesdobramento(Chaves(NumeroDup));
  int64_t total = 0;
  for (const auto& o : origens) total += std::llround(o.Saldo * 10000.0);
  if (!origens.empty()) {
    sBanco = origens.front().Banco;
    sClasse = origens.front().Classe;
    sHistorico = origens.front().Historico;
    sSituacao = origens.front().Situacao;
  }
  vValDup = double(total) / 10000.0;
  EdtValDup->SetValue(Pagar::Arred2(vValDup));
}

void TfmDesdobraAP::SomaDuplicatas() {
  int64_t soma = 0;
  for (int r = 1; r < stgDup->RowCount(); ++r) {
    double v = 0;
    if (LeValor(stgDup->Cells(3, r), v)) soma += std::llround(v * 10000.0);
  }
  EdtSomaDup->SetValue(Pagar::Arred2(double(soma) / 10000.0));
  EdtValSaldo->SetValue(Pagar::Arred2(EdtValDup->Value() - EdtSomaDup->Value()));
}

void TfmDesdobraAP::stgDupExit(TObject*) { SomaDuplicatas(); }

void TfmDesdobraAP::edtDiaExit(TObject*) { btGerarClick(nullptr); }

void TfmDesdobraAP::btGerarClick(TObject*) {
  const int n = int(StrToInt(Trim(edtNrParcelas->Text())));
  const int dia = int(StrToInt(Trim(edtDia->Text())));
  if (n <= 0 || dia <= 0) return;
  const auto plano = Pagar::PlanoDesdobramento(vValDup, n, dia, Date());
  const auto origens = Pagar::OrigensDesdobramento(Chaves(NumeroDup));
  const TDateTime emissao = origens.empty() ? 0 : origens.front().Emissao;
  stgDup->SetRowCount(n + 1);
  for (int i = 0; i < n; ++i) {
    const int r = i + 1;
    stgDup->SetCells(0, r, Funcoes::Proximo("PAGTO", "NUM_AP", 6));
    stgDup->SetCells(1, r, emissao > 0 ? FormatDateTime("dd/mm/yyyy", emissao) : String());
    stgDup->SetCells(2, r, FormatDateTime("dd/mm/yyyy", plano[size_t(i)].Vencto));
    stgDup->SetCells(3, r, FormatFloat("#,##0.00", plano[size_t(i)].Valor));
    stgDup->SetCells(4, r, sBanco);
    stgDup->SetCells(5, r, sClasse);
    stgDup->SetCells(6, r, sHistorico);
    stgDup->SetCells(7, r, sSituacao);
  }
  EdtSomaDup->SetValue(Pagar::Arred2(vValDup));
  EdtValSaldo->SetValue(0);
}

void TfmDesdobraAP::BitBtn1Click(TObject*) { SetModalResult(mrCancel); }

void TfmDesdobraAP::btn_gravaClick(TObject*) {
  SomaDuplicatas();
  auto erro = [&](const String& texto) { Application->MessageBox(texto, kTitulo, MB_ICONERROR); };
  if (std::llround(EdtSomaDup->Value() * 100) != std::llround(EdtValDup->Value() * 100)) {
    erro("O Valor da soma das duplicatas precisa ser o mesmo da duplicata.");
    return;
  }
  std::vector<Pagar::TParcelaDesdobra> parcelas;
  for (int r = 1; r < stgDup->RowCount(); ++r) {
    Pagar::TParcelaDesdobra p;
    p.NumAp = Trim(stgDup->Cells(0, r));
    if (p.NumAp.empty()) {
      erro("Número da AP não pode ser vazio.");
      return;
    }
    if (p.NumAp.size() > 6) {
      erro("Número da AP não pode ser maior que 6 dígitos.");
      return;
    }
    if (Funcoes::consulta::Usa("PAGTO", "NUM_AP", p.NumAp)) {
      erro("AP número: " + p.NumAp + " já existe, impossível continuar.");
      stgDup->SetRow(r);
      return;
    }
    if (!TVXDateEdit::TextoEhData(Trim(stgDup->Cells(1, r)), &p.Emissao) ||
        !TVXDateEdit::TextoEhData(Trim(stgDup->Cells(2, r)), &p.Vencto)) {
      erro("Vencimento Inválido.");
      return;
    }
    if (p.Emissao > p.Vencto) {
      Application->MessageBox("Vencimento menor que a emissão. Impossível Continuar.", Caption(), MB_ICONINFORMATION);
      return;
    }
    if (!LeValor(stgDup->Cells(3, r), p.Valor) || p.Valor <= 0) {
      erro("Valor Inválido.");
      return;
    }
    p.Banco = Trim(stgDup->Cells(4, r));
    p.Classe = Trim(stgDup->Cells(5, r));
    p.Historico = Trim(stgDup->Cells(6, r));
    p.Situacao = Trim(stgDup->Cells(7, r));
    struct Checa {
      const String& v;
      const char *raiz, *coluna, *mensagem;
    } const checas[] = {{p.Banco, "CADBAN", "BANCO", "Banco Inválido."},
                        {p.Classe, "SUBGRUPO", "CODIGO", "Classe Inválida."},
                        {p.Historico, "HISTCP", "HISTORICO", "Histórico Inválido."},
                        {p.Situacao, "TABSIT", "CODIGO", "Situação Inválida."}};
    for (const Checa& c : checas)
      if (!c.v.empty() && !Funcoes::consulta::Usa(c.raiz, c.coluna, c.v)) {
        erro(c.mensagem);
        return;
      }
    parcelas.push_back(p);
  }
  if (Application->MessageBox("Tem certeza que deseja continuar?", kTitulo, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
      IDYES)
    return;
  try {
    Pagar::GravaDesdobramento(Pagar::OrigensDesdobramento(Chaves(NumeroDup)), parcelas, EdtObs->Text(), this);
  } catch (const EAbort&) {
    SetModalResult(mrOk);
    return;
  } catch (const std::exception& e) {
    erro(e.what());
    return;
  }
  if (fmBaixaPeriodo) fmBaixaPeriodo->LimpaLista();
  SetModalResult(mrOk);
}
