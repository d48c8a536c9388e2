// The save of the colour-by-size order screen: the checks, then header, production observation,
// commission split and the lines of every product changed since loading, written as one operation.
#include <cmath>

#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Fiscal.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Locks.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Grade/GradeComum.h"
#include "Grade/VenPedidoGrade.h"
#include "Pedidos/Registro.h"
#include "Tabela.h"
#include "VXDateEdit.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "VenPedSimplesComum.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace vendas;
namespace bd = Funcoes::bd;

namespace {

Variant DataGravada(const TVXDateEdit* e) {
  TDateTime d = 0;
  return DataDe(e, d) ? Variant::FromDate(std::floor(d)) : Variant();
}

String Dois(double v) { return FormatFloat("0.00", v); }

}  // namespace

void TfmVenPedidoGrade::btnGravaClick(TObject*) {
  if (!Funcoes::Acessa("TfmVenPedidoGrade", 'A', "0")) return;
  bCalcComissao = false;
  const String numero = Trim(txtNum_Ped->Text());
  const String cliente = Trim(txtCod_Cliente->Text()), rep = Trim(txtCod_Rep->Text());
  auto recusa = [&](const char* texto, TWinControl* foco) {
    Mensagem(texto, MB_ICONINFORMATION);
    if (foco && foco->CanFocus()) SetActiveControl(foco);
  };
  AtualizaTotais();
  const double liquido = Num(Edt11_ValLig);
  if (cliente.empty()) return recusa("Cliente inválido.", txtCod_Cliente);
  if (linhas_.Vazio()) return recusa("Pedido não pode ser gravado sem itens.", nullptr);
  if (Trim(edt_prazoent->Text()).empty()) return recusa("Prazo de entrega Inválido.", edt_prazoent);
  if (rep.empty()) return recusa("Representante Inválido.", txtCod_Rep);
  if (Texto(Funcoes::BuscaChave("REPRESEN", "CODREP", "ATIVO", rep)) == "N")
    return recusa("Representante Inativo.", txtCod_Rep);
  if (Trim(EdtMoeda->Text()).empty()) return recusa("Moeda Inválida.", EdtMoeda);
  if (Trim(EdtSitDup->Text()).empty()) return recusa("Situação da Duplicata Inválida.", EdtSitDup);
  if (Trim(edt_transpor->Text()).empty() || !Funcoes::ValidaTransportadora(Trim(edt_transpor->Text())))
    return recusa("Transportadora Inválida.", edt_transpor);
  TDateTime d = 0;
  if (!DataDe(dtDt_Emi, d)) return recusa("Data Emissão Inválida.", dtDt_Emi);
  if (!DataDe(edtVen_Fatura, d)) return recusa("Data Fatura Inválida.", edtVen_Fatura);
  if (!DataDe(EdtEntrega, d)) return recusa("Data Entrega Inválida.", EdtEntrega);
  if (pedidoNovo_ && Funcoes::ExisteChave("PEDIDO", "NUMERO", numero))
    return recusa("Pedido já cadastrado.", nullptr);  // another workstation saved this number meanwhile

  const double minimo = Tabela->tbEmpresa->Active() && Tabela->tbEmpresa->FindField("EMP_VAL_NOTA")
                            ? Tabela->tbEmpresa->FieldByName("EMP_VAL_NOTA")->AsFloat()
                            : 0;
  if (CbModFrete->ItemIndex() == 1 && liquido < minimo)
    Mensagem("Valor do Pedido Menor que Estipulado Para Esta Condição de Frete.", MB_ICONINFORMATION);

  struct Espera {
    explicit Espera(TObject* s) : sender(s) { Funcoes::Ocupado(true, s, true); }
    ~Espera() { Funcoes::Ocupado(false, sender, true); }
    TObject* sender;
  };
  const String lockAntes = Funcoes::sPedidoLocado;
  try {
    Espera espera(this);
    TVXOperacao op(grade::Db());
    if (!pedidoNovo_) {
      String texto = "ALTERACAO PEDIDO " + numero + ", CLI:" + cliente + ", TRANSP:" + Trim(edt_transpor->Text()) +
                     ", VLR:" + Dois(liquido) + ", COM:" + Dois(Num(EdtCom1) + Num(EdtCom2)) +
                     ", DESC:" + Dois(Num(edt_descon)) + ", IND FAT:" + Trim(EdtPercFat->Text()) + "%" +
                     ", COND PGTO:" + Trim(Condicao()) + ", DT FAT:" + edtVen_Fatura->Text();
      Funcoes::GeraLog("PEDIDO", Copy(texto, 1, 150), Funcoes::oplAlteracao, numero);
    } else {
      Funcoes::GeraLog("PEDIDO", "CADASTRO PEDIDO " + numero + ", CLIENTE " + cliente + ", DT FAT " + edtVen_Fatura->Text(),
                       Funcoes::oplInclusao, numero);
    }
    GravaPedido(numero);
    Funcoes::PedidoLocado(numero, "0");
  } catch (const EAbort&) {
    Funcoes::sPedidoLocado = lockAntes;
    return;
  } catch (const std::exception& e) {
    Funcoes::sPedidoLocado = lockAntes;
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  LimpaPedido();
  btnGrava->SetEnabled(false);
  grade::Db().CommitRetaining();
  if (txtNum_Ped->CanFocus()) SetActiveControl(txtNum_Ped);
  MmObs->SetText("");
}

void TfmVenPedidoGrade::GravaPedido(const String& numero) {
  const String cliente = Trim(txtCod_Cliente->Text()), rep = Trim(txtCod_Rep->Text());
  const double liquido = Num(Edt11_ValLig);
  // Release states: kept unless the order's value grew.
  String financeiro, comercial;
  if (vValorOrig >= liquido && !pedidoNovo_) {
    financeiro = IntToStr(std::max(0, CbFinanceiro->ItemIndex()));
    comercial = IntToStr(std::max(0, CbBloqueio->ItemIndex()));
  } else {
    financeiro = sParamVEN210;
    comercial = sParamVEN160;
    if (comercial == "0" && Funcoes::ValidaLimiteUsuario("3", liquido, false, true)) comercial = "1";
  }
  String motivo, textoMotivo;
  if (Funcoes::BloqueioPedidoFinanceiro(numero, cliente, liquido, motivo)) {
    financeiro = "0";
    if (!Trim(motivo).empty()) textoMotivo = Texto(Funcoes::BuscaChave("MENSAGEM", "CODMEN", "DESCRICAO", motivo));
  }
  auto& db = grade::Db();
  if (Funcoes::ExisteChave("PEDIDO4", "NUMERO", numero))
    bd::Executa(db, "UPDATE " + Funcoes::DBLocal("PEDIDO4") + " SET OBS_PRODUCAO = :OBS WHERE NUMERO = :NUMERO",
                {{"OBS", MmObsProducao->Text()}, {"NUMERO", numero}});
  else
    bd::Executa(db, "INSERT INTO " + Funcoes::DBLocal("PEDIDO4") + " (NUMERO, OBS_PRODUCAO) VALUES (:NUMERO, :OBS)",
                {{"OBS", MmObsProducao->Text()}, {"NUMERO", numero}});

  // Columns of the stored row this screen does not show.
  const char* const mantidas[] = {"TAXA", "ID_TRANSACAO", "IMPRESSO", "CFOP", "TEMPO", "CODREP2", "CONTATO", "COM3", "COM4"};
  bd::Parametros p;
  {
    String cols;
    for (const char* c : mantidas) cols += String(cols.empty() ? "" : ", ") + c;
    auto r = bd::Abre(db, "SELECT " + cols + " FROM " + Funcoes::DBLocal("PEDIDO") + " WHERE NUMERO = :NUMERO",
                      {{"NUMERO", numero}}, 1);
    for (size_t i = 0; i < std::size(mantidas); ++i) {
      Variant v = r.Vazio() ? Variant() : r.Linhas[0][i];
      if (String(mantidas[i]) == "IMPRESSO" && v.IsNull()) v = Variant(0LL);
      p.push_back({mantidas[i], v});
    }
  }
  bd::Executa(db, "DELETE FROM " + Funcoes::DBLocal("PEDIDO") + " WHERE NUMERO = :NUMERO", {{"NUMERO", numero}});
  double ds[4] = {0, 0, 0, 0};
  TEdit* const descontos[4] = {EdtDesc1, EdtDesc2, EdtDesc3, EdtDesc4};
  for (int i = 0; i < 4; ++i)
    if (!TryStrToFloat(Trim(descontos[i]->Text()), ds[i])) ds[i] = 0;
  const bool vlrDescFatura = sParamFAT160 == "Q";
  const bd::Parametros cab = {
      {"NUMERO", numero},
      {"CODCLI", cliente},
      {"CODREP", rep},
      {"DT_EMISSAO", DataGravada(dtDt_Emi)},
      {"DTDIGITA", DataGravada(edtDigita)},
      {"DT_FATURA", DataGravada(edtVen_Fatura)},
      {"ENTREGA", DataGravada(EdtEntrega)},
      {"PERIODO", Trim(edt_prazoent->Text())},
      {"PERIODO_PROD", Trim(EdtPrazoProd->Text())},
      {"COLECAO", Trim(EdtCodCol->Text())},
      {"TAB_PRE", Trim(edt_tabpreco->Text())},
      {"TAB_PRE2", CbPrazo->Text()},
      {"PGTO", Condicao()},
      {"MOEDA", Trim(EdtMoeda->Text())},
      {"SIT_DUP", Trim(EdtSitDup->Text())},
      {"COM1", Num(EdtCom1)},
      {"COM2", Num(EdtCom2)},
      {"PER_DESC", Num(edt_descon)},
      {"DESCONTO", Pedidos::CampoDesconto(ds[0], ds[1], ds[2], ds[3])},
      {"VLR_DESC", vlrDescFatura ? Num(EdtPercFat) : Num(EdtDescValor)},
      {"FRETE", Num(EdtFrete)},
      {"CIF", Pedidos::CodigoFrete(CbModFrete->ItemIndex() - 1)},
      {"REDESP_CIF", Pedidos::CodigoFrete(cbModFreteRedes->ItemIndex() - 1)},
      {"TAB_TRANS", Trim(edt_transpor->Text())},
      {"TAB_REDES", Trim(edt_Redesp->Text())},
      {"BLOQUEIO", comercial},
      {"FINANCEIRO", financeiro},
      {"MOTIVO", Trim(motivo)},
      {"FATURA", Variant(static_cast<long long>(vlrDescFatura ? 100 : std::llround(Num(EdtPercFat))))},
      {"TIPO", String("P")},
      {"OBS", MmObs->Text()},
      {"PED_CLI", Trim(txtNum_Ped_cli->Text())},
      {"ART_CLI", Trim(EdtArtCli->Text())},
      {"RIS", Trim(EdtRis->Text())},
      {"PROGRAMACAO", Trim(EdtProg->Text())},
      {"PROG_SETOR", sProgSetor},
      {"BONIF", Num(edtBonif)},
      {"NOTA", EdtNota->Text()},
  };
  p.insert(p.begin(), cab.begin(), cab.end());
  String colunas, marcas;
  for (const auto& [nome, v] : p) {
    colunas += (colunas.empty() ? "" : ", ") + nome;
    marcas += (marcas.empty() ? ":" : ", :") + nome;
  }
  bd::Executa(db, "INSERT INTO " + Funcoes::DBLocal("PEDIDO") + " (" + colunas + ", DT_ALTERA) VALUES (" + marcas +
                      ", CURRENT_TIMESTAMP)",
              p);

  // Commission split: the order's rows, else the main representative with the header's rates.
  TRecComissoes& rc = *recComissoes_;
  rc.SetCodigo(numero);
  rc.CodCli = cliente;
  rc.CodRep = rep;
  rc.BuscaComissoes(true);
  TClientDataSet& split = rc.Comissoes();
  if (split.IsEmpty()) split.Append();
  else {
    split.First();
    split.Edit();
  }
  split.FieldByName("CODREP")->SetAsString(rep);
  split.FieldByName("COM1")->SetAsFloat(Num(EdtCom1));
  split.FieldByName("COM2")->SetAsFloat(Num(EdtCom2));
  split.Post();
  rc.GravarDados();

  // The lines of every product changed since the order was loaded.
  const String insere =
      "INSERT INTO " + Funcoes::DBLocal("PED_ITEN") +
      " (NUMERO, ORDEM, CODIGO, COR, TAM, TIPO, QTDE, QTDE_ORIG, QTDE_F, QTDE_CANC, PRECO, PRECO_ORIG, PERC_COMISSAO, "
      "IMPOSTOS, QTDE_PACKS, DESC_PACK, QUALIDADE, ESTAMPA, OBSERVACAO, DT_ENTREGA, NR_ITEM, MARGEM, CUSTO, INDICE, "
      "INDICE2, IPI, VALOR_ST, EMBALAGEM, DESCONTO, BONIF) VALUES (:NUMERO, :ORDEM, :CODIGO, :COR, :TAM, :TIPO, :QTDE, "
      ":QTDE_ORIG, :QTDE_F, :QTDE_CANC, :PRECO, :PRECO_ORIG, :PERC_COMISSAO, :IMPOSTOS, :QTDE_PACKS, :DESC_PACK, "
      ":QUALIDADE, :ESTAMPA, :OBSERVACAO, :DT_ENTREGA, :NR_ITEM, :MARGEM, :CUSTO, :INDICE, :INDICE2, :IPI, :VALOR_ST, "
      ":EMBALAGEM, :DESCONTO, :BONIF)";
  for (const String& codigo : linhas_.Alterados()) {
    bd::Executa(db, "DELETE FROM " + Funcoes::DBLocal("PED_ITEN") + " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO",
                {{"NUMERO", numero}, {"CODIGO", codigo}});
    for (const auto& l : linhas_.Linhas()) {
      if (l.Codigo != codigo) continue;
      bd::Executa(db, insere,
                  {{"NUMERO", numero},
                   {"ORDEM", Variant(static_cast<long long>(l.Ordem))},
                   {"CODIGO", l.Codigo},
                   {"COR", l.Cor},
                   {"TAM", l.Tam},
                   {"TIPO", l.Tipo},
                   {"QTDE", l.Qtde},
                   {"QTDE_ORIG", l.QtdeOrig},
                   {"QTDE_F", l.QtdeF},
                   {"QTDE_CANC", l.QtdeCanc},
                   {"PRECO", l.Preco},
                   {"PRECO_ORIG", l.PrecoOrig},
                   {"PERC_COMISSAO", l.PercComissao},
                   {"IMPOSTOS", l.Impostos},
                   {"QTDE_PACKS", Variant(static_cast<long long>(l.QtdePacks))},
                   {"DESC_PACK", l.DescPack},
                   {"QUALIDADE", l.Qualidade},
                   {"ESTAMPA", l.Estampa},
                   {"OBSERVACAO", l.Observacao},
                   {"DT_ENTREGA", l.DtEntrega > 0 ? Variant::FromDate(l.DtEntrega) : Variant()},
                   {"NR_ITEM", l.NrItem ? Variant(static_cast<long long>(l.NrItem)) : Variant()},
                   {"MARGEM", l.Margem},
                   {"CUSTO", l.Custo},
                   {"INDICE", l.Indice},
                   {"INDICE2", l.Indice2},
                   {"IPI", l.IPI},
                   {"VALOR_ST", l.ValorST},
                   {"EMBALAGEM", l.Embalagem},
                   {"DESCONTO", l.Desconto},
                   {"BONIF", l.Bonif}});
    }
    Funcoes::GeraLog("PEDIDO", "INCLUSAO DO ITEN " + codigo + " NO PEDIDO " + numero, Funcoes::oplInclusao, numero);
  }
  if (financeiro == "0" && !Trim(motivo).empty())
    Funcoes::GeraLog("PEDIDO",
                     Copy("PEDIDO NR. " + numero + " BLOQUEADO NO FINANCEIRO. MOTIVO " + motivo + " " + textoMotivo, 1, 150),
                     Funcoes::oplAlteracao, numero);
}
