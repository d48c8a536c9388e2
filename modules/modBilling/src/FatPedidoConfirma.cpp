// The invoicing transaction: the checks of the screen, the invoice number, then the accounting, the
// header and lines, the order settlement and shipping boxes, consignment rows, receivables, message
// lines and stock exits, written as one operation on the shared connection: all of them commit
// together or none does, and a failure releases the number.
#include <cmath>

#include "ClassesSis/Estoque.h"
#include "Contabil.h"
#include "FatComum.h"
#include "FatPedido.h"
#include "FatPedidoParcela.h"
#include "FuncaoFat.h"
#include "FuncaoRec.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Estoque.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "VXCurrencyEdit.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

const char* const kTela = "FATURAMENTO DE PEDIDOS";

Variant Data(TDateTime d) { return Variant::FromDate(std::floor(d)); }

// The message lines as they stood, to put back when the writing fails.
std::vector<TRecordValues> Copia(TDataSet& d) {
  std::vector<TRecordValues> linhas;
  for (d.First(); !d.Eof(); d.Next()) {
    TRecordValues l;
    for (int i = 0; i < d.FieldCount(); ++i) l.push_back(d.Fields().Fields(i)->Value());
    linhas.push_back(std::move(l));
  }
  return linhas;
}

void Restaura(TClientDataSet& d, const std::vector<TRecordValues>& linhas) {
  d.EmptyDataSet();
  for (const auto& l : linhas) d.AppendRecordValues(l);
}

}  // namespace

