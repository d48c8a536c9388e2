#include "EscIntegra.h"

#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Funcoes::consulta;

VX_LAYOUT(TFmEscIntegra,
          VX_MEMBERS(PageControl1, TabSelecao, TabRegistro, TabRetorno, PnlSelecao, PnlRegistro, PnlRetorno, EdtBordero1,
                     DatEmiIni, DatEmiFin, DatVenIni, DatVenFin, EdtCodCli, EdtNomCli, Edt_BancoS, Edt_NomBanS,
                     RgNrBanco, RgBordero, BtnConsultar, BtnGravar, BtnFechar, VXDBGrid1, TbGrava, DsGrava, EdtBordero,
                     EdtConta, EdtDescConta, Edt_banco, Edt_NomBan, EdtCarteira, EdtDescCart, EdtProtesto, EdtVarCart1,
                     EdtVarCart2, BtnEnviar, BtnExcluir, BtnFechar2, CbRegistroAut, CbPixAuto, DBGrid2, TbBordero,
                     DsBordero, Timer1, EdtPagIni, EdtPagFim, EdtRetConta, EdtRetDescConta, EdtRetBanco,
                     EdtRetDescBanco, EdtRetCarteira, EdtRetDescCart, BtnVerBaixas, VXDBGrid2, TbLer, DsLer)
              VX_HANDLERS(FormCreate, FormClose, EdtBordero1Exit, EdtCodCliChange, Edt_BancoSChange,
                          BtnConsultarClick, BtnGravarClick, BtnFecharClick, EdtBorderoExit, EdtContaChange,
                          Edt_bancoChange, EdtCarteiraChange, EdtCarteiraExit, EdtProtestoExit, BtnEnviarClick,
                          BtnExcluirClick, CbRegistroAutClick, Timer1Timer, EdtRetContaChange, EdtRetBancoChange,
                          EdtRetCarteiraChange, BtnVerBaixasClick))

namespace {

String Raiz(const char* r) { return Funcoes::DBLocal(r); }
const char* const kSaldo = "COALESCE(R.VALOR2, 0) + COALESCE(R.JUROS, 0) - COALESCE(R.VALOR_PAGO, 0) - "
                           "COALESCE(R.DESCONTO, 0) - COALESCE(R.VAL_DEV, 0)";

struct TCampo {
  const char* Nome;
  TFieldType Tipo;
  int Tamanho;
};
void Cria(TClientDataSet* t, std::initializer_list<TCampo> campos) {
  t->Close();
  t->FieldDefs().Clear();
  for (const auto& c : campos) t->FieldDefs().Add(c.Nome, c.Tipo, c.Tamanho);
  t->CreateDataSet();
}

String EmpresaCampo(const char* coluna) {
  return Tabela->tbEmpresa->Active() ? Tabela->tbEmpresa->FieldByName(coluna)->AsString() : String();
}

bool DataDoTexto(const String& texto, TDateTime& d) { return TryStrToDate(Trim(texto), d); }
void PoeData(TField* f, TDateTime d) {
  if (d != 0) f->SetAsDateTime(d);
}

}  // namespace

TFmEscIntegra::TFmEscIntegra(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }
TFmEscIntegra::~TFmEscIntegra() = default;

bancoapi::TSessaoBanco& TFmEscIntegra::Sessao() {
  if (!sessao_) sessao_ = std::make_unique<bancoapi::TSessaoBanco>(bancoapi::EnderecosConfigurados());
  return *sessao_;
}

void TFmEscIntegra::DefineEnderecos(const bancoapi::TEnderecos& e) {
  sessao_ = std::make_unique<bancoapi::TSessaoBanco>(e);
}

