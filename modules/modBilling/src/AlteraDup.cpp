#include "AlteraDup.h"

#include <cmath>

#include "FatComum.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Log.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using fat::Centavos;

thread_local TfmAlteraDup* fmAlteraDup = nullptr;

VX_LAYOUT(TfmAlteraDup,
          VX_MEMBERS(EdtEmissao, edtParcelas, EdtDiaVenc, EdtCarencia, EdtDias, EdtTotal, BitBtn3, btnPConfirma, BitBtn1,
                     BitBtn2, VXDBGrid1, TbDupli, dsDupli, PqSituacao, PqHistorico, PqCondicao)
              VX_HANDLERS(FormShow, BitBtn3Click, BitBtn1Click, BitBtn2Click, btnPConfirmaClick, VXDBGrid1KeyDown,
                          PqSituacaoFechaPesquisa, PqHistoricoFechaPesquisa, PqCondicaoFechaPesquisa))

namespace {

const char* const kTela = "FATURAMENTO DUPLICATAS";

TField* F(TDataSet* d, const char* n) { return d->FieldByName(n); }

int Inteiro(const String& s, int padrao) {
  int64_t v = 0;
  return TryStrToInt(Trim(s), v) ? int(v) : padrao;
}

String DataOuVazio(TField* f) { return f->IsNull() || f->AsDateTime() < 1 ? String() : fat::DataTexto(f->AsDateTime()); }

int DiasEntre(TDateTime de, TDateTime ate) { return int(std::floor(ate) - std::floor(de)); }

}  // namespace

TfmAlteraDup::TfmAlteraDup(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  fmAlteraDup = this;
  struct Def {
    const char* nome;
    TFieldType tipo;
    int tamanho;
  };
  const Def defs[] = {{"Duplicata", ftString, 12}, {"Vencimento", ftDate, 0},     {"Valor", ftCurrency, 0},
                      {"CodSit", ftString, 2},     {"DescSit", ftString, 30},     {"CodHist", ftString, 4},
                      {"DescHist", ftString, 30},  {"Frete", ftCurrency, 0},      {"IPI", ftCurrency, 0},
                      {"ST", ftCurrency, 0},       {"Soma", ftString, 1},         {"Dias", ftInteger, 0},
                      {"Vencimento_Orig", ftDate, 0}};
  for (const Def& d : defs) TbDupli->FieldDefs().Add(d.nome, d.tipo, d.tamanho);
  TbDupli->CreateDataSet();
  TbDupli->SetIndexFieldNames("Dias;Duplicata");
  TbDupli->OnNewRecord = [this](TDataSet* d) { TbDupliNewRecord(d); };
  sParamFAT260 = Funcoes::BuscaParametro("FAT", 260);
}

TfmAlteraDup::~TfmAlteraDup() {
  if (fmAlteraDup == this) fmAlteraDup = nullptr;
}

int TfmAlteraDup::Informa(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

String TfmAlteraDup::Numero(int k) const { return FDupDemo + FNota + Funcoes::SepDupli() + IntToStr(k); }

TDateTime TfmAlteraDup::DiaVencimento(int D, int k, TDateTime B) {
  int a = 0, m = 0, d = 0;
  DecodeDate(B, a, m, d);
  int meses = m - 1 + k + (D < d ? 1 : 0);
  int ano = a + meses / 12;
  int mes = meses % 12 + 1;
  static const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int ultimo = dias[mes - 1];
  if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0)) ultimo = 29;
  return EncodeDate(uint16_t(ano), uint16_t(mes), uint16_t(std::min(std::max(D, 1), ultimo)));
}

void TfmAlteraDup::TbDupliNewRecord(TDataSet*) {
  // A row the user adds in the grid follows the others' numbering.
  if (!VXDBGrid1->Focused()) return;
  F(TbDupli, "Duplicata")->SetAsString(Numero(TbDupli->RecordCount() + 1));
  F(TbDupli, "Soma")->SetAsString("S");
}

