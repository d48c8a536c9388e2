#include "Parametros.h"

#include <filesystem>

#include "Dados.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/inifiles.h"
#include "vcl/layout.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/strings.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmParametros,
          VX_MEMBERS(TreeView1, EdtFiltro, qrParam, GridParam, MemoDetalhes, PainelMaquina, EdtPortaBal,
                     EdtDecimaisBal, EdtEnderecoBal, edtLeitura, CbProtocBal, CbxPortaImpCheque, CbxImpCheque,
                     CbImpPadrao, CbLeituraAutomatica, ProgressBar1)
          VX_HANDLERS(FormCreate, FormClose, TreeView1Click, EdtFiltroChange, GridParamTitleClick, BtGravarClick,
                      BtFecharClick, BtImagensClick, BtRelatoriosClick, BtComandosClick))

namespace {

const char* const kChave = "Vozuv\\Parametros";

// The modules each tree node shows, by node position in tree order; "" = every module; nullptr = the
// workstation.
const char* const kNos[] = {"",
                            "'SIS'",
                            "'FIN','COM','VEN','FAT','CUS','EXP'",
                            "'FIN'",
                            "'COM'",
                            "'VEN'",
                            "'FAT'",
                            "'CUS'",
                            "'EXP'",
                            "'PRO','MAT','PCP','TIN','MAL','FAC'",
                            "'PRO'",
                            "'MAT'",
                            "'PCP'",
                            "'TIN'",
                            "'MAL'",
                            "'FAC'",
                            "'LOJ'",
                            nullptr};

// Menu icons: the icon of every entry, then by description, then by screen; later ones win.
struct Icone {
  int imagem;
  const char* forms;
};
const Icone kIcones[] = {
    {4, "TFMENTIDADE"},
    {5, "TFMREPRESENTANTE"},
    {6, "TFMFUNCIONARIO"},
    {7, "TFMCONTATOMOV"},
    {8, "TFMVENTABPRECO,TFMVENTABPRECOCOR,TFMVENTABPRECOS"},
    {9, "TFMVENPEDIDOGRADE,TFMVENPEDSIMPLES"},
    {10, "TFMATENDEPED"},
    {11, "TFMLIBERAPEDFINAN"},
    {12, "TFMLIBERAPED"},
    {13, "TFMFATPEDIDO,TFMFATSIMPLES,TFMFATTNGCOBDEV,TFMFATMETCOBDEV,TFMFATMALHARIA"},
    {14, "TFMFATIMPRESSAO"},
    {15, "TFMRECEBER,TFMMOVRECEBER"},
    {16, "TFMCTASPAGAR,TFMBAIXAPERIODO"},
    {17, "TFMCC"},
    {18, "TFMESCENVIO"},
    {19, "TFMEMISSAO"},
    {20, "TFMCOMOCSIMP,TFMCOMOCIMP"},
    {21, "TFMMOVENTRADANF"},
    {22, "TFMPRODUTOCOD,TFMMETCADPRODUTO"},
    {23, "TFMMATERIAIS,TFMMETCADMATERIAIS"},
    {24, "TFMECFVOZUV"},
    {25, "TFMPRECO,TFMPRECO2"},
    {26, "TFMMOVEXPCOLETOR,TFMMOVEXPDIG,TFMMOVEXPMALHA,TFMMOVEXPSIMPLES"},
    {27, "TFMCADCONSUMO"},
    {28, "TFMCADOF,TFMCADOFPED"},
    {29, "TFMRELOF,TFMCADLOTETEC,TFMMOVOFQUIMICA,TFMTNGPROG"},
    {30, "TFMCADLOTETIN"},
    {31, "TFMCONSNF"},
    {32, "TFMFACMOV"},
    {33, "TFMESCRETORNO"},
    {34, "TFMFECHACAIXALOJA"},
    {35, "TFMRELANALISEFLUXO"},
    {36, "TFMCADLANCAMENTO"},
    {37, "TFMVENANALISEPED"},
    {38, "TFMRELMATESTPED,TFMRELPCPMATOF"},
    {39, "TFMMOVPCPMAPAPROD"},
    {40, "TFMMAPAPROD"},
    {41, "TFMTINMOVBAI,TFMTINMOVBAIROLO,TFMMOVBAITEC"},
    {42, "TFMRELRESULTMES"},
};

String Empresa() {
  String e = Copy(Funcoes::DadosFuncoes().EmpPat(), 2, 3);
  return Trim(e).empty() ? String("001") : e;
}

// A text setting of the installation (VX.INI), "" when missing.
String Configuracao(const char* secao, const char* chave) {
  const String arquivo = InstallDir() + "VX.INI";
  if (!FileExists(arquivo)) return String();
  TMemIniFile ini(arquivo);
  return ini.ReadString(secao, chave, "");
}

// Replaces every occurrence of `de` (compared in lower case) keeping the rest of the line as it is.
bool Substitui(String& linha, const String& de, const String& para) {
  if (de.empty()) return false;
  const String baixa = LowerCase(linha), alvo = LowerCase(de);
  if (baixa.find(alvo) == String::npos || baixa.size() != linha.size()) return false;
  String r;
  size_t i = 0;
  for (size_t p; (p = baixa.find(alvo, i)) != String::npos; i = p + alvo.size()) r += linha.substr(i, p - i) + para;
  linha = r + linha.substr(i);
  return true;
}

}  // namespace

