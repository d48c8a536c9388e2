#include "PaisCidade.h"

#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kPais{
    .Tabela = "TbPais",
    .Propria = true,
    .Raiz = "PAIS",
    .Chave = "COD_PAIS",
    .EdChave = "DBEdit1",
    .FocoAoIncluir = false,
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .GradeAlterar = false,
    .ChaveFixa = false,
    .Duplicada = "",
    .LogTela = "CADASTRO DE PAIS",
    .LogInclusao = "INCLUSAO DO PAÍS ",
    .LogAlteracao = "ALTERACAO DO PAÍS ",
    .LogExclusao = "EXCLUSAO DO PAÍS ",
    .TituloExclusao = "Eliminação de Registro",
    .NaoPadrao = false,
};

const TCadastroMembro kCidade{
    .Tabela = "TbCidade",
    .Raiz = "CIDADE",
    .Chave = "COD_CID",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .AcessoIncluir = false,
    .AcessoAlterar = false,
    .AcessoExcluir = false,
    .Insere = true,
    .GradeIncluir = true,
    .Duplicada = "Código existente.",
    .PrendeChaveVazia = false,
    .LogTela = "CADASTRO DE CIDADE",
    .LogInclusao = "CADASTRO DA CIDADE ",
    .LogAlteracao = "ALTERACAO DA CIDADE ",
    .LogExclusao = "EXCLUSAO DA CIDADE ",
    .TituloExclusao = "Eliminação de Registro",
};

// The city code of "Cidades.txt" (Windows-1252, one city a line: code in characters 1-7, the state's
// numeric code in 1-2, the name from character 9 up to the third-last) for this name and state code;
// the last matching line wins; empty when none matches.
String CodigoCidade(const String& conteudo, const String& nome, const String& codigoUF) {
  String achado;
  size_t ini = 0;
  while (ini < conteudo.size()) {
    size_t fim = conteudo.find('\n', ini);
    if (fim == String::npos) fim = conteudo.size();
    String linha = conteudo.substr(ini, fim - ini);
    ini = fim + 1;
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.size() < 10) continue;
    const String nomeLinha = Win1252ToUtf8(std::string_view(linha).substr(8, linha.size() - 10));
    if (codigoUF.size() == 2 && linha.compare(0, 2, codigoUF) == 0 && nomeLinha == nome)
      achado = linha.substr(0, 7);
  }
  return achado;
}

}  // namespace

// ---------------------------------------------------------------- countries
VX_LAYOUT_INHERITED(TFmCadPais, TfmCadastro, VX_MEMBERS() VX_HANDLERS())

TFmCadPais::TFmCadPais(TComponent* AOwner) : TfmCadastro(AOwner, kPais) { LoadLayout(this); }

// ---------------------------------------------------------------- cities
VX_LAYOUT_INHERITED(TfmCadCidade, TfmCadastro,
                    VX_MEMBERS(DBEdit1, DBEdit2, EdtCodUF, EdtCodRegiao, EdtNomeUF, EdtNomeRegiao, PqUF, PqRegiao)
                    VX_HANDLERS(FormCreate, EdtCodUFChange, EdtCodUFExit, PqUFFechaPesquisa, EdtCodRegiaoChange,
                                EdtCodRegiaoExit, PqRegiaoFechaPesquisa, BitBtn1Click))

TfmCadCidade::TfmCadCidade(TComponent* AOwner) : TfmCadastro(AOwner, kCidade) { LoadLayout(this); }

void TfmCadCidade::FormCreate(TObject* Sender) {
  TfmCadastro::FormCreate(Sender);
  PqUF->BuscaSQL().SetText("SELECT SIGLA_EST, DESCRICAO, CODIGO, COD_PAIS FROM " + Funcoes::DBLocal("TABUF"));
}

void TfmCadCidade::MostraRegistro() {
  EdtCodUFChange(nullptr);
  EdtCodRegiaoChange(nullptr);
}

