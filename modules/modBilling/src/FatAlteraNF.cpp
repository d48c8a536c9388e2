#include "FatAlteraNF.h"

#include <cmath>

#include "FatComum.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using fat::Abre;
using fat::Executa;
using fat::Texto;

VX_LAYOUT(TfmFatAlteraNF,
          VX_MEMBERS(LbEmitente, LbDadosEmitente, LbNumero, LbSerie, PnlTipo, PageControl1, EdNatureza, EdDestinatario,
                     EdCNPJCPF, EdEnderecoDest, EdBairroDest, EdCEPDest, EdCidadeDest, DtEmissao, DtSaida, DtFabric,
                     EdBCICMS, EdVlICMS, EdBCICMSSub, EdVlICMSSub, EdVlTotalProd, EdVlTributos, EdVlFrete, EdVlSeguro,
                     EdVlDesconto, EdVlOutras, EdVlIPI, EdVlTotal, EdTransportador, EdANTT, EdPlaca, EdUFVeiculo,
                     EdCNPJTransportador, EdEnderecoTransp, EdCidadeTransp, EdUFTransp, EdIETransp, EdFrete,
                     EdFreteRedesp, EdQtde, EdEspecie, EdMarca, EdNumeracao, EdPesoB, EdPesoL, EdDadosAdicionais,
                     EdRepresentante, EdRedespacho, EdtDocto, EdtDocto2, VXDBGrid1, TbNFeRef, PqNFRef, BitBtn1,
                     BitBtn2)
              VX_HANDLERS(FormCreate, FormShow, FormClose, BitBtn1Click, BitBtn2Click, Documentosdesada1Click,
                          Documentosdeentrada1Click, PqNFRefFechaPesquisa, VXDBGrid1KeyDown))

namespace {

const char* const kModelos[] = {"55", "2D", "01", "57", "65"};

String Dinheiro(const Variant& v) { return FormatFloat("0.00", fat::Numero(v)); }

// A weight or volume as typed: the number, or false when the text is none ("" reads 0).
bool NumeroDigitado(const String& texto, double& valor) {
  String t = Trim(texto);
  if (t.empty()) {
    valor = 0;
    return true;
  }
  String s;
  for (char c : t)
    if (c != '.') s += c == ',' ? '.' : c;
  char* fim = nullptr;
  const std::string a = s;
  valor = std::strtod(a.c_str(), &fim);
  return fim && *fim == '\0' && std::isfinite(valor);
}

}  // namespace

TfmFatAlteraNF::TfmFatAlteraNF(TComponent* AOwner) : TForm(AOwner) {
  parametro_ = Funcoes::sRelatorio;
  LoadLayout(this);
}

// The issue screen's line list, when the invoice came from it.
TDataSet* TfmFatAlteraNF::ItensEmissao() const {
  auto* emissao = Application->FindComponent("FmFatImpressao");
  return emissao ? dynamic_cast<TDataSet*>(emissao->FindComponent("TbNotaIten")) : nullptr;
}

void TfmFatAlteraNF::FormCreate(TObject*) {
  TbNFeRef->FieldDefs().Add("Fatura", ftString, 9);
  TbNFeRef->FieldDefs().Add("Docto", ftString, 9);
  TbNFeRef->FieldDefs().Add("Modelo", ftString, 3);
  TbNFeRef->FieldDefs().Add("Chave", ftString, 44);
  TbNFeRef->CreateDataSet();
}