void TfmAlteraDup::ApagaLinha(bool auditada) {
  if (auditada)
    Funcoes::GeraLog(kTela,
                     "EXCLUSAO DE DUPLICATA " + F(TbDupli, "Duplicata")->AsString() + " VENCIMENTO " +
                         DataOuVazio(F(TbDupli, "Vencimento_Orig")),
                     Funcoes::oplAlteracao, FNota);
  TbDupli->Delete();
}

void TfmAlteraDup::RecalculaDuplicatas() {
  if (TbDupli->State() == dsEdit || TbDupli->State() == dsInsert) TbDupli->Post();
  if (!TbDupli->Locate("Soma", Variant(String("S")))) {
    Informa("Selecione uma duplicata para aplicar Frete e IPI.");
    Abort();
  }
  int n = 0, m = 0;
  TbDupli->First();
  while (!TbDupli->Eof()) {
    if (Trim(F(TbDupli, "Duplicata")->AsString()).empty()) {
      ApagaLinha();
      continue;
    }
    ++n;
    if (F(TbDupli, "Soma")->AsString() == "S") ++m;
    TbDupli->Next();
  }
  if (n == 0) {
    // Every number was blanked: there is nothing to divide the value among.
    Informa("Nenhuma duplicata numerada. Informe o número das duplicatas.");
    Abort();
  }
  const double ipi = m ? Centavos(FIPI / m) : 0, frete = m ? Centavos(FFrete / m) : 0;
  const double valor = Centavos(FValor / n), st = Centavos(FSubst / n);
  double valorDado = 0, freteDado = 0, ipiDado = 0;
  int i = 0;
  for (TbDupli->First(); !TbDupli->Eof(); TbDupli->Next()) {
    ++i;
    const bool soma = F(TbDupli, "Soma")->AsString() == "S";
    TbDupli->Edit();
    if (i < n) {
      if (soma) {
        F(TbDupli, "Valor")->SetAsFloat(Centavos(valor + ipi + frete));
        F(TbDupli, "Frete")->SetAsFloat(frete);
        F(TbDupli, "IPI")->SetAsFloat(ipi);
        freteDado += frete;
        ipiDado += ipi;
      } else {
        F(TbDupli, "Valor")->SetAsFloat(valor);
        F(TbDupli, "Frete")->SetAsFloat(0);
        F(TbDupli, "IPI")->SetAsFloat(0);
      }
      valorDado += valor;
    } else if (soma) {
      F(TbDupli, "Valor")->SetAsFloat(Centavos((FIPI - ipiDado) + (FValor - valorDado) + (FFrete - freteDado)));
      F(TbDupli, "Frete")->SetAsFloat(Centavos(FFrete - freteDado));
      F(TbDupli, "IPI")->SetAsFloat(Centavos(FIPI - ipiDado));
    } else {
      F(TbDupli, "Valor")->SetAsFloat(Centavos(FValor - valorDado));
      F(TbDupli, "Frete")->SetAsFloat(0);
      F(TbDupli, "IPI")->SetAsFloat(0);
    }
    F(TbDupli, "DescSit")->SetAsString(fat::Coluna("TABSIT", "CODIGO", F(TbDupli, "CodSit")->AsString(), "DESCRICAO"));
    F(TbDupli, "DescHist")
        ->SetAsString(fat::Coluna("HISTCP", "HISTORICO", F(TbDupli, "CodHist")->AsString(), "DESCRICAO"));
    F(TbDupli, "ST")->SetAsFloat(0);
    TbDupli->Post();
  }
  const String fat240 = Trim(Funcoes::BuscaParametro("FAT", 240));
  if (fat240 == "D") {
    TbDupli->First();
    TbDupli->Edit();
    F(TbDupli, "Valor")->SetAsFloat(Centavos(F(TbDupli, "Valor")->AsFloat() + FSubst));
    F(TbDupli, "ST")->SetAsFloat(Centavos(FSubst));
    TbDupli->Post();
  } else if (fat240 == "R") {
    double dado = 0;
    i = 0;
    for (TbDupli->First(); !TbDupli->Eof(); TbDupli->Next()) {
      ++i;
      const double parte = i < n ? st : Centavos(FSubst - dado);
      TbDupli->Edit();
      F(TbDupli, "Valor")->SetAsFloat(Centavos(F(TbDupli, "Valor")->AsFloat() + parte));
      F(TbDupli, "ST")->SetAsFloat(parte);
      TbDupli->Post();
      dado += parte;
    }
  }
  TbDupli->First();
  edtParcelas->SetText(IntToStr(TbDupli->RecordCount()));
  EdtEmissao->SetDate(FEmissao);
  EdtCarencia->SetText(IntToStr(FCarencia));
}