TfmParametros::TfmParametros(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }
TfmParametros::~TfmParametros() = default;

void TfmParametros::FormCreate(TObject*) {
  TreeView1->FullExpand();
  TreeView1->SetSelected(TreeView1->Items().GetFirstNode());
  TVXDatabase& db = *Tabela->IBDatabase;
  {
    TVXOperacao op(db);
    usuarios::Executa("DELETE FROM EMP_PARAM WHERE TIPO = 'INA'");
    db.CommitRetaining();
  }
  qrParam->SetDatabase(&db);
  qrParam->UpdateTableName = "EMP_PARAM";
  qrParam->BeforePost = [this](TDataSet* d) { ParamBeforePost(d); };
  qrParam->AfterPost = [this](TDataSet* d) { ParamAfterPost(d); };
  qrParam->BeforeInsert = [](TDataSet*) { Abort(); };
  Filtra();
  CbImpPadrao->Items().Add("Nenhuma");
  for (auto& p : Printer().Printers()) CbImpPadrao->Items().Add(p);
  LeMaquina();
}

void TfmParametros::FormClose(TObject*, TCloseAction& Action) {
  qrParam->Close();
  Action = caFree;
}

void TfmParametros::Filtra() {
  const int no = TreeView1->Selected() ? TreeView1->Selected()->AbsoluteIndex() : 0;
  const char* tipos = no < int(std::size(kNos)) ? kNos[no] : "";
  const bool maquina = tipos == nullptr;
  PainelMaquina->SetVisible(maquina);
  GridParam->SetVisible(!maquina);
  MemoDetalhes->SetVisible(!maquina);
  String sql = "SELECT TIPO, CODIGO, DESCRICAO, VALOR, EMPRESA, TELAS FROM EMP_PARAM WHERE EMPRESA = :EMPRESA";
  if (tipos && *tipos) sql += String(" AND TIPO IN (") + tipos + ")";
  const String filtro = LowerCase(EdtFiltro->Text());
  if (!filtro.empty()) sql += " AND (LOWER(DESCRICAO) LIKE :FILTRO OR LOWER(TELAS) LIKE :FILTRO)";
  qrParam->Close();
  qrParam->SQL().SetText(sql + " ORDER BY " + ordem_);
  qrParam->ParamByName("EMPRESA")->SetAsString(Empresa());
  if (!filtro.empty()) qrParam->ParamByName("FILTRO")->SetAsString("%" + filtro + "%");
  qrParam->Open();
}

void TfmParametros::TreeView1Click(TObject*) { Filtra(); }

