#include <cmath>
#include <string_view>

#include "FuncaoRec.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Negocio.h"
#include "Funcoes/Telas.h"
#include "VXDatabase.h"
#include "vcl/forms.h"
#include "vcl/memds.h"

using namespace Funcoes;
using namespace Funcoes::negocio;
using vcl::String;

namespace {

// The table and key column a kind writes to.
struct Destino {
  const char* raiz;
  const char* chave;
};

Destino DestinoDe(TComissoesTipo tipo) {
  switch (tipo) {
    case ctCliente: return {"CLI_COM", "CODCLI"};
    case ctVendas: return {"PED_COM", "NUMERO"};
    default: return {"REC_COM", "NUMERO"};
  }
}

}  // namespace

TRecComissoes::TRecComissoes(TComissoesTipo Tipo)
    : tipo_(Tipo), sql_(std::make_unique<bd::Comandos>()), comissoes_(std::make_unique<vcl::TClientDataSet>()) {
  sql_->SetDatabase(&DadosFuncoes().Database());
  auto& defs = comissoes_->FieldDefs();
  defs.Add("CODREP", vcl::ftString, 5);
  defs.Add("NOME", vcl::ftString, 50);
  defs.Add("COM1", vcl::ftFloat);
  defs.Add("COM2", vcl::ftFloat);
  defs.Add("DT_COMISSAO", vcl::ftDateTime);
  defs.Add("PRIMEIRO", vcl::ftBoolean);
  comissoes_->AddIndex("tbPedRepresenIndex1", "PRIMEIRO;CODREP", {vcl::ixDescending}, "PRIMEIRO");
  comissoes_->SetIndexName("tbPedRepresenIndex1");
  comissoes_->CreateDataSet();
  for (const char* campo : {"COM1", "COM2"}) {
    auto* f = static_cast<vcl::TNumericField*>(comissoes_->FieldByName(campo));
    f->SetDisplayFormat("0.00");
    f->SetEditFormat("0.00");
  }
  comissoes_->AfterPost = [this](vcl::TDataSet*) { AposPost(); };
}

TRecComissoes::~TRecComissoes() = default;

TVXDatabase& TRecComissoes::Database() const { return sql_->Database(); }

void TRecComissoes::SetDatabase(TVXDatabase& db) { sql_->SetDatabase(&db); }

void TRecComissoes::SetCodigo(const String& Codigo) {
  if (Codigo != codigo_) comissoes_->EmptyDataSet();
  codigo_ = Codigo;
}

void TRecComissoes::AposPost() {
  if (comissoes_->RecordCount() != 1) return;
  comissoes_->First();
  auto* primeiro = comissoes_->FieldByName("PRIMEIRO");
  if (primeiro->AsBoolean()) return;
  comissoes_->Edit();
  primeiro->SetAsBoolean(true);
  comissoes_->Post();
}