// Opened by name from the issue screen each time: freed when closed.
void TfmFatAlteraNF::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TfmFatAlteraNF::FormShow(TObject*) {
  PageControl1->SetActivePageIndex(0);
  sFatura = parametro_;
  if (auto* emissao = Application->FindComponent("FmFatImpressao"))
    if (auto* nota = dynamic_cast<TDataSet*>(emissao->FindComponent("TbNota")); nota && nota->Active())
      sFatura = nota->FieldByName("Fatura")->AsString();
  const fat::Linhas r = Abre(
      "SELECT N.FATURA, N.SERIE, N.NATUREZA, N.BASE_CALC, N.ALIQUOTA, N.VAL_ICMS, N.VAL_PRODUTOS, N.VAL_FRETE, "
      "N.VAL_SEGURO, N.DESCONTO, N.VAL_IPI, N.VALOR, N.TRANSPORT, N.MARCA, N.PLACA, N.VOLUMES, N.ESPECIE, N.PESOB, "
      "N.PESOL, N.MENSAGEM, N.CODREP, N.REDESP, N.DOCTO, N.PROTOCOLO_NFE, N.CIF, N.REDESP_CIF, N.DT_EMISSAO, "
      "N.DT_SAIDA, N.BASE_SUBST, N.VAL_SUBST, N.DESPESAS, N.NR_VOLUMES, N.DOCTO2, E.NOME, E.CNPJ, E.ENDERECO, "
      "E.BAIRRO, E.CEP, C.NOME_CID, T.RNTC, T.CGC, T.ENDERECO, TC.NOME_CID, TC.COD_EST, T.INSCRICAO, "
      "NT.DESCRICAO, NT.TP_BASE FROM " +
          Funcoes::DBLocal("NOTA") + " N LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") +
          " E ON E.CODCLI = N.CODCLI LEFT JOIN " + Funcoes::DBLocal("CADCEP") + " CE ON CE.CEP = E.CEP LEFT JOIN " +
          Funcoes::DBLocal("CIDADE") + " C ON C.COD_CID = CE.COD_CID LEFT JOIN " + Funcoes::DBLocal("TABTRAN") +
          " T ON T.CODIGO = N.TRANSPORT LEFT JOIN " + Funcoes::DBLocal("CADCEP") +
          " TE ON TE.CEP = T.CEP LEFT JOIN " + Funcoes::DBLocal("CIDADE") +
          " TC ON TC.COD_CID = TE.COD_CID LEFT JOIN " + Funcoes::DBLocal("NATUREZA") +
          " NT ON NT.NATUREZA = N.NATUREZA WHERE N.FATURA = :F",
      {{"F", sFatura}}, 1);
  if (r.empty()) return;
  const auto& n = r[0];
  auto t = [&](int i) { return Texto(n[i]); };
  TDataSet* emp = Tabela->tbEmpresa;
  auto ec = [&](const char* c) { return emp->FieldByName(c)->AsString(); };
  LbEmitente->SetCaption(ec("EMP_NOME"));
  LbDadosEmitente->SetCaption(ec("EMP_ENDERECO") + ", " + ec("EMP_NUMERO") + " - " + ec("EMP_BAIRRO") + "\r" + "CEP: " +
                              ec("EMP_CEP") + " - " + ec("EMP_CIDADE") + " - " + ec("EMP_ESTADO") + "\r" +
                              ec("EMP_EMAIL"));
  PnlTipo->SetCaption(Trim(t(46)) == "1" ? "1" : "0");
  LbNumero->SetCaption("Nº " + t(0));
  LbSerie->SetCaption("Série " + t(1));
  EdNatureza->SetText(t(45));
  EdDestinatario->SetText(t(33));
  EdCNPJCPF->SetText(t(34));
  EdEnderecoDest->SetText(t(35));
  EdBairroDest->SetText(t(36));
  EdCEPDest->SetText(t(37));
  EdCidadeDest->SetText(t(38));
  DtEmissao->SetDate(n[26].IsNull() ? 0 : n[26].AsDateTime());
  DtSaida->SetDate(n[27].IsNull() ? 0 : n[27].AsDateTime());
  const std::pair<TEdit*, int> valores[] = {{EdBCICMS, 3},      {EdVlICMS, 5},    {EdBCICMSSub, 28}, {EdVlICMSSub, 29},
                                            {EdVlTotalProd, 6}, {EdVlFrete, 7},   {EdVlSeguro, 8},   {EdVlDesconto, 9},
                                            {EdVlOutras, 30},   {EdVlIPI, 10},    {EdVlTotal, 11}};
  for (const auto& [ed, i] : valores) ed->SetText(Dinheiro(n[i]));
  EdVlTributos->SetText(FormatFloat("0.00", 0));
  EdTransportador->SetText(Trim(t(12)));
  auto frete = [](TComboBox* cb, const String& codigo) {
    const int64_t k = StrToIntDef(Trim(codigo), 0);
    if (k >= 1 && k <= 6) cb->SetItemIndex(int(k - 1));
  };
  EdFrete->SetItemIndex(0);
  EdFreteRedesp->SetItemIndex(1);
  frete(EdFrete, t(24));
  frete(EdFreteRedesp, t(25));
  EdANTT->SetText(t(39));
  EdCNPJTransportador->SetText(t(40));
  EdEnderecoTransp->SetText(t(41));
  EdCidadeTransp->SetText(t(42));
  EdUFTransp->SetText(t(43));
  EdIETransp->SetText(t(44));
  EdUFVeiculo->SetText(t(43));
  EdPlaca->SetText(t(14));
  EdQtde->SetText(FormatFloat("0.00", fat::Numero(n[15])));
  EdEspecie->SetText(t(16));
  EdMarca->SetText(t(13));
  EdNumeracao->SetText(t(31));
  EdPesoB->SetText(FormatFloat("0.000", fat::Numero(n[17])));
  EdPesoL->SetText(FormatFloat("0.000", fat::Numero(n[18])));
  EdDadosAdicionais->SetText(t(19));
  EdRepresentante->SetText(Trim(t(20)));
  EdRedespacho->SetText(Trim(t(21)));
  EdtDocto->SetText(t(22));
  EdtDocto2->SetText(t(32));
  DtFabric->SetText("");
  // Authorised: what the NF-e carries stays as it is.
  if (!Trim(t(23)).empty())
    for (TControl* c : std::initializer_list<TControl*>{DtEmissao, DtSaida, EdFrete, EdFreteRedesp, EdPlaca, EdQtde,
                                                        EdEspecie, EdPesoB, EdPesoL, EdDadosAdicionais, EdtDocto,
                                                        EdtDocto2, VXDBGrid1})
      c->SetEnabled(false);
  sCodRepAnt = Trim(t(20));
  CarregaNfeRef();
  MargemEdits();
}

