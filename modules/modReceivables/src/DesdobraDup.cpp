#include "DesdobraDup.h"

#include <cmath>

#include "Contabil.h"
#include "FuncaoRec.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Regras/Desdobra.h"
#include "Regras/Lote.h"
#include "Regras/Titulos.h"
#include "VXCurrencyEdit.h"
#include "VXDatabase.h"
#include "vcl/dialogs.h"
#include "vcl/grids.h"
#include "vcl/props.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TfmDesdobraDup,
          VX_MEMBERS(edtNrParcelas, edtDia, edtTaxa, EdtCondicao, cbJComp, stgDup, EdtValor, EdtSoma, EdtDiferenca,
                     BitBtn2, btn_grava, BitBtn1)
              VX_HANDLERS(FormShow, EdtCondicaoExit, cbJCompClick, BitBtn2Click, stgDupExit, btn_gravaClick,
                          BitBtn1Click))

namespace {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;
using Receber::Arred2;

const char* const kTitulo = "Desdobramento Duplicatas";
enum { cNumero, cEmissao, cVencimento, cValor, cBanco, cClasse, cHistorico, cSituacao, cComissao, cColunas };

// The source titles' columns the instalments copy (first title first).
const char* const kColunas =
    "NUMERO, CODCLI, FATURA, QUANT, CODREP, COM1, COM2, VAL_IPI, DESPESAS, VAL_SUBST, PEDIDO, TAXA, NUM_CX, "
    "DT_EMISSAO, OBS, BANCO, CLASSE, HISTORICO, SITUACAO, VALOR2, DT_VENCTO";
enum {
  tNumero, tCodCli, tFatura, tQuant, tCodRep, tCom1, tCom2, tIpi, tDespesas, tSubst, tPedido, tTaxa, tNumCx,
  tEmissao, tObs, tBanco, tClasse, tHistorico, tSituacao, tValor2, tVencto, tSaldo, tExisteRecb
};

double NumeroCelula(const String& s) { return Funcoes::consulta::NumeroTexto(StringReplace(s, ".", "", true)); }
bool DataCelula(const String& s, TDateTime& d) { return TryStrToDate(Trim(s), d); }

}  // namespace

TfmDesdobraDup::TfmDesdobraDup(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmDesdobraDup::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TForm::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TfmDesdobraDup, "NumeroDup", o.NumeroDup, o.NumeroDup = v.AsString()),
  };
  for (const auto& p : props) out.push_back(&p);
}

int TfmDesdobraDup::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, kTitulo, flags);
}

std::vector<String> TfmDesdobraDup::Numeros() const {
  std::vector<String> r;
  String atual;
  for (char c : std::string(NumeroDup) + ",") {
    if (c == ',') {
      if (!Trim(atual).empty()) r.push_back(Trim(atual));
      atual.clear();
    } else if (c != '\'') {
      atual += c;
    }
  }
  return r;
}

static Funcoes::consulta::Linhas Titulos(const std::vector<String>& numeros) {
  Funcoes::consulta::Parametros p;
  const String em = Funcoes::consulta::CondicaoEm("R.NUMERO", "N", numeros, p);
  return Abre("SELECT " + String(kColunas) + ", " + Receber::SaldoSQL("R") + ", (SELECT MAX('S') FROM " +
                  Funcoes::DBLocal("RECEBERB") + " B WHERE B.NUMERO = R.NUMERO) FROM " + Funcoes::DBLocal("RECEBER") +
                  " R WHERE 1 = 1 " + em + " ORDER BY R.NUMERO",
              p);
}

void TfmDesdobraDup::FormShow(TObject*) {
  stgDup->Options.Include(goEditing);
  stgDup->SetColCount(cColunas);
  stgDup->SetRowCount(2);
  const char* titulos[] = {"Duplicata", "Emissão", "Vencimento", "Valor", "Banco", "Classe", "Histórico", "Situação",
                           "Comissão Fat."};
  for (int c = 0; c < cColunas; ++c) stgDup->SetCells(c, 0, titulos[c]);
  vValDup = vJurosComp = 0;
  const auto t = Titulos(Numeros());
  for (const auto& l : t) {
    const double saldo = Numero(l[tSaldo]);
    vValDup += std::round(saldo * 10000) / 10000;
    const TDateTime venc = l[tVencto].IsNull() ? Date() : l[tVencto].AsDateTime();
    const int dias = Receber::Dias(venc, Date());
    vJurosComp += Receber::JurosCompostos(saldo, Numero(l[tTaxa]) / 100, dias) - saldo;
  }
  if (!t.empty()) {
    sgBanco = Texto(t[0][tBanco]);
    sgClasse = Texto(t[0][tClasse]);
    sgHistorico = Texto(t[0][tHistorico]);
    sgSituacao = Texto(t[0][tSituacao]);
  }
  EdtValor->SetValue(Arred2(vValDup));
  Soma();
}

