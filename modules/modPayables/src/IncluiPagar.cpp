#include "IncluiPagar.h"

#include <cmath>
#include <set>

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Receber.h"
#include "Pesquisa.h"
#include "Regras/Entrada.h"
#include "Regras/Parcelas.h"
#include "Regras/Titulos.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/stdctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/strings.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmIncluiPagar,
          VX_MEMBERS(CbTipo, txtDupli, EdtSerie, txtCodCre, txtNum_OS, txtHistorico, txtBanco, EdtSit, txtObs,
                     EdtNomeCre, EdtDescClasse, EdtDescHist, EdtNomeBanco, EdtDescSit, EdtNParc, EdtInt, dtDt_Emi,
                     dtDt_Ent, EdtVencto, txtValor, EdtVlrParc, PqFornecedor, PqClasse, PqHistorico, PqBanco,
                     PqSituacao, PqConta, TbParcelas, DsParcelas, DBGrid1, PmGrade, ParcelamentoPrice1,
                     ParcelamentoSAC1, IgualarEntrada1, BtGerar, BtImportar, BtGravar, BtCancelar, BtFechar)
              VX_HANDLERS(FormCreate, FormClose, FormKeyPress, DataEnter, dtDt_EntExit, txtCodCreChange,
                          txtCodCreExit, txtNum_OSChange, txtNum_OSExit, txtHistoricoChange, txtHistoricoExit,
                          txtBancoChange, txtBancoExit, EdtSitChange, EdtSitExit, txtDupliExit, EdtNParcExit,
                          EdtVlrParcExit, EdtIntEnter, EdtIntExit, EdtVenctoExit, PqFechaPesquisa, BtGerarClick,
                          BtImportarClick, ParcelamentoPrice1Click, ParcelamentoSAC1Click, IgualarEntrada1Click,
                          DBGrid1KeyDown, BtGravarClick, BtCancelarClick, BtFecharClick))

namespace {

using Funcoes::consulta::Descricao;
using Funcoes::consulta::Primeiro;

const char* const kStatusTipo[] = {"N", "A", "O", "DV"};

// A date text of the grid or of an edit; 0 when it is none.
TDateTime DataTexto(const String& texto) {
  TDateTime d = 0;
  return TVXDateEdit::TextoEhData(Trim(texto), &d) ? d : 0;
}
TDateTime DataDe(const TVXDateEdit* e) { return DataTexto(e->Text()); }

String Campo(TDataSet* d, const char* nome) {
  TField* f = d->FindField(nome);
  return f && !f->IsNull() ? f->AsString() : String();
}

int Inteiro(const String& texto) {
  const String t = Trim(texto);
  if (t.empty() || t.size() > 9) return -1;
  for (char c : t)
    if (c < '0' || c > '9') return -1;
  return std::stoi(t);
}

String Dinheiro(double v) { return FormatFloat("0.00", v); }

struct Entidade {
  bool existe = false;
  String bloqueio, ativo;
};
Entidade LeEntidade(const String& codigo) {
  Entidade e;
  if (Trim(codigo).empty()) return e;
  const auto l = Funcoes::consulta::Abre(
      "SELECT BLOQUEIO, ATIVO FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", Variant(codigo)}}, 1);
  if (l.empty()) return e;
  e.existe = true;
  e.bloqueio = Funcoes::consulta::Texto(l[0][0]);
  e.ativo = Funcoes::consulta::Texto(l[0][1]);
  return e;
}

}  // namespace

TfmIncluiPagar::TfmIncluiPagar(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

int TfmIncluiPagar::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TfmIncluiPagar::FormCreate(TObject*) {
  Tabela->AbreTabela("tbCadConta");
  CriaGrade();
  fFin80 = Funcoes::BuscaParametro("FIN", 80);
  CbTipo->SetItemIndex(0);
  dtDt_Emi->SetDate(Date());
  dtDt_Ent->SetDate(Date());
}

void TfmIncluiPagar::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("tbCadConta");
  Action = caFree;
}

void TfmIncluiPagar::FormKeyPress(TObject*, char32_t& Key) {
  if (Key == U'\'') {
    Key = 0;
    return;
  }
  Funcoes::pSetFocus(this, Key);
}

