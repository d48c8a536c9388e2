// Saving the simple order screen: the checks, the commission average, then header, commission split,
// lines, financial block, log rows and the lock release as one operation.
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Custos.h"
#include "Funcoes/Fiscal.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Locks.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pedidos/Calculos.h"
#include "Pedidos/Registro.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "VenPedSimples.h"
#include "VenPedSimplesComum.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace vendas;
namespace bd = Funcoes::bd;

namespace {

TVXDatabase& Db() { return *Tabela->IBDatabase; }

// A date edit's date for the record: the zero date when it holds none.
Variant DataGravada(const TVXDateEdit* e) {
  TDateTime d = 0;
  return Variant::FromDate(DataDe(e, d) ? d : 0.0);
}

String Dois(double v) { return FormatFloat("0.00", v); }

}  // namespace

// The lines' products whose brand requires certificates of sales ("V"), read together: only these need
// the customer's certificates checked.
std::set<String> TfmVenPedSimples::ProdutosComCertificado() {
  std::set<String> codigos, exigem;
  // Most companies require none: then no product needs the look-up.
  if (bd::Abre(Db(),
               "SELECT MARCA_CERT.MARCA FROM " + Funcoes::DBLocal("MARCA_CERT") + " MARCA_CERT INNER JOIN " +
                   Funcoes::DBLocal("CERTIFICADOS") +
                   " CERT ON (MARCA_CERT.CODCERT = CERT.CODCERT) WHERE CERT.TIPO = :TIPO",
               {{"TIPO", String("V")}}, 1)
          .Vazio())
    return exigem;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) codigos.insert(TbItens->FieldByName("Codigo")->AsString());
  std::vector<String> lista(codigos.begin(), codigos.end());
  for (size_t i = 0; i < lista.size(); i += 500) {
    String marcas;
    bd::Parametros p{{"TIPO", String("V")}};
    for (size_t j = i; j < lista.size() && j < i + 500; ++j) {
      marcas += (marcas.empty() ? ":C" : ", :C") + IntToStr(int64_t(j - i));
      p.push_back({"C" + IntToStr(int64_t(j - i)), lista[j]});
    }
    for (const auto& l : bd::Abre(Db(),
                                  "SELECT DISTINCT PROD.CODIGO FROM " + Funcoes::DBLocal("PRODUTO") + " PROD INNER JOIN " +
                                      Funcoes::DBLocal("MARCA_CERT") +
                                      " MARCA_CERT ON (PROD.MARCA = MARCA_CERT.MARCA) INNER JOIN " +
                                      Funcoes::DBLocal("CERTIFICADOS") +
                                      " CERT ON (MARCA_CERT.CODCERT = CERT.CODCERT) WHERE CERT.TIPO = :TIPO AND "
                                      "PROD.CODIGO IN (" + marcas + ")",
                                  p)
                             .Linhas)
      exigem.insert(Texto(l[0]));
  }
  return exigem;
}