void TfmDesdobraDup::EdtCondicaoExit(TObject*) {
  const String c = Trim(EdtCondicao->Text());
  if (c.empty()) return;
  auto l = Abre("SELECT NRPAR, NRDIA, TAXA FROM " + Funcoes::DBLocal("CONDICAO") + " WHERE CODCOND = :C",
                {{"C", Variant(StrToIntDef(c, -1))}}, 1);
  if (l.empty()) return;
  edtNrParcelas->SetText(IntToStr(int(Numero(l[0][0]))));
  edtDia->SetText(IntToStr(int(Numero(l[0][1]))));
  edtTaxa->SetText(FormatFloat("0.00", Numero(l[0][2])));
  vTaxa = Numero(l[0][2]) / 100;
  const double total = Receber::TotalParcelas(vValDup, vJurosComp, vTaxa, cbJComp->Checked());
  EdtValor->SetValue(total);
  EdtDiferenca->SetValue(total);
}

void TfmDesdobraDup::cbJCompClick(TObject*) {
  if (!EdtValor) return;
  const double total = Receber::TotalParcelas(vValDup, vJurosComp, vTaxa, cbJComp->Checked());
  EdtValor->SetValue(total);
  if (cbJComp->Checked()) EdtDiferenca->SetValue(total);
}

void TfmDesdobraDup::BitBtn2Click(TObject*) {
  const auto t = Titulos(Numeros());
  if (t.empty()) return;
  const int nr = StrToIntDef(Trim(edtNrParcelas->Text()), 0), dia = StrToIntDef(Trim(edtDia->Text()), 0);
  std::vector<TDateTime> vencimentos;
  if (nr > 0 && dia > 0) {
    vencimentos = Receber::VencimentosNoDia(nr, dia, Date());
  } else {
    std::vector<String> campos;
    for (int i = 1; i <= 20; ++i)
      if (auto* e = dynamic_cast<TEdit*>(FindComponent("EdtPgt" + IntToStr(i)))) campos.push_back(e->Text());
    for (int d : Receber::DiasDosCampos(campos)) vencimentos.push_back(Date() + d);
  }
  const int E = int(vencimentos.size());
  if (E == 0) return;
  const auto valores = Receber::ValoresParcelas(vValDup, vJurosComp, vTaxa, E, cbJComp->Checked());
  const String base = Texto(t[0][tNumero]);
  stgDup->SetRowCount(E + 1);
  for (int k = 1; k <= E; ++k) {
    stgDup->SetCells(cNumero, k, Receber::NumeroParcela(base, k));
    stgDup->SetCells(cEmissao, k, t[0][tEmissao].IsNull() ? String() : DateToStr(t[0][tEmissao].AsDateTime()));
    stgDup->SetCells(cVencimento, k, DateToStr(vencimentos[k - 1]));
    stgDup->SetCells(cValor, k, FormatFloat("#,##0.00", valores[k - 1]));
    stgDup->SetCells(cBanco, k, sgBanco);
    stgDup->SetCells(cClasse, k, sgClasse);
    stgDup->SetCells(cHistorico, k, sgHistorico);
    stgDup->SetCells(cSituacao, k, sgSituacao);
    stgDup->SetCells(cComissao, k, FormatFloat("0.00", Numero(t[0][tCom1])));
  }
  if (nr > 0 && dia > 0) {
    double s = 0;
    for (double v : valores) s += v;
    EdtValor->SetValue(Arred2(s));
  }
  EdtSoma->SetValue(EdtValor->Value());
  EdtDiferenca->SetValue(0);
}