void TRecComissoes::BuscaComissoes(bool bPreposto) {
  if (comissoes_->RecordCount() > 0) return;
  comissoes_->EmptyDataSet();

  // The rows of one commission table with the representative's name.
  auto carga = [&](const char* raiz, const char* chave, const String& valor, bool comData) {
    String sql = String("SELECT C.CODREP, C.COM1, C.COM2, R.NOME") + (comData ? ", C.DT_COMISSAO" : "") + " FROM " +
                 DBLocal(raiz) + " C LEFT JOIN " + DBLocal("REPRESEN") + " R ON (R.CODREP = C.CODREP) WHERE C." +
                 chave + " = :K";
    bd::Parametros p{{"K", valor}};
    if (std::string_view(raiz) == "CLI_COM" && tipo_ != ctCliente && !bPreposto) {
      sql += " AND C.CODREP = :R";
      p.emplace_back("R", CodRep);
    }
    return sql_->Abre(sql + " ORDER BY C.CODREP", p);
  };
  bd::Resultado linhas;
  switch (tipo_) {
    case ctCliente: linhas = carga("CLI_COM", "CODCLI", codigo_, false); break;
    case ctVendas:
    case ctFatPedido:
      if (!sql_->Abre("SELECT NUMERO FROM " + DBLocal("PED_COM") + " WHERE NUMERO = :N", {{"N", codigo_}}, 1).Vazio())
        linhas = carga("PED_COM", "NUMERO", codigo_, false);
      else
        linhas = carga("CLI_COM", "CODCLI", CodCli, false);
      break;
    case ctDuplicata: linhas = carga("REC_COM", "NUMERO", codigo_, true); break;
  }

  auto acrescenta = [&](const String& codrep, const String& nome, double com1, double com2, const vcl::Variant& data,
                        bool primeiro) {
    comissoes_->Append();
    comissoes_->FieldByName("CODREP")->SetAsString(codrep);
    comissoes_->FieldByName("NOME")->SetAsString(nome);
    comissoes_->FieldByName("COM1")->SetAsFloat(Com1 > 0 ? Com1 : com1);
    comissoes_->FieldByName("COM2")->SetAsFloat(Com2 > 0 ? Com2 : com2);
    if (!data.IsNull()) comissoes_->FieldByName("DT_COMISSAO")->SetAsDateTime(data.AsDateTime());
    comissoes_->FieldByName("PRIMEIRO")->SetAsBoolean(primeiro);
    comissoes_->Post();
  };
  for (auto& l : linhas.Linhas) {
    const String codrep = Txt(l[0]);
    acrescenta(codrep, Txt(l[3]), Num(l[1]), Num(l[2]), l.size() > 4 ? l[4] : vcl::Variant(), codrep == CodRep);
  }
  if (linhas.Vazio()) {
    auto rep = sql_->Abre("SELECT NOME FROM " + DBLocal("REPRESEN") + " WHERE CODREP = :R", {{"R", CodRep}}, 1);
    auto cli = sql_->Abre("SELECT COM1, COM2 FROM " + DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", CodCli}}, 1);
    if (!rep.Vazio() && !cli.Vazio())
      acrescenta(CodRep, Txt(rep.Linhas[0][0]), Num(cli.Linhas[0][0]), Num(cli.Linhas[0][1]), vcl::Variant(), true);
  }
  Com1 = 0;
  Com2 = 0;
}

void TRecComissoes::GravarDados(const String& NovoNumero) {
  const Destino d = DestinoDe(tipo_);
  String tabela = DBLocal(d.raiz);
  if (!Empresa.empty()) {
    tabela = String(d.raiz) + Empresa;
    ExigeNomeColuna(tabela);  // a suffix that is no plain name never reaches the statement
  }
  if (!NovoNumero.empty()) codigo_ = NovoNumero;
  sql_->Executa("DELETE FROM " + tabela + " WHERE " + d.chave + " = :K", {{"K", codigo_}});
  if (comissoes_->RecordCount() == 0) return;

  const String insere = "INSERT INTO " + tabela + " (" + d.chave + ", CODREP, COM1, COM2";
  const int posicao = comissoes_->RecNo();
  comissoes_->DisableControls();
  struct Restaura {
    vcl::TClientDataSet& ds;
    int posicao;
    ~Restaura() {
      if (posicao > 0) ds.SetRecNo(posicao);
      ds.EnableControls();
    }
  } restaura{*comissoes_, posicao};
  for (comissoes_->First(); !comissoes_->Eof(); comissoes_->Next()) {
    bd::Parametros p{{"K", codigo_},
                     {"R", comissoes_->FieldByName("CODREP")->AsString()},
                     {"C1", comissoes_->FieldByName("COM1")->AsFloat()},
                     {"C2", comissoes_->FieldByName("COM2")->AsFloat()}};
    auto* data = comissoes_->FieldByName("DT_COMISSAO");
    if (data->IsNull()) {
      sql_->Executa(insere + ") VALUES (:K, :R, :C1, :C2)", p);
    } else {
      p.emplace_back("D", vcl::Variant::FromDate(std::floor(data->AsDateTime())));
      sql_->Executa(insere + ", DT_COMISSAO) VALUES (:K, :R, :C1, :C2, :D)", p);
    }
  }
}

vcl::Currency TRecComissoes::ValorTotalComissoes() const {
  vcl::Currency total;
  comissoes_->DisableControls();
  const int posicao = comissoes_->RecNo();
  for (comissoes_->First(); !comissoes_->Eof(); comissoes_->Next())
    total += vcl::Currency(comissoes_->FieldByName("COM1")->AsFloat()) +
             vcl::Currency(comissoes_->FieldByName("COM2")->AsFloat());
  if (posicao > 0) comissoes_->SetRecNo(posicao);
  comissoes_->EnableControls();
  return total;
}

int TRecComissoes::ShowModal() {
  Carrega_Form("modSales", "TfmCadPedRep", String(), false, true);
  auto* form = dynamic_cast<vcl::TCustomForm*>(vcl::Application->FindComponent("fmCadPedRep"));
  if (!form) return vcl::mrNone;
  struct Libera {  // unless its own close already freed it
    vcl::TCustomForm* f;
    ~Libera() {
      if (vcl::Application->FindComponent("fmCadPedRep") == f) f->Free();
    }
  } libera{form};
  form->SetVisible(false);
  form->SetFormStyle(vcl::fsNormal);
  if (auto* principal = vcl::Application->MainForm(); principal && principal->MDIChildCount() > 0)
    principal->MDIChildren(0)->SetWindowState(vcl::wsMaximized);
  form->SetPosition(vcl::poMainFormCenter);
  if (auto* ds = dynamic_cast<vcl::TDataSource*>(form->FindComponent("dsRepresen"))) ds->SetDataSet(comissoes_.get());
  form->OnClose = [](vcl::TObject*, vcl::TCloseAction& acao) { acao = vcl::caFree; };
  BuscaComissoes(true);
  return form->ShowModal();
}