void TFmEscIntegra::FormCreate(TObject*) {
  Cria(TbGrava, {{"Grava", ftString, 1},      {"Numero", ftString, 12},     {"Nome", ftString, 70},
                 {"dt_Emissao", ftDate, 0},   {"dt_Vencto", ftDate, 0},     {"Vlr_Tit", ftFloat, 0},
                 {"Bordero", ftString, 7},    {"Banco", ftString, 3},       {"CodSit", ftString, 2},
                 {"Situacao", ftString, 30},  {"Codcli", ftString, 5},      {"CEP", ftString, 8},
                 {"NrBanco", ftString, 20},   {"Fatura", ftString, 7},      {"Historico", ftString, 4},
                 {"Cidade", ftString, 50},    {"UF", ftString, 2},          {"SitCli", ftString, 2},
                 {"DescSitCli", ftString, 20}});
  Cria(TbBordero, {{"SEL", ftString, 1},         {"REGISTRO", ftString, 3},   {"PIX", ftString, 3},
                   {"NUMERO", ftString, 12},     {"NOME", ftString, 70},      {"DT_EMISSAO", ftDate, 0},
                   {"DT_VENCTO", ftDate, 0},     {"VALOR2", ftFloat, 0},      {"VLR_TIT", ftFloat, 0},
                   {"DESCONTO", ftFloat, 0},     {"JUROS", ftFloat, 0},       {"BANCO", ftString, 3},
                   {"NRBANCO", ftString, 20},    {"DT_SAIDA", ftDate, 0},     {"ALERTAS", ftString, 300}});
  Cria(TbLer, {{"Nota_F", ftString, 6},     {"Numero", ftString, 12},   {"Data_Vencto", ftDate, 0},
               {"Data_Cont", ftDate, 0},    {"Valor", ftFloat, 0},      {"VlrPago", ftFloat, 0},
               {"Cliente", ftString, 40},   {"CodCli", ftString, 5},    {"CodOcorr", ftString, 3},
               {"Ocorrencia", ftString, 30}, {"Nr_Banco", ftString, 20}, {"Nombanco", ftString, 30},
               {"Data", ftDate, 0},         {"Banco", ftString, 3},     {"Conta", ftString, 13},
               {"Carteira", ftString, 3},   {"Situacao", ftString, 2},  {"Historico", ftString, 6},
               {"Classe", ftString, 6},     {"Obs", ftString, 250}});
  const String hoje = DateToStr(Date());
  DatEmiIni->SetText(hoje);
  DatEmiFin->SetText(hoje);
  EdtPagIni->SetText(hoje);
  EdtPagFim->SetText(hoje);
  Timer1->SetEnabled(false);
  PageControl1->SetActivePage(TabSelecao);
}

void TFmEscIntegra::FormClose(TObject*, TCloseAction& Action) {
  Timer1->SetEnabled(false);
  Action = caFree;
}

void TFmEscIntegra::BtnFecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- Seleção

void TFmEscIntegra::EdtCodCliChange(TObject*) {
  EdtNomCli->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", Trim(EdtCodCli->Text())));
}

void TFmEscIntegra::Edt_BancoSChange(TObject*) {
  Edt_NomBanS->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(Edt_BancoS->Text())));
}

void TFmEscIntegra::EdtBordero1Exit(TObject*) {
  if (Trim(EdtBordero1->Text()).empty()) {
    TbGrava->EmptyDataSet();
    EdtBordero1->SetText(FuncaoRec::ProximoNumeroBordero("R"));
    return;
  }
  if (TemLinha("SELECT NUMERO FROM " + Raiz("RECEBER") + " WHERE BORDERO = :B",
               {{"B", Variant(StrToIntDef(Trim(EdtBordero1->Text()), -1))}})) {
    Application->MessageBox("Número de borderô já cadastrado.", Caption(), MB_ICONINFORMATION);
    BuscaDados();
  }
}

void TFmEscIntegra::BtnConsultarClick(TObject*) { BuscaDados(); }