void TfmVenPedSimples::bbtn_gravaClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  try {
    if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Post();
  } catch (const EAbort&) {
    // a line without a product is left out
  }
  TDateTime d = 0;
  if (!DataDe(DtFatura, d)) DtFatura->SetText(edtVen_Fatura->Text());

  auto recusa = [&](const String& texto, TWinControl* foco, unsigned icone = MB_ICONINFORMATION) {
    Mensagem(texto, icone);
    if (foco && foco->CanFocus()) SetActiveControl(foco);
    return;
  };
  const String numero = Trim(txtNum_Ped->Text());
  const String cliente = Trim(txtCod_Cliente->Text()), rep = Trim(txtCod_Rep->Text());
  if (numero.empty()) return recusa("Número Pedido Inválida. Impossível Continuar.", nullptr);
  if (ClienteBloqAtivo(cliente)) {
    if (txtCod_Cliente->CanFocus()) SetActiveControl(txtCod_Cliente);
    return;
  }
  if (Trim(EdtTabPreco->Text()).empty()) return recusa("Tabela de Preço Inválida. Impossível Continuar.", EdtTabPreco);
  if (Texto(Funcoes::BuscaChave("REGIAO", "REGIAO", "LIBERADO", Trim(EdtTabPreco->Text()))) == "N")
    return recusa("Tabela de Preço Inativa. Impossível Continuar.", EdtTabPreco);
  if (!rep.empty() && Texto(Funcoes::BuscaChave("REPRESEN", "CODREP", "ATIVO", rep)) == "N")
    return recusa("Representante Inativo, Impossível Continuar.", txtCod_Rep, MB_ICONQUESTION);
  if (cliente.empty()) return recusa("Cliente Inválido.", txtCod_Cliente);
  if (rep.empty()) return recusa("Representante Inválido.", txtCod_Rep);
  if (!Funcoes::ValidaTransportadora(Trim(edt_transpor->Text())))
    return recusa("Transportadora Inválida.", edt_transpor);
  if (Trim(edtGVencimento0->Text()).empty()) return recusa("Condicão de Pagamento Inválida.", edtGVencimento0);
  if (!VencimentosValidos() || !DescontosValidos()) return;
  if (Trim(EdtCodPrz->Text()).empty()) return recusa("Período de entrega inválido.", EdtCodPrz);
  if (Trim(EdtMoeda->Text()).empty()) return recusa("Moeda Inválida.", EdtMoeda);
  if (TbItens->IsEmpty()) return recusa("Pedido sem itens. Impossível Continuar.", DBGrid3);
  if (pedidoNovo_ && Funcoes::ExisteChave("PEDIDO", "NUMERO", numero))
    return recusa("Pedido já cadastrado.", nullptr);  // another workstation saved this number meanwhile

  // The lines: certificates, zero prices, the commission amount and the value.
  Currency comissao = 0, valor = 0;
  bool entregaNaEmissao = false;
  TDateTime emissao = 0;
  const bool temEmissao = DataDe(dtDt_Emi, emissao);
  const std::set<String> comCertificado = ProdutosComCertificado();
  TbItens->DisableControls();
  try {
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      auto f = [&](const char* n) { return TbItens->FieldByName(n); };
      const String codigo = f("Codigo")->AsString();
      String motivo;
      if (comCertificado.count(codigo) && !Funcoes::ValidaCertificados(codigo, cliente, Date(), motivo, "V")) {
        Mensagem("Cliente não possui os certificados exigidos para o item " + codigo + " / " +
                     f("Descricao")->AsString() + ".\r" + motivo + "\r\rImpossível continuar.",
                 MB_ICONINFORMATION);
        TbItens->EnableControls();
        return;
      }
      if (!Trim(codigo).empty() && f("PrecoLiq")->AsFloat() <= 0) {
        Mensagem("Pedido com itens zerados, verifique e grave novamente.", MB_ICONINFORMATION);
        TbItens->EnableControls();
        return;
      }
      if (f("Comissao")->AsFloat() > 0)
        comissao += Currency(f("Valor")->AsFloat()) / Currency(100) * Currency(f("Comissao")->AsFloat());
      valor += Currency(f("Valor")->AsFloat());
      if (temEmissao && !f("Dt_Entrega")->IsNull() && std::floor(f("Dt_Entrega")->AsDateTime()) == std::floor(emissao))
        entregaNaEmissao = true;
    }
  } catch (...) {
    TbItens->EnableControls();
    throw;
  }
  TbItens->First();
  TbItens->EnableControls();

  // The items' average commission against the header's rate that parameter FIN 10 names.
  double com1Split = -1, com2Split = -1;  // the main row's rates after the comparison; -1: untouched
  if (comissao > Currency(0) && valor != Currency(0)) {
    const double media = (comissao / valor * Currency(100)).ToDouble();
    int64_t regra = 0;
    if (!TryStrToInt(Trim(sParamFIN10), regra)) {
      if (!avisoFIN10_)
        Mensagem("Parâmetro FIN 10 inválido: \"" + sParamFIN10 + "\". A média da comissão dos itens não é comparada.",
                 MB_ICONWARNING);
      avisoFIN10_ = true;
      regra = 0;
    }
    TRecComissoes& rc = *recComissoes_;
    rc.SetCodigo(numero);
    rc.CodCli = cliente;
    rc.CodRep = rep;
    rc.BuscaComissoes(true);
    TClientDataSet& split = rc.Comissoes();
    double c1 = 0, c2 = 0;
    if (!split.IsEmpty()) {
      split.First();
      c1 = split.FieldByName("COM1")->AsFloat();
      c2 = split.FieldByName("COM2")->AsFloat();
    }
    const String m = Dois(media);
    auto pergunta = [&] {
      return Mensagem("Média da comissão dos itens difere do pedido. Deseja utilizar o percentual calculado?",
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
    };
    if (regra == 1 || regra == 2 || regra == 3) {
      TEdit* const edits[2] = {EdtCom1, EdtCom2};
      double* const colunas[2] = {&c1, &c2};
      const bool usa1 = regra == 1 || regra == 3, usa2 = regra == 2 || regra == 3;
      bool pergunte = false;
      if (usa1 && Num(EdtCom1) > 0 && Dois(Num(EdtCom1)) != m) pergunte = true;
      if (usa2 && Num(EdtCom2) > 0 && Dois(Num(EdtCom2)) != m) pergunte = true;
      if (pergunte && pergunta())
        for (int i = 0; i < 2; ++i)
          if ((i == 0 && usa1) || (i == 1 && usa2)) {
            edits[i]->SetText(Dois(0));
            *colunas[i] = 0;
          }
      for (int i = 0; i < 2; ++i)
        if ((i == 0 && usa1) || (i == 1 && usa2)) {
          if (Num(edits[i]) == 0) edits[i]->SetText(FloatToStr(media));
          if (*colunas[i] == 0) *colunas[i] = media;
        }
    }
    com1Split = c1;
    com2Split = c2;
  }

  if (pedidoNovo_ && entregaNaEmissao &&
      Mensagem("Atenção. Existem itens a serem entregues na data de emissão do Pedido. Deseja continuar?",
               MB_YESNO | MB_ICONWARNING) != IDYES)
    return;

  const double minimo = Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName("EMP_MINFAT")->AsFloat() : 0;
  if (minimo > 0) {
    int parcelas = 1;
    for (int i = 1; i < 12; ++i)
      if (!Trim(Vencimento(i)->Text()).empty()) ++parcelas;
    if ((Currency(Num(Edt11_ValLiq)) / Currency(parcelas)).ToDouble() < minimo)
      Mensagem("Valor da duplicata está abaixo do mínimo estipulado na empresa.", MB_ICONINFORMATION);
  }

  // The writes, as one operation: on a failure nothing is stored, the lock stays as it was and the
  // screen keeps what the user typed.
  struct Espera {
    explicit Espera(TObject* s) : sender(s) { Funcoes::Ocupado(true, s, true); }
    ~Espera() { Funcoes::Ocupado(false, sender, true); }
    TObject* sender;
  };
  const String lockAntes = Funcoes::sPedidoLocado;
  try {
    Espera espera(this);
    TVXOperacao op(Db());
    if (com1Split >= 0) {
      TRecComissoes& rc = *recComissoes_;
      TClientDataSet& split = rc.Comissoes();
      if (split.IsEmpty())
        split.Append();
      else {
        split.First();
        split.Edit();
      }
      split.FieldByName("CODREP")->SetAsString(rep);
      split.FieldByName("COM1")->SetAsFloat(com1Split);
      split.FieldByName("COM2")->SetAsFloat(com2Split);
      split.Post();
      rc.GravarDados();
    }
    Adiciona_Informacaoes();
    Funcoes::PedidoLocado(numero, "0");
  } catch (const EAbort&) {
    Funcoes::sPedidoLocado = lockAntes;
    if (recComissoes_) recComissoes_->SetCodigo("");
    return;
  } catch (const std::exception& e) {
    Funcoes::sPedidoLocado = lockAntes;
    if (recComissoes_) recComissoes_->SetCodigo("");
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  LimpaPedido();
  TbItens->SetIndexFieldNames("");
  PageControl5->SetActivePage(TabSheet21);
  bbtn_grava->SetEnabled(false);
  txtNum_Ped->SetEnabled(true);
  if (txtNum_Ped->CanFocus()) SetActiveControl(txtNum_Ped);
  Db().CommitRetaining();
}

void TfmVenPedSimples::Adiciona_Informacaoes() {
  AtualizaTotais();
  const String numero = Trim(txtNum_Ped->Text());
  const String cliente = Trim(txtCod_Cliente->Text()), rep = Trim(txtCod_Rep->Text());
  const String tabela = Trim(EdtTabPreco->Text());

  // The price table's minimum quantity: the average of the lines' rows.
  {
    std::set<String> codigos;
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) codigos.insert(TbItens->FieldByName("Codigo")->AsString());
    String lista;
    bd::Parametros p{{"REGIAO", tabela}};
    int i = 0;
    for (const String& c : codigos) {
      lista += (i ? ", :C" : ":C") + IntToStr(i);
      p.push_back({"C" + IntToStr(i), c});
      ++i;
    }
    auto r = bd::Abre(Db(),
                      "SELECT SUM(QTDE_MIN), COUNT(*) FROM " + Funcoes::DBLocal("TABPRECO") +
                          " WHERE REGIAO = :REGIAO AND CODIGO IN (" + lista + ")",
                      p);
    const double soma = r.Vazio() ? 0 : Numero(r.Linhas[0][0]), linhas = r.Vazio() ? 0 : Numero(r.Linhas[0][1]);
    if (soma > 0 && linhas > 0 && Num(Edt11_TotQuant) < soma / linhas) {
      Mensagem("Pedido com quantidade abaixo do permitido para a tabela de preços.", MB_ICONWARNING);
      Funcoes::Ocupado(false, this, true);
      Abort();
    }
  }

  const bool existente = Funcoes::ExisteChave("PEDIDO", "NUMERO", numero);
  if (existente) {
    String pgto = Trim(edtGVencimento0->Text());
    for (int i = 1; i < 12; ++i)
      if (!Trim(Vencimento(i)->Text()).empty()) pgto += "/" + Vencimento(i)->Text();
    const String desconto =
        Num(edt_descon) > 0 ? FormatFloat("0.00%", Num(edt_descon)) : FormatFloat("R$ 0.00", Num(edtDescValor));
    String texto = "ALTERACAO PEDIDO " + numero + ", CLI " + cliente + ", TRANSP " + edt_transpor->Text() + ", VAL " +
                   Dois(Num(Edt11_ValTot)) + ", QTDE " + Dois(Num(Edt11_TotQuant)) + ", COM " +
                   Dois(Num(EdtCom1) + Num(EdtCom2)) + ", DESC " + desconto + ", IND " + EdtPercFat->Text() +
                   ", PGTO " + pgto + " FAT " + DtFatura->Text();
    Funcoes::GeraLog("PEDIDO", Copy(texto, 1, 150), Funcoes::oplAlteracao, numero);
  } else {
    Funcoes::GeraLog("PEDIDO", "CADASTRO DO PEDIDO Nº " + numero + " FAT " + DtFatura->Text(), Funcoes::oplInclusao,
                     numero);
  }

  int64_t comercial = 0, financeiro = 0;
  if (!TryStrToInt(Trim(sParamVEN160), comercial)) comercial = 0;
  if (!TryStrToInt(Trim(sParamVEN210), financeiro)) financeiro = 0;
  CbSituacao->SetItemIndex(int(comercial));
  CbSitFinan->SetItemIndex(int(financeiro));
  if (!vRepresentanteUsuario.empty()) CbSituacao->SetItemIndex(0);

  GravaCabecalho(numero, !existente);

  // The commission split: the order's representative with the header's rates.
  TRecComissoes& rc = *recComissoes_;
  rc.SetCodigo(numero);
  rc.CodCli = cliente;
  rc.CodRep = rep;
  rc.BuscaComissoes(true);
  TClientDataSet& split = rc.Comissoes();
  if (split.IsEmpty())
    split.Append();
  else if (!split.Locate("CODREP", Variant(rep))) {
    split.First();
    split.Edit();
  } else {
    split.Edit();
  }
  split.FieldByName("CODREP")->SetAsString(rep);
  split.FieldByName("COM1")->SetAsFloat(Num(EdtCom1));
  split.FieldByName("COM2")->SetAsFloat(Num(EdtCom2));
  split.Post();
  rc.GravarDados();

  GravaItens();

  String motivo;
  if (Funcoes::BloqueioPedidoFinanceiro(numero, cliente, Num(Edt11_ValLiq), motivo)) {
    CbSitFinan->SetItemIndex(0);
    bd::Executa(Db(), "UPDATE " + Funcoes::DBLocal("PEDIDO") + " SET FINANCEIRO = '0', MOTIVO = :MOTIVO WHERE NUMERO = :NUMERO",
                {{"MOTIVO", motivo}, {"NUMERO", numero}});
  }
  Db().CommitRetaining();
}