void TfmCadCidade::EdtCodUFChange(TObject*) {
  if (!Dados()) return;
  const String uf = Trim(EdtCodUF->Text());
  EdtNomeUF->SetText(uf.empty() ? String() : Funcoes::BuscaChave("TABUF", "SIGLA_EST", "DESCRICAO", uf).AsString());
}

// A blank state opens the search; one the states lack keeps the focus.
void TfmCadCidade::EdtCodUFExit(TObject*) {
  if (!EmEntrada() || FocusTarget() == SbDesistir) return;
  const String uf = Trim(EdtCodUF->Text());
  if (uf.empty()) {
    PqUF->AbrePesquisa();
    return;
  }
  if (Funcoes::ExisteChave("TABUF", "SIGLA_EST", uf)) return;
  Mensagem("Estado inválido.", MB_ICONINFORMATION);
  SetActiveControl(EdtCodUF);
}

void TfmCadCidade::PqUFFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("COD_EST")->SetAsString(PqUF->RetornoPesquisa("SIGLA_EST").AsString());
}

void TfmCadCidade::EdtCodRegiaoChange(TObject*) {
  if (!Dados()) return;
  const String regiao = Trim(EdtCodRegiao->Text());
  EdtNomeRegiao->SetText(regiao.empty() ? String()
                                        : Funcoes::BuscaChave("REGIAO", "REGIAO", "DESCRICAO", regiao).AsString());
}

void TfmCadCidade::EdtCodRegiaoExit(TObject*) {
  if (!EmEntrada() || FocusTarget() == SbDesistir) return;
  const String regiao = Trim(EdtCodRegiao->Text());
  if (regiao.empty()) {
    PqRegiao->AbrePesquisa();
    return;
  }
  if (Funcoes::ExisteChave("REGIAO", "REGIAO", regiao)) return;
  Mensagem("Região inválida.", MB_ICONINFORMATION);
  SetActiveControl(EdtCodRegiao);
}

void TfmCadCidade::PqRegiaoFechaPesquisa(TObject*) {
  if (EmEntrada()) Dados()->FieldByName("REGIAO")->SetAsString(PqRegiao->RetornoPesquisa("REGIAO").AsString());
}

bool TfmCadCidade::Valida() {
  TField* nome = Dados()->FieldByName("NOME_CID");
  if (nome->AsString().find('\'') != String::npos) nome->SetAsString(StringReplace(nome->AsString(), "'", "´", true));
  const std::pair<TDBEdit*, const char*> exigidos[] = {
      {DBEdit1, "Campo Código inválido."}, {DBEdit2, "Campo Nome inválido."}, {EdtCodUF, "Campo UF inválido."}};
  for (const auto& [edit, mensagem] : exigidos)
    if (Trim(edit->Text()).empty()) {
      Mensagem(mensagem, MB_ICONINFORMATION);
      Foca(edit->Name());
      return false;
    }
  return true;
}

// The city's code from the code file, by its name and its state's numeric code.
void TfmCadCidade::BitBtn1Click(TObject*) {
  if (!Dados()) return;
  if (DBEdit2->Text().empty()) {
    Foca(DBEdit2->Name());
    Mensagem("Digite o nome da cidade para que o sistema encontre o código.", MB_ICONINFORMATION);
    return;
  }
  if (Trim(EdtCodUF->Text()).empty()) {
    Foca(EdtCodUF->Name());
    Mensagem("Digite a sigla do estado para que o sistema encontre o código da cidade.", MB_ICONINFORMATION);
    return;
  }
  String conteudo, codigo;
  if (TryReadFileBytes(InstallDir() + "Cidades.txt", conteudo)) {
    const String uf = Trim(Funcoes::BuscaChave("TABUF", "SIGLA_EST", "CODIGO", Trim(EdtCodUF->Text())).AsString());
    codigo = CodigoCidade(conteudo, DBEdit2->Text(), uf);
  }
  if (codigo.empty()) {
    Mensagem("Código da cidade não encontrado.", MB_ICONINFORMATION);
    return;
  }
  if (EmEntrada()) Dados()->FieldByName("COD_CID")->SetAsString(codigo);
}
