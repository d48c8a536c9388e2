// "Confirmar" of the return invoice: the checks, the questions, the number, then the accounting, the
// lines, the instalments of the returned invoice, the header, the message lines, the effects on
// stock, orders and knitting balances and the reference to the returned document, written as one
// operation. A failure leaves nothing written, releases the number and keeps the entry on the screen.
#include <cmath>

#include "AlteraAP.h"
#include "ClassesSis/Estoque.h"
#include "Contabil.h"
#include "FatComum.h"
#include "FatDevolucao.h"
#include "FuncaoFat/Empenho.h"
#include "FuncaoFat/Numeracao.h"
#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Estoque.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

const char* const kTelaDev = "FATURAMENTO DE DEVOLUCAO";
const char* const kTelaDevDup = "FATURAMENTO DE DEVOLUCÃO";
const char* const kOperacoes[] = {"Devolver Duplicata", "Lançar Devolução", "Nenhuma"};

Variant DataDev(TDateTime d) { return Variant::FromDate(std::floor(d)); }

std::vector<TRecordValues> CopiaDev(TDataSet& d) {
  std::vector<TRecordValues> linhas;
  for (d.First(); !d.Eof(); d.Next()) {
    TRecordValues l;
    for (int i = 0; i < d.FieldCount(); ++i) l.push_back(d.Fields().Fields(i)->Value());
    linhas.push_back(std::move(l));
  }
  return linhas;
}

void RestauraDev(TClientDataSet& d, const std::vector<TRecordValues>& linhas) {
  d.EmptyDataSet();
  for (const auto& l : linhas) d.AppendRecordValues(l);
}


int DiasVencimento(const String& s) {
  int64_t d = 0;
  return TryStrToInt(Trim(s), d) ? int(d) : 0;
}

}  // namespace

void TfmFatDevolucao::btnDConfirmaClick(TObject*) { Confirma(); }

double TfmFatDevolucao::FatorUnidade(const String& codigo, const String& unidade) const {
  String t = sParamCOM30 == "S" ? Coluna("MATERIAL", "CODIGO", codigo, "DIVISOR")
                                : Coluna("UNIDADE", "UNIDADE", unidade, "QTDE");
  const double f = NumeroTexto(StringReplace(t, ".", ","));
  return f == 0 ? 1 : f;
}