// The header row, rewritten: the columns of the simple screen, with the ones the screen does not show
// (written by other subsystems) carried over from the stored row.
void TfmVenPedSimples::GravaCabecalho(const String& numero, bool novo) {
  const char* const mantidas[] = {"ART_CLI", "ID_TRANSACAO", "CODREP2", "TEMPO", "CFOP", "PROG_SETOR", "PERIODO_PROD",
                                  "CONTATO", "COM3", "COM4"};
  bd::Parametros valores;
  if (!novo) {
    String cols;
    for (const char* c : mantidas) cols += String(cols.empty() ? "" : ", ") + c;
    auto r = bd::Abre(Db(), "SELECT " + cols + " FROM " + Funcoes::DBLocal("PEDIDO") + " WHERE NUMERO = :NUMERO",
                      {{"NUMERO", numero}}, 1);
    for (size_t i = 0; i < std::size(mantidas); ++i)
      valores.push_back({mantidas[i], r.Vazio() ? Variant() : r.Linhas[0][i]});
  } else {
    for (const char* c : mantidas) valores.push_back({c, Variant()});
  }
  bd::Executa(Db(), "DELETE FROM " + Funcoes::DBLocal("PEDIDO") + " WHERE NUMERO = :NUMERO", {{"NUMERO", numero}});

  double taxa = 0;
  TVXTable* param = Tabela->TbPreco_Param;
  if (param->Active()) {
    param->Locate("CODIGO", Variant(Trim(sParamFAC80)));
    taxa = param->IsEmpty() ? 0 : param->FieldByName("TAXA")->AsFloat();
  }
  vTaxa = taxa;
  double d[4] = {0, 0, 0, 0};
  TEdit* const descontos[4] = {EdtDesc1, EdtDesc2, EdtDesc3, EdtDesc4};
  for (int i = 0; i < 4; ++i)
    if (!TryStrToFloat(Trim(descontos[i]->Text()), d[i])) d[i] = 0;
  const int64_t fatura = EdtPercFat->Visible() ? Trunc(Num(EdtPercFat)) : 100;
  const double bonif = Numero(Funcoes::BuscaChave("ENTIDADE", "CODCLI", "BONIF", Trim(txtCod_Cliente->Text())));
  String obs = StringReplace(MmObs->Text(), "'", "\"");

  bd::Parametros p = {
      {"NUMERO", numero},
      {"CODCLI", Trim(txtCod_Cliente->Text())},
      {"CODREP", Trim(txtCod_Rep->Text())},
      {"DT_EMISSAO", DataGravada(dtDt_Emi)},
      {"DTDIGITA", DataGravada(DtDigita)},
      {"DT_FATURA", DataGravada(DtFatura)},
      {"ENTREGA", DataGravada(edtVen_Fatura)},
      {"PERIODO", Trim(EdtCodPrz->Text())},
      {"COLECAO", Trim(EdtCodTipo->Text())},
      {"TAB_PRE", Trim(EdtTabPreco->Text())},
      {"TAB_PRE2", CbPrazo->Text()},
      {"PGTO", FormasPagto()},
      {"MOEDA", Trim(EdtMoeda->Text())},
      {"SIT_DUP", Trim(EdtCodSit->Text())},
      {"COM1", Num(EdtCom1)},
      {"COM2", Num(EdtCom2)},
      {"PER_DESC", Num(edt_descon)},
      {"DESCONTO", Pedidos::CampoDesconto(d[0], d[1], d[2], d[3])},
      {"VLR_DESC", Num(edtDescValor)},
      {"FRETE", Num(EdtFrete)},
      {"CIF", Pedidos::CodigoFrete(CbTpFrete->ItemIndex())},
      {"TAB_TRANS", Trim(edt_transpor->Text())},
      {"TAB_REDES", Trim(edt_Redesp->Text())},
      {"REDESP_CIF", Pedidos::CodigoFrete(CbTpFreteRed->ItemIndex())},
      {"BLOQUEIO", IntToStr(std::max(0, CbSituacao->ItemIndex()))},
      {"FINANCEIRO", IntToStr(std::max(0, CbSitFinan->ItemIndex()))},
      {"MOTIVO", String()},
      {"FATURA", Variant(static_cast<long long>(fatura))},
      {"IMPRESSO", Variant(0LL)},
      {"TIPO", String("P")},
      {"OBS", obs},
      {"PED_CLI", Trim(txtNum_Ped_cli->Text())},
      {"RIS", String()},
      {"PROGRAMACAO", sProgramacao},
      {"BONIF", bonif},
      {"NOTA", EdtNota->Text()},
      {"TAXA", taxa},
  };
  p.insert(p.end(), valores.begin(), valores.end());
  String colunas, marcas;
  for (const auto& [nome, v] : p) {
    colunas += (colunas.empty() ? "" : ", ") + nome;
    marcas += (marcas.empty() ? ":" : ", :") + nome;
  }
  bd::Executa(Db(), "INSERT INTO " + Funcoes::DBLocal("PEDIDO") + " (" + colunas + ", DT_ALTERA) VALUES (" + marcas +
                        ", CURRENT_TIMESTAMP)",
              p);
}

