// The contact list page of the customer relationship screen (filters, list, print) and the panels of
// the contact's customer: its data and contact persons, the history of its contacts and its documents.
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "ContatoMov.h"
#include "DadosParceiros.h"
#include "Funcoes/Anexos.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Documentos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// The date of a date edit; false when it holds none.
bool DataDoEdit(const TVXDateEdit* e, TDateTime& d) { return TVXDateEdit::TextoEhData(e->Text(), &d); }

// The day a file was last written, in local time.
TDateTime DiaDoArquivo(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0;
  tm local{};
  localtime_r(&st.st_mtime, &local);
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

void TfmContatoMov::PreparaLista() {
  for (TVXQuery* q : {QryRel, QryCliente, QryContato, QryHist}) q->SetDatabase(Tabela->IBDatabase);
  DtInicio->SetDate(EncodeDate(2000, 1, 1));
  DtFim->SetDate(EncodeDate(2050, 12, 31));
  PqMot->BuscaSQL().SetText("SELECT * FROM " + Funcoes::DBLocal("MENSAGEM") + "\nWHERE PADRAO = '7'");
  PqUsuario->BuscaSQL().SetText("SELECT NOME, CODIGO FROM ACESSO_USUARIOS ");
  pqAUsuarioDest->BuscaSQL().SetText("SELECT NOME, CODIGO FROM ACESSO_USUARIOS ");
  PqRep->BuscaSQL().SetText("SELECT * FROM " + Funcoes::DBLocal("REPRESEN"));
  pqBanco->BuscaSQL().SetText("SELECT * FROM " + Funcoes::DBLocal("CADBAN"));
  TbArquivos->FieldDefs().Add("Nome", ftString, 100);
  TbArquivos->FieldDefs().Add("Data", ftDate);
  TbArquivos->FieldDefs().Add("Tamanho", ftString, 50);
  TbArquivos->CreateDataSet();
}

// ---------------------------------------------------------------- the list

void TfmContatoMov::AbreLista(const String& Numero) {
  const bool um = !Numero.empty();
  String sql =
      "SELECT CONTATO_MOV.NUMERO, CONTATO_MOV.DATA, CLIENTE.CODCLI, CLIENTE.NOME, CONTATO_MOV.ASSUNTO, "
      "CONTATO_MOV.CONTATO, MSG.DESCRICAO AS MOTIVO, CONTATO_MOV.TIPO, CONTATO_MOV.USUARIO, "
      "CONTATO_MOV.OBSERVACAO, "
      "CONTATO_MOV.DT_CONTATO, CONTATO_MOV.HR_CONTATO, CIDADE.NOME_CID, CIDADE.COD_EST, CLIENTE.TELEFONE, "
      "TRIM(CASE WHEN CONTATO_MOV.TP_CONTATO = 'F' THEN 'Fechado' ELSE 'Aberto' END) AS TP_CONTATO, ";
  if (!um) sql += "CONTATO_MOV.DT_CONCLUSAO, CLIENTE.CODREP, REPRESEN.NOME AS NOME_REPRESEN, ";
  sql += "CONTATO_MOV.USUARIO_DEST, CONTATO_MOV.DOCTO, CLIENTE.ENDERECO, CLIENTE.NUM_END, CLIENTE.BAIRRO FROM " +
         Funcoes::DBLocal("CONTATO_MOV") + " CONTATO_MOV INNER JOIN " + Funcoes::DBLocal("ENTIDADE") +
         " CLIENTE ON (CLIENTE.CODCLI = CONTATO_MOV.CODCLI) LEFT JOIN " + Funcoes::DBLocal("MENSAGEM") +
         " MSG ON (MSG.CODMEN = CONTATO_MOV.MOTIVO) LEFT JOIN " + Funcoes::DBLocal("CADCEP") +
         " CADCEP ON (CLIENTE.CEP = CADCEP.CEP) LEFT JOIN " + Funcoes::DBLocal("CIDADE") +
         " CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID)";
  if (!um) sql += " LEFT JOIN " + Funcoes::DBLocal("REPRESEN") + " REPRESEN ON (CLIENTE.CODREP = REPRESEN.CODREP)";
  std::vector<std::pair<String, Variant>> valores;
  std::vector<String> condicoes;
  auto condicao = [&](const String& texto, const String& nome, const Variant& v) {
    condicoes.push_back(texto);
    valores.emplace_back(nome, v);
  };
  TDateTime d = 0;
  if (um) {
    condicao("CONTATO_MOV.NUMERO = :NUMERO", "NUMERO", Numero);
  } else {
    auto data = [&](TVXDateEdit* e, const char* texto, const char* nome, bool sempre) {
      if (DataDoEdit(e, d))
        condicao(texto, nome, Variant::FromDate(d));
      else if (sempre)
        condicao(texto, nome, Variant::FromDate(e == DtInicio ? EncodeDate(2000, 1, 1) : EncodeDate(2050, 12, 31)));
    };
    auto contem = [&](TEdit* e, const char* coluna, const char* nome) {
      if (!Trim(e->Text()).empty()) condicao(String(coluna) + " LIKE :" + nome, nome, "%" + e->Text() + "%");
    };
    auto igual = [&](TEdit* e, const char* coluna, const char* nome) {
      if (!Trim(e->Text()).empty()) condicao(String(coluna) + " = :" + nome, nome, Trim(e->Text()));
    };
    data(DtInicio, "CONTATO_MOV.DATA >= :DT_INI", "DT_INI", true);
    data(DtFim, "CONTATO_MOV.DATA <= :DT_FIM", "DT_FIM", true);
    condicao("CONTATO_MOV.NUMERO >= :NUM_DE", "NUM_DE", edtANumDe->Text());
    condicao("CONTATO_MOV.NUMERO <= :NUM_ATE", "NUM_ATE", edtANumAte->Text());
    data(dtDeConclusao, "CONTATO_MOV.DT_CONCLUSAO >= :CONC_INI", "CONC_INI", false);
    data(dtAteConclusao, "CONTATO_MOV.DT_CONCLUSAO <= :CONC_FIM", "CONC_FIM", false);
    data(DtAInicio, "CONTATO_MOV.DT_CONTATO >= :PROX_INI", "PROX_INI", false);
    data(DtAFim, "CONTATO_MOV.DT_CONTATO <= :PROX_FIM", "PROX_FIM", false);
    igual(edtACliente, "CONTATO_MOV.CODCLI", "CODCLI");
    contem(edtAContato, "UPPER(CONTATO_MOV.CONTATO)", "CONTATO");
    igual(edtAUsuario, "CONTATO_MOV.USUARIO", "USUARIO");
    igual(EdtRep, "CLIENTE.CODREP", "CODREP");
    // The bank codes come from the search as a list of quoted literals (apostrophes doubled).
    if (!Trim(edtCodBanco->Text()).empty()) condicoes.push_back("CLIENTE.BANCO IN (" + edtCodBanco->Text() + ")");
    igual(edtCodMotivo, "CONTATO_MOV.MOTIVO", "MOTIVO");
    contem(edtAAssunto, "CONTATO_MOV.ASSUNTO", "ASSUNTO");
    if (cbFormaPagto->ItemIndex() >= 0 && cbFormaPagto->ItemIndex() < 7)
      condicao("CONTATO_MOV.TIPO = :TIPO", "TIPO", IntToStr(cbFormaPagto->ItemIndex()));
    igual(edtAUsuarioDest, "CONTATO_MOV.USUARIO_DEST", "USUARIO_DEST");
    contem(edtADocto, "CONTATO_MOV.DOCTO", "DOCTO");
    if (cbASituacao->Text() == "Aberto") condicoes.push_back("CONTATO_MOV.TP_CONTATO = 'A'");
    if (cbASituacao->Text() == "Fechado") condicoes.push_back("CONTATO_MOV.TP_CONTATO = 'F'");
  }
  for (size_t i = 0; i < condicoes.size(); ++i) sql += (i ? " AND " : " WHERE ") + condicoes[i];
  if (!um) {
    const char* ordens[] = {"CONTATO_MOV.DATA", "CLIENTE.NOME", "CONTATO_MOV.USUARIO", "MSG.DESCRICAO"};
    const int o = RgOrdem->ItemIndex();
    sql += String(" ORDER BY ") + ordens[o >= 0 && o < 4 ? o : 0];
  }
  QryRel->Close();
  QryRel->SQL().SetText(sql);
  for (auto& [nome, v] : valores) QryRel->ParamByName(nome)->Value = v;
  QryRel->Open();
  for (auto [campo, largura] : {std::pair{"NOME", 300}, {"ASSUNTO", 150}, {"CONTATO", 100}, {"NOME_REPRESEN", 300}})
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
      if (UpperCase(DBGrid1->Columns()[i]->FieldName()) == campo) DBGrid1->Columns()[i]->SetWidth(largura);
}

void TfmContatoMov::BitBtn8Click(TObject*) {
  Funcoes::Ocupado(true);
  try {
    AbreLista("");
  } catch (...) {
    Funcoes::Ocupado(false);
    throw;
  }
  Funcoes::Ocupado(false);
}

// The report launcher asks how to print the rows of the list as last opened.
void TfmContatoMov::BitBtn18Click(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WContatoCli", this, "", true, true, "", "", false, false, false);
}

void TfmContatoMov::BitBtn21Click(TObject*) { Close(); }

// The contact on screen alone, printed as the list is.
void TfmContatoMov::BitBtn1Click(TObject*) {
  if (Trim(edtNumero->Text()).empty()) return;
  AbreLista(edtNumero->Text());
  BitBtn18Click(BitBtn1);
}

void TfmContatoMov::DBGrid1DblClick(TObject*) {
  if (!QryRel->Active() || QryRel->IsEmpty()) return;
  BuscaDados(QryRel->FieldByName("NUMERO")->AsString());
  PageControl1->SetActivePage(TabCadastro);
  PageControl1Change(PageControl1);
}

// ---------------------------------------------------------------- filters

void TfmContatoMov::edtAClienteChange(TObject*) {
  edtADescCliente->SetText(parceiros::Descricao("ENTIDADE", "CODCLI", "NOME", edtACliente->Text()));
}
void TfmContatoMov::pqAClienteFechaPesquisa(TObject*) {
  edtACliente->SetText(pqACliente->RetornoPesquisa("CODCLI").AsString());
}
void TfmContatoMov::EdtRepChange(TObject*) {
  EdtDescRep->SetText(parceiros::Descricao("REPRESEN", "CODREP", "NOME", EdtRep->Text()));
}
void TfmContatoMov::PqRepFechaPesquisa(TObject*) { EdtRep->SetText(PqRep->RetornoPesquisa("CODREP").AsString()); }
void TfmContatoMov::edtCodMotivoChange(TObject*) {
  edtDescMot->SetText(parceiros::Descricao("MENSAGEM", "CODMEN", "DESCRICAO", edtCodMotivo->Text()));
}
void TfmContatoMov::PqMotFechaPesquisa(TObject*) { edtCodMotivo->SetText(PqMot->RetornoPesquisa("CODMEN").AsString()); }
void TfmContatoMov::PqUsuarioFechaPesquisa(TObject*) {
  edtAUsuario->SetText(PqUsuario->RetornoPesquisa("NOME").AsString());
}
void TfmContatoMov::pqAUsuarioDestFechaPesquisa(TObject*) {
  edtAUsuarioDest->SetText(pqAUsuarioDest->RetornoPesquisa("NOME").AsString());
}

// The ticked banks, appended to those chosen before.
void TfmContatoMov::pqBancoFechaPesquisa(TObject*) {
  const String marcados = pqBanco->RetornoPesquisa("BANCO").AsString();
  if (marcados.empty()) return;
  const String lista = "'" + marcados + "'";
  edtCodBanco->SetText(Trim(edtCodBanco->Text()).empty() ? lista : edtCodBanco->Text() + "," + lista);
}
void TfmContatoMov::SpeedButton1Click(TObject*) { edtCodBanco->SetText(""); }

void TfmContatoMov::edtANumDeExit(TObject*) {
  if (Trim(edtANumDe->Text()).empty()) edtANumDe->SetText("000000");
}
void TfmContatoMov::edtANumAteEnter(TObject*) {
  if (edtANumDe->Text() != "000000") edtANumAte->SetText(edtANumDe->Text());
}
void TfmContatoMov::edtANumAteExit(TObject*) {
  if (Trim(edtANumAte->Text()).empty()) edtANumAte->SetText("999999");
}

// ---------------------------------------------------------------- the customer panels

void TfmContatoMov::CarregaHistorico() {
  QryHist->Close();
  QryHist->SQL().SetText(
      "SELECT H.DATA, H.CONTATO, MSG.DESCRICAO AS MOTIVO, H.USUARIO, "
      "H.OBSERVACAO AS OBS, H.NUMERO, "
      "TRIM(CASE H.TIPO WHEN '0' THEN 'Telefone' WHEN '1' THEN 'E-mail' WHEN '2' THEN 'Visita' WHEN '3' THEN 'Outros' "
      "WHEN '4' THEN 'Correspondência' WHEN '5' THEN 'Redes Sociais' WHEN '6' THEN 'App Mensagem' ELSE '' END) "
      "AS TIPO, TRIM(CASE WHEN H.TP_CONTATO = 'F' THEN 'Fechado' ELSE 'Aberto' END) AS TP_CONTATO FROM " +
      Funcoes::DBLocal("CONTATO_MOV") + " H LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") +
      " CLIENTE ON (CLIENTE.CODCLI = H.CODCLI) LEFT JOIN " + Funcoes::DBLocal("MENSAGEM") +
      " MSG ON (MSG.CODMEN = H.MOTIVO) WHERE H.CODCLI = :CODCLI ORDER BY H.DATA DESC");
  QryHist->ParamByName("CODCLI")->SetAsString(Trim(edtCliente->Text()));
  QryHist->Open();
  while (ScrollHist->ControlCount() > 0) ScrollHist->Controls(ScrollHist->ControlCount() - 1)->Free();
  int topo = 0;
  for (QryHist->First(); !QryHist->Eof(); QryHist->Next()) {
    auto campo = [&](const char* nome) { return QryHist->FieldByName(nome)->AsString(); };
    auto* painel = new TPanel(ScrollHist);
    painel->SetParent(ScrollHist);
    painel->SetBounds(0, topo, 900, 112);
    painel->SetAlign(alTop);
    topo += 112;
    // Two rows of captions wide enough for their values (about 7 px a character): the short ones,
    // then the contact person and the reason.
    struct Rotulo {
      const char* texto;
      String valor;
      int esquerda, topo, largura;
    };
    const Rotulo rotulos[] = {
        {"Usuário:", campo("USUARIO"), 4, 4, 220},
        {"Data:", QryHist->FieldByName("DATA")->IsNull()
                      ? String()
                      : FormatDateTime("dd/mm/yyyy", QryHist->FieldByName("DATA")->AsDateTime()),
         228, 4, 120},
        {"Forma:", campo("TIPO"), 352, 4, 190},
        {"Número:", campo("NUMERO"), 546, 4, 120},
        {"Situação:", campo("TP_CONTATO"), 670, 4, 140},
        {"Contato:", campo("CONTATO"), 4, 22, 430},
        {"Motivo:", campo("MOTIVO"), 438, 22, 452},
    };
    for (const Rotulo& r : rotulos) {
      auto* l = new TLabel(painel);
      l->SetParent(painel);
      l->SetBounds(r.esquerda, r.topo, r.largura, 16);
      l->SetCaption(String(r.texto) + " " + r.valor);
    }
    auto* rotuloObs = new TLabel(painel);
    rotuloObs->SetParent(painel);
    rotuloObs->SetBounds(4, 40, 100, 16);
    rotuloObs->SetCaption("Observação");
    auto* obs = new TMemo(painel);
    obs->SetParent(painel);
    obs->SetBounds(4, 56, 890, 52);
    obs->SetReadOnly(true);
    obs->SetText(campo("OBS"));
  }
  QryHist->First();
}