// The open instalments by the filters, plus every instalment of the typed batch (ticked).
void TFmEscIntegra::BuscaDados() {
  Parametros p;
  String onde = String("R.STATUS = 'N' AND ") + kSaldo + " > 0";
  TDateTime d = 0;
  if (DataDoTexto(DatEmiIni->Text(), d)) onde += " AND R.DT_EMISSAO >= :EI", p.push_back({"EI", Variant::FromDate(d)});
  if (DataDoTexto(DatEmiFin->Text(), d)) onde += " AND R.DT_EMISSAO <= :EF", p.push_back({"EF", Variant::FromDate(d)});
  if (DataDoTexto(DatVenIni->Text(), d)) onde += " AND R.DT_VENCTO >= :VI", p.push_back({"VI", Variant::FromDate(d)});
  if (DataDoTexto(DatVenFin->Text(), d)) onde += " AND R.DT_VENCTO <= :VF", p.push_back({"VF", Variant::FromDate(d)});
  if (!Trim(EdtCodCli->Text()).empty()) onde += " AND R.CODCLI = :C", p.push_back({"C", Variant(Trim(EdtCodCli->Text()))});
  if (!Trim(Edt_BancoS->Text()).empty()) onde += " AND R.BANCO = :B", p.push_back({"B", Variant(Trim(Edt_BancoS->Text()))});
  if (RgBordero->ItemIndex() == 1) onde += " AND (R.BORDERO IS NULL OR R.BORDERO = 0)";
  if (RgNrBanco->ItemIndex() == 1) onde += " AND (R.NRBANCO IS NULL OR R.NRBANCO = '')";
  if (RgNrBanco->ItemIndex() == 2) onde += " AND R.NRBANCO <> ''";
  const int bordero = StrToIntDef(Trim(EdtBordero1->Text()), 0);
  if (!Trim(EdtBordero1->Text()).empty()) onde = "(" + onde + ") OR R.BORDERO = :BD", p.push_back({"BD", Variant(bordero)});
  auto linhas = Abre(String("SELECT R.NUMERO, C.NOME, R.DT_EMISSAO, R.DT_VENCTO, ") + kSaldo +
                         ", R.BORDERO, R.BANCO, R.SITUACAO, S.DESCRICAO, R.CODCLI, C.CEP_COB, R.NRBANCO, R.FATURA,"
                         " R.HISTORICO, CI.NOME_CID, CI.COD_EST, C.SIT_CLI, SC.DESCRICAO FROM " + Raiz("RECEBER") +
                         " R LEFT JOIN " + Raiz("ENTIDADE") + " C ON (C.CODCLI = R.CODCLI) LEFT JOIN " + Raiz("CADCEP") +
                         " CE ON (CE.CEP = C.CEP) LEFT JOIN " + Raiz("CIDADE") + " CI ON (CI.COD_CID = CE.COD_CID)"
                         " LEFT JOIN " + Raiz("SITCLI") + " SC ON (SC.CODIGO = C.SIT_CLI) LEFT JOIN " + Raiz("TABSIT") +
                         " S ON (S.CODIGO = R.SITUACAO) WHERE " + onde + " ORDER BY R.NUMERO",
                     p);
  TbGrava->DisableControls();
  TbGrava->EmptyDataSet();
  const char* campos[] = {"Numero", "Nome",    "dt_Emissao", "dt_Vencto", "Vlr_Tit",   "Bordero",
                          "Banco",  "CodSit",  "Situacao",   "Codcli",    "CEP",       "NrBanco",
                          "Fatura", "Historico", "Cidade",   "UF",        "SitCli",    "DescSitCli"};
  for (const auto& l : linhas) {
    TbGrava->Append();
    for (size_t i = 0; i < std::size(campos); ++i) {
      const Variant& v = l[i];
      if (v.IsNull()) continue;
      TField* f = TbGrava->FieldByName(campos[i]);
      if (f->DataType() == ftString)
        f->SetAsString(Copy(Trim(Texto(v)), 1, f->Size() > 0 ? f->Size() : 250));
      else if (f->DataType() == ftDate)
        f->SetAsDateTime(v.AsDateTime());
      else
        f->SetAsFloat(Numero(v));
    }
    const bool doBordero = !Trim(EdtBordero1->Text()).empty() && int(Numero(l[5])) == bordero;
    TbGrava->FieldByName("Grava")->SetAsString(doBordero ? "S" : "N");
    TbGrava->Post();
  }
  TbGrava->EnableControls();
  TbGrava->First();
}