void TfmParametros::GridParamTitleClick(TColumn* Column) {
  // Only the grid's own columns, never a name from elsewhere.
  static const char* const colunas[] = {"TIPO", "CODIGO", "DESCRICAO", "VALOR"};
  if (!Column || qrParam->State() != dsBrowse) return;
  for (const char* c : colunas)
    if (SameText(Column->FieldName(), c)) {
      ordem_ = String(c) + (SameText(c, "TIPO") ? ", CODIGO" : ", TIPO, CODIGO");
      Filtra();
    }
}
void TfmParametros::EdtFiltroChange(TObject*) { Filtra(); }

// Parameters change what every user gets: the user's own right on this screen is checked.
void TfmParametros::ParamBeforePost(TDataSet*) {
  if (qrParam->State() == dsInsert) {
    qrParam->Cancel();
    Abort();
  }
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) {
    qrParam->Cancel();
    Abort();
  }
}

void TfmParametros::ParamAfterPost(TDataSet*) {
  const String codigo = qrParam->FieldByName("CODIGO")->AsString();
  Funcoes::GeraLog("PARAMETROS",
                   "ALTERACAO DO PARAMETRO " + codigo + " DO " + Trim(qrParam->FieldByName("TIPO")->AsString()) +
                       " VALOR:" + Trim(qrParam->FieldByName("VALOR")->AsString()),
                   Funcoes::oplAlteracao, codigo);
}

void TfmParametros::LeMaquina() {
  TRegistry reg;
  reg.OpenKey(kChave, true);
  auto inteiro = [&](const char* nome, int64_t padrao) {
    return reg.ValueExists(nome) ? StrToIntDef(reg.ReadString(nome), padrao) : padrao;
  };
  auto texto = [&](const char* nome, const String& padrao) {
    return reg.ValueExists(nome) ? reg.ReadString(nome) : padrao;
  };
  CbxImpCheque->SetItemIndex(int(inteiro("TpImpCheque", 0)));
  CbxPortaImpCheque->SetItemIndex(int(inteiro("PortaImpCheque", 0)));
  EdtDecimaisBal->SetText(IntToStr(inteiro("Decimal", 0)));
  CbProtocBal->SetItemIndex(int(inteiro("ProtocoloBal", 0)));
  edtLeitura->SetText(IntToStr(inteiro("CountStr", 20)));
  EdtPortaBal->SetText(texto("PortaBal", ""));
  EdtEnderecoBal->SetText(texto("EnderecoBal", ""));
  String imp = texto("ImpPadrao", "Nenhuma");
  if (imp.empty()) imp = "Nenhuma";
  if (CbImpPadrao->Items().IndexOf(imp) < 0) CbImpPadrao->Items().Add(imp);
  CbImpPadrao->SetItemIndex(CbImpPadrao->Items().IndexOf(imp));
  CbLeituraAutomatica->SetChecked(texto("CodBarLeitAut", "S") != "N");
}

void TfmParametros::GravaMaquina() {
  TRegistry reg;
  reg.OpenKey(kChave, true);
  auto inteiro = [](const String& s) { return int64_t(StrToFloatDef(StringReplace(Trim(s), ".", ","), 0)); };
  reg.WriteInteger("TpImpCheque", std::max(0, CbxImpCheque->ItemIndex()));
  reg.WriteInteger("PortaImpCheque", std::max(0, CbxPortaImpCheque->ItemIndex()));
  reg.WriteInteger("Decimal", inteiro(EdtDecimaisBal->Text()));
  reg.WriteInteger("ProtocoloBal", std::max(0, CbProtocBal->ItemIndex()));
  reg.WriteInteger("CountStr", inteiro(edtLeitura->Text()));
  reg.WriteString("PortaBal", EdtPortaBal->Text());
  reg.WriteString("EnderecoBal", EdtEnderecoBal->Text());
  reg.WriteString("ImpPadrao", CbImpPadrao->Text());
  reg.WriteString("CodBarLeitAut", CbLeituraAutomatica->Checked() ? "S" : "N");
}

void TfmParametros::BtGravarClick(TObject*) {
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    qrParam->CheckBrowseMode();
    GravaMaquina();
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
  }
}

void TfmParametros::BtFecharClick(TObject*) { Close(); }

