#include "RelRepCom.h"

#include <cmath>
#include <map>

#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "RecGeraCom.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TfmRelRepCom,
          VX_MEMBERS(dtEmiIni, dtEmiFim, edtRepIni, edtRepFim, edtRepresentanteIni, edtRepresentanteFim,
                     PqARepresentante, PqARepresentante2, rdgTIpo, RgCom, RgOrdem, ckbSaltaFolha, CbxTodasEmpresas,
                     CbPagto, ckbImprimeEmissao21, cbLancto, btnExecutaSQL, btnImprimir, BitBtn5, BtGeraPagto,
                     DBGridReceber, tbRelatorio, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormShow, FormClose, edtRepIniChange, edtRepFimChange, edtRepFimEnter,
                          dtEmiFimEnter, PqARepresentanteFechaPesquisa, PqARepresentante2FechaPesquisa,
                          btnExecutaSQLClick, btnImprimirClick, BitBtn5Click, BtGeraPagtoClick))

namespace {

using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Primeiro;

String Tx(const Variant& v) { return v.IsNull() ? String() : Trim(v.AsString()); }
double Nu(const Variant& v) { return v.IsNull() ? 0.0 : Numero(v); }
// Two decimals, halves to the even cent.
double Arred(double v) { return std::nearbyint(v * 100) / 100; }

void Campos(TClientDataSet* d) {
  auto& f = d->FieldDefs();
  f.Clear();
  struct C {
    const char* nome;
    TFieldType tipo;
    int tam;
  };
  for (const C& c : std::initializer_list<C>{
           {"NUMERO", ftString, 10},     {"FATURA", ftString, 7},      {"CODCLI", ftString, 5},
           {"NOMECLI", ftString, 80},    {"CODREP", ftString, 5},      {"NOMEREP", ftString, 30},
           {"VALOR2", ftFloat, 0},       {"DT_EMISSAO", ftDate, 0},    {"DT_VENCTO", ftDate, 0},
           {"DT_PAGTO", ftDate, 0},      {"IMP_RENDA", ftFloat, 0},    {"TIPO", ftString, 20},
           {"PEDIDO", ftString, 12},     {"PEDCLI", ftString, 12},     {"ARTCLI", ftString, 15},
           {"CIDADE", ftString, 30},     {"CODIGO", ftString, 15},     {"VAL_PAG_LIQ", ftFloat, 0},
           {"VAL_DUP_LIQ", ftFloat, 0},  {"DESCONTO", ftFloat, 0},     {"COM1", ftFloat, 0},
           {"COM2", ftFloat, 0},         {"VLR_COM1", ftFloat, 0},     {"VLR_COM2", ftFloat, 0},
           {"JUROS", ftFloat, 0},        {"VALOR_PAGO", ftFloat, 0},   {"VAL_DEV", ftFloat, 0},
           {"VAL_DPL", ftFloat, 0},      {"ACRESSIMO", ftFloat, 0},    {"VAL_SUBST", ftFloat, 0},
           {"VAL_IPI", ftFloat, 0},      {"VAL_ICMS", ftFloat, 0},     {"VAL_PIS", ftFloat, 0},
           {"VAL_COFINS", ftFloat, 0},   {"PERC_ICMS", ftFloat, 0},    {"CLASSE", ftString, 6},
           {"DESCCLASSE", ftString, 50}, {"DT_PAGTOB", ftDate, 0},     {"DT_CONT", ftDate, 0},
           {"DT_COMISSAO", ftDate, 0},   {"PAG", ftString, 1},         {"PARAM", ftString, 1},
           {"PARAM1", ftString, 1},      {"DATAINI", ftString, 10},    {"DATAFIM", ftString, 10},
           {"DIA", ftInteger, 0},        {"NR_DUP", ftInteger, 0},     {"ORDEM", ftString, 1},
           {"OBSREP", ftString, 250},    {"FRETE", ftFloat, 0},        {"PESO_LIQUIDO", ftFloat, 0},
           {"CNPJ", ftString, 18}})
    f.Add(c.nome, c.tipo, c.tam);
  d->CreateDataSet();
  for (const char* c : {"VALOR2", "VLR_COM1", "VLR_COM2", "VALOR_PAGO", "VAL_PAG_LIQ", "VAL_DUP_LIQ", "DESCONTO",
                        "JUROS", "VAL_DEV", "VAL_DPL"})
    if (auto* n = dynamic_cast<TNumericField*>(d->FieldByName(c))) n->SetDisplayFormat(",0.00");
}

void Poe(TDataSet* d, const char* campo, const Variant& v) {
  if (!v.IsNull()) d->FieldByName(campo)->SetValue(v);
}

}  // namespace