// "&Gravar": the ticked instalments join the batch with their (possibly edited) due dates.
void TFmEscIntegra::BtnGravarClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  String nomes, ultimo;
  int achados = 0;
  for (TbGrava->First(); !TbGrava->Eof() && achados < 16; TbGrava->Next()) {
    if (TbGrava->FieldByName("Grava")->AsString() != "S") continue;
    const String cli = TbGrava->FieldByName("Codcli")->AsString();
    if (cli == ultimo) continue;
    ultimo = cli;
    const String nome = Primeiro("SELECT E.NOME FROM " + Raiz("RECEBER") + " R INNER JOIN " + Raiz("ENTIDADE") +
                                     " E ON (E.CODCLI = R.CODCLI) WHERE R.CODCLI = :C AND R.STATUS IN ('DV', 'A')"
                                     " AND R.VALOR2 + R.JUROS > R.VALOR_PAGO + R.DESCONTO + R.VAL_DEV",
                                 {{"C", Variant(cli)}});
    if (nome.empty() || Pos(nome, nomes) > 0) continue;
    ++achados;
    nomes += achados <= 15 ? "  " + nome + "\r" : String("  ...");
  }
  auto pergunta = [&](const String& t) {
    return Application->MessageBox(t, Caption(), MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
  };
  if (!nomes.empty() && !pergunta("Clientes com antecipações/devoluções. Deseja continuar?\r\r" + nomes)) return;
  if (Trim(EdtBordero1->Text()).empty()) EdtBordero1->SetText(FuncaoRec::ProximoNumeroBordero("R"));
  const String numero = Trim(EdtBordero1->Text());
  if (!pergunta("Deseja processar estes registros neste bordero " + numero + "?")) return;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    for (TbGrava->First(); !TbGrava->Eof(); TbGrava->Next()) {
      if (TbGrava->FieldByName("Grava")->AsString() != "S") continue;
      const String dup = TbGrava->FieldByName("Numero")->AsString();
      const TDateTime vencto = TbGrava->FieldByName("dt_Vencto")->AsDateTime();
      Executa("UPDATE " + Raiz("RECEBER") + " SET BORDERO = :B, DT_VENCTO = :V WHERE NUMERO = :N",
              {{"B", Variant(StrToInt(numero))}, {"V", Variant::FromDate(vencto)}, {"N", Variant(dup)}});
      Funcoes::GeraLog("RECEBER", "GRAVACAO DA DUPLICATA " + dup + " NO BORDERO " + numero + " VENCTO " + DateToStr(vencto),
                       Funcoes::oplMovimentacao, dup, this);
    }
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  PageControl1->SetActivePage(TabRegistro);
  EdtBordero->SetText(numero);
  EdtBorderoExit(nullptr);
}

// ---------------------------------------------------------------- Registro

void TFmEscIntegra::EdtContaChange(TObject*) {
  auto r = Abre("SELECT DESCRICAO, BANCO FROM " + Raiz("CADCONTA") + " WHERE CONTA = :C",
                {{"C", Variant(Trim(EdtConta->Text()))}}, 1);
  EdtDescConta->SetText(r.empty() ? String() : Texto(r[0][0]));
  if (!r.empty()) Edt_banco->SetText(Trim(Texto(r[0][1])));
}

void TFmEscIntegra::Edt_bancoChange(TObject*) {
  Edt_NomBan->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(Edt_banco->Text())));
}

void TFmEscIntegra::EdtCarteiraChange(TObject*) {
  EdtDescCart->SetText(Primeiro("SELECT DESCRICAO FROM " + Raiz("CARTEIRA") + " WHERE CONTA = :C AND CARTEIRA = :K",
                                {{"C", Variant(Trim(EdtConta->Text()))}, {"K", Variant(Trim(EdtCarteira->Text()))}}));
}

// The wallet's protest days and variation fields; the batch list refreshed.
void TFmEscIntegra::EdtCarteiraExit(TObject*) {
  auto r = Abre("SELECT DIASPROTESTO, INSTRUCAO_1, INSTRUCAO_2 FROM " + Raiz("CARTEIRA") +
                    " WHERE CONTA = :C AND CARTEIRA = :K",
                {{"C", Variant(Trim(EdtConta->Text()))}, {"K", Variant(Trim(EdtCarteira->Text()))}}, 1);
  if (r.empty()) return;
  EdtProtesto->SetText(r[0][0].IsNull() ? String("0") : Texto(r[0][0]));
  EdtVarCart1->SetText(Trim(Texto(r[0][1])));
  EdtVarCart2->SetText(Trim(Texto(r[0][2])));
  ConsultaBordero();
}

void TFmEscIntegra::EdtProtestoExit(TObject*) {
  if (Trim(EdtProtesto->Text()).empty()) EdtProtesto->SetText("0");
}