void TfmDesdobraDup::Soma() {
  double s = 0;
  for (int r = 1; r < stgDup->RowCount(); ++r) s += NumeroCelula(stgDup->Cells(cValor, r));
  EdtSoma->SetValue(Arred2(s));
  EdtDiferenca->SetValue(Arred2(EdtValor->Value() - s));
}

void TfmDesdobraDup::stgDupExit(TObject*) { Soma(); }

void TfmDesdobraDup::BitBtn1Click(TObject*) { SetModalResult(mrCancel); }

void TfmDesdobraDup::btn_gravaClick(TObject*) {
  Soma();
  if (Arred2(EdtValor->Value()) != Arred2(EdtSoma->Value())) {
    Mensagem("O Valor da soma das duplicatas precisa ser o mesmo da duplicata.", MB_ICONINFORMATION);
    return;
  }
  const std::vector<String> numeros = Numeros();
  const auto t = Titulos(numeros);
  if (t.empty()) return;
  const auto& p = t[0];
  if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("REC_COM") +
                                      " WHERE NUMERO = :N AND DT_COMISSAO IS NOT NULL",
                                  {{"N", p[tNumero]}}) &&
      Application->MessageBox("Comissão já fechada. Deseja continuar?", Caption(),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  struct Parcela {
    String numero, banco, classe, historico, situacao;
    TDateTime emissao = 0, vencimento = 0;
    double valor = 0, comissao = 0;
  };
  std::vector<Parcela> parcelas;
  for (int r = 1; r < stgDup->RowCount(); ++r) {
    Parcela x;
    x.numero = Trim(stgDup->Cells(cNumero, r));
    if (x.numero.empty()) continue;
    auto falha = [&](const String& texto) {
      stgDup->SetRow(r);
      Mensagem(texto, MB_ICONERROR);
    };
    const bool emissaoOk = DataCelula(stgDup->Cells(cEmissao, r), x.emissao);
    if (!DataCelula(stgDup->Cells(cVencimento, r), x.vencimento)) return falha("Vencimento Inválido.");
    if (emissaoOk && std::floor(x.emissao) > Date() && std::floor(x.emissao) != std::floor(x.vencimento))
      return falha("Data de emissão maior que a data atual. Impossível continuar.");
    if (x.numero.size() > 12)
      return falha("Duplicata número: " + x.numero + " excedeu o numero de digitos. Impossível continuar.");
    if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("RECEBER") + " WHERE NUMERO = :N",
                                    {{"N", Variant(x.numero)}}))
      return falha("Duplicata número: " + x.numero + " já existe. Impossível continuar.");
    if (!emissaoOk) return falha("Data de Emissão Inválida para a Duplicata " + x.numero + ".");
    if (Contabil::PeriodoConciliado(x.emissao, "CX")) {
      stgDup->SetRow(r);
      return;
    }
    x.valor = Arred2(NumeroCelula(stgDup->Cells(cValor, r)));
    if (x.valor <= 0) return falha("Valor Inválido.");
    auto celula = [&](int c, const String& padrao) {
      const String v = Trim(stgDup->Cells(c, r));
      return v.empty() ? padrao : v;
    };
    x.banco = celula(cBanco, Texto(p[tBanco]));
    x.classe = celula(cClasse, Texto(p[tClasse]));
    x.historico = celula(cHistorico, Texto(p[tHistorico]));
    x.situacao = celula(cSituacao, Texto(p[tSituacao]));
    double com = 0;
    x.comissao = TryStrToFloat(Trim(stgDup->Cells(cComissao, r)), com) ? com : Numero(p[tCom1]);
    parcelas.push_back(x);
  }
  if (parcelas.empty()) return;
  String lista;
  for (const auto& n : numeros) lista += (lista.empty() ? "" : " - ") + n;
  lista = lista.substr(0, 90);
  TVXDatabase& db = Funcoes::consulta::Banco();
  try {
    TVXOperacao op(db);
    String anterior = "0";
    for (const Parcela& x : parcelas) {
      TRecDuplicata d(tpDuplicata);
      d.Numero = x.numero;
      d.CodCli = Texto(p[tCodCli]);
      d.Fatura = Texto(p[tFatura]);
      d.QtdePecas = Numero(p[tQuant]);
      d.CodRep = Texto(p[tCodRep]);
      d.Comissao2 = Currency(Numero(p[tCom2]));
      d.ValorIPI = Currency(Numero(p[tIpi]));
      d.Despesas = Currency(Numero(p[tDespesas]));
      d.ValorSubst = Currency(Numero(p[tSubst]));
      d.Pedido = Texto(p[tPedido]);
      d.Taxa = Currency(Numero(p[tTaxa]));
      d.NumeroCaixas = int(Numero(p[tNumCx]));
      d.Valor = Currency(EdtValor->Value());
      d.ValorFatura = d.ValorOriginal = Currency(x.valor);
      d.DataEmissao = x.emissao;
      d.DataVencimento = d.DataOriginal = d.DataPrevisao = x.vencimento;
      d.Banco = x.banco;
      d.Classe = x.classe;
      d.Historico = x.historico;
      d.Situacao = x.situacao;
      d.Comissao1 = Currency(x.comissao);
      d.Observacao = Trim((Texto(p[tObs]) + " REF. DPL - " + lista).substr(0, 250));
      d.TipoFat = "M";
      d.IncluiDuplicata();
      // VALOR2 is the instalment; VALOR the total split.
      Funcoes::consulta::Executa("UPDATE " + Funcoes::DBLocal("RECEBER") + " SET VALOR2 = :V, VAL_ORIGIN = :V, VALOR = :T"
                                 " WHERE NUMERO = :N",
                                 {{"V", Variant(x.valor)}, {"T", Variant(EdtValor->Value())}, {"N", Variant(x.numero)}});
      TRecComissoes com(ctDuplicata);
      com.SetCodigo(Texto(p[tNumero]));
      com.BuscaComissoes(false);
      TClientDataSet& rows = com.Comissoes();
      const String rep = Trim(Texto(p[tCodRep]));
      if (!rep.empty() && rows.Locate("CODREP", Variant(rep))) {
        rows.Edit();
        rows.FieldByName("COM1")->SetAsFloat(x.comissao);
        rows.Post();
      }
      com.GravarDados(x.numero);
      if (!Contabil::SetRateioClasse(x.numero, x.classe, "CR", Currency(x.valor), anterior, true, 0, true)) Abort();
      anterior = x.numero;
      Funcoes::GeraLog("RECEBER",
                       "DESDOBRAMENTO DA(S) DUPLICATA(S) NR " + lista + " Taxa: " + FloatToStr(vTaxa * 100) +
                           " Juros Comp.: " + (cbJComp->Checked() ? "S" : "N"),
                       Funcoes::oplMovimentacao, x.numero, this);
    }
    const String lancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
    for (const auto& l : t) {
      const double saldo = Arred2(Numero(l[tSaldo]));
      if (Texto(l[tExisteRecb]) == "S") {
        Funcoes::consulta::Executa("UPDATE " + Funcoes::DBLocal("RECEBER") + " SET VALOR2 = VALOR2 - :S WHERE NUMERO = :N",
                                   {{"S", Variant(saldo)}, {"N", l[tNumero]}});
        continue;
      }
      Funcoes::consulta::Executa("UPDATE " + Funcoes::DBLocal("RECEBER") +
                                     " SET STATUS = 'D', DT_STATUS = :D, VALOR_PAGO = :S WHERE NUMERO = :N",
                                 {{"D", Variant::FromDate(Date())}, {"S", Variant(saldo)}, {"N", l[tNumero]}});
      Funcoes::consulta::Executa(
          "INSERT INTO " + Funcoes::DBLocal("RECEBERB") +
              " (LANCAMENTO, NUMERO, VALOR2, DT_PAGTO, DT_CONT, HISTORICO, VALOR_PAGO, JUROS, VAL_DEV, QT_DEV, DESCONTO,"
              " DESCONTO2, DESCONTO3, DOCTO, OBS, COMISSAO) VALUES (:L, :N, :V2, :D, :D, '', :S, 0, 0, 0, 0, 0, 0, '',"
              " 'BAIXA REFERENTE A DESDOBRAMENTO', 'N')",
          {{"L", Variant(lancto)}, {"N", l[tNumero]}, {"V2", Variant(Numero(l[tValor2]))}, {"D", Variant::FromDate(Date())},
           {"S", Variant(saldo)}});
    }
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  SetModalResult(mrOk);
}