void TfmVenPedSimples::GravaItens() {
  const String numero = Trim(txtNum_Ped->Text());
  const String cliente = Trim(txtCod_Cliente->Text());
  bd::Comandos sql;
  sql.SetDatabase(&Db());
  sql.Executa("DELETE FROM " + Funcoes::DBLocal("PED_ITEN") + " WHERE NUMERO = :NUMERO", {{"NUMERO", numero}});
  TbItens->SetIndexFieldNames("");  // the lines in the order they were entered
  int proxima = 0;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next())
    proxima = std::max<int>(proxima, int(TbItens->FieldByName("Ordem")->AsInteger()));
  ++proxima;
  TColumn* colunaCor = Coluna(*DBGrid3, "Cor");
  TColumn* colunaTam = Coluna(*DBGrid3, "Tam");
  const bool cores = colunaCor && colunaCor->Visible(), tamanhos = colunaTam && colunaTam->Visible();
  std::set<std::tuple<String, String, String>> gravadas;
  const String insere =
      "INSERT INTO " + Funcoes::DBLocal("PED_ITEN") +
      " (NUMERO, ORDEM, CODIGO, COR, TAM, TIPO, QTDE, QTDE_ORIG, QTDE_F, QTDE_CANC, PRECO, PRECO_ORIG, "
      "PERC_COMISSAO, IPI, VALOR_ST, MARGEM, CUSTO, INDICE, INDICE2, IMPOSTOS, QTDE_PACKS, OBSERVACAO, DESCONTO, "
      "DT_ENTREGA, QUALIDADE, EMBALAGEM, NR_ITEM) VALUES (:NUMERO, :ORDEM, :CODIGO, :COR, :TAM, :TIPO, :QTDE, "
      ":QTDE_ORIG, :QTDE_F, :QTDE_CANC, :PRECO, :PRECO_ORIG, :PERC_COMISSAO, :IPI, :VALOR_ST, :MARGEM, :CUSTO, "
      ":INDICE, :INDICE2, :IMPOSTOS, :QTDE_PACKS, :OBSERVACAO, :DESCONTO, :DT_ENTREGA, '1', :EMBALAGEM, :NR_ITEM)";
  TbItens->DisableControls();
  try {
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      auto f = [&](const char* n) { return TbItens->FieldByName(n); };
      const String codigo = f("Codigo")->AsString();
      const String cor = cores ? f("Cor")->AsString() : String("0");
      const String tam = tamanhos ? f("Tam")->AsString() : String("0");
      if (gravadas.count({codigo, cor, tam})) Mensagem("Item duplicado no Pedido.", MB_ICONINFORMATION);
      const double qtde = f("Qtde")->AsFloat(), faturado = f("Faturado")->AsFloat(), cancelado = f("Qtde_Canc")->AsFloat();
      if (Trim(codigo).empty() || qtde + faturado + cancelado <= 0) continue;
      const double custo = sParamCUS40 == "1" ? Funcoes::CustoFormacaoPreco(codigo, cliente) : f("Custo")->AsFloat();
      double indice = 0, indice2 = 0, impostos = 0;
      const double margem = MargemIten(indice, indice2, impostos, custo);
      int ordem = int(f("Ordem")->AsInteger());
      if (ordem <= 0) ordem = proxima++;
      const int64_t packs = f("Qtde_Pack")->AsInteger();
      sql.Executa(insere,
                  {{"NUMERO", numero},
                   {"ORDEM", Variant(static_cast<long long>(ordem))},
                   {"CODIGO", codigo},
                   {"COR", cor},
                   {"TAM", tam},
                   {"TIPO", f("Tipo")->AsString()},
                   {"QTDE", qtde},
                   {"QTDE_ORIG", f("Qtde_PC")->AsFloat()},
                   {"QTDE_F", faturado},
                   {"QTDE_CANC", cancelado},
                   {"PRECO", f("PrecoLiq")->AsFloat()},
                   {"PRECO_ORIG", f("Preco")->AsFloat()},
                   {"PERC_COMISSAO", f("Comissao")->AsFloat()},
                   {"IPI", f("IPI")->AsFloat()},
                   {"VALOR_ST", f("Val_ST")->AsFloat()},
                   {"MARGEM", margem},
                   {"CUSTO", custo},
                   {"INDICE", indice},
                   {"INDICE2", indice2},
                   {"IMPOSTOS", impostos},
                   {"QTDE_PACKS", Variant(static_cast<long long>(packs == 0 ? 1 : packs))},
                   {"OBSERVACAO", StringReplace(f("Observacao")->AsString(), "'", "\"")},
                   {"DESCONTO", "0" + Trim(f("Desconto")->AsString())},
                   {"DT_ENTREGA", f("Dt_Entrega")->IsNull() ? Variant() : Variant::FromDate(f("Dt_Entrega")->AsDateTime())},
                   {"EMBALAGEM", f("CodEmb")->AsString()},
                   {"NR_ITEM", f("NrItem")->IsNull() || f("NrItem")->AsInteger() == 0
                                   ? Variant()
                                   : Variant(static_cast<long long>(f("NrItem")->AsInteger()))}});
      gravadas.insert({codigo, cor, tam});
    }
  } catch (...) {
    TbItens->EnableControls();
    throw;
  }
  TbItens->EnableControls();
  Db().CommitRetaining();
}