void TFmEscIntegra::EdtBorderoExit(TObject*) {
  if (Trim(EdtBordero->Text()).empty()) {
    EdtBordero->SetText(FuncaoRec::ProximoNumeroBordero("R"));
    return;
  }
  ConsultaBordero();
  auto r = Abre("SELECT CONTA, CARTEIRA, VARIACAO, DIAS_PRO FROM " + Raiz("BORDERO") + " WHERE NUMERO = :N AND TIPO = 'R'",
                {{"N", Variant(StrToIntDef(Trim(EdtBordero->Text()), -1))}}, 1);
  if (r.empty() || linhas_.empty()) return;
  EdtConta->SetText(Trim(Texto(r[0][0])));
  EdtCarteira->SetText(Trim(Texto(r[0][1])));
  EdtCarteiraExit(nullptr);
  EdtVarCart1->SetText(Trim(Texto(r[0][2])));
  EdtProtesto->SetText(r[0][3].IsNull() ? String("0") : Texto(r[0][3]));
}

void TFmEscIntegra::ConsultaBordero() {
  if (Trim(EdtBordero->Text()).empty()) return;
  linhas_ = integracao::ConsultaBordero(Trim(EdtBordero->Text()), Trim(EdtConta->Text()), Trim(EdtCarteira->Text()));
  MostraBordero();
}

void TFmEscIntegra::MostraBordero() {
  TbBordero->DisableControls();
  TbBordero->EmptyDataSet();
  for (const auto& l : linhas_) {
    TbBordero->Append();
    TbBordero->FieldByName("SEL")->SetAsString(l.Sel ? "S" : "N");
    TbBordero->FieldByName("REGISTRO")->SetAsString(l.Registrado() ? "Sim" : "Não");
    TbBordero->FieldByName("PIX")->SetAsString(l.TemPix() ? "Sim" : "Não");
    TbBordero->FieldByName("NUMERO")->SetAsString(l.Numero);
    TbBordero->FieldByName("NOME")->SetAsString(Copy(l.Nome, 1, 70));
    PoeData(TbBordero->FieldByName("DT_EMISSAO"), l.DtEmissao);
    PoeData(TbBordero->FieldByName("DT_VENCTO"), l.DtVencto);
    PoeData(TbBordero->FieldByName("DT_SAIDA"), l.DtSaida);
    TbBordero->FieldByName("VALOR2")->SetAsFloat(l.Valor2);
    TbBordero->FieldByName("VLR_TIT")->SetAsFloat(l.VlrTit);
    TbBordero->FieldByName("DESCONTO")->SetAsFloat(l.Desconto);
    TbBordero->FieldByName("JUROS")->SetAsFloat(l.Juros);
    TbBordero->FieldByName("BANCO")->SetAsString(l.Banco);
    TbBordero->FieldByName("NRBANCO")->SetAsString(l.NrBanco);
    TbBordero->FieldByName("ALERTAS")->SetAsString(Copy(l.Alertas, 1, 300));
    TbBordero->Post();
  }
  TbBordero->EnableControls();
  TbBordero->First();
}

// The ticks of the grid back into the rows.
void TFmEscIntegra::LeSelecaoBordero() {
  size_t i = 0;
  TbBordero->DisableControls();
  for (TbBordero->First(); !TbBordero->Eof() && i < linhas_.size(); TbBordero->Next(), ++i)
    linhas_[i].Sel = TbBordero->FieldByName("SEL")->AsString() == "S";
  TbBordero->EnableControls();
}

integracao::TParamEnvio TFmEscIntegra::ParamEnvio() const {
  integracao::TParamEnvio p;
  p.Bordero = Trim(EdtBordero->Text());
  p.Conta = Trim(EdtConta->Text());
  p.Carteira = Trim(EdtCarteira->Text());
  p.Banco = Trim(Edt_banco->Text());
  p.Variacao = Trim(EdtVarCart1->Text());
  p.Modalidade = Trim(EdtVarCart2->Text());
  p.DiasProtesto = Trim(EdtProtesto->Text()).empty() ? String("0") : Trim(EdtProtesto->Text());
  p.Pix = CbPixAuto->Checked();
  p.Automatico = CbRegistroAut->Checked();
  return p;
}