void TfmFatAlteraNF::CarregaNfeRef() {
  TbNFeRef->EmptyDataSet();
  for (const auto& l : Abre("SELECT FATURA, DOCTO, MODELO, CHAVE FROM " + Funcoes::DBLocal("NOTA_REF") +
                                " WHERE FATURA = :F ORDER BY DOCTO",
                            {{"F", sFatura}}))
    TbNFeRef->AppendRecordValues(TRecordValues{l[0], l[1], l[2], l[3]});
  TbNFeRef->First();
}

void TfmFatAlteraNF::GravaNFeRef() {
  Executa("DELETE FROM " + Funcoes::DBLocal("NOTA_REF") + " WHERE FATURA = :F", {{"F", sFatura}});
  for (TbNFeRef->First(); !TbNFeRef->Eof(); TbNFeRef->Next())
    Executa("INSERT INTO " + Funcoes::DBLocal("NOTA_REF") + " (FATURA, DOCTO, CHAVE, MODELO) VALUES (:F, :D, :C, :M)",
            {{"F", sFatura},
             {"D", TbNFeRef->FieldByName("Docto")->AsString()},
             {"C", TbNFeRef->FieldByName("Chave")->AsString()},
             {"M", Trim(TbNFeRef->FieldByName("Modelo")->AsString())}});
}

// Inner margins are a matter of the look only: the headless controls have none to set.
void TfmFatAlteraNF::MargemEdits() {}