bool TfmFatPedido::ConfirmaNotaFiscal() {
  // 1. A pending edit is completed; the exit block runs on every path.
  if (TbPedItens->State() == dsEdit) TbPedItens->Post();
  Funcoes::Ocupado(true, this);
  struct Saida {
    TfmFatPedido* f;
    ~Saida() {
      ::FatCliente.reset();
      if (!f->Vivo()) return;
      f->bFaturaAutomatico = false;
      Funcoes::Ocupado(false, f);
    }
  } saida{this};
  const String pedido = Trim(edtPPedido->Text());
  auto recusa = [&](const String& texto, TWinControl* foco) {
    if (!texto.empty()) Mensagem(texto, MB_ICONINFORMATION);
    if (foco && foco->CanFocus()) SetActiveControl(foco);
    return false;
  };

  // Checks: nothing is written before the number is taken.
  if (Contabil::PeriodoConciliado(dtePEmissao->Date(), "CX")) return false;
  try {
    VerificaEstoque(this);
  } catch (const EAbort&) {
    return false;  // the short item was shown and left with nothing to invoice
  }
  if (!ValidaQtdeItens()) return false;
  if (CbCanc->Checked() && !tbCaixas->IsEmpty() && tbCaixas->Locate("SEL", Variant(String("N"))))
    return recusa("Cancelamento de Saldo de Pedido não permitido com expedição. Pedido " + pedido + " não Faturado.",
                  nullptr);
  if (EdtBonif->Value() > 100)
    return recusa("Percentual da bonificação acima de 100%. Pedido " + pedido + " não Faturado.", EdtBonif);
  if (Trim(EdtSerie->Text()).empty()) return recusa("Serie inválida. Pedido " + pedido + " não Faturado.", EdtSerie);
  if (!Funcoes::ExisteChaves("SUBGRUPO", {{"CODIGO", Trim(edtPCodClasse->Text())}, {"TP_CONTA", "A"}}))
    return recusa("Classe gerencial inválida. Pedido " + pedido + " não Faturado.", edtPCodClasse);
  if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", Trim(edtPCodHist->Text())))
    return recusa("Historico inválido. Pedido " + pedido + " não Faturado.", edtPCodHist);
  const String natureza = Trim(edtPNatureza->Text());
  if (!Funcoes::ExisteChaves("NATUREZA", {{"NATUREZA", natureza}, {"ATIVO", "S"}}))
    return recusa("Natureza inválida ou inativa. Pedido " + pedido + " não Faturado.", edtPNatureza);
  if (!VerificaCodFis() || !VerificaCertificados()) return false;
  if (edtPPeso_Bruto->Value() == 0 || edtPPeso_Liquido->Value() == 0) {
    if (Mensagem("Peso zerado no Pedido " + pedido + ". Deseja continuar?",
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return recusa("", edtPPeso_Bruto->Value() == 0 ? edtPPeso_Bruto : edtPPeso_Liquido);
  }
  GeraTotalPedido(this);
  if (fciFaltando_) return false;  // an interstate item of imported content lacks its FCI number (shown)
  const bool comDuplicatas = UpperCase(ColunaNatureza(natureza, "DUPLI")) == "S";
  if (comDuplicatas) {
    GeraDuplicatasPedido(this, false);
    if (Trim(stgPDuplicatas->Cells(0, 1)).empty())
      return recusa("Pedido " + pedido + " sem condição de pagamento. Pedido " + pedido + " não Faturado.", nullptr);
  }
  if (edtPTotalNota->Value() == 0) return recusa("Pedido " + pedido + " sem valor para faturar.", nullptr);
  if (!ValidaExpedicao()) return false;
  const String cliente = Trim(edtPCodCliente->Text());
  ::FatCliente = std::make_unique<TFatCliente>(Banco());
  ::FatCliente->ValorFaturamento = edtPTotalNota->Value();
  ::FatCliente->Codcli = cliente;
  FuncaoFat::vPedidoFat = pedido;
  if (!::FatCliente->LimiteCredito("F") && comDuplicatas) {
    const double aberto = ::FatCliente->VlrEmAberto(), limite = ::FatCliente->VlrLimite;
    Mensagem("Cliente Excedeu o Limite de Crédito!\nReceber: " + FormatFloat("R$ #,##0.00", aberto) +
                 "\nLimite: " + FormatFloat("R$ #,##0.00", limite) +
                 "\nSaldo: " + FormatFloat("R$ #,##0.00", limite - aberto - edtPTotalNota->Value()) + " .",
             MB_ICONINFORMATION);
    if (sParamFAT180 == "S") return false;
  }
  if (!CbMensagens->Checked() && TbEmpenho->Active()) TbEmpenho->EmptyDataSet();
  if (!bFaturaAutomatico && Mensagem("Faturar o pedido?", MB_YESNO | MB_ICONQUESTION) != IDYES) return true;
  // The questions of the settlement are asked before anything is written.
  cancelaRestante_ = false;
  if (CbCanc->Checked() && bFaturaParcial) {
    if (Mensagem("Tem certeza que deseja Cancelar o restante do pedido?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
        IDYES) {
      sMotivo.clear();
      PqMotivo->AbrePesquisa();
      cancelaRestante_ = true;
    } else {
      CbCanc->SetChecked(false);
    }
  }

  // The number, then the instalments reviewed, then the writing.
  const String notaAnterior = vNota;
  String nota;
  try {
    nota = FuncaoFat::ProximaNotaFiscal(Trim(EdtSerie->Text()), bFaturaAutomatico, DBFaturamento);
  } catch (const EAbort&) {
    return false;
  } catch (const std::exception& e) {
    Mensagem(String("Inconsistências na gravação da Nota Fiscal. Operação Abortada. \nConfira os dados e tente "
                    "Novamente.\n") +
                 e.what() + "\nEstatisticas Cliente.",
             MB_ICONINFORMATION);
    return false;
  }
  if (nota.empty()) return false;  // the user gave up the number
  vNota = nota;
  auto libera = [&] {
    try {
      FuncaoFat::DeletaNumeroNotaFiscal(nota, DBFaturamento);
    } catch (const std::exception&) {
    }
    vNota = notaAnterior;
  };
  std::vector<Parcela> parcelas;
  if (comDuplicatas) {
    const String sep = Funcoes::SepDupli();
    for (int i = 1; i < stgPDuplicatas->RowCount(); ++i)
      if (Funcoes::ExisteChave("RECEBER", "NUMERO", nota + sep + IntToStr(i))) {
        libera();
        return recusa("Atenção. Já existe uma duplicata com o Número " + nota + sep + IntToStr(i) + ". Pedido " +
                          pedido + " não Faturado.",
                      nullptr);
      }
    if (!PreparaParcelas(parcelas)) {
      libera();
      return false;
    }
  }

  const auto empenhoAntes = Copia(*TbEmpenho);
  const double descontoAntes = edtPDesconto->Value(), valorDescontoAntes = EdtVlrDesconto->Value();
  try {
    TVXOperacao op(Banco());
    parcelas_ = &parcelas;
    struct Solta {
      const std::vector<Parcela>*& p;
      ~Solta() { p = nullptr; }
    } solta{parcelas_};
    RecComissoes().SetDatabase(Banco());
    ::FatCliente->MaiorFaturamento();
    ::FatCliente->MaiorAcumulo();
    ::FatCliente->UltimoFaturamento();

    // 21. Fiscal accounting of the invoice.
    {
      TContabil contabil;
      contabil.SetDatabase(&Banco());
      const TDateTime emissao = std::floor(dtePEmissao->Date());
      const std::pair<const char*, double> valores[] = {
          {"VF", edtPTotalNota->Value()},
          {"ES", EdtValEstoque->Value()},
          {"CM", comDuplicatas ? EdtValComissao->Value() : 0},
          {"IC", EdtValICMS->Value()},
          {"IP", edtPTotalIPI->Value()},
          {"PI", EdtValPis->Value()},
          {"CO", EdtValCofins->Value()},
          {"DB", edtPTotalNota->Value() / 100 * EdtBonif->Value()},
          {"ST", EdtIcmsSubst->Value()},
          {"IR", EdtValICMSRem->Value()},
          {"DF", EdtValTotDif->Value()},
          {"ID", EdtValICMSDest->Value()}};
      // (without the pending lists, which exist only when the company posts its accounting, nothing queues)
      if (Contabil::TbDadosContabeis)
        for (const auto& [codigo, valor] : valores)
          contabil.SetContabilidadeFiscal(nota, "S", natureza, cliente, "", codigo, valor, emissao);
      if (Contabil::TbDadosContabeis && !Contabil::TbDadosContabeis->IsEmpty())
        contabil.GravaContabilidadeFiscal(Funcoes::ProximoNaConexao(*DBFaturamento, "CONTACOR", "LANCAMENTO", 6), true);
    }

    // 22-24. Header, lines, order lines, boxes and orders.
    GravaNotaFiscal(nota);
    OrdemUnica ordem(*TbPedItens, "Numero;Ordem");  // ORDEM numbers the rows in this order
    for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
      GravaItensNota();
      AtualizaItensPedido();
    }
    if (sParamFAT100 == "S") AtualizaExpedicao();
    FinalizaPedido(bFaturaParcial);

    // 25-27. Message lines of the discounts and the Simples Nacional credit; consignment rows.
    FuncaoFat::AddMenssagemSIMPLES(EdtBaseSimples->Value(), EdtIcmsSubst->Value(), cliente, natureza,
                                   dtePEmissao->Date(), *TbEmpenho);
    if (edtPDesconto->Value() > 0) {
      AdicionaDescontoPedido();
      edtPDesconto->SetValue(0);
    }
    if (EdtVlrDesconto->Value() > 0) {
      AdicionaDescontoValorPedido();
      EdtVlrDesconto->SetValue(0);
    }
    const String tipo = UpperCase(ColunaNatureza(natureza, "TIPO"));
    if (tipo == "C" || tipo == "A") GravaNotaConsigacao();

    // 30-31. Receivables.
    if (comDuplicatas) {
      GravaParcelas(parcelas);
      Funcoes::GeraLog(kTela, "INCLUSAO DE DUPLICATAS PARA NOTA: " + nota + " SITUACAO: " + edtPSitDuplicata->Text(),
                       Funcoes::oplInclusao, nota);
    }
    if (GeraSTDuplicata(cliente)) GravaDuplicataST();

    // 32. The invoice's text lines; the customer's standing lines when they were on the screen.
    if (sParamFAT80 == "S") FuncaoFat::AddEnderecoCobranca(nullptr, *TbEmpenho, nota, cliente);
    FuncaoFat::AddEnderecoEntrega(nullptr, *TbEmpenho, nota, cliente);
    FuncaoFat::GravaEmpenhoNota(*TbEmpenho, edtPTotalBruto->Value(), nota, "", &Banco());
    if (CbMensagens->Checked()) FuncaoFat::Grava_Empenho(nullptr, *TbEmpenho, cliente, nota);

    // 33. Stock exits, in the same operation.
    if (CbBaiEstoque->Text() == "Sim") BaixaEstoque(this);

    Funcoes::GeraLog(kTela,
                     "NOTA FISCAL FATURA: " + nota + " PED.NR: " + pedido + " BONIFICACAO: " + EdtBonif->Text() + "%",
                     Funcoes::oplInclusao, nota);
    Banco().CommitRetaining();
  } catch (const std::exception& e) {
    // Everything written went back with the operation; the number is free again and the screen keeps the
    // invoice as it was for another attempt.
    libera();
    Restaura(*TbEmpenho, empenhoAntes);
    edtPDesconto->SetValue(descontoAntes);
    EdtVlrDesconto->SetValue(valorDescontoAntes);
    if (!dynamic_cast<const EAbort*>(&e))
      Mensagem(String("Inconsistências na gravação da Nota Fiscal. Operação Abortada. \nConfira os dados e tente "
                      "Novamente.\n") +
                   e.what() + "\nEstatisticas Cliente.",
               MB_ICONINFORMATION);
    return false;
  }

  // 36. The screen is cleared; "Transmitir" and "&Imprimir" serve the invoice just issued.
  Estado(false);
  btnPEmpenho->SetEnabled(false);
  LimpaDadosPedido();
  return true;
}

void TfmFatPedido::GravaNotaFiscal(const String& Fatura) {
  double d = EdtVlrDesconto->Value() > 0 ? EdtVlrDesconto->Value() : 0;
  if (edtPDesconto->Value() > 0) d = Centavos(EdtValProd->Value() / 100 * edtPDesconto->Value());
  double e = EdtDespesa->Value() > 0 ? EdtDespesa->Value() : 0;
  double n = 0;
  const double liquido = FuncaoFat::DescontoAcrescimo(*TbEmpenho, EdtValProd->Value() - d, n);
  if (liquido > 0)
    e += liquido;
  else
    d -= liquido;
  const String transp = Trim(edtPTransportadora->Text());
  const Parametros p = {
      {"FATURA", Fatura},
      {"DT_EMISSAO", Data(dtePEmissao->Date())},
      {"DT_SAIDA", Data(dtePSaida->Date())},
      {"TIPFAT", String("P")},
      {"VALOR", edtPTotalNota->Value()},
      {"BASE_CALC", edtPBaseCalculo->Value()},
      {"ALIQUOTA", EdtAliq->Value()},
      {"VAL_ICMS", EdtValICMS->Value()},
      {"NATUREZA", Trim(edtPNatureza->Text())},
      {"CODREP", Trim(edtPCodRepre->Text())},
      {"CODCLI", Trim(edtPCodCliente->Text())},
      {"VOLUMES", Variant(int64_t(std::llround(edtPVolumes->Value())))},
      {"TRANSPORT", transp},
      {"REDESP", Trim(edtPRedespacho->Text())},
      {"PLACA", Coluna("TABTRAN", "CODIGO", transp, "PLACA")},
      {"CIF", IntToStr(CbTpFrete->ItemIndex() + 1)},
      {"REDESP_CIF", IntToStr(CbTpFreteRed->ItemIndex() + 1)},
      {"PECAS", edtPTotalPecas->Value()},
      {"VAL_IPI", edtPTotalIPI->Value()},
      {"BASE_IPI", EdtBaseIPI->Value()},
      {"PESOL", edtPPeso_Liquido->Value()},
      {"PESOB", edtPPeso_Bruto->Value()},
      {"MENSAGEM", MMensagem->Text()},
      {"OBS", MMObs->Text()},
      {"MARCA", EdtMarca->Text()},
      {"SERIE", Trim(EdtSerie->Text())},
      {"IMPRESSO", String("N")},
      {"DESCONTO", d},
      {"VAL_FRETE", edtPFrete->Value()},
      {"VAL_SEGURO", edtPSeguro->Value()},
      {"VAL_PRODUTOS", edtPTotalBruto->Value()},
      {"VAL_SUBST", EdtIcmsSubst->Value()},
      {"BASE_SUBST", EdtBaseSubst->Value()},
      {"VAL_PIS", EdtValPis->Value()},
      {"VAL_COFINS", EdtValCofins->Value()},
      {"VAL_DESONERA", EdtDesonICMS->Value()},
      {"ESPECIE", edtPEspecie->Text()},
      {"DESPESAS", e},
      {"NR_VOLUMES", FloatToStr(edtPTotalPecas->Value())},
      {"VAL_FCP", EdtValFCP->Value()},
      {"VAL_ICMS_REMET", EdtValICMSRem->Value()},
      {"VAL_ICMS_DEST", EdtValICMSDest->Value()},
      {"BAI_EST", Copy(CbBaiEstoque->Text(), 1, 1)}};
  String colunas, marcas;
  for (const auto& [nome, v] : p) {
    colunas += (colunas.empty() ? "" : ", ") + nome;
    marcas += (marcas.empty() ? ":" : ", :") + nome;
  }
  Sql().Executa("INSERT INTO " + Funcoes::DBLocal("NOTA") + " (" + colunas + ") VALUES (" + marcas + ")", p);
}

void TfmFatPedido::GravaItensNota() {
  if (Item("Faturar")->AsFloat() <= 0) return;
  const int ordem = TbPedItens->RecNo();
  Sql().Executa(
      "INSERT INTO " + Funcoes::DBLocal("NOTAITEN") +
          " (CODIGO, ORDEM, DATA_MVTO, QTDE, COR, TAMANHO, CUSTO, PRECO, VALOR, FATURA, LOTE, EMPENHO, ORD_PED,"
          " PEDIDO, CLA_FIS, CLA_TRIB, TRIB_IPI, TRIB_PIS, TRIB_COFINS, UNIDADE, DESCRICAO, PERC_IPI, PERC_ICMS,"
          " PERC_ST, BASE_ST, VALOR_ST, VALOR_ST_FCP, PERC_RED, BASE_IPI, BASE_ICMS, PERC_PIS, BASE_PIS, PERC_COFINS,"
          " BASE_COFINS, PERC_DIF, VALOR_DIF, TIPO, DEPOSITO, NATUREZA, CODSPED, TIPO_IT, ORIGEM, DESCONTO, VAL_FCP,"
          " VAL_ICMS_REMET, VAL_ICMS_DEST) VALUES (:CODIGO, :ORDEM, :DATA, :QTDE, :COR, :TAM, :CUSTO, :PRECO,"
          " :VALOR, :FATURA, :LOTE, 'N', :ORD_PED, :PEDIDO, :CLA_FIS, :CLA_TRIB, :TRIB_IPI, :TRIB_PIS, :TRIB_COFINS,"
          " :UNIDADE, :DESCRICAO, :PERC_IPI, :PERC_ICMS, :PERC_ST, :BASE_ST, :VALOR_ST, :VALOR_ST_FCP, :PERC_RED,"
          " :BASE_IPI, :BASE_ICMS, :PERC_PIS, :BASE_PIS, :PERC_COFINS, :BASE_COFINS, :PERC_DIF, :VALOR_DIF, :TIPO,"
          " :DEPOSITO, :NATUREZA, :CODSPED, :TIPO_IT, :ORIGEM, :DESCONTO, :VAL_FCP, :VAL_ICMS_REMET,"
          " :VAL_ICMS_DEST)",
      {{"CODIGO", Item("Codigo")->AsString()},
       {"ORDEM", Variant(int64_t(ordem))},
       {"DATA", Data(dtePEmissao->Date())},
       {"QTDE", Item("Faturar")->AsFloat()},
       {"COR", Item("Cor")->AsString()},
       {"TAM", Item("Tam")->AsString()},
       {"CUSTO", Item("Custo")->AsFloat()},
       {"PRECO", Item("Preco")->AsFloat()},
       {"VALOR", Item("Valor")->AsFloat()},
       {"FATURA", vNota},
       {"LOTE", Item("Lote")->AsString()},
       {"ORD_PED", Variant(int64_t(Item("Ordem")->AsInteger()))},
       {"PEDIDO", Item("Numero")->AsString()},
       {"CLA_FIS", Item("codFis")->AsString()},
       {"CLA_TRIB", Item("CodTri")->AsString()},
       {"TRIB_IPI", Item("Trib_IPI")->AsString()},
       {"TRIB_PIS", Item("Trib_PIS")->AsString()},
       {"TRIB_COFINS", Item("Trib_COFINS")->AsString()},
       {"UNIDADE", Item("Unidade")->AsString()},
       {"DESCRICAO", Item("Descricao")->AsString()},
       {"PERC_IPI", Item("Ipi")->AsFloat()},
       {"PERC_ICMS", Item("ICMS")->AsFloat()},
       {"PERC_ST", Item("Per_ST")->AsFloat()},
       {"BASE_ST", Item("Base_ST")->AsFloat()},
       {"VALOR_ST", Item("Val_ST")->AsFloat()},
       {"VALOR_ST_FCP", Item("Val_ST_FCP")->AsFloat()},
       {"PERC_RED", Item("Red_ICMS")->AsFloat()},
       {"BASE_IPI", Item("Base_IPI")->AsFloat()},
       {"BASE_ICMS", Item("Base_ICMS")->AsFloat()},
       {"PERC_PIS", Item("PIS")->AsFloat()},
       {"BASE_PIS", Item("Base_PIS")->AsFloat()},
       {"PERC_COFINS", Item("COFINS")->AsFloat()},
       {"BASE_COFINS", Item("Base_COFINS")->AsFloat()},
       {"PERC_DIF", Item("Per_Dif")->AsFloat()},
       {"VALOR_DIF", Item("Val_Dif")->AsFloat()},
       {"TIPO", Trim(edtPQual->Text())},
       {"DEPOSITO", Item("Deposito")->AsString()},
       {"NATUREZA", Item("Natureza")->AsString()},
       {"CODSPED", Item("CodSped")->AsString()},
       {"TIPO_IT", Item("Tipo")->AsString()},
       {"ORIGEM", Item("Origem")->AsString()},
       {"DESCONTO", Item("Desconto")->AsFloat()},
       {"VAL_FCP", Item("Val_FCP")->AsFloat()},
       {"VAL_ICMS_REMET", Item("Val_ICMS_Remet")->AsFloat()},
       {"VAL_ICMS_DEST", Item("Val_ICMS_Dest")->AsFloat()}});
  const String o = Copy(Item("Origem")->AsString(), 1, 1);
  if (o == "3" || o == "4" || o == "5" || o == "8")
    FuncaoFat::AddMenssagemFCI(*TbEmpenho, Item("Codigo")->AsString(), Item("Origem")->AsString(),
                               Item("Tipo")->AsString() == "M" ? "M" : "P", Trim(EdtUF->Text()), ordem,
                               Item("Preco")->AsFloat());
}

void TfmFatPedido::AtualizaItensPedido() {
  const double q = Item("Faturar")->AsFloat();
  const Parametros chave{{"N", Item("Numero")->AsString()},
                         {"C", Item("Codigo")->AsString()},
                         {"COR", Item("Cor")->AsString()},
                         {"T", Item("Tam")->AsString()}};
  if (q > 0) {
    Parametros p = chave;
    p.push_back({"Q", q});
    p.push_back({"Q2", q});
    p.push_back({"O", Variant(int64_t(Item("Ordem")->AsInteger()))});
    Sql().Executa("UPDATE " + Funcoes::DBLocal("PED_ITEN") +
                      " SET QTDE_F = COALESCE(QTDE_F, 0) + :Q, QTDE = QTDE - :Q2 WHERE NUMERO = :N AND CODIGO = :C AND COR = :COR"
                      " AND TAM = :T AND ORDEM = :O",
                  p);
  }
  if (sParamFAT310 == "S")
    Sql().Executa("DELETE FROM " + Funcoes::DBLocal("PED_RESERVA") +
                      " WHERE NUMERO = :N AND CODIGO = :C AND COR = :COR AND TAM = :T",
                  chave);
}

void TfmFatPedido::AtualizaExpedicao() {
  for (tbCaixas->First(); !tbCaixas->Eof(); tbCaixas->Next()) {
    if (tbCaixas->FieldByName("SEL")->AsString() != "S") continue;
    Sql().Executa("UPDATE " + Funcoes::DBLocal("PEDIDO3") +
                      " SET QTDE_F = QTDE, QTDE = 0, NOTAFISCAL = :NOTA WHERE CAIXA = :C AND NUMERO = :N AND QTDE > 0",
                  {{"NOTA", vNota},
                   {"C", tbCaixas->FieldByName("CAIXA")->AsString()},
                   {"N", tbCaixas->FieldByName("NUMERO")->AsString()}});
  }
}

void TfmFatPedido::FinalizaPedido(bool Parcial) {
  // The question and the reason were asked before the writing began (cancelaRestante_).
  const bool cancela = cancelaRestante_ && CbCanc->Checked() && Parcial;
  for (TbPedidos->First(); !TbPedidos->Eof(); TbPedidos->Next()) {
    const String numero = TbPedidos->FieldByName("Numero")->AsString();
    Sql().Executa("UPDATE " + Funcoes::DBLocal("PEDIDO") + " SET NOTA = :NOTA, DT_ALTERA = CURRENT_TIMESTAMP WHERE"
                                                            " NUMERO = :N",
                  {{"NOTA", vNota}, {"N", numero}});
    Sql().Executa("UPDATE " + Funcoes::DBLocal("PED_ITEN") + " SET QTDE = 0 WHERE NUMERO = :N AND QTDE < 0",
                  {{"N", numero}});
    Sql().Executa("UPDATE " + Funcoes::DBLocal("PEDIDO3") + " SET QTDE = 0 WHERE NUMERO = :N AND QTDE < 0",
                  {{"N", numero}});
    if (!cancela) continue;
    Sql().Executa("UPDATE " + Funcoes::DBLocal("PED_ITEN") +
                      " SET QTDE_CANC = COALESCE(QTDE_CANC, 0) + QTDE, QTDE = 0 WHERE NUMERO = :N",
                  {{"N", numero}});
    if (sParamFAT310 == "S")
      Sql().Executa("DELETE FROM " + Funcoes::DBLocal("PED_RESERVA") + " WHERE NUMERO = :N", {{"N", numero}});
    if (!Trim(sMotivo).empty())
      Sql().Executa("UPDATE " + Funcoes::DBLocal("PEDIDO") + " SET MOTIVO = :M WHERE NUMERO = :N",
                    {{"M", sMotivo}, {"N", numero}});
    Funcoes::GeraLog(kTela, "CANCELADO RESTANTE DO PED. N.F. NR.: " + numero, Funcoes::oplAlteracao, numero);
  }
}

void TfmFatPedido::GravaNotaConsigacao() {
  const String cliente = Trim(edtPCodCliente->Text());
  Sql().Executa("INSERT INTO " + Funcoes::DBLocal("NFTIN") +
                    " (NOTA, CLIENTE, DATA, DATA_LAN, NATUREZA, OBSERVACAO, DESCONTO, SALDO) VALUES (:NOTA, :CLI,"
                    " :DATA, :DATA2, :NAT, 'NOTA DE CONSIGNACAO.', :DESC, :SALDO)",
                {{"NOTA", vNota},
                 {"CLI", cliente},
                 {"DATA", Data(dtePEmissao->Date())},
                 {"DATA2", Data(dtePEmissao->Date())},
                 {"NAT", Trim(edtPNatureza->Text())},
                 {"DESC", edtPDesconto->Value()},
                 {"SALDO", edtPTotalPecas->Value()}});
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    const double q = Item("Faturar")->AsFloat();
    if (q <= 0) continue;
    const String codigo = Item("Codigo")->AsString();
    if (Funcoes::ExisteChaves("NFITIN", {{"NOTA", vNota}, {"CODCLI", cliente}, {"CODIGO", codigo}})) {
      Sql().Executa("UPDATE " + Funcoes::DBLocal("NFITIN") +
                        " SET PESO = PESO + :Q, PESO_NOTA = PESO_NOTA + :Q2 WHERE NOTA = :NOTA AND CODCLI = :CLI AND"
                        " CODIGO = :C",
                    {{"Q", q}, {"Q2", q}, {"NOTA", vNota}, {"CLI", cliente}, {"C", codigo}});
      continue;
    }
    Sql().Executa("INSERT INTO " + Funcoes::DBLocal("NFITIN") +
                      " (NOTA, CODCLI, CODIGO, DESCRICAO, LOTE, ROLOS, PESO, VALOR, PERC_ICMS, PERC_IPI, PESO_NOTA,"
                      " PESO_DEVOL, ORDEM) VALUES (:NOTA, :CLI, :C, :DESCR, :LOTE, :ROLOS, :Q, :VALOR, :ICMS, :IPI,"
                      " :Q2, 0, :ORDEM)",
                  {{"NOTA", vNota},
                   {"CLI", cliente},
                   {"C", codigo},
                   {"DESCR", Copy(Item("Descricao")->AsString(), 1, 80)},
                   {"LOTE", Item("Numero")->AsString()},
                   {"ROLOS", double(Item("Ordem")->AsInteger())},
                   {"Q", q},
                   {"VALOR", Item("Preco")->AsFloat()},
                   {"ICMS", Item("ICMS")->AsFloat()},
                   {"IPI", Item("Ipi")->AsFloat()},
                   {"Q2", q},
                   {"ORDEM", Variant(int64_t(Item("Ordem")->AsInteger()))}});
  }
}

void TfmFatPedido::BaixaEstoque(TObject*) {
  const String funcionario = Primeiro("SELECT CODFUN FROM ACESSO_USUARIOS WHERE NOME = :N", {{"N", Funcoes::vUsuario}});
  TEstoque estoque;
  estoque.EDatabase = &Banco();
  int64_t sequencia = Funcoes::SequenciaMovimentoNaConexao(*DBFaturamento, "PA_MOV");
  for (TbPedItens->First(); !TbPedItens->Eof(); TbPedItens->Next()) {
    const double q = Item("Faturar")->AsFloat();
    if (q <= 0) continue;
    estoque.ECodigo = Item("Codigo")->AsString();
    estoque.ECor = Item("Cor")->AsString();
    estoque.EDeposito = Item("Deposito")->AsString();
    estoque.ELote = Item("Lote")->AsString();
    estoque.EQuantidade = q;
    estoque.ECusto = Item("Custo")->AsFloat();
    estoque.EOperacao = opSaida;
    estoque.EDocumento = vNota;
    estoque.EDescricao = Funcoes::vUsuario;
    estoque.ETipoBaixa = Trim(edtPBaixa->Text());
    estoque.EFuncionario = funcionario;
    estoque.ETipo = "NF";
    if (Item("Tipo")->AsString() != "M") {
      estoque.EPreco = Item("Preco")->AsFloat();
      estoque.ETamanho = Item("Tam")->AsString();
      estoque.EQualidade = Trim(edtPQual->Text());
      estoque.ECliente = Trim(edtPCodCliente->Text());
      estoque.EObservacao = Item("Obs")->AsString();
      estoque.EOrdem = int(sequencia);
      estoque.MovimentaEstoqueProduto(true);
    } else {
      estoque.EPreco = 0;
      estoque.EData = Date();
      estoque.ECliente.clear();
      estoque.EOrdem = 0;
      estoque.MovimentaEstoqueMaterial(true, true);
    }
    ++sequencia;
  }
}