void TFmEscIntegra::Transmite(bool automatico) {
  try {
    if (automatico) {
      integracao::CicloAutomatico(Sessao(), ParamEnvio(), linhas_);
    } else {
      LeSelecaoBordero();
      integracao::Transmite(Sessao(), ParamEnvio(), linhas_);
      if (!CbRegistroAut->Checked())
        Application->MessageBox("Duplicatas registradas com sucesso!", Caption(), MB_ICONINFORMATION);
    }
  } catch (const std::exception& e) {
    if (automatico) {
      MostraBordero();
      throw;
    }
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
  }
  // Registered rows and alerts as the run left them, then the batch as stored.
  const auto alertas = linhas_;
  ConsultaBordero();
  for (auto& l : linhas_)
    for (const auto& a : alertas)
      if (a.Numero == l.Numero && !a.Alertas.empty()) l.Alertas = a.Alertas;
  MostraBordero();
}

void TFmEscIntegra::BtnEnviarClick(TObject*) { Transmite(false); }

// "Excluir Dup.": the ticked instalments (or the current one) leave the batch unless registered.
void TFmEscIntegra::BtnExcluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0") || TbBordero->IsEmpty()) return;
  LeSelecaoBordero();
  std::vector<size_t> alvo;
  for (size_t i = 0; i < linhas_.size(); ++i)
    if (linhas_[i].Sel) alvo.push_back(i);
  const int atual = TbBordero->RecNo();
  if (alvo.empty() && atual > 0) alvo.push_back(size_t(atual - 1));
  const String bordero = Trim(EdtBordero->Text());
  for (size_t i : alvo) {
    const auto& l = linhas_[i];
    if (l.Registrado() || l.TemPix()) {
      Application->MessageBox("Duplicata " + l.Numero + " já registrada.\rImpossível excluir.", Caption(),
                              MB_ICONINFORMATION);
      break;
    }
    try {
      TVXOperacao op(*Tabela->IBDatabase);
      auto c = Abre("SELECT SIT_DUP, BANCO FROM " + Raiz("ENTIDADE") + " WHERE CODCLI = :C", {{"C", Variant(l.CodCli)}}, 1);
      String sit = c.empty() ? String() : Trim(Texto(c[0][0]));
      String banco = c.empty() ? String() : Trim(Texto(c[0][1]));
      if (sit.empty()) sit = Trim(EmpresaCampo("EMP_SITUACAO"));
      if (sit.empty()) sit = "0";
      if (banco.empty()) banco = Trim(EmpresaCampo("EMP_BANCO"));
      Executa("UPDATE " + Raiz("RECEBER") + " SET BORDERO = 0, BANCO = :B, SITUACAO = :S WHERE NUMERO = :N",
              {{"B", banco.empty() ? Variant() : Variant(banco)}, {"S", Variant(sit)}, {"N", Variant(l.Numero)}});
      Funcoes::GeraLog("RECEBER", "EXCLUIR DUPLICATA DO BORDERO. DPL:" + l.Numero + ", BORDERO: " + bordero,
                       Funcoes::oplMovimentacao, l.Numero, this);
      Tabela->IBDatabase->CommitRetaining();
    } catch (const std::exception& e) {
      Application->ShowException(e);
      break;
    }
  }
  ConsultaBordero();
  if (atual > 0 && atual <= TbBordero->RecordCount()) TbBordero->SetRecNo(atual);
}

void TFmEscIntegra::CbRegistroAutClick(TObject*) {
  if (!CbRegistroAut->Checked()) {
    Timer1->SetEnabled(false);
    BtnEnviar->SetEnabled(true);
    BtnExcluir->SetEnabled(true);
    return;
  }
  const char* falta = Trim(EdtBordero->Text()).empty() ? "Borderô em branco."
                      : Trim(EdtConta->Text()).empty() ? "Conta em branco."
                      : Trim(EdtCarteira->Text()).empty() ? "Carteira em branco."
                                                          : nullptr;
  if (falta) {
    Application->MessageBox(String(falta) + "\rImpossível continuar.", Caption(), MB_ICONINFORMATION);
    CbRegistroAut->SetChecked(false);
    return;
  }
  Timer1->SetInterval(900000);
  Timer1->SetEnabled(true);
  BtnEnviar->SetEnabled(false);
  BtnExcluir->SetEnabled(false);
  Timer1Timer(nullptr);
}

// One automatic cycle; the timer and the box come back whatever happened.
void TFmEscIntegra::Timer1Timer(TObject*) {
  Timer1->SetEnabled(false);
  CbRegistroAut->SetEnabled(false);
  try {
    Transmite(true);
  } catch (const std::exception& e) {
    // The cycle's failure (a token refused, the bank unreachable) goes to the list, not to a dialog.
    if (!linhas_.empty()) {
      for (auto& l : linhas_)
        if (l.Sel && !l.Registrado()) l.Alertas = Copy(String(e.what()), 1, 300);
      MostraBordero();
    }
  }
  CbRegistroAut->SetEnabled(true);
  if (CbRegistroAut->Checked()) Timer1->SetEnabled(true);
}

