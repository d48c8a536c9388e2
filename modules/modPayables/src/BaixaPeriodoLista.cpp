// The actions of "Manutenção de Duplicatas a Pagar" over the whole working list: bulk change of due
// date, situation or class, grouping into one title and the print with the cost-centre apportionment.
#include <cmath>

#include "BaixaPeriodo.h"
#include "DataTela.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Telas.h"
#include "DesdobraAP.h"
#include "Funcoes/Acesso.h"
#include "PagAgrupa.h"
#include "Pesquisa.h"
#include "Regras/Liberacao.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

String Campo(TDataSet* d, const char* c) {
  TField* f = d->FindField(c);
  return f && !f->IsNull() ? Trim(f->AsString()) : String();
}

String TabelaDoTitulo(TDataSet* d) {
  const String emp = Campo(d, "EMP");
  if (!Pagar::SufixoEmpresa(emp)) throw Exception("Empresa inválida na lista: " + emp);
  return "PAGTO" + emp;
}

}  // namespace

void TfmBaixaPeriodo::LimpaLista() {
  TbBaixa->Tag = 1;
  if (TbBaixa->Active()) {
    TbBaixa->CheckBrowseMode();
    TbBaixa->EmptyDataSet();
  }
  TbBaixa->Tag = 0;
  for (TVXCurrEdit* e : {edtTotal, edtValSaldo, edtValDupCheq, edtValSaldoCheq}) e->SetValue(0);
  ListaDuplicatas.clear();
  ListaAps.clear();
}

void TfmBaixaPeriodo::PopupBaixaPopup(TObject*) {
  TField* f = DBGridBaixa->SelectedField();
  const String nome = f ? UpperCase(f->FieldName()) : String();
  const char* titulo = nome == "VENCTO"     ? "Alterar Vencimento para todos"
                       : nome == "SITUACAO" ? "Alterar Situação para todos"
                       : nome == "CLASSE"   ? "Alterar Classe para todos"
                                            : nullptr;
  Alterar1->SetVisible(titulo != nullptr);
  if (titulo) Alterar1->SetCaption(titulo);
}