void TfmAlteraDup::FormShow(TObject*) {
  const String fat240 = Trim(Funcoes::BuscaParametro("FAT", 240));
  EdtTotal->SetValue(FValor + FIPI + FFrete + ((fat240 == "R" || fat240 == "D") ? FSubst : 0));
  EdtEmissao->SetDate(FEmissao);
  EdtCarencia->SetText(IntToStr(FCarencia));
  for (TbDupli->First(); !TbDupli->Eof(); TbDupli->Next()) {
    TbDupli->Edit();
    F(TbDupli, "Vencimento_Orig")->SetAsDateTime(F(TbDupli, "Vencimento")->AsDateTime());
    TbDupli->Post();
  }
  TbDupli->First();
}

void TfmAlteraDup::BitBtn3Click(TObject*) {
  String sit, hist;
  if (!TbDupli->IsEmpty()) {
    TbDupli->First();
    sit = F(TbDupli, "CodSit")->AsString();
    hist = F(TbDupli, "CodHist")->AsString();
  }
  const int dia = Inteiro(EdtDiaVenc->Text(), 0), intervalo = Inteiro(EdtDias->Text(), 0);
  TDateTime venc = dia != 0 ? DiaVencimento(dia, 0, FEmissao) : FEmissao + FCarencia + intervalo;
  while (!TbDupli->IsEmpty()) {
    TbDupli->First();
    ApagaLinha();
  }
  const int parcelas = Inteiro(edtParcelas->Text(), 1);
  for (int k = 1; k <= parcelas; ++k) {
    const TDateTime data = sParamFAT260 == "S" ? Funcoes::VerificaDiaUtil(venc) : venc;
    TbDupli->Append();
    F(TbDupli, "Vencimento")->SetAsDateTime(data);
    F(TbDupli, "Soma")->SetAsString("S");
    F(TbDupli, "Duplicata")->SetAsString(Numero(k));
    F(TbDupli, "Dias")->SetAsInteger(DiasEntre(FEmissao, data));
    F(TbDupli, "CodSit")->SetAsString(sit);
    F(TbDupli, "CodHist")->SetAsString(hist);
    TbDupli->Post();
    venc = dia != 0 ? DiaVencimento(dia, k, FEmissao) : venc + intervalo;
  }
  RecalculaDuplicatas();
}

void TfmAlteraDup::BitBtn1Click(TObject*) { RecalculaDuplicatas(); }

void TfmAlteraDup::BitBtn2Click(TObject*) {
  if (TbDupli->IsEmpty()) return;
  if (TbDupli->RecordCount() == 1) {
    Informa("Única duplicata. Impossível excluir.");
    return;
  }
  ApagaLinha();
}

void TfmAlteraDup::PqSituacaoFechaPesquisa(TObject*) {
  if (TbDupli->IsEmpty()) return;
  TbDupli->Edit();
  F(TbDupli, "CodSit")->SetAsString(fat::Texto(PqSituacao->RetornoPesquisa("CODIGO")));
}

void TfmAlteraDup::PqHistoricoFechaPesquisa(TObject*) {
  if (TbDupli->IsEmpty()) return;
  TbDupli->Edit();
  F(TbDupli, "CodHist")->SetAsString(fat::Texto(PqHistorico->RetornoPesquisa("HISTORICO")));
}