// ---------------------------------------------------------------- Retorno

void TFmEscIntegra::EdtRetContaChange(TObject*) {
  auto r = Abre("SELECT DESCRICAO, BANCO FROM " + Raiz("CADCONTA") + " WHERE CONTA = :C",
                {{"C", Variant(Trim(EdtRetConta->Text()))}}, 1);
  EdtRetDescConta->SetText(r.empty() ? String() : Texto(r[0][0]));
  if (!r.empty()) EdtRetBanco->SetText(Trim(Texto(r[0][1])));
}

void TFmEscIntegra::EdtRetBancoChange(TObject*) {
  EdtRetDescBanco->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(EdtRetBanco->Text())));
}

void TFmEscIntegra::EdtRetCarteiraChange(TObject*) {
  EdtRetDescCart->SetText(Primeiro("SELECT DESCRICAO FROM " + Raiz("CARTEIRA") + " WHERE CONTA = :C AND CARTEIRA = :K",
                                   {{"C", Variant(Trim(EdtRetConta->Text()))},
                                    {"K", Variant(Trim(EdtRetCarteira->Text()))}}));
}

// "Sincronizar": the paid boletos of the range, settled; the bank's notices shown afterwards.
void TFmEscIntegra::BtnVerBaixasClick(TObject*) {
  integracao::TParamRetornoApi p;
  p.Conta = Trim(EdtRetConta->Text());
  p.Carteira = Trim(EdtRetCarteira->Text());
  if (!DataDoTexto(EdtPagIni->Text(), p.De) || !DataDoTexto(EdtPagFim->Text(), p.Ate)) {
    Application->MessageBox("Data de pagamento inválida.", Caption(), MB_ICONINFORMATION);
    return;
  }
  integracao::TResultadoRetorno r;
  try {
    r = integracao::Sincroniza(Sessao(), p);
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    return;
  }
  TbLer->DisableControls();
  TbLer->EmptyDataSet();
  for (const auto& l : r.Linhas) {
    TbLer->Append();
    TbLer->FieldByName("Nota_F")->SetAsString(Copy(l.Nota_F, 1, 6));
    TbLer->FieldByName("Numero")->SetAsString(l.Numero);
    PoeData(TbLer->FieldByName("Data_Vencto"), l.Data_Vencto);
    PoeData(TbLer->FieldByName("Data_Cont"), l.Data_Cont);
    PoeData(TbLer->FieldByName("Data"), l.Data);
    TbLer->FieldByName("Valor")->SetAsFloat(l.Valor);
    TbLer->FieldByName("VlrPago")->SetAsFloat(l.VlrPago);
    TbLer->FieldByName("Cliente")->SetAsString(Copy(l.Cliente, 1, 40));
    TbLer->FieldByName("CodCli")->SetAsString(l.CodCli);
    TbLer->FieldByName("CodOcorr")->SetAsString(l.CodOcorr);
    TbLer->FieldByName("Ocorrencia")->SetAsString(l.Ocorrencia);
    TbLer->FieldByName("Nr_Banco")->SetAsString(Copy(l.Nr_Banco, 1, 20));
    TbLer->FieldByName("Nombanco")->SetAsString(Copy(l.Nombanco, 1, 30));
    TbLer->FieldByName("Banco")->SetAsString(l.Banco);
    TbLer->FieldByName("Conta")->SetAsString(l.Conta);
    TbLer->FieldByName("Carteira")->SetAsString(l.Carteira);
    TbLer->FieldByName("Situacao")->SetAsString(l.Situacao);
    TbLer->FieldByName("Historico")->SetAsString(l.Historico);
    TbLer->FieldByName("Classe")->SetAsString(l.Classe);
    TbLer->FieldByName("Obs")->SetAsString(Copy(l.Obs, 1, 250));
    TbLer->Post();
  }
  TbLer->EnableControls();
  TbLer->First();
  for (const auto& a : r.Avisos) Application->MessageBox(a, Caption(), MB_ICONINFORMATION);
}