void TfmIncluiPagar::CriaGrade() {
  TbParcelas->Close();
  TbParcelas->FieldDefs().Clear();
  TbParcelas->FieldDefs().Add("Num A.P", ftString, 6);
  TbParcelas->FieldDefs().Add("Duplicata", ftString, 18);
  TbParcelas->FieldDefs().Add("Valor", ftFloat);
  TbParcelas->FieldDefs().Add("Vencimento", ftString, 10);
  TbParcelas->FieldDefs().Add("DtEmissao", ftString, 10);
  TbParcelas->FieldDefs().Add("DtEntrada", ftString, 10);
  TbParcelas->FieldDefs().Add("Obs", ftString, 100);
  TbParcelas->FieldDefs().Add("BarraBoleto", ftString, 50);
  TbParcelas->FieldDefs().Add("LinhaDig", ftString, 60);
  TbParcelas->FieldDefs().Add("Lancto", ftString, 6);
  TbParcelas->FieldDefs().Add("Conta", ftString, 13);
  TbParcelas->FieldDefs().Add("Taxa", ftFloat);
  TbParcelas->FieldDefs().Add("CodCre", ftString, 5);
  TbParcelas->FieldDefs().Add("Num_OS", ftString, 6);
  TbParcelas->CreateDataSet();
  if (auto* f = dynamic_cast<TNumericField*>(TbParcelas->FieldByName("Valor"))) {
    f->SetDisplayFormat("0.00");
    f->SetEditFormat("0.00");
  }
}

void TfmIncluiPagar::LimpaTela() {
  for (TEdit* e : {txtDupli, txtCodCre, txtNum_OS, txtHistorico, txtObs, txtBanco, EdtSit, EdtSerie, EdtNomeCre,
                   EdtDescClasse, EdtDescHist, EdtNomeBanco, EdtDescSit})
    e->SetText("");
  dtDt_Emi->SetDate(Date());
  txtValor->SetValue(0);
  EdtVlrParc->SetValue(0);
  CriaGrade();
  SetActiveControl(txtDupli);
}

String TfmIncluiPagar::Status() const {
  const int i = CbTipo->ItemIndex();
  return kStatusTipo[i >= 0 && i < 4 ? i : 0];
}

void TfmIncluiPagar::DataEnter(TObject* Sender) {
  if (auto* e = dynamic_cast<TVXDateEdit*>(Sender)) e->SetDate(Date());
}

void TfmIncluiPagar::dtDt_EntExit(TObject*) {
  const TDateTime emi = DataDe(dtDt_Emi), ent = DataDe(dtDt_Ent);
  if (emi > 0 && ent > 0 && emi > ent) {
    Mensagem("A data de entrada não pode ser menor que a data de Emissão.");
    SetActiveControl(dtDt_Ent);
  }
}

// ---------------------------------------------------------------- code edits

String TfmIncluiPagar::ProblemaFornecedor(const String& codigo, bool grade) {
  const Entidade e = LeEntidade(codigo);
  if (!e.existe) return grade ? "Fornecedor Inválido." : "Código Inválido.";
  if (e.bloqueio == "S") return "Fornecedor Bloqueado.";
  if (e.ativo == "N") return "Fornecedor Inativo.";
  return {};
}

String TfmIncluiPagar::ProblemaClasse(const String& codigo) {
  const auto l = Funcoes::consulta::Abre("SELECT TP_CONTA FROM " + Funcoes::DBLocal("SUBGRUPO") + " WHERE CODIGO = :C",
                                         {{"C", Variant(codigo)}}, 1);
  if (Trim(codigo).empty() || l.empty()) return "Classe Inválida.";
  if (Funcoes::consulta::Texto(l[0][0]) == "T") return "Não é possível fazer lançamentos em classe do Tipo Título.";
  return {};
}