void TfmContatoMov::CarregaContatos() {
  QryContato->Close();
  QryContato->SQL().SetText("SELECT CODCLI, NOME, FONE, EMAIL FROM " + Funcoes::DBLocal("CONTATO") +
                            " WHERE CODCLI = :CODCLI");
  QryContato->ParamByName("CODCLI")->SetAsString(Trim(edtCliente->Text()));
  QryContato->Open();
  for (auto [campo, largura] : {std::pair{"NOME", 150}, {"FONE", 75}, {"EMAIL", 195}})
    for (int i = 0; i < DBGrid2->Columns().Count(); ++i)
      if (UpperCase(DBGrid2->Columns()[i]->FieldName()) == campo) DBGrid2->Columns()[i]->SetWidth(largura);
}

String TfmContatoMov::CnpjCliente() const {
  if (QryCliente->Active() && QryCliente->FindField("CNPJ") && !QryCliente->IsEmpty())
    return Trim(QryCliente->FieldByName("CNPJ")->AsString());
  return parceiros::Descricao("ENTIDADE", "CODCLI", "CNPJ", edtCliente->Text());
}

String TfmContatoMov::PastaCliente(const String& Cnpj) const {
  return Funcoes::PastaInstalacao() + "/arquivos/documentos/" + Funcoes::LimpaCpfCnpj(Cnpj);
}