void TfmFatAlteraNF::BitBtn1Click(TObject*) {
  if (TbNFeRef->State() == dsEdit || TbNFeRef->State() == dsInsert) TbNFeRef->Post();
  // Weights and volumes that are no number are refused rather than written as 0.
  double pesoL = 0, pesoB = 0, volumes = 0;
  const std::pair<TEdit*, double*> numeros[] = {{EdPesoL, &pesoL}, {EdPesoB, &pesoB}, {EdQtde, &volumes}};
  for (const auto& [ed, v] : numeros)
    if (!NumeroDigitado(ed->Text(), *v)) {
      Application->MessageBox("Valor inválido: \"" + ed->Text() + "\". Informe um número.", Caption(),
                              MB_ICONINFORMATION);
      if (ed->CanFocus()) SetActiveControl(ed);
      return;
    }
  const String codrep = Trim(EdRepresentante->Text()), transp = Trim(EdTransportador->Text()),
               redesp = Trim(EdRedespacho->Text());
  const std::tuple<String, const char*, const char*> chaves[] = {
      {codrep, "REPRESEN", "CODREP"}, {transp, "TABTRAN", "CODIGO"}, {redesp, "TABTRAN", "CODIGO"}};
  for (const auto& [valor, tabela, campo] : chaves)
    if (!valor.empty() && !Funcoes::ExisteChave(tabela, campo, valor)) {
      Application->MessageBox("Código digitado inválido. Consulte.", Caption(), MB_ICONINFORMATION);
      return;
    }
  try {
    TVXOperacao op(fat::Banco());
    auto data = [](TVXDateEdit* d) { return d->Date() > 0 ? Variant::FromDate(std::floor(d->Date())) : Variant(); };
    Executa("UPDATE " + Funcoes::DBLocal("NOTA") +
                " SET DT_EMISSAO = :DE, DT_SAIDA = :DS, PESOL = :PL, PESOB = :PB, VOLUMES = :V, ESPECIE = :E, "
                "NR_VOLUMES = :NV, MARCA = :M, PLACA = :P, CODREP = :R, TRANSPORT = :T, REDESP = :RD, MENSAGEM = :MS, "
                "CIF = :C, REDESP_CIF = :RC, DOCTO = :D1, DOCTO2 = :D2 WHERE FATURA = :F",
            {{"DE", data(DtEmissao)},
             {"DS", data(DtSaida)},
             {"PL", pesoL},
             {"PB", pesoB},
             {"V", Variant(int64_t(std::llround(volumes)))},
             {"E", EdEspecie->Text()},
             {"NV", EdNumeracao->Text()},
             {"M", EdMarca->Text()},
             {"P", EdPlaca->Text()},
             {"R", codrep},
             {"T", transp},
             {"RD", redesp},
             {"MS", EdDadosAdicionais->Text()},
             {"C", IntToStr(EdFrete->ItemIndex() + 1)},
             {"RC", IntToStr(EdFreteRedesp->ItemIndex() + 1)},
             {"D1", EdtDocto->Text()},
             {"D2", EdtDocto2->Text()},
             {"F", sFatura}});
    TDataSet* itens = ItensEmissao();
    if (DtFabric->Date() > 0 && itens && itens->Active() && !itens->IsEmpty())
      Executa("UPDATE " + Funcoes::DBLocal("PRODUTO") + " SET DT_PRODUCAO = :D WHERE CODIGO = :C",
              {{"D", Variant::FromDate(std::floor(DtFabric->Date()))}, {"C", itens->FieldByName("Codigo")->AsString()}});
    if (itens && itens->Active())
      for (itens->First(); !itens->Eof(); itens->Next())
        Executa("UPDATE " + Funcoes::DBLocal("NOTAITEN") +
                    " SET QTDE_TRIB = :Q WHERE FATURA = :F AND CODIGO = :C AND COR = :COR AND TAMANHO = :T AND "
                    "LOTE = :L AND ORDEM = :O",
                {{"Q", itens->FieldByName("Qtde_Trib")->AsFloat()},
                 {"F", sFatura},
                 {"C", itens->FieldByName("Codigo")->AsString()},
                 {"COR", itens->FieldByName("Cor")->AsString()},
                 {"T", itens->FieldByName("Tam")->AsString()},
                 {"L", itens->FieldByName("Lote")->AsString()},
                 {"O", itens->FieldByName("Ordem")->Value()}});
    const bool mudouRep = codrep != sCodRepAnt;
    if (mudouRep)
      for (const auto& l : Abre("SELECT NUMERO, CODREP FROM " + Funcoes::DBLocal("RECEBER") + " WHERE FATURA = :F",
                                {{"F", sFatura}}))
        Executa("UPDATE " + Funcoes::DBLocal("REC_COM") + " SET CODREP = :N WHERE NUMERO = :NU AND CODREP = :A",
                {{"N", codrep}, {"NU", l[0]}, {"A", l[1]}});
    if (mudouRep)
      Executa("UPDATE " + Funcoes::DBLocal("RECEBER") + " SET PESOB = :PB, PESOL = :PL, CODREP = :R WHERE FATURA = :F",
              {{"PB", pesoB}, {"PL", pesoL}, {"R", codrep}, {"F", sFatura}});
    else
      Executa("UPDATE " + Funcoes::DBLocal("RECEBER") + " SET PESOB = :PB, PESOL = :PL WHERE FATURA = :F",
              {{"PB", pesoB}, {"PL", pesoL}, {"F", sFatura}});
    GravaNFeRef();
    Funcoes::GeraLog("FATURAMENTO", "ALTERADO DADOS DA NOTA FISCAL NR.: " + sFatura, Funcoes::oplAlteracao, sFatura);
    fat::Banco().CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  // The issue screen shows the invoice as it now stands.
  if (auto* emissao = Application->FindComponent("FmFatImpressao"))
    if (auto* nota = dynamic_cast<TDataSet*>(emissao->FindComponent("TbNota")); nota && nota->Active()) {
      Funcoes::ExecutaRefresh(*nota);
      nota->Locate("Fatura", Variant(sFatura));
    }
  SetModalResult(mrOk);
  Close();
}

void TfmFatAlteraNF::BitBtn2Click(TObject*) {
  SetModalResult(mrCancel);
  Close();
}

void TfmFatAlteraNF::Documentosdesada1Click(TObject*) {
  PqNFRef->BuscaTabela = "NOTA";
  PqNFRef->BuscaCampo = "NOTAFISCAL";
  PqNFRef->AbrePesquisa();
}

void TfmFatAlteraNF::Documentosdeentrada1Click(TObject*) {
  PqNFRef->BuscaTabela = "NOTA_ENTRA";
  PqNFRef->BuscaCampo = "FATURA";
  PqNFRef->AbrePesquisa();
}

void TfmFatAlteraNF::PqNFRefFechaPesquisa(TObject*) {
  if (TbNFeRef->State() != dsEdit && TbNFeRef->State() != dsInsert) {
    if (TbNFeRef->IsEmpty())
      TbNFeRef->Append();
    else
      TbNFeRef->Edit();
  }
  if (PqNFRef->BuscaTabela == "NOTA") {
    TbNFeRef->FieldByName("Docto")->SetAsString(Texto(PqNFRef->RetornoPesquisa("FATURA")));
    TbNFeRef->FieldByName("Chave")->SetAsString(Texto(PqNFRef->RetornoPesquisa("CHAVE_NFE")));
  } else {
    TbNFeRef->FieldByName("Docto")->SetAsString(Texto(PqNFRef->RetornoPesquisa("NOTAFISCAL")));
    TbNFeRef->FieldByName("Chave")->SetAsString(Texto(PqNFRef->RetornoPesquisa("NSU")));
  }
  TbNFeRef->Post();
}

void TfmFatAlteraNF::VXDBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_TAB) return;
  if (TbNFeRef->State() == dsEdit || TbNFeRef->State() == dsInsert) TbNFeRef->Post();
  if (TbNFeRef->IsEmpty()) return;
  TbNFeRef->Edit();
  const String modelo = Trim(TbNFeRef->FieldByName("Modelo")->AsString());
  bool valido = false;
  for (const char* m : kModelos) valido = valido || modelo == m;
  if (!valido) {
    Application->MessageBox("Modelo inválido.", Caption(), MB_ICONINFORMATION);
    TbNFeRef->FieldByName("Modelo")->SetAsString("");
  } else {
    TbNFeRef->FieldByName("Modelo")->SetAsString(modelo);
  }
}