void TfmIncluiPagar::txtCodCreChange(TObject*) { EdtNomeCre->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", txtCodCre->Text())); }
void TfmIncluiPagar::txtNum_OSChange(TObject*) {
  EdtDescClasse->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", txtNum_OS->Text()));
}
void TfmIncluiPagar::txtHistoricoChange(TObject*) {
  EdtDescHist->SetText(Descricao("HISTCP", "DESCRICAO", "HISTORICO", txtHistorico->Text()));
}
void TfmIncluiPagar::txtBancoChange(TObject*) { EdtNomeBanco->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", txtBanco->Text())); }
void TfmIncluiPagar::EdtSitChange(TObject*) { EdtDescSit->SetText(Descricao("TABSIT", "DESCRICAO", "CODIGO", EdtSit->Text())); }

void TfmIncluiPagar::txtCodCreExit(TObject*) {
  const String codigo = Trim(txtCodCre->Text());
  if (codigo.empty()) {
    PqFornecedor->Filtro().Clear();
    PqFornecedor->Filtro().Add("ATIVO <> 'N' AND BLOQUEIO <> 'S'");
    PqFornecedor->AbrePesquisa();
    return;
  }
  const String problema = ProblemaFornecedor(codigo, false);
  if (!problema.empty()) {
    Mensagem(problema);
    if (problema != "Código Inválido.") txtCodCre->SetText("");
    SetActiveControl(txtCodCre);
    return;
  }
  const String doc = Trim(txtDupli->Text());
  const String ap = Primeiro("SELECT NUM_AP FROM " + Funcoes::DBLocal("PAGTO") +
                                 " WHERE CODCRE = :C AND DOCTO = :D AND SERIE = :S AND STATUS = :ST ORDER BY NUM_AP",
                             {{"C", Variant(codigo)}, {"D", Variant(doc)}, {"S", Variant(Trim(EdtSerie->Text()))},
                              {"ST", Variant(Status())}});
  if (!ap.empty()) Mensagem("Nota com Fornecedor já cadastrada. AP Nº " + ap + "!", MB_ICONWARNING);
  const auto l = Funcoes::consulta::Abre("SELECT CLASSE, BANCO, HISTORICO, SIT_DUP FROM " + Funcoes::DBLocal("ENTIDADE") +
                                             " WHERE CODCLI = :C",
                                         {{"C", Variant(codigo)}}, 1);
  if (!l.empty()) {
    txtNum_OS->SetText(Funcoes::consulta::Texto(l[0][0]));
    txtBanco->SetText(Funcoes::consulta::Texto(l[0][1]));
    txtHistorico->SetText(Funcoes::consulta::Texto(l[0][2]));
    EdtSit->SetText(Funcoes::consulta::Texto(l[0][3]));
  }
}

void TfmIncluiPagar::txtNum_OSExit(TObject*) {
  const String codigo = Trim(txtNum_OS->Text());
  if (codigo.empty()) {
    PqClasse->Filtro().Clear();
    PqClasse->Filtro().Add("TP_CONTA <> 'T'");
    PqClasse->AbrePesquisa();
    return;
  }
  const String problema = ProblemaClasse(codigo);
  if (!problema.empty()) {
    Mensagem(problema);
    SetActiveControl(txtNum_OS);
  }
}

void TfmIncluiPagar::txtHistoricoExit(TObject*) {
  const String codigo = Trim(txtHistorico->Text());
  if (codigo.empty()) {
    PqHistorico->AbrePesquisa();
    return;
  }
  if (!Funcoes::consulta::Usa("HISTCP", "HISTORICO", codigo)) {
    Mensagem("Histórico Inválido.");
    SetActiveControl(txtHistorico);
  }
}

void TfmIncluiPagar::txtBancoExit(TObject*) {
  const String codigo = Trim(txtBanco->Text());
  if (codigo.empty()) {
    PqBanco->AbrePesquisa();
    return;
  }
  if (!Funcoes::consulta::Usa("CADBAN", "BANCO", codigo)) {
    Mensagem("Banco Inválido.");
    SetActiveControl(txtBanco);
  }
}

void TfmIncluiPagar::EdtSitExit(TObject*) {
  const String codigo = Trim(EdtSit->Text());
  if (codigo.empty()) {
    PqSituacao->AbrePesquisa();
    return;
  }
  if (!Funcoes::consulta::Usa("TABSIT", "CODIGO", codigo)) {
    Mensagem("Situação não encontrada.");
    SetActiveControl(EdtSit);
  }
}

void TfmIncluiPagar::PqFechaPesquisa(TObject* Sender) {
  if (Sender == PqConta) {
    fConta = Trim(Funcoes::consulta::Texto(PqConta->RetornoPesquisa("CONTA")));
    return;
  }
  if (!fCampoGrade.empty()) {
    // F4 in the grid: the pick goes into the cell.
    fEscolhaGrade = Trim(Funcoes::consulta::Texto(
        (Sender == PqFornecedor ? PqFornecedor : PqClasse)->RetornoPesquisa(fCampoGrade == "CodCre" ? "CODCLI" : "CODIGO")));
    return;
  }
  struct Alvo {
    TPesquisa* pq;
    TEdit* edit;
    const char* coluna;
  } const alvos[] = {{PqFornecedor, txtCodCre, "CODCLI"}, {PqClasse, txtNum_OS, "CODIGO"},
                     {PqHistorico, txtHistorico, "HISTORICO"}, {PqBanco, txtBanco, "BANCO"},
                     {PqSituacao, EdtSit, "CODIGO"}};
  for (const Alvo& a : alvos)
    if (Sender == a.pq) {
      const String v = Funcoes::consulta::Texto(a.pq->RetornoPesquisa(a.coluna));
      if (!v.empty()) a.edit->SetText(v);
    }
}

void TfmIncluiPagar::txtDupliExit(TObject*) {
  if (Status() == "O" && Trim(txtDupli->Text()).empty()) txtDupli->SetText(Funcoes::Proximo("PAGTO", "DOCTO", 6));
}

void TfmIncluiPagar::EdtNParcExit(TObject*) {
  if (Trim(EdtNParc->Text()).empty()) EdtNParc->SetText("1");
  const int n = std::max(Inteiro(EdtNParc->Text()), 0);
  if (txtValor->Value() <= 0) txtValor->SetValue(Pagar::Arred2(n * EdtVlrParc->Value()));
  if (n != 0) EdtVlrParc->SetValue(Pagar::Arred2(txtValor->Value() / n));
}

void TfmIncluiPagar::EdtVlrParcExit(TObject*) {
  const int n = std::max(Inteiro(EdtNParc->Text()), 0);
  if (txtValor->Value() <= 0) txtValor->SetValue(Pagar::Arred2(n * EdtVlrParc->Value()));
}

void TfmIncluiPagar::EdtIntEnter(TObject*) {
  String c = Trim(Primeiro("SELECT CONDICAO FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C",
                           {{"C", Variant(Trim(txtCodCre->Text()))}}));
  c = Trim(c.substr(0, std::min<size_t>(3, c.size())));
  EdtInt->SetText(c.empty() ? String("0") : c);
  EdtInt->SelectAll();
}

void TfmIncluiPagar::EdtIntExit(TObject*) {
  const TDateTime emi = DataDe(dtDt_Emi);
  const int dias = Inteiro(EdtInt->Text());
  if (emi > 0 && dias >= 0) EdtVencto->SetDate(emi + dias);
}

void TfmIncluiPagar::EdtVenctoExit(TObject*) {
  const TDateTime emi = DataDe(dtDt_Emi), ven = DataDe(EdtVencto);
  if (emi > 0 && ven > 0 && emi > ven) {
    Mensagem("Vencimento menor que a emissão. Impossível continuar.");
    SetActiveControl(EdtVencto);
  }
}

// ---------------------------------------------------------------- instalments

void TfmIncluiPagar::BtGerarClick(TObject*) {
  const double total = txtValor->Value();
  const int n = Inteiro(EdtNParc->Text());
  const TDateTime primeiro = DataDe(EdtVencto);
  String erros;
  if (Trim(txtCodCre->Text()).empty()) erros += "\n  - Fornecedor vazio.";
  if (!(std::fabs(total) > 0.004)) erros += "\n  - Valor total inválido.";
  if (n <= 0) erros += "\n  - Número de parcela(s) inválido.";
  if (primeiro <= 0) erros += "\n  - Vencimento inválido.";
  if (Trim(txtNum_OS->Text()).empty()) erros += "\n  - Classe Gerencial vazia.";
  if (!erros.empty()) {
    Mensagem("Corrija os dados inválidos para gerar a(s) A.P(s):" + erros);
    return;
  }
  if (Mensagem("Gerar Duplicatas?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CriaGrade();
  const int intervalo = std::max(Inteiro(EdtInt->Text()), 0);
  const std::vector<double> valores = Pagar::ValoresParcelas(total, n);
  for (int p = 1; p <= n; ++p) {
    TbParcelas->Append();
    TbParcelas->FieldByName("Num A.P")->SetAsString(Funcoes::Proximo("PAGTO", "NUM_AP", 6));
    TbParcelas->FieldByName("Duplicata")->SetAsString(Pagar::NomeDuplicata(Trim(txtDupli->Text()), p));
    TbParcelas->FieldByName("Valor")->SetAsFloat(valores[p - 1]);
    TbParcelas->FieldByName("Vencimento")->SetAsString(DateToStr(Pagar::VencimentoParcela(primeiro, intervalo, p)));
    TbParcelas->FieldByName("DtEmissao")->SetAsString(dtDt_Emi->Text());
    TbParcelas->FieldByName("DtEntrada")->SetAsString(dtDt_Ent->Text());
    TbParcelas->FieldByName("Obs")->SetAsString(txtObs->Text());
    TbParcelas->FieldByName("CodCre")->SetAsString(Trim(txtCodCre->Text()));
    TbParcelas->FieldByName("Num_OS")->SetAsString(Trim(txtNum_OS->Text()));
    TbParcelas->FieldByName("Taxa")->SetAsFloat(0);
    TbParcelas->Post();
  }
  TbParcelas->First();
  if (ActiveControl() != BtCancelar) SetActiveControl(BtGravar);
}

void TfmIncluiPagar::BtImportarClick(TObject*) {
  TOpenDialog dialogo(nullptr);
  dialogo.Filter = "Arquivo CSV (*.csv)|*.csv";
  if (!dialogo.Execute() || dialogo.FileName.find(".csv") == String::npos) {
    Mensagem("Arquivo inválido. Tente novamente com um arquivo .csv");
    return;
  }
  CriaGrade();
  TStringList linhas;
  linhas.LoadFromFile(dialogo.FileName);
  double soma = 0;
  int lidas = 0;
  for (int i = 1; i < linhas.Count(); ++i) {
    if (Trim(linhas[i]).empty()) continue;
    std::vector<String> col;
    String atual;
    for (char c : linhas[i]) {
      if (c == ';') {
        col.push_back(atual);
        atual.clear();
      } else if (c != '\r') {
        atual += c;
      }
    }
    col.push_back(atual);
    if (col.size() < 4) {
      Mensagem("Arquivo inválido.");
      return;
    }
    const double valor = Pagar::ValorImportado(col[2]);
    ++lidas;
    TbParcelas->Append();
    TbParcelas->FieldByName("Num A.P")->SetAsString(Funcoes::Proximo("PAGTO", "NUM_AP", 6));
    TbParcelas->FieldByName("Duplicata")->SetAsString(Pagar::NomeDuplicata(Trim(txtDupli->Text()), lidas));
    TbParcelas->FieldByName("CodCre")->SetAsString(Trim(col[0]));
    TbParcelas->FieldByName("Num_OS")->SetAsString(Trim(col[1]));
    TbParcelas->FieldByName("Valor")->SetAsFloat(valor);
    TbParcelas->FieldByName("Obs")->SetAsString(col[3]);
    TbParcelas->FieldByName("Vencimento")->SetAsString(EdtVencto->Text());
    TbParcelas->FieldByName("DtEmissao")->SetAsString(dtDt_Emi->Text());
    TbParcelas->FieldByName("DtEntrada")->SetAsString(dtDt_Ent->Text());
    TbParcelas->FieldByName("Taxa")->SetAsFloat(0);
    TbParcelas->Post();
    soma += valor;
  }
  EdtNParc->SetText(std::to_string(lidas));
  txtValor->SetValue(Pagar::Arred2(soma));
}

void TfmIncluiPagar::AplicaPlano(bool price) {
  if (TbParcelas->IsEmpty()) return;
  String texto;
  // A cancelled question recomputes nothing.
  if (!InputQuery("Taxa de Juros", "Taxa", texto)) return;
  const double taxa = Pagar::TaxaDigitada(texto);
  const double pv = txtValor->Value();
  const int linhas = TbParcelas->RecordCount();
  std::vector<double> valores;
  if (price) {
    valores = Pagar::TabelaPrice(pv, taxa, linhas);
  } else {
    const int n = Inteiro(EdtNParc->Text());
    valores = Pagar::TabelaSAC(pv, taxa, n > 0 ? n : 1, linhas);
  }
  double soma = 0;
  int k = 0;
  for (TbParcelas->First(); !TbParcelas->Eof() && k < int(valores.size()); TbParcelas->Next(), ++k) {
    TbParcelas->Edit();
    TbParcelas->FieldByName("Valor")->SetAsFloat(valores[k]);
    TbParcelas->FieldByName("Taxa")->SetAsFloat(taxa);
    TbParcelas->Post();
    soma += valores[k];
  }
  TbParcelas->First();
  txtValor->SetValue(Pagar::Arred2(soma));
}

void TfmIncluiPagar::ParcelamentoPrice1Click(TObject*) { AplicaPlano(true); }
void TfmIncluiPagar::ParcelamentoSAC1Click(TObject*) { AplicaPlano(false); }

void TfmIncluiPagar::IgualarEntrada1Click(TObject*) {
  for (TbParcelas->First(); !TbParcelas->Eof(); TbParcelas->Next()) {
    TbParcelas->Edit();
    TbParcelas->FieldByName("DtEntrada")->SetAsString(Campo(TbParcelas, "Vencimento"));
    TbParcelas->Post();
  }
  TbParcelas->First();
}

void TfmIncluiPagar::ValidaCelula(const String& campo) {
  if (TbParcelas->IsEmpty()) return;
  if (TbParcelas->State() == dsEdit || TbParcelas->State() == dsInsert) TbParcelas->Post();
  if (campo == "LinhaDig") {
    const String linha = Campo(TbParcelas, "LinhaDig");
    if (linha.empty()) return;
    const auto barra = Pagar::BarraDaLinha(linha);
    TbParcelas->Edit();
    if (barra) {
      TbParcelas->FieldByName("BarraBoleto")->SetAsString(*barra);
    } else {
      Mensagem("Linha digitável inválida.");
      TbParcelas->FieldByName("LinhaDig")->SetAsString("");
    }
    TbParcelas->Post();
  } else if (campo == "CodCre" || campo == "Num_OS") {
    const String codigo = Trim(Campo(TbParcelas, campo.c_str()));
    const String problema = campo == "CodCre" ? ProblemaFornecedor(codigo, true) : ProblemaClasse(codigo);
    if (problema.empty()) return;
    Mensagem(problema);
    TbParcelas->Edit();
    TbParcelas->FieldByName(campo)->SetAsString("");
    TbParcelas->Post();
  }
}

void TfmIncluiPagar::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid1->SelectedField();
  if (!f) return;
  const String campo = f->FieldName();
  if (Key == VK_F4 && (campo == "CodCre" || campo == "Num_OS")) {
    TPesquisa* pq = campo == "CodCre" ? PqFornecedor : PqClasse;
    pq->Filtro().Clear();
    pq->Filtro().Add(campo == "CodCre" ? "ATIVO <> 'N' AND BLOQUEIO <> 'S'" : "TP_CONTA <> 'T'");
    fCampoGrade = campo;
    fEscolhaGrade.clear();
    try {
      pq->AbrePesquisa();
    } catch (...) {
      fCampoGrade.clear();
      throw;
    }
    fCampoGrade.clear();
    const String v = fEscolhaGrade;
    if (!v.empty()) {
      TbParcelas->Edit();
      f->SetAsString(v);
      TbParcelas->Post();
      ValidaCelula(campo);
    }
  } else if (Key == VK_TAB && (campo == "CodCre" || campo == "Num_OS" || campo == "LinhaDig")) {
    ValidaCelula(campo);
  }
}

// ---------------------------------------------------------------- save

bool TfmIncluiPagar::Grava() {
  if (TbParcelas->State() == dsEdit || TbParcelas->State() == dsInsert) TbParcelas->Post();
  if (DataDe(dtDt_Emi) <= 0) {
    Mensagem("Data de emissão inválida.");
    dtDt_Emi->SetDate(Date());
    SetActiveControl(dtDt_Emi);
    return false;
  }
  if (DataDe(dtDt_Ent) <= 0) {
    Mensagem("Data de entrada inválida.");
    dtDt_Ent->SetDate(Date());
    SetActiveControl(dtDt_Ent);
    return false;
  }
  const String status = Status();
  if (status != "O" && Contabil::PeriodoConciliado(DataDe(dtDt_Ent), "CX")) return false;
  const double total = txtValor->Value();
  struct Vazio {
    bool falha;
    const char* texto;
    TWinControl* foco;
  } const vazios[] = {{std::fabs(total) < 0.005, "Impossível gravar com valor igual a Zero.", txtValor},
                      {Trim(txtHistorico->Text()).empty(), "Histórico Inválido.", txtHistorico},
                      {Trim(txtBanco->Text()).empty(), "Banco Inválido.", txtBanco},
                      {Trim(EdtSit->Text()).empty(), "Situação Inválida.", EdtSit}};
  for (const Vazio& v : vazios)
    if (v.falha) {
      Mensagem(v.texto);
      SetActiveControl(v.foco);
      return false;
    }

  Pagar::TEntradaPagar e;
  e.Status = status;
  e.Docto = Trim(txtDupli->Text());
  e.Serie = Trim(EdtSerie->Text());
  e.Historico = Trim(txtHistorico->Text());
  e.Banco = Trim(txtBanco->Text());
  e.Situacao = Trim(EdtSit->Text());
  e.Obs = txtObs->Text();
  e.Total = total;
  e.EntradaCabecalho = DataDe(dtDt_Ent);
  const String codcre = Trim(txtCodCre->Text());

  // Every row of the grid, as the user sees it.
  std::vector<String> dupls;
  for (TbParcelas->First(); !TbParcelas->Eof(); TbParcelas->Next()) dupls.push_back(Campo(TbParcelas, "Duplicata"));
  double soma = 0;
  for (TbParcelas->First(); !TbParcelas->Eof(); TbParcelas->Next()) {
    Pagar::TParcelaEntrada p;
    p.NumAp = Trim(Campo(TbParcelas, "Num A.P"));
    p.Dupli = Campo(TbParcelas, "Duplicata");
    p.CodCre = Trim(Campo(TbParcelas, "CodCre"));
    p.Classe = Trim(Campo(TbParcelas, "Num_OS"));
    p.Obs = Campo(TbParcelas, "Obs");
    p.Barra = Campo(TbParcelas, "BarraBoleto");
    p.Linha = Campo(TbParcelas, "LinhaDig");
    p.Valor = TbParcelas->FieldByName("Valor")->IsNull() ? 0.0 : TbParcelas->FieldByName("Valor")->AsFloat();
    p.Taxa = TbParcelas->FieldByName("Taxa")->IsNull() ? 0.0 : TbParcelas->FieldByName("Taxa")->AsFloat();
    p.Vencimento = DataTexto(Campo(TbParcelas, "Vencimento"));
    p.Emissao = DataTexto(Campo(TbParcelas, "DtEmissao"));
    p.Entrada = DataTexto(Campo(TbParcelas, "DtEntrada"));

    const String fornecedor = ProblemaFornecedor(p.CodCre, true);
    if (!fornecedor.empty()) return Mensagem(fornecedor), false;
    if (p.Classe.empty()) return Mensagem("Classe Gerencial Inválida."), false;
    const String classe = ProblemaClasse(p.Classe);
    if (!classe.empty()) {
      Mensagem(classe);
      TbParcelas->Edit();
      TbParcelas->FieldByName("Num_OS")->SetAsString("");
      TbParcelas->Post();
      return false;
    }
    const String dup = Primeiro("SELECT NUM_AP FROM " + Funcoes::DBLocal("PAGTO") +
                                    " WHERE CODCRE = :C AND DUPLI = :D AND SERIE = :S AND STATUS = :ST ORDER BY NUM_AP",
                                {{"C", Variant(codcre)}, {"D", Variant(p.Dupli)}, {"S", Variant(e.Serie)},
                                 {"ST", Variant(status)}});
    if (!dup.empty()) {
      Mensagem("Nota com Fornecedor já cadastrada. AP Nº " + dup + "!", MB_ICONWARNING);
      SetActiveControl(txtDupli);
      return false;
    }
    const String igual = p.Vencimento > 0 ? Funcoes::ExisteAP(p.CodCre, p.Valor, p.Vencimento) : String();
    if (!igual.empty() &&
        Mensagem("Já existe a AP " + igual + " para este fornecedor com o mesmo valor e vencimento.\nDeseja continuar?",
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return false;
    if (!p.NumAp.empty() && Funcoes::consulta::Usa("PAGTO", "NUM_AP", p.NumAp))
      return Mensagem("Num. A.P. já cadastrado. Impossível Continuar."), false;
    if (p.Emissao <= 0) return Mensagem("Data de emissão inválida."), false;
    if (p.Entrada <= 0) {
      Mensagem("Data de entrada inválida.");
      dtDt_Ent->SetDate(Date());
      SetActiveControl(dtDt_Ent);
      return false;
    }
    if (p.Emissao > p.Entrada) return Mensagem("A data de entrada não pode ser menor que a data de Emissão."), false;
    if (status != "O" && Contabil::PeriodoConciliado(p.Entrada, "CX")) return false;
    if (status == "A") {
      fConta.clear();
      PqConta->AbrePesquisa();
      p.Conta = fConta;
      if (p.Conta.empty()) return Mensagem("Conta Inválida. Impossível Continuar."), false;
      TbParcelas->Edit();
      TbParcelas->FieldByName("Conta")->SetAsString(p.Conta);
      TbParcelas->Post();
      Tabela->TbCadConta->Locate("CONTA", Variant(p.Conta));
      if (Contabil::PeriodoConciliado(p.Emissao, "CT")) return false;
    }
    String erros;
    if (p.NumAp.empty()) erros += "\n  - Núm. A.P Inválido.";
    if (std::count(dupls.begin(), dupls.end(), p.Dupli) > 1)
      erros += "\n  - Não é possível gerar mais de uma vez a mesma Duplicata.";
    if (std::fabs(p.Valor) < 0.005) erros += "\n  - Valor Inválido.";
    if (p.Vencimento <= 0) erros += "\n  - Vencimento Inválido.";
    if (!erros.empty()) return Mensagem("Corrija os dados inválidos na A.P selecionada para prosseguir:" + erros), false;
    soma += std::round(p.Valor * 10000.0) / 10000.0;
    e.Parcelas.push_back(p);
  }
  if (e.Parcelas.empty()) return Mensagem("Impossível gravar com valor igual a Zero."), false;
  if (std::fabs(Pagar::Arred2(total) - Pagar::Arred2(soma)) >= 0.005) {
    Mensagem("O Valor das Parcelas deve ser igual ao do Documento. \r\nValor do Documento R$ " + Dinheiro(total) +
             " Total das Parcelas R$ " + Dinheiro(soma) + " Diferença R$ " + Dinheiro(std::fabs(total - soma)));
    return false;
  }
  e.Bloqueio = Pagar::BloqueioInicial(Funcoes::BuscaParametro("FIN", 60), status);
  if (Trim(fFin80) == "S" && e.Parcelas.size() >= 2 && status == "N")
    e.MesmoRateio = Mensagem("Deseja aplicar o mesmo Centro de Custo à todas as AP`s?",
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
  try {
    Pagar::GravaEntrada(e, this);
  } catch (const EAbort&) {
    return false;
  } catch (const std::exception& ex) {
    Mensagem(ex.what(), MB_ICONERROR);
    return false;
  }
  return true;
}

void TfmIncluiPagar::BtGravarClick(TObject*) {
  if (Grava()) LimpaTela();
}

void TfmIncluiPagar::BtCancelarClick(TObject*) {
  if (Mensagem("Deseja realmente cancelar o processo?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) LimpaTela();
}

void TfmIncluiPagar::BtFecharClick(TObject*) { Close(); }