void TfmAlteraDup::PqCondicaoFechaPesquisa(TObject*) {
  const String cond = fat::Texto(PqCondicao->RetornoPesquisa("CODCOND"));
  auto r = fat::Abre("SELECT NRPAR, NRDIA, PRAZOINI FROM " + Funcoes::DBLocal("CONDICAO") + " WHERE CODCOND = :C",
                     {{"C", cond}}, 1);
  if (r.empty()) return;
  const int parcelas = int(fat::Numero(r[0][0])), intervalo = int(fat::Numero(r[0][1]));
  const int inicio = int(fat::Numero(r[0][2]));
  String sit, hist;
  if (!TbDupli->IsEmpty()) {
    sit = F(TbDupli, "CodSit")->AsString();
    hist = F(TbDupli, "CodHist")->AsString();
  }
  while (!TbDupli->IsEmpty()) {
    TbDupli->First();
    ApagaLinha();
  }
  const String prefixo =
      Tabela->tbEmpresa->Active() ? Trim(Tabela->tbEmpresa->FieldByName("EMP_DUPLI_DEMO")->AsString()) : String();
  TDateTime venc = FEmissao + inicio;
  for (int k = 1; k <= parcelas; ++k) {
    if (k > 1) venc += double(intervalo);
    TbDupli->Append();
    F(TbDupli, "Vencimento")->SetAsDateTime(venc);
    F(TbDupli, "Dias")->SetAsInteger(DiasEntre(FEmissao, venc));
    F(TbDupli, "Duplicata")->SetAsString(prefixo + FNota + Funcoes::SepDupli() + IntToStr(k));
    F(TbDupli, "CodSit")->SetAsString(sit);
    F(TbDupli, "CodHist")->SetAsString(hist);
    F(TbDupli, "Soma")->SetAsString("S");
    TbDupli->Post();
  }
  RecalculaDuplicatas();
}

void TfmAlteraDup::VXDBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  TField* campo = VXDBGrid1->SelectedField();
  if (!campo || TbDupli->IsEmpty()) return;
  const String nome = campo->FieldName();
  if (Key == VK_F4) {
    if (SameText(nome, "CodSit")) PqSituacao->AbrePesquisa();
    if (SameText(nome, "CodHist")) PqHistorico->AbrePesquisa();
    return;
  }
  if (Key != VK_TAB) return;
  if (TbDupli->State() == dsEdit || TbDupli->State() == dsInsert) TbDupli->Post();
  if (SameText(nome, "CodSit") || SameText(nome, "CodHist")) {
    const bool sit = SameText(nome, "CodSit");
    const String desc = sit ? fat::Coluna("TABSIT", "CODIGO", campo->AsString(), "DESCRICAO")
                            : fat::Coluna("HISTCP", "HISTORICO", campo->AsString(), "DESCRICAO");
    const bool existe = sit ? Funcoes::ExisteChave("TABSIT", "CODIGO", campo->AsString())
                            : Funcoes::ExisteChave("HISTCP", "HISTORICO", campo->AsString());
    if (!existe) {
      Informa(sit ? "Situação inválida." : "Histórico inválida.");
      Key = 0;
      return;
    }
    TbDupli->Edit();
    F(TbDupli, sit ? "DescSit" : "DescHist")->SetAsString(desc);
  } else if (SameText(nome, "Vencimento")) {
    TbDupli->Edit();
    F(TbDupli, "Dias")->SetAsInteger(DiasEntre(FEmissao, F(TbDupli, "Vencimento")->AsDateTime()));
  } else if (SameText(nome, "Dias")) {
    TbDupli->Edit();
    if (F(TbDupli, "Dias")->AsInteger() >= 0)
      F(TbDupli, "Vencimento")->SetAsDateTime(FEmissao + double(F(TbDupli, "Dias")->AsInteger()));
  }
}