TfmRelRepCom::TfmRelRepCom(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelRepCom::FormCreate(TObject*) {
  Campos(tbRelatorio);
  dtEmiIni->SetText("01/01/1200");
  dtEmiFim->SetText("31/12/2050");
  const String base = Trim(Funcoes::BuscaParametro("FIN", 10));
  bool ok = !base.empty();
  for (char c : base) ok = ok && c >= '0' && c <= '9';
  if (ok && StrToInt(base) >= 1 && StrToInt(base) <= 3) RgCom->SetItemIndex(StrToInt(base) - 1);
  else if (!ok) Application->MessageBox("Parâmetro FIN-10 desconfigurado.", Caption(), MB_ICONINFORMATION);
  // A user linked to a representative sees only his own commission.
  const String rep = Trim(Primeiro("SELECT CODREP FROM ACESSO_USUARIOS WHERE NOME = :N", {{"N", Variant(Funcoes::vUsuario)}}));
  if (!rep.empty()) {
    edtRepIni->SetText(rep);
    edtRepFim->SetText(rep);
    for (TControl* c : std::initializer_list<TControl*>{edtRepIni, edtRepFim, PqARepresentante, PqARepresentante2})
      c->SetEnabled(false);
  }
}

void TfmRelRepCom::FormShow(TObject*) {
  if (dtEmiIni->CanFocus()) SetActiveControl(dtEmiIni);
}
void TfmRelRepCom::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TfmRelRepCom::BitBtn5Click(TObject*) { Close(); }

void TfmRelRepCom::edtRepIniChange(TObject*) {
  edtRepresentanteIni->SetText(Funcoes::consulta::Descricao("REPRESEN", "NOME", "CODREP", Trim(edtRepIni->Text())));
}
void TfmRelRepCom::edtRepFimChange(TObject*) {
  edtRepresentanteFim->SetText(Funcoes::consulta::Descricao("REPRESEN", "NOME", "CODREP", Trim(edtRepFim->Text())));
}
void TfmRelRepCom::edtRepFimEnter(TObject*) {
  if (edtRepFim->Enabled()) edtRepFim->SetText(edtRepIni->Text());
}
void TfmRelRepCom::dtEmiFimEnter(TObject*) { dtEmiFim->SetText(dtEmiIni->Text()); }
void TfmRelRepCom::PqARepresentanteFechaPesquisa(TObject*) {
  edtRepIni->SetText(Trim(PqARepresentante->RetornoPesquisa("CODREP").AsString()));
}
void TfmRelRepCom::PqARepresentante2FechaPesquisa(TObject*) {
  edtRepFim->SetText(Trim(PqARepresentante2->RetornoPesquisa("CODREP").AsString()));
}

void TfmRelRepCom::btnExecutaSQLClick(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  try {
    BuscaDados();
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Funcoes::Ocupado(false);
}

void TfmRelRepCom::BuscaDados() {
  tbRelatorio->SetIndexFieldNames("");
  tbRelatorio->EmptyDataSet();
  Dupli = "";
  const int base = RgCom->ItemIndex();  // 0 issue, 1 receipt, 2 both; -1 none
  const bool contab = rdgTIpo->ItemIndex() == 1;
  const TDateTime ini = std::floor(dtEmiIni->Date()), fim = std::floor(dtEmiFim->Date());
  const String recebido = contab ? "RECEBERB.DT_CONT" : "RECEBERB.DT_PAGTO";
  String sql =
      "SELECT RECEBER.CODCLI, RECEBER.FATURA, RECEBER.FRETE, RECEBER.NUMERO, RECEBER.DESCONTO, RECEBER.DT_EMISSAO,"
      " RECEBER.DT_VENCTO, RECEBER.DT_COMISSAO, RECEBER.VALOR2, RECEBER.VAL_IPI, RECEBER.VAL_SUBST, RECEBER.VAL_DEV,"
      " RECEBER.PESOL, RECEBER.PEDIDO, REC_COM.CODREP, REC_COM.COM1, REC_COM.COM2, RECEBERB.JUROS, RECEBERB.CLASSE,"
      " RECEBERB.VALOR_PAGO, RECEBERB.LANCAMENTO, RECEBERB.DT_PAGTO, RECEBERB.DT_CONT, NOTA.VAL_ICMS, NOTA.VAL_PIS,"
      " NOTA.VAL_COFINS, NOTA.ALIQUOTA, PEDIDO.PED_CLI, PEDIDO.ART_CLI, REPRESEN.NOME, REPRESEN.IMP_RENDA,"
      " CIDADE.NOME_CID, CLIENTE.NOME, CLIENTE.CNPJ, SUBGRUPO.DESCRICAO,"
      " ((RECEBER.VALOR2 - COALESCE(RECEBER.VAL_IPI, 0)) * REC_COM.COM1 / 100) AS VAL_COM1,"
      " ((RECEBERB.VALOR_PAGO - COALESCE(RECEBER.VAL_IPI, 0)) * REC_COM.COM2 / 100) AS VAL_COM2,"
      " '{}' AS EMP, REPRESEN.OBS"
      " FROM {RECEBER} RECEBER INNER JOIN {REC_COM} REC_COM ON REC_COM.NUMERO = RECEBER.NUMERO"
      " INNER JOIN {REPRESEN} REPRESEN ON REPRESEN.CODREP = REC_COM.CODREP"
      " LEFT JOIN {RECEBERB} RECEBERB ON RECEBERB.NUMERO = RECEBER.NUMERO AND (RECEBERB.COMISSAO = 'S' OR"
      " RECEBERB.VAL_DEV > 0)"
      " LEFT JOIN {ENTIDADE} CLIENTE ON CLIENTE.CODCLI = RECEBER.CODCLI"
      " LEFT JOIN {CADCEP} CADCEP ON CADCEP.CEP = CLIENTE.CEP"
      " LEFT JOIN {CIDADE} CIDADE ON CIDADE.COD_CID = CADCEP.COD_CID"
      " LEFT JOIN {SUBGRUPO} SUBGRUPO ON SUBGRUPO.CODIGO = RECEBERB.CLASSE"
      " LEFT JOIN {NOTA} NOTA ON NOTA.FATURA = RECEBER.FATURA"
      " LEFT JOIN {PEDIDO} PEDIDO ON PEDIDO.NUMERO = RECEBER.PEDIDO WHERE RECEBER.VALOR2 > 0 AND"
      " (RECEBER.SITUACAO <> 'P' OR RECEBER.SITUACAO IS NULL)";
  Parametros p{{"D1", Variant::FromDate(ini)}, {"D2", Variant::FromDate(fim)}};
  const String emitido = "(RECEBER.DT_EMISSAO BETWEEN :D1 AND :D2 AND RECEBER.STATUS = 'N')";
  const String pago = "(" + recebido + " BETWEEN :D1 AND :D2 AND RECEBER.STATUS IN ('N', 'CH'))";
  if (base == 0) sql += " AND " + emitido;
  if (base == 1) sql += " AND " + pago;
  if (base == 2) sql += " AND (" + pago + " OR " + emitido + ")";
  if (!Trim(edtRepIni->Text()).empty()) {
    sql += " AND REC_COM.CODREP >= :R1";
    p.push_back({"R1", Variant(Trim(edtRepIni->Text()))});
  }
  if (!Trim(edtRepFim->Text()).empty()) {
    sql += " AND REC_COM.CODREP <= :R2";
    p.push_back({"R2", Variant(Trim(edtRepFim->Text()))});
  }
  sql = CbxTodasEmpresas->Checked() ? Funcoes::UnionTodasEmpresas(sql, "RECEBER", true) : Funcoes::DBLocal_SQL(sql);
  const auto linhas = Funcoes::consulta::Abre(sql, p);
  // The number of titles of each invoice, counted once per company (not once per listed row).
  std::map<String, int> titulosDaFatura;
  {
    const String conta = "SELECT '{}' AS EMP, FATURA, COUNT(*) FROM {RECEBER} GROUP BY FATURA";
    for (const auto& l : Funcoes::consulta::Abre(CbxTodasEmpresas->Checked()
                                                     ? Funcoes::UnionTodasEmpresas(conta, "RECEBER", true)
                                                     : Funcoes::DBLocal_SQL(conta)))
      titulosDaFatura[Tx(l[0]) + "|" + Tx(l[1])] = int(Nu(l[2]));
  }
  auto nrDup = [&](const auto& l) {
    auto it = titulosDaFatura.find(Tx(l[37]) + "|" + Tx(l[1]));
    return it == titulosDaFatura.end() ? 0 : it->second;
  };

  const String tipo = contab ? "Contabilização" : "Pagamento", pag = ckbSaltaFolha->Checked() ? "S" : "N";
  const String dataIni = FormatDateTime("dd/mm/yyyy", ini), dataFim = FormatDateTime("dd/mm/yyyy", fim);
  const String ordem = RgOrdem->ItemIndex() >= 0 ? RgOrdem->Items()[RgOrdem->ItemIndex()].substr(0, 1) : String("D");
  // A product code of each invoice, read once for the whole list.
  std::map<String, String> produtos;
  for (const auto& l : Funcoes::consulta::Abre("SELECT FATURA, MIN(CODIGO) FROM " + Funcoes::DBLocal("NOTAITEN") +
                                               " WHERE EMPENHO = 'N' GROUP BY FATURA"))
    produtos.emplace(Tx(l[0]), Tx(l[1]));
  double icms = 0, pis = 0, cofins = 0;
  tbRelatorio->DisableControls();
  for (const auto& l : linhas) {
    const String numero = Tx(l[3]);
    double valor = 0, st = 0, ipi = 0, liquido = 0;
    const double valor2 = Nu(l[8]), pagoTit = Nu(l[19]);
    if (numero != Dupli || base == 1) {
      valor = valor2;
      const double parte = valor != 0 ? pagoTit * 100 / valor / 100 : 0;
      st = Nu(l[10]);
      ipi = Nu(l[9]);
      const double nr = nrDup(l);
      icms = nr != 0 ? Arred(Nu(l[23]) / nr) : 0;
      pis = nr != 0 ? Arred(Nu(l[24]) / nr) : 0;
      cofins = nr != 0 ? Arred(Nu(l[25]) / nr) : 0;
      liquido = pagoTit <= 0 ? 0 : Arred(pagoTit - (ipi + st) * parte);
      if (liquido < 0) liquido = 0;
    }
    Valor = valor;
    TDataSet* d = tbRelatorio;
    d->Append();
    Poe(d, "NUMERO", Variant(numero));
    Poe(d, "FATURA", Variant(Tx(l[1])));
    Poe(d, "CODCLI", Variant(Tx(l[0])));
    Poe(d, "NOMECLI", Variant(Tx(l[32])));
    Poe(d, "CODREP", Variant(Tx(l[14])));
    Poe(d, "NOMEREP", Variant(Tx(l[29]).substr(0, 30)));
    Poe(d, "VALOR2", Variant(valor));
    Poe(d, "DT_EMISSAO", l[5]);
    Poe(d, "DT_VENCTO", l[6]);
    Poe(d, "DT_PAGTO", contab ? l[22] : l[21]);
    Poe(d, "DT_PAGTOB", l[21]);
    Poe(d, "DT_CONT", l[22]);
    Poe(d, "DT_COMISSAO", l[7]);
    Poe(d, "IMP_RENDA", Variant(Nu(l[30])));
    Poe(d, "TIPO", Variant(tipo));
    Poe(d, "PEDIDO", Variant(Tx(l[13])));
    Poe(d, "PEDCLI", Variant(Tx(l[27]).substr(0, 12)));
    Poe(d, "ARTCLI", Variant(Tx(l[28]).substr(0, 15)));
    Poe(d, "CIDADE", Variant(Tx(l[31])));
    const auto item = produtos.find(Tx(l[1]));
    if (item != produtos.end()) Poe(d, "CODIGO", Variant(item->second));
    Poe(d, "VAL_PAG_LIQ", Variant(liquido));
    Poe(d, "VAL_DUP_LIQ", Variant(valor - st - ipi));
    Poe(d, "DESCONTO", Variant(Nu(l[4])));
    // The commission on issue belongs to the title once, on its first row (as its value).
    Poe(d, "VLR_COM1", Variant(numero != Dupli || base == 1 ? Nu(l[35]) : 0.0));
    Poe(d, "VLR_COM2", Variant(Nu(l[36])));
    Poe(d, "JUROS", Variant(Nu(l[17])));
    Poe(d, "VALOR_PAGO", Variant(pagoTit));
    Poe(d, "VAL_DEV", Variant(Nu(l[11])));
    Poe(d, "VAL_DPL", Variant(valor2));
    Poe(d, "VAL_SUBST", Variant(st));
    Poe(d, "VAL_IPI", Variant(Nu(l[9])));
    Poe(d, "VAL_ICMS", Variant(icms));
    Poe(d, "VAL_PIS", Variant(pis));
    Poe(d, "VAL_COFINS", Variant(cofins));
    Poe(d, "PERC_ICMS", Variant(Nu(l[26])));
    Poe(d, "CLASSE", Variant(Tx(l[18]).substr(0, 6)));
    Poe(d, "DESCCLASSE", Variant(Tx(l[34])));
    Poe(d, "PAG", Variant(pag));
    Poe(d, "DATAINI", Variant(dataIni));
    Poe(d, "DATAFIM", Variant(dataFim));
    Poe(d, "NR_DUP", Variant(nrDup(l)));
    Poe(d, "ORDEM", Variant(ordem));
    Poe(d, "OBSREP", Variant(Tx(l[38]).substr(0, 250)));
    Poe(d, "FRETE", Variant(Nu(l[2])));
    Poe(d, "PESO_LIQUIDO", Variant(Nu(l[12])));
    Poe(d, "CNPJ", Variant(Tx(l[33])));
    if (base == 2) {
      Poe(d, "COM1", Variant(Nu(l[15])));
      Poe(d, "COM2", Variant(Nu(l[16])));
      auto dentro = [&](const Variant& v) {
        return !v.IsNull() && std::floor(v.AsDateTime()) >= ini && std::floor(v.AsDateTime()) <= fim;
      };
      Poe(d, "PARAM", Variant(String(dentro(l[5]) ? "S" : "N")));
      Poe(d, "PARAM1", Variant(String(dentro(contab ? l[22] : l[21]) ? "S" : "N")));
    } else if (base >= 0) {
      Poe(d, "COM1", Variant(Nu(base == 0 ? l[15] : l[16])));
      Poe(d, "PARAM", Variant(IntToStr(base + 1)));
    }
    d->Post();
    Dupli = numero;
  }
  tbRelatorio->Append();
  tbRelatorio->FieldByName("CODREP")->SetAsString("Tot");
  tbRelatorio->FieldByName("PAG")->SetAsString("S");
  tbRelatorio->Post();
  if (cbLancto->Checked()) BuscarLancamentosRep();
  static const char* const kOrdens[] = {"CODREP;NUMERO;DT_VENCTO", "CODREP;DT_VENCTO;NUMERO", "CODREP;CIDADE;DT_PAGTO",
                                        "CODREP;CODCLI;DT_PAGTO", "CODREP;DT_PAGTO"};
  const int o = RgOrdem->ItemIndex();
  AcertaComissoes();
  tbRelatorio->SetIndexFieldNames(kOrdens[o >= 0 && o < 5 ? o : 0]);
  tbRelatorio->EnableControls();
  tbRelatorio->First();
}

void TfmRelRepCom::BuscarLancamentosRep() {
  const TDateTime ini = std::floor(dtEmiIni->Date()), fim = std::floor(dtEmiFim->Date());
  String sql = "SELECT LANC.CODCLI, REPRESEN.CODREP, REPRESEN.NOME, CLIENTE.NOME, REPRESEN.IMP_RENDA, CLIENTE.CNPJ,"
               " LANC.VALOR, LANC.OP, LANC.DESCRICAO, LANC.CODIGO, LANC.DT_LAN FROM {FACCAO4} LANC"
               " LEFT JOIN {ENTIDADE} CLIENTE ON LANC.CODCLI = CLIENTE.CODCLI"
               " LEFT JOIN {REPRESEN} REPRESEN ON LANC.CODCLI = REPRESEN.CODREP"
               " WHERE LANC.DT_LAN BETWEEN :D1 AND :D2 AND (LANC.PAGO <> 'S' OR LANC.PAGO IS NULL) AND"
               " LANC.TIPO IN ('R', 'E')";
  Parametros p{{"D1", Variant::FromDate(ini)}, {"D2", Variant::FromDate(fim)}};
  if (!Trim(edtRepIni->Text()).empty()) {
    sql += " AND LANC.CODCLI BETWEEN :R1 AND :R2";
    p.push_back({"R1", Variant(Trim(edtRepIni->Text()))});
    p.push_back({"R2", Variant(Trim(edtRepFim->Text()))});
  }
  sql = CbxTodasEmpresas->Checked() ? Funcoes::UnionTodasEmpresas(sql, "FACCAO4", true) : Funcoes::DBLocal_SQL(sql);
  const String dataIni = FormatDateTime("dd/mm/yy", ini), dataFim = FormatDateTime("dd/mm/yy", fim);
  for (const auto& l : Funcoes::consulta::Abre(sql, p)) {
    const double valor = Tx(l[7]) == "D" ? -Nu(l[6]) : Nu(l[6]);
    TDataSet* d = tbRelatorio;
    d->Append();
    Poe(d, "CODCLI", Variant(Tx(l[0])));
    Poe(d, "CODREP", Variant(Tx(l[1])));
    Poe(d, "NOMEREP", Variant(Tx(l[2]).substr(0, 30)));
    Poe(d, "NOMECLI", Variant(Tx(l[3])));
    Poe(d, "IMP_RENDA", Variant(Nu(l[4])));
    Poe(d, "CNPJ", Variant(Tx(l[5])));
    Poe(d, "VALOR2", Variant(valor));
    Poe(d, "VLR_COM1", Variant(valor));
    Poe(d, "OBSREP", Variant(Tx(l[8]).substr(0, 250)));
    Poe(d, "NUMERO", Variant(Tx(l[9]).substr(0, 10)));
    Poe(d, "FATURA", Variant(Tx(l[9]).substr(0, 7)));
    Poe(d, "DT_EMISSAO", l[10]);
    Poe(d, "DT_VENCTO", l[10]);
    Poe(d, "DT_PAGTO", l[10]);
    Poe(d, "TIPO", Variant(String("L")));
    Poe(d, "PARAM", Variant(String("S")));
    Poe(d, "PARAM1", Variant(String("S")));
    Poe(d, "DATAINI", Variant(dataIni));
    Poe(d, "DATAFIM", Variant(dataFim));
    d->Post();
  }
}

void TfmRelRepCom::AcertaComissoes() {
  const TDateTime ini = std::floor(dtEmiIni->Date()), fim = std::floor(dtEmiFim->Date());
  const int base = RgCom->ItemIndex();
  auto fora = [&](TField* f) {
    if (f->IsNull()) return true;
    const double d = std::floor(f->AsDateTime());
    return d < ini || d > fim;
  };
  for (tbRelatorio->First(); !tbRelatorio->Eof(); tbRelatorio->Next()) {
    if (tbRelatorio->FieldByName("CODREP")->AsString() == "Tot") continue;
    tbRelatorio->Edit();
    TField* pagto = tbRelatorio->FieldByName("DT_PAGTO");
    TField* emissao = tbRelatorio->FieldByName("DT_EMISSAO");
    if (fora(pagto) || base == 0) {
      tbRelatorio->FieldByName("VLR_COM2")->SetAsFloat(0);
      if (!CbPagto->Checked()) {
        pagto->Clear();
        tbRelatorio->FieldByName("VALOR_PAGO")->SetAsFloat(0);
      }
    }
    if (!pagto->IsNull() && std::floor(pagto->AsDateTime()) == 0) pagto->Clear();
    if (fora(emissao) || base == 1) {
      tbRelatorio->FieldByName("VLR_COM1")->SetAsFloat(0);
      if (!CbPagto->Checked()) emissao->Clear();
    }
    TField* vencto = tbRelatorio->FieldByName("DT_VENCTO");
    if (!pagto->IsNull() && !vencto->IsNull())
      tbRelatorio->FieldByName("DIA")->SetAsInteger(int(std::trunc(pagto->AsDateTime() - vencto->AsDateTime())));
    tbRelatorio->Post();
  }
}

void TfmRelRepCom::btnImprimirClick(TObject*) {
  tbRelatorio->First();
  Funcoes::Chama_Relatorio(prReport, prTxReport, RgCom->ItemIndex() == 2 ? "WRecComRep" : "WRecComRep1", this, "",
                           true, false, "", "", false, false, false);
}

// "Gerar Pagamento de Comissões": the listed commissions proposed as payables.
void TfmRelRepCom::BtGeraPagtoClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Funcoes::Carrega_Form("modReceivables", "TFmRecGeraCom", "", false, false);
  auto* g = dynamic_cast<TForm*>(Application->FindComponent("FmRecGeraCom"));
  if (!g) return;
  g->ShowModal();
  delete g;
}