void TfmParametros::BtImagensClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    usuarios::Executa("UPDATE ACESSO_MENU SET IMAGEM = 1");
    usuarios::Executa("UPDATE ACESSO_MENU SET IMAGEM = 2 WHERE UPPER(DESCRICAO) LIKE '%CADASTRO%'");
    usuarios::Executa("UPDATE ACESSO_MENU SET IMAGEM = 3 WHERE UPPER(DESCRICAO) LIKE '%RELATORIO%'");
    for (const Icone& i : kIcones) {
      String lista;
      for (auto& f : SplitString(i.forms, ",")) lista += (lista.empty() ? "'" : ",'") + f + "'";
      usuarios::Executa("UPDATE ACESSO_MENU SET IMAGEM = " + IntToStr(i.imagem) + " WHERE UPPER(NOME_FORM) IN (" + lista +
                        ")");
    }
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    return;
  }
  Application->MessageBox("Concluído!", Caption(), MB_ICONINFORMATION);
}

bool TfmParametros::AtualizaModelo(const String& arquivo) {
  const std::vector<String> nomes = SplitString(Configuracao("Relatorios", "NomesAntigos"), ";");
  const String foneAntigo = Configuracao("Relatorios", "TelefoneAntigo"), foneAtual = Configuracao("Relatorios", "TelefoneAtual");
  // Line by line on the file's own bytes, so line ends and encoding stay as they are.
  const String texto = ReadFileBytes(arquivo);
  String saida;
  bool mudou = false;
  for (size_t i = 0; i < texto.size();) {
    size_t fim = texto.find('\n', i);
    fim = fim == String::npos ? texto.size() : fim + 1;
    String l = texto.substr(i, fim - i);
    for (auto& n : nomes) mudou |= Substitui(l, Trim(n), "Quelvo Sistemas");
    mudou |= Substitui(l, foneAntigo, foneAtual);
    saida += l;
    i = fim;
  }
  if (mudou) WriteFileBytes(arquivo, saida);
  return mudou;
}

void TfmParametros::BtRelatoriosClick(TObject*) {
  std::vector<String> arquivos;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(InstallDir(), ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().filename().string().find(".prt") != std::string::npos)
      arquivos.push_back(it->path().string());
  ProgressBar1->SetMax(int(arquivos.size()));
  ProgressBar1->SetPosition(0);
  for (auto& a : arquivos) {
    try {
      AtualizaModelo(a);
    } catch (const std::exception&) {
      Application->MessageBox("Não foi possível salvar o arquivo!", Caption(), MB_ICONERROR);
    }
    ProgressBar1->SetPosition(ProgressBar1->Position() + 1);
  }
  Application->MessageBox("Concluído!", Caption(), MB_ICONINFORMATION);
}

// The corrections file: a master only, after a confirmation, every line in one transaction; the
// file is renamed only when everything committed.
void TfmParametros::BtComandosClick(TObject*) {
  const String pasta = InstallDir(), arquivo = pasta + "correcoes.sql";
  if (FileExists(arquivo)) {
    if (!usuarios::UsuarioMaster()) {
      Application->MessageBox("Somente um usuário Master pode executar os comandos de correção.", Caption(), MB_ICONWARNING);
      return;
    }
    if (Application->MessageBox("Executar os comandos de " + arquivo + "?", Caption(), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
      return;
    TVXDatabase& db = *Tabela->IBDatabase;
    try {
      {
        TVXOperacao op(db);
        TStringList linhas;
        linhas.LoadFromFile(arquivo);
        for (int i = 0; i < linhas.Count(); ++i)
          if (!Trim(linhas[i]).empty()) usuarios::Executa(linhas[i]);
        db.CommitRetaining();
      }
      const String novo = pasta + FormatDateTime("ddmmyy_hhnn", Now()) + ".sql";
      std::filesystem::rename(std::string(arquivo), std::string(novo));
    } catch (const std::exception& e) {
      Application->MessageBox("Erro ao executar " + arquivo + "!!\nTalvez seja necessário rodar o estrutura antes.\n\n" +
                                  e.what(),
                              Caption(), MB_ICONERROR);
    }
  }
  Application->MessageBox("Concluído!", Caption(), MB_ICONINFORMATION);
}