void TfmAlteraDup::btnPConfirmaClick(TObject*) {
  if (TbDupli->State() == dsEdit || TbDupli->State() == dsInsert) TbDupli->Post();
  double soma = 0;
  for (TbDupli->First(); !TbDupli->Eof(); TbDupli->Next()) {
    const String numero = F(TbDupli, "Duplicata")->AsString();
    if (F(TbDupli, "Valor")->AsFloat() <= 0) return (void)Informa("Valor da Duplicata inválido.");
    if (Funcoes::ExisteChave("RECEBER", "NUMERO", Trim(numero)))
      return (void)Informa("Número da Duplicata já cadastrado.");
    if (Trim(numero).empty()) return (void)Informa("Número da Duplicata inválido.");
    if (std::floor(F(TbDupli, "Vencimento")->AsDateTime()) < std::floor(FEmissao))
      return (void)Informa("Data de vencimento menor que a emissão.");
    if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", F(TbDupli, "CodHist")->AsString()))
      return (void)Informa("Histórico inválido.");
    if (!Funcoes::ExisteChave("TABSIT", "CODIGO", F(TbDupli, "CodSit")->AsString()))
      return (void)Informa("Situação inválida.");
    if (Pos(FNota, numero) != 1 && Pos(FNota, numero) != 2 &&
        Informa("Numero da duplicata não confere com o numero da nota fiscal. Deseja continuar?",
                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return;
    soma += F(TbDupli, "Valor")->AsFloat();
  }
  soma = Centavos(soma);
  const double total = Centavos(EdtTotal->Value());
  const double minimo =
      Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName("EMP_MINFAT")->AsFloat() : 0;
  TbDupli->First();
  if (minimo > 0 && F(TbDupli, "Valor")->AsFloat() < minimo) {
    if (Informa("Valor da duplicata está abaixo do mínimo estipulado na empresa.\r\nDeseja recalcular?",
                MB_YESNO | MB_ICONQUESTION) == IDYES) {
      Funcoes::GeraLog(kTela, "ALTERACAO NO NUMERO DE PARCELAS", Funcoes::oplAlteracao, FNota);
      if (Trim(Funcoes::BuscaParametro("FAT", 300)) == "N") {
        PqCondicao->AbrePesquisa();
        return;
      }
      for (;;) {
        TbDupli->First();
        if (F(TbDupli, "Valor")->AsFloat() >= minimo || TbDupli->RecordCount() <= 1) break;
        TbDupli->Last();
        ApagaLinha();
        RecalculaDuplicatas();
      }
      TbDupli->First();
      return;
    }
    if (!Funcoes::Acessa("TfmAlteraDup", 'A', "1")) return;
  }
  auto auditaVencimentos = [&] {
    for (TbDupli->First(); !TbDupli->Eof(); TbDupli->Next()) {
      TField* orig = F(TbDupli, "Vencimento_Orig");
      const TDateTime v = F(TbDupli, "Vencimento")->AsDateTime();
      if (orig->IsNull() || std::floor(orig->AsDateTime()) != std::floor(v))
        Funcoes::GeraLog(kTela,
                         "ALTERACAO DA DUPLICATA " + F(TbDupli, "Duplicata")->AsString() + " SITUACAO: " +
                             F(TbDupli, "CodSit")->AsString() + " DATA VENC.: " + fat::DataTexto(v),
                         Funcoes::oplAlteracao, FNota);
    }
    TbDupli->First();
  };
  if (soma == total) {
    auditaVencimentos();
    SetModalResult(mrOk);
    return;
  }
  if (Informa("Atenção. Valor das duplicatas difere do valor da Nota Fiscal.\r\nValor da Nota: R$ " +
                  FormatFloat("#,##0.00", total) + "\r\nValor das Duplicatas: R$ " + FormatFloat("#,##0.00", soma) +
                  "\r\nDiferença: R$ " + FormatFloat("#,##0.00", total - soma) + "\r\n\r\nDeseja continuar?",
              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  if (!Funcoes::Acessa("TfmAlteraDup", 'A', "1")) return;
  TbDupli->First();
  Funcoes::GeraLog(kTela, "ALTERACAO DE DUPLICATAS", Funcoes::oplMovimentacao, F(TbDupli, "Duplicata")->AsString());
  auditaVencimentos();
  SetModalResult(mrOk);
}