void TfmBaixaPeriodo::Alterar1Click(TObject*) {
  TField* f = DBGridBaixa->SelectedField();
  if (!f || !TbBaixa->Active() || TbBaixa->IsEmpty()) return;
  const String nome = UpperCase(f->FieldName());
  if (nome != "VENCTO" && nome != "SITUACAO" && nome != "CLASSE") return;
  if (Application->MessageBox("Este procedimento irá alterar todos os registros listados. Deseja continuar?", Caption(),
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (nome == "SITUACAO") {
    PqSitDup->AbrePesquisa();
    return;
  }
  if (nome == "CLASSE") {
    pqClasse->AbrePesquisa();
    return;
  }
  String texto;
  if (!Funcoes::InputBoxData("Alteração de A.P", "Novo vencimento", texto)) return;
  TDateTime data = 0;
  if (!TVXDateEdit::TextoEhData(Trim(texto), &data)) return;
  AlteraTodos("VENCTO", FormatDateTime("dd/mm/yyyy", data), Trim(texto));
}

void TfmBaixaPeriodo::AlteraTodos(const char* coluna, const String& valor, const String& descricao) {
  TbBaixa->CheckBrowseMode();
  const String c = coluna;
  const String colunaTitulo = c == "VENCTO" ? "DT_VEN" : c == "SITUACAO" ? "SITUACAO" : "NUM_OS";
  TDateTime data = 0;
  if (c == "VENCTO") TVXDateEdit::TextoEhData(valor, &data);
  std::vector<int> alterados;
  try {
    TVXDatabase& db = Funcoes::consulta::Banco();
    TVXOperacao op(db);
    for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) {
      const String num = Campo(TbBaixa, "NUMERO");
      if (c == "VENCTO") {
        TField* emi = TbBaixa->FieldByName("EMISSAO");
        if (!emi->IsNull() && std::floor(emi->AsDateTime()) > std::floor(data)) continue;
      }
      const Variant v = c == "VENCTO" ? Variant::FromDate(std::floor(data)) : Variant(valor);
      Funcoes::consulta::Executa("UPDATE " + TabelaDoTitulo(TbBaixa) + " SET " + colunaTitulo + " = :V WHERE NUM_AP = :N",
                                 {{"V", v}, {"N", Variant(num)}});
      const String log = c == "VENCTO"     ? "ALTERACAO DA DATA DE VENCIMENTO " + descricao + " DA A.P " + num
                         : c == "SITUACAO" ? "ALTERACAO DA SITUACAO " + valor + " DA DUPLICATA " + num
                                           : "ALTERACAO DA CLASSE " + valor + " DA DUPLICATA " + num;
      Funcoes::GeraLog("PAGAR", log, Funcoes::oplAlteracao, num, this);
      alterados.push_back(TbBaixa->RecNo());
    }
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  // The list shows what was written.
  TbBaixa->Tag = 1;
  for (int rec : alterados) {
    TbBaixa->SetRecNo(rec);
    TbBaixa->Edit();
    if (c == "VENCTO") {
      TbBaixa->FieldByName("VENCTO")->SetAsDateTime(std::floor(data));
    } else if (c == "SITUACAO") {
      TbBaixa->FieldByName("SITUACAO")->SetAsString(valor);
      TbBaixa->FieldByName("DESC_SIT")->SetAsString(descricao);
    } else {
      TbBaixa->FieldByName("CLASSE")->SetAsString(valor);
    }
    TbBaixa->Post();
  }
  TbBaixa->Tag = 0;
  TbBaixa->First();
}

void TfmBaixaPeriodo::BitBtn9Click(TObject*) {
  TbBaixa->CheckBrowseMode();
  if (!TbBaixa->Active() || TbBaixa->IsEmpty()) {
    Mensagem("Nenhuma duplicata para Agrupar. Impossível Continuar.");
    return;
  }
  if (edtTotal->Value() == 0) {
    Mensagem("Valor da duplicata zerado. Impossível Continuar.");
    return;
  }
  const String fornecedor = Campo(TbBaixa, "CODCRE");
  const int marca = TbBaixa->RecNo();
  String documentos, lotes;
  bool simTodos = false, parar = false;
  TDateTime vencto = 0, emissao = 0;
  TbBaixa->DisableControls();
  for (TbBaixa->First(); !TbBaixa->Eof() && !parar; TbBaixa->Next()) {
    documentos += (documentos.empty() ? "" : " / ") + Campo(TbBaixa, "DOCTO");
    if (Campo(TbBaixa, "CODCRE") != fornecedor && !simTodos) {
      const int r = Funcoes::MessageDlgPortugues("Agrupamento com Fornecedores diferentes, continuar?", mtConfirmation,
                                                 TMsgDlgButtons{mbYes, mbNo, mbYesToAll}, 0, mbYes, "Sim", "Não",
                                                 "Sim Todos", "");
      if (r == 10) simTodos = true;
      else if (r != 6) parar = true;
    }
    if (!Campo(TbBaixa, "LOTE").empty()) lotes += (lotes.empty() ? "" : ", ") + Campo(TbBaixa, "NUMERO");
    TField* v = TbBaixa->FieldByName("VENCTO");
    if (!v->IsNull() && v->AsDateTime() > vencto) {
      vencto = v->AsDateTime();
      TField* e = TbBaixa->FieldByName("EMISSAO");
      emissao = e->IsNull() ? 0 : e->AsDateTime();
    }
  }
  if (marca > 0) TbBaixa->SetRecNo(marca);
  TbBaixa->EnableControls();
  if (parar) return;
  if (!lotes.empty() &&
      Application->MessageBox("As APs abaixo já foram enviadas a banco. Deseja Continuar?\n  " + lotes, Caption(),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  Funcoes::Carrega_Form("modPayables", "TFmPagAgrupa", "", false, false);
  TFmPagAgrupa* a = FmPagAgrupa;
  if (!a) return;
  a->edtCodForn->SetText(fornecedor);
  a->EdtObservacao->SetText("REF. DOCTOS: " + documentos);
  if (emissao > 0) a->dteEmissao->SetDate(emissao);
  if (vencto > 0) a->dteVencimento->SetDate(vencto);
  a->DtEntrada->SetDate(Now());
  a->ShowModal();
  if (FmPagAgrupa == a) a->Release();
}

void TfmBaixaPeriodo::btnDesdobraClick(TObject*) {
  if (!Funcoes::Acessa("TfmBaixaPeriodo", 'E', "0")) return;
  TbBaixa->CheckBrowseMode();
  if (!TbBaixa->Active() || TbBaixa->IsEmpty()) {
    Mensagem("Nenhuma duplicata para Desdobrar. Impossível Continuar.");
    return;
  }
  String fornecedor;
  bool varios = false;
  {
    const int marca = TbBaixa->RecNo();
    TbBaixa->DisableControls();
    for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) {
      const String f = Campo(TbBaixa, "CODCRE");
      if (TbBaixa->RecNo() == 1) fornecedor = f;
      else if (f != fornecedor) varios = true;
    }
    if (marca > 0) TbBaixa->SetRecNo(marca);
    TbBaixa->EnableControls();
  }
  if (varios) {
    Application->MessageBox("O Fornecedor deve ser o mesmo em todas as duplicatas a serem desdobradas.", "Desdobrar",
                            MB_ICONERROR);
    return;
  }
  String chaves;
  for (const String& c : ListaDuplicatas) chaves += (chaves.empty() ? "'" : ",'") + c + "'";
  Funcoes::Carrega_Form("modPayables", "TfmDesdobraAP", "", false, false);
  TfmDesdobraAP* d = fmDesdobraAP;
  if (!d) return;
  d->NumeroDup = chaves;
  d->ShowModal();
  if (fmDesdobraAP == d) d->Release();
}

String TfmBaixaPeriodo::SqlRateioDaLista(const std::vector<String>& numeros,
                                         std::vector<std::pair<String, Variant>>& p) {
  String s =
      "SELECT CENTRO_RATEIO.NUMERO, CENTRO_RATEIO.CONTA, SUBGRUPO.DESCRICAO AS DESC_CONTA, "
      "CENTRO_RATEIO.CENTROCUSTO, CENTROCUSTO.DESCRICAO AS DESC_CENTRO, CENTRO_RATEIO.PERC_RAT, "
      "CENTRO_RATEIO.VALOR_RAT, CENTRO_RATEIO.DATA, CENTRO_RATEIO.TIPO FROM " +
      Funcoes::DBLocal("CENTRO_RATEIO") + " CENTRO_RATEIO INNER JOIN " + Funcoes::DBLocal("SUBGRUPO") +
      " SUBGRUPO ON (SUBGRUPO.CODIGO = CENTRO_RATEIO.CONTA) INNER JOIN " + Funcoes::DBLocal("CENTROCUSTO") +
      " CENTROCUSTO ON (CENTROCUSTO.CODIGO = CENTRO_RATEIO.CENTROCUSTO) WHERE (";
  // At most 999 numbers in one list; the lists are joined by OR and the kind applies to all of them.
  const size_t n = numeros.empty() ? 1 : numeros.size();
  for (size_t i = 0; i < n; ++i) {
    if (i % 999 == 0) s += String(i ? ")) OR " : "") + "(CENTRO_RATEIO.NUMERO IN (";
    else s += ", ";
    const String nome = "N" + std::to_string(i);
    s += ":" + nome;
    p.push_back({nome, Variant(numeros.empty() ? String() : numeros[i])});
  }
  return s + "))) AND CENTRO_RATEIO.TIPO = 'CP'";
}

void TfmBaixaPeriodo::BitBtn7Click(TObject*) {
  if (TbBaixa->Active()) TbBaixa->CheckBrowseMode();
  auto corta = [](const String& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; };
  TbRel->Close();
  TbRel->Fields().Clear();
  TbRel->FieldDefs().Clear();
  TbRel->FieldDefs().Add("Dt_Pag", ftDate, 0);
  TbRel->FieldDefs().Add("CC", ftString, 20);
  TbRel->FieldDefs().Add("Classe_Ger", ftString, 5);
  TbRel->FieldDefs().Add("Nr_Docto", ftString, 8);
  TbRel->FieldDefs().Add("Pendente", ftString, 1);
  TbRel->FieldDefs().Add("Obs", ftString, 50);
  TbRel->CreateDataSet();
  TbRel->Append();
  if (pagar::DataDe(dtDataPag) > 0) TbRel->FieldByName("Dt_Pag")->SetAsDateTime(pagar::DiaDe(dtDataPag));
  TbRel->FieldByName("CC")->SetAsString(corta(Trim(EdtConta->Text()), 20));
  TbRel->FieldByName("Classe_Ger")->SetAsString(corta(Trim(EdtClasse->Text()), 5));
  TbRel->FieldByName("Nr_Docto")->SetAsString(corta(Trim(EdtDocto->Text()), 8));
  TbRel->FieldByName("Pendente")->SetAsString(CbPendente->Checked() ? "S" : "N");
  TbRel->FieldByName("Obs")->SetAsString(corta(EdtObs->Text(), 50));
  TbRel->Post();
  try {
    std::vector<std::pair<String, Variant>> p;
    const String sql = SqlRateioDaLista(ListaAps, p);
    const auto r = Funcoes::consulta::AbreComColunas(sql, p);
    qryCentroRateio->Close();
    qryCentroRateio->Fields().Clear();
    qryCentroRateio->FieldDefs().Clear();
    for (size_t i = 0; i < r.colunas.size(); ++i)
      qryCentroRateio->FieldDefs().Add(r.colunas[i], r.tipos[i] == ftDate || r.tipos[i] == ftDateTime ? ftDate
                                                      : r.tipos[i] == ftString || r.tipos[i] == ftWideString ? ftString
                                                                                                              : ftFloat,
                                       r.tipos[i] == ftString || r.tipos[i] == ftWideString ? 100 : 0);
    qryCentroRateio->CreateDataSet();
    for (const auto& l : r.linhas) {
      qryCentroRateio->Append();
      for (size_t i = 0; i < l.size(); ++i)
        if (!l[i].IsNull()) qryCentroRateio->Fields()[int(i)]->SetAsVariant(l[i]);
      qryCentroRateio->Post();
    }
    qryCentroRateio->First();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Funcoes::Chama_RelatorioWin(prReport, "WPagBaixaPeriodo", true, this, "", false, "", false, false, false, false);
}