bool TfmFatDevolucao::Confirma() {
  if (TbNotaIten->State() == dsEdit || TbNotaIten->State() == dsInsert) TbNotaIten->Post();
  auto recusa = [&](const String& texto, TWinControl* foco) {
    if (!texto.empty()) Mensagem(texto);
    if (foco && foco->CanFocus()) SetActiveControl(foco);
    return false;
  };
  // 1-7. Checks.
  if (dteDEmissao->Date() < 1) return recusa("Data de emissão inválida.", dteDEmissao);
  const String natureza = Trim(edtDNatureza->Text());
  auto rn = Abre("SELECT ATIVO, TP_BASE, TIPO, DUPLI FROM " + Funcoes::DBLocal("NATUREZA") + " WHERE NATUREZA = :N",
                 {{"N", natureza}}, 1);
  if (rn.empty()) return recusa("Especifique a Natureza de operação.", edtDNatureza);
  if (Trim(Texto(rn[0][0])) == "N") return recusa("Natureza inativa.", edtDNatureza);
  const String tpBase = Trim(Texto(rn[0][1])), tipoNat = Trim(Texto(rn[0][2]));
  if (Vendas() && tpBase == "1") {
    edtDNatureza->SetText("");
    return recusa("Para devoluções de vendas, o tipo da Natureza de operação deve ser Entrada.", edtDNatureza);
  }
  if (!Vendas() && tpBase == "2") {
    edtDNatureza->SetText("");
    return recusa("Para devoluções de compras, o tipo da Natureza de operação deve ser Saída.", edtDNatureza);
  }
  const double pesoB = Num(edtDPeso_Bruto), pesoL = Num(edtDPeso_Liquido);
  if ((pesoB == 0 || pesoL == 0) &&
      Mensagem("Peso bruto ou Peso líquido inválido. Deseja continuar?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
          IDYES)
    return recusa("", pesoB == 0 ? edtDPeso_Bruto : edtDPeso_Liquido);
  if (tipoNat == "D" && !Funcoes::ExisteChave("MENSAGEM", "CODMEN", Trim(EdtCodMot->Text())))
    return recusa("Motivo Inválido.", EdtCodMot);
  const int operacao = cmbOperDupli->ItemIndex() < 0 ? 2 : cmbOperDupli->ItemIndex();
  if (UpperCase(Trim(Texto(rn[0][3]))) == "S" || operacao == 1) {
    if (!Funcoes::ExisteChave("SUBGRUPO", "CODIGO", Trim(EdtCodClasse->Text())))
      return recusa("Classe Gerencial inválida.", EdtCodClasse);
    if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", Trim(EdtCodHist->Text())))
      return recusa("Histórico inválido.", EdtCodHist);
    if (Trim(edtDSitDuplicata->Text()).empty()) return recusa("Situação inválida.", edtDSitDuplicata);
    if (Trim(EdtBanco->Text()).empty()) return recusa("Banco inválido.", EdtBanco);
  }
  // 8-10. Totals, schedule, the spread over the payables, the commission of the returned invoice.
  GeraTotalDevolucao();
  GeraDuplicatasDevolucao();
  if (!Vendas() && operacao == 0 && !TbDupli->IsEmpty() && !DistribuiDevolucao()) return false;
  const String notaDev = Trim(edtDNotaDevo->Text()), cliente = Trim(edtDCodCliente->Text());
  const double comissao = Numero(Primeiro("SELECT COM2 FROM " + Funcoes::DBLocal("RECEBER") +
                                              " WHERE FATURA = :F ORDER BY NUMERO",
                                          {{"F", notaDev}}));
  // 11-14. Questions and the stock check.
  if (Mensagem("Gravar a Nota?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return false;
  Ocupado espera(this);
  if (edtDTotalNota->Value() == 0) return recusa("Sem Itens para Faturar.", nullptr);
  bool moveEstoque = false;
  for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next())
    if (Item("Mov_Est")->AsString() == "S") {
      moveEstoque = Mensagem("Voltar Estoque?", MB_YESNO | MB_ICONWARNING) == IDYES;
      break;
    }
  if (!Vendas() && moveEstoque)
    for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next()) {
      const bool material = Item("Tipo")->AsString() == "M";
      const double fator = material ? FatorUnidade(Item("Codigo")->AsString(), Item("Unidade")->AsString()) : 1;
      const double precisa = Item("Qtde")->AsFloat() * fator;
      const double tem = Funcoes::QtdeEstoque(Item("Codigo")->AsString(), Item("Cor")->AsString(),
                                              Item("Tamanho")->AsString(), Item("Lote")->AsString(),
                                              Item("Deposito")->AsString(), "1", material ? "M" : "P");
      if (tem < precisa)
        return recusa("Estoque insuficiente no item abaixo:\r  Código: " + Item("Codigo")->AsString() +
                          "\r  Cor: " + Item("Cor")->AsString() + "\r  Tamanho: " + Item("Tamanho")->AsString() + ".",
                      nullptr);
    }
  // 15. The number (given up in its dialog: the confirmation ends as at the question).
  String nota;
  try {
    nota = FuncaoFat::ProximaNotaFiscal(Trim(EdtSerie->Text()), false, DBFaturamento);
  } catch (const EAbort&) {
    return false;
  }
  if (nota.empty()) return false;
  vNota = nota;

  const auto empenhoAntes = CopiaDev(*TbEmpenho);
  const auto itensAntes = CopiaDev(*TbNotaIten);
  const auto dupliAntes = CopiaDev(*TbDupli);
  String passo;
  bool recusada = false;
  try {
    TVXOperacao op(Banco());
    // 17. Accounting.
    {
      TContabil contabil;
      contabil.SetDatabase(&Banco());
      const TDateTime emissao = std::floor(dteDEmissao->Date());
      const double total = edtDTotalNota->Value();
      const std::pair<const char*, double> valores[] = {
          {"VF", total},
          {"CM", total / 100 * comissao},
          {"IC", EdtValICMS->Value()},
          {"IP", edtDTotalIPI->Value()},
          {"PI", EdtValPIS->Value()},
          {"CO", EdtValCOFINS->Value()},
          {"ES", EdtTotCusto->Value()},
          {"IR", EdtValICMSRem->Value()},
          {"ID", EdtValICMSDest->Value()},
          {"DF", EdtValTotDif->Value()},
          {"ST", EdtValST->Value()},
          {"DB", total / 100 * EdtBonif->Value()}};
      for (const auto& [codigo, valor] : valores)
        contabil.SetContabilidadeFiscal(nota, "D", natureza, cliente, Trim(EdtCodClasse->Text()), codigo, valor,
                                        emissao);
      if (!contabil.ConfirmaDadosContabilidade(0)) {
        recusada = true;
      } else {
        Funcoes::GeraLog(kTelaDev,
                         "FATURA DE DEVOLUCAO " + nota + (moveEstoque ? " VOLTOU" : " NÃO VOLTOU") +
                             " ESTOQUE DA NF " + notaDev,
                         moveEstoque ? Funcoes::oplMovimentacao : Funcoes::oplInclusao, nota);
        if (Contabil::TbDadosContabeis && !Contabil::TbDadosContabeis->IsEmpty())
          contabil.GravaContabilidadeFiscal(Funcoes::ProximoNaConexao(*DBFaturamento, "CONTACOR", "LANCAMENTO", 6),
                                            true);
      }
    }
    if (!recusada) {
      // 18-19. Apportionment of the class, the lines.
      Contabil::SetRateioClasse(notaDev, Trim(EdtCodClasse->Text()), "DV", Currency(edtDTotalNota->Value()), "0", true,
                                0, true);
      GravaItens();
      Executa("DELETE FROM " + Funcoes::DBLocal("NOTAITEN") +
                  " WHERE FATURA = :F AND COALESCE(QTDE, 0) + COALESCE(VALOR, 0) = 0 AND NOT (COALESCE(TIPO, '') = 'O' AND COALESCE(COR, '') = 'O')",
              {{"F", nota}});
      // 20. Instalments of the returned invoice.
      const int tipo = Vendas() ? 0 : 1;
      if (operacao == 0) {
        if (Mensagem("Devolver duplicatas?", MB_YESNO | MB_ICONQUESTION) == IDYES) BaixaDuplicatas(tipo);
      } else if (operacao == 1) {
        LancaAntecipacao(tipo);
      }
      // 21-23. Totals, header, message lines.
      GeraTotalDevolucao();
      passo = "Inconsistência da gravação da NF!";
      GravaNota(moveEstoque);
      if (CbMensagens->Checked()) {
        FuncaoFat::GravaEmpenhoNota(*TbEmpenho, EdtValProd->Value(), nota, "", &Banco());
        FuncaoFat::Grava_Empenho(nullptr, *TbEmpenho, cliente);
      }
      // 24. Effects on orders, knitting balances and stock.
      const String tipfat = Vendas() ? Trim(Primeiro("SELECT TIPFAT FROM " + Funcoes::DBLocal("NOTA") +
                                                         " WHERE FATURA = :F",
                                                     {{"F", notaDev}}))
                                     : String();
      if (tipfat == "P") VoltaPedido();
      if (tipfat == "M") VoltaNotaMalharia();
      if (moveEstoque && tipfat != "M") VoltaEstoque();
      // 25. The returned invoice takes the weights of the return.
      if (Vendas() && CbAtual_Nota_dev->Checked()) {
        double volumes = Num(edtDVolumes);
        Executa("UPDATE " + Funcoes::DBLocal("NOTA") +
                    " SET PESOB = :B, PESOL = :L, VOLUMES = :V, DT_SAIDA = :D WHERE FATURA = :F",
                {{"B", pesoB}, {"L", pesoL}, {"V", Variant(int64_t(std::llround(volumes)))},
                 {"D", DataDev(dteDSaida->Date())}, {"F", notaDev}});
        Executa("UPDATE " + Funcoes::DBLocal("RECEBER") +
                    " SET PESOB = :B, PESOL = :L WHERE FATURA = :F AND STATUS IN ('N', 'D', 'G')",
                {{"B", pesoB}, {"L", pesoL}, {"F", notaDev}});
      }
      // 26-28. Reference and logs.
      GravaNFeRef();
      Funcoes::GeraLog(kTelaDev,
                       "FATURA DE DEVOLUCAO " + nota + " DA NF " + notaDev +
                           " TOTAIS: " + (CbCalculaTotais->Checked() ? "SIM" : "NÃO"),
                       Funcoes::oplInclusao, nota);
      if (operacao != sParamCOM70)
        Funcoes::GeraLog(kTelaDev,
                         "OPERACAO DA DUPLICATA ALTERADA DE: " + UpperCase(RemoveAcento(kOperacoes[sParamCOM70])) +
                             " PARA " + UpperCase(RemoveAcento(kOperacoes[operacao])) + " DA NF: " + nota,
                         Funcoes::oplAlteracao, nota);
      Banco().CommitRetaining();
    }
  } catch (const std::exception& e) {
    try {
      FuncaoFat::DeletaNumeroNotaFiscal(nota, DBFaturamento);
    } catch (const std::exception&) {
    }
    RestauraDev(*TbEmpenho, empenhoAntes);
    RestauraDev(*TbNotaIten, itensAntes);
    RestauraDev(*TbDupli, dupliAntes);
    if (!dynamic_cast<const EAbort*>(&e))
      Application->MessageBox(String("Inconsistências na gravação da Nota Fiscal! Operação Abortada! \nConfira os "
                                     "dados e tente Novamente.\n") +
                                  e.what() + "\n" + passo,
                              Caption(), MB_ICONWARNING);
    return false;
  }
  if (recusada) FuncaoFat::DeletaNumeroNotaFiscal(nota, DBFaturamento);
  CancelaDevolucao();
  return !recusada;
}

bool TfmFatDevolucao::DistribuiDevolucao() {
  const Currency total(edtDTotalNota->Value());
  Currency saldo = 0;
  for (TbDupli->First(); !TbDupli->Eof(); TbDupli->Next()) saldo += Currency(TbDupli->FieldByName("Saldo")->AsFloat());
  if (total > saldo) {
    if (Mensagem("Valor da Nota maior que o saldo das APs. Deseja Continuar?\n\nCaso Sim o saldo da AP poderá ficar "
                 "negativo.",
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return false;
    if (!Funcoes::Acessa(ClassName(), 'A', "1")) return false;
  }
  auto* d = new TfmAlteraAP(this);
  struct Libera {
    TfmAlteraAP* d;
    ~Libera() { delete d; }
  } libera{d};
  d->DBGrid1->SetDataSource(dynamic_cast<TDataSource*>(FindComponent("DsDupli")));
  d->edtDTotalNota->SetValue(double(total));
  for (;;) {
    d->ShowModal();
    if (TbDupli->State() == dsEdit || TbDupli->State() == dsInsert) TbDupli->Post();
    Currency soma = 0;
    for (TbDupli->First(); !TbDupli->Eof(); TbDupli->Next())
      soma += Currency(TbDupli->FieldByName("Devolver")->AsFloat());
    if (soma == total) break;
    Mensagem("Valor da nota de devolução não pode ser diferente do valor devolvido nas duplicatas.", MB_ICONERROR);
  }
  return true;
}

void TfmFatDevolucao::GravaItens() {
  int ordem = 0;
  for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next()) {
    if (Item("Qtde")->AsFloat() <= 0) continue;
    ++ordem;
    auto s = [&](const char* c) { return Variant(Item(c)->AsString()); };
    auto f = [&](const char* c) { return Variant(Item(c)->AsFloat()); };
    InsereLinha("NOTAITEN", {{"FATURA", vNota},
                           {"ORDEM", Variant(int64_t(ordem))},
                           {"CODIGO", s("Codigo")},
                           {"COR", s("Cor")},
                           {"TAMANHO", s("Tamanho")},
                           {"ORD_PED", Variant(int64_t(Item("OrdPed")->AsInteger()))},
                           {"QTDE", f("Qtde")},
                           {"VALOR", f("Valor")},
                           {"DEPOSITO", s("Deposito")},
                           {"LOTE", s("Lote")},
                           {"DESCRICAO", Variant(Trim(Item("Descricao")->AsString()))},
                           {"CLA_FIS", s("ClaFis")},
                           {"CLA_TRIB", s("ClaTrib")},
                           {"PEDIDO", s("Pedido")},
                           {"BASE_IPI", f("Base_IPI")},
                           {"PERC_IPI", f("Perc_IPI")},
                           {"BASE_ICMS", f("Base_ICMS")},
                           {"PERC_ICMS", f("Perc_ICMS")},
                           {"PRECO", f("Preco")},
                           {"CUSTO", f("Custo")},
                           {"EMPENHO", Variant(String("N"))},
                           {"UNIDADE", s("Unidade")},
                           {"DATA_MVTO", DataDev(Date())},
                           {"TIPO_IT", s("Tipo")},
                           {"CODSPED", s("CodSped")},
                           {"TRIB_PIS", s("Trib_PIS")},
                           {"TRIB_COFINS", s("Trib_Cofins")},
                           {"TRIB_IPI", s("Trib_IPI")},
                           {"BASE_ST", f("Base_ST")},
                           {"PERC_ST", f("Perc_ST")},
                           {"VALOR_ST", f("Valor_ST")},
                           {"VALOR_ST_FCP", f("Valor_ST_FCP")},
                           {"PERC_RED", f("Perc_Red")},
                           {"PERC_COFINS", f("COFINS")},
                           {"PERC_PIS", f("PIS")},
                           {"BASE_COFINS", f("Base_COFINS")},
                           {"BASE_PIS", f("Base_PIS")},
                           {"NATUREZA", s("Natureza")},
                           {"ORIGEM", s("Origem")},
                           {"PERC_DIF", f("Perc_Dif")},
                           {"VALOR_DIF", f("Valor_Dif")},
                           {"DESCONTO", f("Desconto")},
                           {"VAL_FCP", f("Val_FCP")},
                           {"VAL_ICMS_REMET", f("Val_ICMS_Remet")},
                           {"VAL_ICMS_DEST", f("Val_ICMS_Dest")}});
  }
}

void TfmFatDevolucao::GravaNota(bool voltaEstoque) {
  const String transp = Trim(edtDTransportadora->Text());
  const double volumes = Num(edtDVolumes);
  InsereLinha("NOTA", {{"FATURA", vNota},
                     {"SERIE", Trim(EdtSerie->Text())},
                     {"DT_EMISSAO", DataDev(dteDEmissao->Date())},
                     {"DT_SAIDA", DataDev(dteDSaida->Date())},
                     {"TIPFAT", String("D")},
                     {"VALOR", edtDTotalNota->Value()},
                     {"BASE_CALC", edtDBaseCalculo->Value()},
                     {"ALIQUOTA", EdtAliq->Value()},
                     {"VAL_ICMS", EdtValICMS->Value()},
                     {"NATUREZA", Trim(edtDNatureza->Text())},
                     {"DESCONTO", edtDDesconto->Value()},
                     {"CODCLI", Trim(edtDCodCliente->Text())},
                     {"VOLUMES", Variant(int64_t(std::llround(volumes)))},
                     {"TRANSPORT", transp},
                     {"REDESP", Trim(edtDRedespacho->Text())},
                     {"CIF", IntToStr(CbTpFrete->ItemIndex() + 1)},
                     {"REDESP_CIF", IntToStr(CbTpFreteRed->ItemIndex() + 1)},
                     {"PLACA", Coluna("TABTRAN", "CODIGO", transp, "PLACA")},
                     {"PECAS", edtDTotalPecas->Value()},
                     {"BASE_IPI", EdtBaseIPI->Value()},
                     {"VAL_IPI", edtDTotalIPI->Value()},
                     {"BASE_SUBST", EdtBaseST->Value()},
                     {"VAL_SUBST", EdtValST->Value()},
                     {"VAL_COFINS", EdtValCOFINS->Value()},
                     {"VAL_PIS", EdtValPIS->Value()},
                     {"PESOL", Num(edtDPeso_Liquido)},
                     {"PESOB", Num(edtDPeso_Bruto)},
                     {"MENSAGEM", MmDadosAdic->Text()},
                     {"NOTA_DEV", Trim(edtDNotaDevo->Text())},
                     {"IMPRESSO", String("N")},
                     {"VAL_FRETE", edtDFrete->Value()},
                     {"VAL_SEGURO", 0.0},
                     {"VAL_PRODUTOS", EdtValProd->Value()},
                     {"MOTIVO", Trim(EdtCodMot->Text())},
                     {"BAI_EST", String(voltaEstoque ? "S" : "N")},
                     {"CODREP", Trim(edtDCodRepre->Text())},
                     {"DESPESAS", EdtDespesas->Value() + EdtAcresEmpenho->Value()},
                     {"ESPECIE", edtDEspecie->Text()},
                     {"VAL_FCP", EdtValFCP->Value()},
                     {"VAL_ICMS_REMET", EdtValICMSRem->Value()},
                     {"VAL_ICMS_DEST", EdtValICMSDest->Value()},
                     {"VAL_DESONERA", EdtDesonICMS->Value()},
                     {"NR_VOLUMES", FormatFloat("0.00", edtDTotalPecas->Value())}});
}

void TfmFatDevolucao::GravaNFeRef() {
  const String notaDev = Trim(edtDNotaDevo->Text());
  String chave, modelo;
  if (Vendas()) {
    chave = Trim(Primeiro("SELECT CHAVE_NFE FROM " + Funcoes::DBLocal("NOTA") + " WHERE FATURA = :F",
                          {{"F", notaDev}}));
    modelo = "55";
  } else {
    auto r = Abre("SELECT N.NSU, T.ABREVI FROM " + Funcoes::DBLocal("NOTA_ENTRA") + " N LEFT JOIN " +
                      Funcoes::DBLocal("TIPO_FISCAL") +
                      " T ON (N.TIPO = T.CODIGO) WHERE N.NOTAFISCAL = :N AND N.CREDOR = :C AND N.SERIE = :S",
                  {{"N", notaDev}, {"C", Trim(edtDCodCliente->Text())}, {"S", Trim(EdtSerieDev->Text())}}, 1);
    if (!r.empty()) {
      chave = Trim(Texto(r[0][0]));
      modelo = Trim(Texto(r[0][1]));
    }
  }
  InsereLinha("NOTA_REF", {{"FATURA", vNota}, {"DOCTO", notaDev}, {"CHAVE", chave}, {"MODELO", modelo}});
}

// ------------------------------------------------------------------ stock, orders, knitting

void TfmFatDevolucao::VoltaEstoque() {
  const String funcionario = Primeiro("SELECT CODFUN FROM ACESSO_USUARIOS WHERE NOME = :N", {{"N", Funcoes::vUsuario}});
  const bool vendas = Vendas();
  const String cliente = Trim(edtDCodCliente->Text());
  const String tipoBaixa = TEstoque::CodigoTipoMovEstoque(vendas ? tmeEDEV : tmeSDEV);
  for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next()) {
    const double q = Item("Qtde")->AsFloat();
    if (q <= 0) continue;
    TEstoque e;
    e.EDatabase = &Banco();
    e.ECodigo = Item("Codigo")->AsString();
    e.ECor = Item("Cor")->AsString();
    e.ELote = Item("Lote")->AsString();
    e.EDeposito = Item("Deposito")->AsString();
    e.ECusto = Item("Custo")->AsFloat();
    e.EOperacao = vendas ? opEntrada : opSaida;
    e.ETipoBaixa = tipoBaixa;
    e.ECliente = cliente;
    e.ETipo = "FT";
    if (Item("Tipo")->AsString() != "M") {
      e.ETamanho = Item("Tamanho")->AsString();
      if (!vendas) e.EUnidade = Item("Unidade")->AsString();
      e.EQuantidade = q;
      e.EDocumento = vNota;
      e.EPreco = Item("Preco")->AsFloat();
      e.MovimentaEstoqueProduto(true);
    } else {
      const double fator = FatorUnidade(Item("Codigo")->AsString(), Item("Unidade")->AsString());
      e.EDocumento = Trim(edtDNotaDevo->Text());
      e.EQuantidade = q * fator;
      e.EPreco = Item("Preco")->AsFloat() / fator;
      e.EDescricao = funcionario;
      e.MovimentaEstoqueMaterial(true, true);
    }
  }
}

void TfmFatDevolucao::VoltaPedido() {
  if (TbNotaIten->IsEmpty()) return;
  TbNotaIten->First();
  if (Trim(Item("Pedido")->AsString()).empty()) return;
  const String notaDev = Trim(edtDNotaDevo->Text());
  for (; !TbNotaIten->Eof(); TbNotaIten->Next()) {
    const double q = Item("Qtde")->AsFloat();
    if (q <= 0) continue;
    const String pedido = Trim(Item("Pedido")->AsString()), codigo = Item("Codigo")->AsString(),
                 cor = Item("Cor")->AsString(), tam = Item("Tamanho")->AsString(), lote = Trim(Item("Lote")->AsString());
    const Variant ordem(int64_t(Item("OrdPed")->AsInteger()));
    Executa("UPDATE " + Funcoes::DBLocal("PED_ITEN") +
                " SET QTDE = QTDE + :Q, QTDE_F = QTDE_F - :Q WHERE NUMERO = :N AND CODIGO = :C AND COR = :R AND "
                "TAM = :T AND ORDEM = :O",
            {{"Q", q}, {"N", pedido}, {"C", codigo}, {"R", cor}, {"T", tam}, {"O", ordem}});
    const bool porLote = sParamFAT120 == "S" && !lote.empty();
    Parametros p = {{"N", pedido}, {"C", codigo}, {"R", cor}, {"T", tam}, {"F", notaDev}, {"O", ordem}};
    if (porLote) p.push_back({"L", lote});
    const String filtro = " WHERE NUMERO = :N AND CODIGO = :C AND COR = :R AND TAM = :T AND NOTAFISCAL = :F AND "
                          "ORDEM = :O" + String(porLote ? " AND LOTE = :L" : "");
    auto caixas = Abre("SELECT QTDE_F, CAIXA FROM " + Funcoes::DBLocal("PEDIDO3") + filtro + " AND QTDE_F > 0 "
                       "ORDER BY CAIXA", p);
    double resta = q;
    for (const auto& c : caixas) {
      const double k = std::min(resta, Numero(c[0]));
      resta -= k;
      if (k <= 0) continue;
      Parametros pc = p;
      pc.push_back({"K", k});
      pc.push_back({"X", c[1]});
      Executa("UPDATE " + Funcoes::DBLocal("PEDIDO3") + " SET QTDE = QTDE + :K, QTDE_F = QTDE_F - :K, NOTAFISCAL = ''" +
                  filtro + " AND CAIXA = :X",
              pc);
    }
    Executa("UPDATE " + Funcoes::DBLocal("PEDIDO") + " SET NOTA = '' WHERE NUMERO = :N", {{"N", pedido}});
  }
}

// The returned quantities only: a line of the knitting invoice is reversed by the share of its code
// and lot that the return carries (the whole line when nothing was lowered).
void TfmFatDevolucao::VoltaNotaMalharia() {
  auto linhas = Abre("SELECT I.CODIGO, I.LOTE, I.PEDIDO, I.QTDE, I.NOTA_CLIENTE FROM " +
                         Funcoes::DBLocal("NOTAITEN") + " I INNER JOIN " + Funcoes::DBLocal("NOTA") +
                         " N ON (N.FATURA = I.FATURA) WHERE I.FATURA = :F AND I.EMPENHO = 'N'",
                     {{"F", Trim(edtDNotaDevo->Text())}});
  const String malha10 = Trim(Funcoes::BuscaParametro("MAL", 10));
  for (const auto& l : linhas) {
    const String codigo = Texto(l[0]), lote = Texto(l[1]), pedido = Trim(Texto(l[2])), docto = Texto(l[4]);
    const double original = Decimais(Numero(l[3]), 3);
    double devolvida = 0;
    for (TbNotaIten->First(); !TbNotaIten->Eof(); TbNotaIten->Next())
      if (Trim(Item("Codigo")->AsString()) == Trim(codigo) && Trim(Item("Lote")->AsString()) == Trim(lote))
        devolvida += Item("Qtde")->AsFloat();
    const double q = Decimais(std::min(original, devolvida), 3);
    if (q <= 0) continue;
    const Parametros k = {{"Q", q}, {"D", docto}, {"C", codigo}, {"L", lote}};
    if (pedido == "DEV100")
      Executa("UPDATE " + Funcoes::DBLocal("NFT_ITEN") +
                  " SET QTDE_DEVOL = QTDE_DEVOL - :Q, QTDE_BAIXA = QTDE_BAIXA - :Q WHERE DOCTO = :D AND CODIGO = :C "
                  "AND LOTE = :L",
              k);
    else if (pedido == "MAL100")
      Executa("UPDATE " + Funcoes::DBLocal("NFT_ITEN") +
                  " SET QTDE_DEVOL = QTDE_DEVOL - :Q WHERE DOCTO = :D AND CODIGO = :C AND LOTE = :L",
              k);
    else if (pedido == "MAL150") {
      if (malha10 == "S")
        Executa("UPDATE " + Funcoes::DBLocal("PA_MALHA") + " SET FATURADO = FATURADO - :Q WHERE CODIGO = :C AND "
                "NUM_OF = :L", {{"Q", q}, {"C", codigo}, {"L", lote}});
      else
        Executa("UPDATE " + Funcoes::DBLocal("PA_MALHA") + " SET FATURADO = FATURADO - :Q WHERE CODIGO = :C",
                {{"Q", q}, {"C", codigo}});
    }
  }
}

// ------------------------------------------------------------------ instalments of the returned invoice

void TfmFatDevolucao::BaixaDuplicatas(int tipo) {
  const String notaDev = Trim(edtDNotaDevo->Text()), classe = Trim(EdtCodClasse->Text()),
               historico = Trim(EdtCodHist->Text());
  if (tipo == 0) {
    auto r = Abre("SELECT NUMERO, VALOR2, QUANT, COALESCE(VALOR2, 0) + COALESCE(JUROS, 0) - COALESCE(VALOR_PAGO, 0) - "
                  "COALESCE(DESCONTO, 0) - COALESCE(VAL_DEV, 0) FROM " + Funcoes::DBLocal("RECEBER") +
                      " WHERE FATURA = :F AND STATUS IN ('N', 'D', 'G') ORDER BY NUMERO",
                  {{"F", notaDev}});
    Currency resta(edtDTotalNota->Value());
    for (const auto& l : r) {
      // a negative balance takes nothing and gives nothing to the next instalments
      const Currency saldo(std::max(0.0, Numero(l[3])));
      const Currency parte = std::min(resta, saldo);
      if (parte <= Currency(0)) continue;
      resta -= parte;
      const String lanc = Funcoes::ProximoNaConexao(*DBFaturamento, "CONTACOR", "LANCAMENTO", 6);
      Executa("UPDATE " + Funcoes::DBLocal("RECEBER") +
                  " SET VAL_DEV = COALESCE(VAL_DEV, 0) + :V WHERE NUMERO = :N AND STATUS IN ('N', 'D', 'G')",
              {{"V", double(parte)}, {"N", l[0]}});
      InsereLinha("RECEBERB", {{"LANCAMENTO", lanc},
                             {"NUMERO", l[0]},
                             {"VALOR2", Numero(l[1])},
                             {"DT_PAGTO", DataDev(Date())},
                             {"DT_CONT", DataDev(Date())},
                             {"VAL_DEV", double(parte)},
                             {"QT_DEV", Numero(l[2])},
                             {"CLASSE", classe},
                             {"DOCTO", vNota},
                             {"OBS", Trim(EdtObs->Text())},
                             {"COMISSAO", String("N")},
                             {"HISTORICO", historico}});
    }
    return;
  }
  for (TbDupli->First(); !TbDupli->Eof(); TbDupli->Next()) {
    const double devolver = TbDupli->FieldByName("Devolver")->AsFloat();
    if (devolver <= 0) continue;
    const String numero = TbDupli->FieldByName("Numero")->AsString();
    Executa("UPDATE " + Funcoes::DBLocal("PAGTO") + " SET VAL_DEV = COALESCE(VAL_DEV, 0) + :V WHERE NUM_AP = :N",
            {{"V", devolver}, {"N", numero}});
    InsereLinha("PAGTO1", {{"LANCAMENTO", Funcoes::ProximoNaConexao(*DBFaturamento, "CONTACOR", "LANCAMENTO", 6)},
                         {"NUM_AP", numero},
                         {"DOCTO", vNota},
                         {"DT_LAN", DataDev(dteDEmissao->Date())},
                         {"JURO", 0.0},
                         {"DESCONTO", 0.0},
                         {"VAL_DEV", devolver},
                         {"CLASSE", classe},
                         {"OBS", "Devolução Compra NF. " + vNota + "."},
                         {"VAL_PAG", 0.0}});
  }
}

void TfmFatDevolucao::LancaAntecipacao(int tipo) {
  const String notaDev = Trim(edtDNotaDevo->Text()), cliente = Trim(edtDCodCliente->Text());
  const double total = edtDTotalNota->Value();
  const TDateTime vencimento = std::floor(Date()) + DiasVencimento(edtDVencimento0->Text());
  if (tipo == 0) {
    if (Funcoes::ExisteChaves("RECEBER", {{"FATURA", notaDev}, {"CODCLI", cliente}, {"STATUS", "DV"}}))
      Mensagem("Atenção. Já Existem Duplicatas de Devolução lançadas para esta Fatura.");
    TRecDuplicata t(tpDevolucao);
    t.SetDatabase(Banco());
    t.Numero = Funcoes::ProximoNaConexao(*DBFaturamento, "RECEBER", "NUMERO", 6);
    t.CodCli = cliente;
    t.Fatura = vNota;
    t.Pedido = notaDev;
    t.DataVencimento = t.DataPrevisao = vencimento;
    t.DataEmissao = std::floor(Date());
    t.Valor = t.ValorFatura = Currency(total);
    t.Despesas = Currency(EdtDespesas->Value());
    t.Historico = Trim(EdtCodHist->Text());
    t.Classe = Trim(EdtCodClasse->Text());
    t.Situacao = Trim(edtDSitDuplicata->Text());
    t.Banco = Trim(EdtBanco->Text());
    t.CodRep = Trim(edtDCodRepre->Text());
    t.TipoFat = "M";
    t.IncluiDuplicata();
    Funcoes::GeraLog("RECEBER",
                     "LANCAMENTO DE DUPLICATA DE DEVOLUCAO REF. NF:" + notaDev + " NOTA FISCAL" + vNota + " DUPLI." +
                         t.Numero,
                     Funcoes::oplMovimentacao, t.Numero);
  } else {
    const String serie = Trim(EdtSerieDev->Text());
    const Parametros k = {{"D", notaDev}, {"C", cliente}, {"S", serie}};
    const String soma = "SELECT SUM(VALOR) FROM " + Funcoes::DBLocal("PAGTO") +
                        " WHERE DOCTO = :D AND CODCRE = :C AND SERIE = :S AND STATUS = ";
    const double aberto = Numero(Primeiro(soma + "'N'", k)), devolvido = Numero(Primeiro(soma + "'DV'", k));
    if (devolvido > 0 && devolvido <= aberto) {
      if (Application->MessageBox("Já existe AP de devolução para este documento.\nDeseja fazer um novo lançamento?",
                                  "Faturamento de Devolução", MB_YESNO | MB_ICONWARNING) != IDYES) {
        Funcoes::GeraLog(kTelaDevDup, "AP DE DEVOLUCAO NAO LANCADA:" + notaDev, Funcoes::oplMovimentacao, notaDev);
        return;
      }
      Funcoes::GeraLog(kTelaDevDup, "DUPLICIDADE AP DE DEVOLUCAO:" + notaDev, Funcoes::oplMovimentacao, notaDev);
    }
    InsereLinha("PAGTO", {{"CODCRE", cliente},
                        {"DT_EMI", DataDev(Date())},
                        {"DOCTO", notaDev},
                        {"DUPLI", vNota},
                        {"DT_VEN", DataDev(vencimento)},
                        {"NUM_OS", Trim(EdtCodClasse->Text())},
                        {"NUM_AP", Funcoes::ProximoNaConexao(*DBFaturamento, "PAGTO", "NUM_AP", 5)},
                        {"BANCO", String("000")},
                        {"VALOR", total},
                        {"VAL_NOTA", total},
                        {"VAL_DEV", 0.0},
                        {"DT_ATUAL", DataDev(Date())},
                        {"OBS", Trim(EdtObs->Text())},
                        {"VALOR_ORIG", total},
                        {"DATA_ORIG", DataDev(vencimento)},
                        {"DT_DIGITA", DataDev(Date())},
                        {"ICM", 0.0},
                        {"IPI", 0.0},
                        {"VAL_IPI", 0.0},
                        {"STATUS", String("DV")},
                        {"BLOQUEIO", String("S")},
                        {"JUROS", 0.0},
                        {"DESCONTO", 0.0},
                        {"VAL_ICM", 0.0},
                        {"SITUACAO", Trim(edtDSitDuplicata->Text())},
                        {"SERIE", serie},
                        {"HISTORICO", Trim(EdtCodHist->Text())},
                        {"BARRA", String()},
                        {"VAL_PAG", 0.0}});
  }
  Funcoes::GeraLog(kTelaDevDup, "DEVOLUCÃO DE DUPLICATA NA NF:" + notaDev, Funcoes::oplMovimentacao, notaDev);
}