void TfmContatoMov::CarregaDoctos() {
  TbArquivos->EmptyDataSet();
  const String cnpj = CnpjCliente();
  if (cnpj.empty()) return;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(PastaCliente(cnpj), ec)) {
    if (!e.is_regular_file() || e.path().filename().string().starts_with(".")) continue;
    TbArquivos->Append();
    TbArquivos->FieldByName("Nome")->SetAsString(e.path().filename().string());
    TbArquivos->FieldByName("Data")->SetAsDateTime(DiaDoArquivo(e.path()));
    TbArquivos->FieldByName("Tamanho")->SetAsString(FormatFloat("0.00", double(e.file_size()) / 1024) + " KB");
    TbArquivos->Post();
  }
  TbArquivos->First();
}

// A copy of a chosen file in the customer's folder under the name the user gives.
void TfmContatoMov::SBDocIncluiClick(TObject*) {
  const String cnpj = CnpjCliente();
  if (cnpj.empty()) return;
  TOpenDialog dialogo(this);
  dialogo.Title = "Arquivo";
  dialogo.Filter = kFiltroDocumentosContato;
  if (!dialogo.Execute()) return;
  const fs::path origem(dialogo.FileName.c_str());
  String nome = origem.stem().string();
  if (!InputQuery("Arquivo", "Nome do arquivo:", nome) || Trim(nome).empty()) return;
  // Never a separator: the name stays inside the customer's folder.
  for (char& c : nome)
    if (c == '/' || c == '\\') c = '_';
  int n = 1;
  if (Funcoes::AnexaArquivo(PastaCliente(cnpj), dialogo.FileName, nome, n).empty())
    throw Exception("Não foi possível copiar o arquivo " + dialogo.FileName + ".");
  CarregaDoctos();
}

void TfmContatoMov::SBDocTiraClick(TObject*) {
  const String cnpj = CnpjCliente();
  if (cnpj.empty() || TbArquivos->IsEmpty()) return;
  if (Mensagem("Deseja realmente excluir este arquivo?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) return;
  std::error_code ec;
  fs::remove(fs::path(PastaCliente(cnpj).c_str()) / TbArquivos->FieldByName("Nome")->AsString().c_str(), ec);
  CarregaDoctos();
}

void TfmContatoMov::DBGrid3DblClick(TObject*) {
  const String cnpj = CnpjCliente();
  if (cnpj.empty() || TbArquivos->IsEmpty()) return;
  Funcoes::BuscaArquivo(Funcoes::LimpaCpfCnpj(cnpj), TbArquivos->FieldByName("Nome")->AsString(),
                        Funcoes::tpDocumento);
}
