// The registers of the frame driven as a user drives them, one table of cases: include, a key that exists,
// alter, a delete refused by a referring row, a delete confirmed, cancel and print; the rows, the log
// rows and the messages are checked on the database.
#include <gtest/gtest.h>

#include <filesystem>

#include "Cadastro.h"
#include "CpoBusca.h"
#include "Tabela.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "teste/EmpresaTeste.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/comctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

struct Campo {
  const char* edit;
  const char* texto;  // nullptr: a check box, clicked
};

struct Caso {
  const char* classe;
  const char* titulo;
  const char* tabela;  // physical table
  const char* chave;
  const char* semente;    // the row that exists, with key `existente`
  const char* existente;
  std::vector<Campo> campos;  // the include (a key left out comes from the next code)
  int larguraProximo;         // width of that next code; 0: the key is typed
  const char* novaChave;      // the typed key
  const char* duplicada;      // message on leaving the key edit with `existente`; "" none
  bool limpaDuplicada;
  Campo alteracao;
  const char* colunaAlterada;
  const char* referencia;  // a row that refers to `existente`; "" none
  const char* recusa;
  unsigned iconeRecusa;
  const char* logTela;
  const char* logInclusao;
  const char* logAlteracao;
  const char* logExclusao;
  const char* confirmaExclusao;
  const char* tituloExclusao;  // "" the form's caption
  bool naoPadrao;
  bool imprime;
  const char* tituloRecusa = "";  // "" the form's caption
  const char* preparo = "";       // rows the register needs before the seed row
  const char* edChave = "DBEdit1";   // the key edit and the edit after it
  const char* edSeguinte = "DBEdit2";
};

const std::vector<Caso>& Casos() {
  static const std::vector<Caso> casos = {
      {"TfmBanco", "Cadastro de Bancos", "CADBAN_001", "BANCO",
       "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO UM')", "001",
       {{"DBEdit1", "341"}, {"DBEdit2", "ITAU"}, {"DBEdit5", "CNAB400"}}, 0, "341",
       "Já existe este código cadastrado.", false, {"DBEdit2", "BANCO DO BRASIL"}, "NOME_BANCO",
       "INSERT INTO RECEBER_001 (NUMERO, BANCO) VALUES ('R1', '001')", "Banco está na Tabela Receber.",
       MB_ICONINFORMATION, "CADASTRO DE BANCO", "INCLUSAO DO BANCO ", "ALTERACAO DO BANCO ", "EXCLUSAO DO BANCO ",
       "Deseja eliminar este Registro?", "Eliminação de Registro", true, false},
      {"TfmTamanho", "Cadastro de Tamanhos", "TABTAM_001", "TAM",
       "INSERT INTO TABTAM_001 (TAM, ACRESCIMO) VALUES ('P', 1)", "P", {{"DBEdit1", " GG "}, {"DBEdit2", "5"}}, 0,
       "GG", "", false, {"DBEdit2", "9"}, "ACRESCIMO",
       "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('F1', 'P', 1)",
       "Impossível excluir. Existem faixas com este tamanho.", MB_ICONINFORMATION, "CADASTRO DE TAMANHOS",
       "CADASTRO DO TAMANHO ", "ALTERACAO DO TAMANHO ", "EXCLUSAO DO TAMANHO ", "Deseja eliminar este registro?", "",
       true, true},
      {"TfmSituacaoCliente", "Cadastro Tabela de Situação do Cliente", "SITCLI_001", "CODIGO",
       "INSERT INTO SITCLI_001 (CODIGO, DESCRICAO, COR) VALUES ('01', 'ATIVO', 255)", "01",
       {{"DBEdit1", "02"}, {"DBEdit2", "BLOQUEADO"}}, 0, "02", "Já existe este código cadastrado.", false,
       {"DBEdit2", "ATIVO PLENO"}, "DESCRICAO", "", "", 0, "CADASTRO DE TIPO ENTIDADE", "INCLUSAO DO TIPO ENTIDADE ",
       "ALTERACAO DO TIPO ENTIDADE ", "EXCLUSAO DO TIPO ENTIDADE  ", "Deseja eliminar este Registro?",
       "Eliminação de Registro", false, true},
      {"TfmGrupoCor", "Grupo de Cores", "GRUPO_COR_001", "CODIGO",
       "INSERT INTO GRUPO_COR_001 (CODIGO, DESCRICAO) VALUES ('99', 'CLAROS')", "99", {{"DBEdit2", "ESCUROS"}}, 2,
       "", "", false, {"DBEdit2", "CLARISSIMOS"}, "DESCRICAO", "", "", 0, "CADASTRO GRUPO DE CORES",
       "CADASTRO DO GRUPO DE COR ", "ALTERACAO DO GRUPO DE COR ", "EXCLUSAO DO GRUPO DE COR ",
       "Deseja eliminar este Registro?", "", true, true},
      {"TfmTurno", "Cadastro de Turnos", "TURNO_001", "TURNO",
       "INSERT INTO TURNO_001 (TURNO, DESCRICAO, NOTURNO) VALUES ('01', 'MANHA', 'N')", "01",
       {{"DBEdit1", "02"}, {"DBEdit2", "NOITE"}, {"DBCheckBox1", nullptr}}, 0, "02", "", false,
       {"DBEdit2", "MANHA CEDO"}, "DESCRICAO", "", "", 0, "CADASTRO DE TURNOS", "INCLUSAO DO TURNO ",
       "ALTERACAO DO TURNO ", "EXCLUSAO DO TURNO ", "Deseja eliminar este Registro?", "Eliminação de Registro", true,
       true},
      {"TfmCadCaixa", "Cadastro de Caixa", "CAIXA_001", "CODIGO",
       "INSERT INTO CAIXA_001 (CODIGO, DESCRICAO) VALUES ('C1', 'PEQUENA')", "C1",
       {{"DBEdit1", "C2"}, {"DBEdit2", "GRANDE"}, {"DBEdit3", "2"}}, 0, "C2", "Código já cadastrado.", true,
       {"DBEdit2", "MEDIA"}, "DESCRICAO", "", "", 0, "CADASTRO DE CAIXA", "INCLUSAO DA CAIXA ",
       "ALTERACAO DA CAIXA ", "EXCLUSAO DA CAIXA ", "Deseja eliminar este Registro?", "", true, true},
      {"TfmUnidade", "Cadastro de Unidades", "UNIDADE_001", "UNIDADE",
       "INSERT INTO UNIDADE_001 (UNIDADE, DESCRICAO) VALUES ('PC', 'PECA')", "PC",
       {{"DBEdit1", "CX"}, {"DBEdit2", "CAIXA"}}, 0, "CX", "", false, {"DBEdit2", "PECAS"}, "DESCRICAO",
       "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNI_COM) VALUES ('MTX', 'BOTAO', 'PC')",
       "Unidade utilizada na tabela materiais. Não é possível excluí-lo", MB_ICONERROR, "CADASTRO DE UNIDADE",
       "INCLUSAO DA UNIDADE ", "ALTERACAO DA UNIDADE ", "EXCLUSAO DA UNIDADE ", "Deseja eliminar este Registro?",
       "", false, false},
      {"TfmCadGrupoCli", "Cadastro de Grupo de Cliente", "GRUPO_CLI_001", "CODIGO",
       "INSERT INTO GRUPO_CLI_001 (CODIGO, DESCRICAO) VALUES ('0099', 'ATACADO')", "0099",
       {{"DBEdit2", "VAREJO"}, {"DBCheckBox1", nullptr}}, 4, "", "Já existe este código cadastrado.", true,
       {"DBEdit2", "ATACADO SUL"}, "DESCRICAO", "UPDATE ENTIDADE_001 SET GRUPO = '0099' WHERE CODCLI = '00001'",
       "Grupo vinculado em parceiros. Impossível continuar.", MB_ICONINFORMATION, "CADASTRO DE GRUPO ENTIDADE",
       "INCLUSAO DO GRUPO ENTIDADE ", "ALTERACAO DO GRUPO ENTIDADE ", "EXCLUSAO DO GRUPO ENTIDADE ",
       "Deseja eliminar este Registro?", "", false, false},
      {"TFmMotivo", "Cadastro de Motivos", "MENSAGEM_001", "CODMEN",
       "INSERT INTO MENSAGEM_001 (CODMEN, DESCRICAO, PADRAO) VALUES ('99', 'ATRASO', '2')", "99",
       {{"DBEdit2", "CLIENTE NOVO"}, {"cbTipo", "7 - Contatos"}}, 2, "", "", false, {"DBEdit2", "ATRASO GRAVE"},
       "DESCRICAO", "", "", 0, "CADASTRO DE MENSAGEM", "INCLUSAO DA MENSAGEM ", "ALTERACAO DA MENSAGEM ",
       "EXCLUSAO DA MENSAGEM ", "Deseja eliminar este Registro?", "Eliminação de Registro", false, false},
      {"TFmMedidas", "Cadastro de Medidas", "MEDIDAS_001", "CODIGO",
       "INSERT INTO MEDIDAS_001 (CODIGO, DESCRICAO) VALUES ('M1', 'BUSTO')", "M1",
       {{"DBEdit1", "M2"}, {"DBEdit2", "CINTURA"}}, 0, "M2", "", false, {"DBEdit2", "BUSTO ALTO"}, "DESCRICAO", "",
       "", 0, "", "", "", "", "Deseja eliminar este Registro?", "", false, false},
      {"TfmCadSped", "Cadastro de Sistema Público de Escrituração Digital - SPED", "TABSPED_001", "CODIGO",
       "INSERT INTO TABSPED_001 (CODIGO, DESCRICAO) VALUES ('0150', 'PARTICIPANTES')", "0150",
       {{"DBEdit1", "0200"}, {"DBEdit2", "ITENS"}}, 0, "0200", "", false, {"DBEdit2", "PARTICIPANTE"}, "DESCRICAO",
       "", "", 0, "CADASTRO DE CODIGO SPED", "INCLUSAO DO CODIGO SPED ", "ALTERACAO DO CODIGO SPED ",
       "EXCLUSAO DO CODIGO SPED ", "Deseja eliminar este Registro?", "", true, false},
      {"TFmTipoFiscal", "Cadastro de Tipos de Documentos Fiscais", "TIPO_FISCAL_001", "CODIGO",
       "INSERT INTO TIPO_FISCAL_001 (CODIGO, DESCRICAO, ABREVI) VALUES ('99', 'NOTA FISCAL', 'NF')", "99",
       {{"DBEdit2", "CUPOM FISCAL"}, {"DBEdit3", "CF"}}, 2, "", "", false, {"DBEdit2", "NOTA FISCAL MODELO 1"},
       "DESCRICAO", "", "", 0, "CADASTRO DE TIPO FISCAL", "INCLUSAO DO TIPO FISCAL ", "ALTERACAO DO TIPO FISCAL ",
       "EXCLUSAO DO TIPO FISCAL ", "Deseja eliminar este Registro?", "Eliminação de Registro", false, false},
      {"TfmAtividade", "Cadastro de Atividade", "ATIVIDADE_001", "CODIGO",
       "INSERT INTO ATIVIDADE_001 (CODIGO, DESCRICAO) VALUES ('01', 'COMERCIO')", "01",
       {{"DBEdit1", "02"}, {"DBEdit2", "INDUSTRIA"}}, 0, "02", "", false, {"DBEdit2", "COMERCIO VAREJISTA"},
       "DESCRICAO", "", "", 0, "CADASTRO DE RAMO ATIVIDADE", "INCLUSAO DO RAMO ATIVIDADE ",
       "ALTERACAO DO RAMO ATIVIDADE ", "EXCLUSAO DO RAMO ATIVIDADE  ", "Deseja eliminar este Registro?",
       "Eliminação de Registro", true, false},
      {"TfmLocal", "Cadastro de Local", "LOCAL_001", "CODIGO",
       "INSERT INTO LOCAL_001 (CODIGO, DESCRICAO, TIPO) VALUES ('999999', 'DEPOSITO', 'EST')", "999999",
       {{"DBEdit2", "EXPEDICAO"}, {"cbTipo", "Expedição"}}, 6, "", "", false, {"DBEdit2", "DEPOSITO CENTRAL"},
       "DESCRICAO", "", "", 0, "CADASTRO DE LOCAL", "INCLUSAO DO LOCAL: ", "ALTERACAO DO LOCAL: ",
       "EXCLUSAO DO LOCAL: ", "Deseja eliminar este Registro?", "", true, false},
      {"TfmVeiculo", "Cadastro Frota", "VEICULO_001", "PLACA",
       "INSERT INTO VEICULO_001 (PLACA, MARCA, MODELO, RODADO, CARROCERIA) VALUES ('AAA1111', 'VOLVO', 'FH', '01', "
       "'01')",
       "AAA1111", {{"DBEdit1", "BBB2222"}, {"DBEdit2", "SCANIA"}, {"cbRodado", "01 - Truck"},
                   {"cbCarroceria", "01 - Aberta"}},
       0, "BBB2222", "", false, {"DBEdit3", "FH 540"}, "MODELO", "", "", 0, "CADASTRO DE FROTA",
       "INCLUSAO DO VEICULO ", "ALTERACAO DO VEICULO ", "EXCLUSAO DO VEICULO ", "Deseja eliminar este Registro?", "",
       true, false},
      {"TfmMoeda", "Cadastro de Moedas", "MOEDA_001", "CODMOE",
       "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO, TIPO) VALUES (99, 'DINHEIRO', 0)", "99",
       {{"DBEdit1", "5"}, {"DBEdit2", "PIX"}, {"cbTipo", "Pagamento Pix "}}, 0, "5", "Código inválido.", false,
       {"DBEdit2", "ESPECIE"}, "DESCRICAO", "", "", 0, "CADASTRO DE MOEDA", "INCLUSAO DA MOEDA ",
       "ALTERACAO DA MOEDA ", "EXCLUSAO DA MOEDA ", "Deseja eliminar este Registro?", "", false, false},
      // The audit texts of states carry the code before the state: "%" stands for it.
      {"TfmTabUf", "Cadastro de UF", "TABUF_001", "SIGLA_EST",
       "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO, ALIQUOTA) VALUES ('35', 'SP', 'SAO PAULO', 18)", "SP",
       {{"DBEdit1", "SC"}, {"DBEdit2", "SANTA CATARINA"}, {"DBEdit3", "42"}, {"DBEdit4", "17"}}, 0, "SC",
       "Sigla já cadastrada.", false, {"DBEdit2", "SAO PAULO CAPITAL"}, "DESCRICAO",
       "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3550308', 'SAO PAULO', 'SP')",
       " Estado Utilizado no Cadastro de Cep... Não é possivel exclui-lo", MB_ICONERROR, "CADASTRO DE UF",
       "INCLUSAO DE UF %", "ALTERACAO DE UF %", "EXCLUSAO DE UF %", "Deseja eliminar este Registro?",
       "Eliminação de Registro", false, true, "Eliminação de Registro"},
      {"TFmCadRegiao", "Cadastro de Região", "REGIAO_001", "REGIAO",
       "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, PADRAO) VALUES ('999', 'NORTE', 'S')", "999",
       {{"DBEdit2", "SUL"}}, 3, "", "", false, {"DBEdit2", "NORTE GRANDE"}, "DESCRICAO",
       "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO) "
       "VALUES ('999', '0', '0', '0', 'X', '0', '0')",
       "Tabela com Preço Cadastrado. Impossível Excluir.", MB_ICONINFORMATION, "CADASTRO TABELA DE PREÇO",
       "INCLUSAO TABELA DE PREÇO ", "ALTERACAO TABELA DE PREÇO ", "EXCLUSAO TABELA DE PRECO ",
       "Deseja eliminar este Registro?", "Eliminação de Registro", false, true},
      // Accounts: the code and the account number typed alike, so the log (by account) names the key.
      {"TfmCadConta", "Cadastro de Conta Corrente", "CADCONTA_001", "CODIGO",
       "INSERT INTO CADCONTA_001 (CODIGO, CONTA, BANCO, DESCRICAO) VALUES ('X01', 'X01', '237', 'MOVIMENTO')", "X01",
       {{"DBEdit1", "C01"}, {"DBEdit2", "COBRANCA"}, {"DBEdit3", "C01"}, {"DBEdit5", "237"}, {"cbTipo", "Caixa"}}, 0,
       "C01", "", false, {"DBEdit2", "MOVIMENTO GERAL"}, "DESCRICAO",
       "INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, BANCO) VALUES ('X01', '0000001', '1', '1', '237')",
       "Conta já movimentada no Fluxo de Caixa. Impossível excluir.", MB_ICONINFORMATION, "CADASTRO DE CONTA CORRENTE",
       "INCLUSAO DA CONTA: ", "ALTERACAO DA CONTA: ", "EXCLUSAO DA CONTA: ", "Deseja eliminar este Registro?",
       "Eliminação de Registro", true, true, "", "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('237', 'BRADESCO')"},
      {"TfmCarteira", "Carteiras de Cobrança", "CARTEIRA_001", "CARTEIRA",
       "INSERT INTO CARTEIRA_001 (CARTEIRA, CONTA, DESCRICAO) VALUES ('109', 'X01', 'SIMPLES')", "109",
       {{"DBEdit1", "112"}, {"DBEdit2", "REGISTRADA"}, {"DBEdit3", "X01"}}, 0, "112", "", false,
       {"DBEdit2", "SIMPLES RAPIDA"}, "DESCRICAO", "", "", 0, "CARTEIRAS DE COBRANCA", "INCLUSAO DA CARTEIRA: ",
       "ALTERACAO DA CARTEIRA: ", "EXCLUSAO DA CARTEIRA: ", "Deseja eliminar este registro?", "", true, false},
      {"TFmCadPais", "Cadastro de Países", "PAIS_001", "COD_PAIS",
       "INSERT INTO PAIS_001 (COD_PAIS, NOME_PAIS) VALUES ('1058', 'BRASIL')", "1058",
       {{"DBEdit1", "0639"}, {"DBEdit2", "ARGENTINA"}}, 0, "0639", "", false, {"DBEdit2", "BRASIL REPUBLICA"},
       "NOME_PAIS", "", "", 0, "CADASTRO DE PAIS", "INCLUSAO DO PAÍS ", "ALTERACAO DO PAÍS ", "EXCLUSAO DO PAÍS ",
       "Deseja eliminar este Registro?", "Eliminação de Registro", false, false},
      {"TfmCadCidade", "Cadastro de Cidade", "CIDADE_001", "COD_CID",
       "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('4205407', 'FLORIANOPOLIS', 'SC')", "4205407",
       {{"DBEdit1", "4209102"}, {"DBEdit2", "JOINVILLE"}, {"EdtCodUF", "SC"}}, 0, "4209102", "Código existente.",
       false, {"DBEdit2", "FLORIANOPOLIS ILHA"}, "NOME_CID", "", "", 0, "CADASTRO DE CIDADE", "CADASTRO DA CIDADE ",
       "ALTERACAO DA CIDADE ", "EXCLUSAO DA CIDADE ", "Deseja eliminar este Registro?", "Eliminação de Registro", true,
       false, "", "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO) VALUES ('42', 'SC', 'SANTA CATARINA')"},
      {"TfmTabPrz", "Cadastro de Prazos", "TABPRZ_001", "PRAZO",
       "INSERT INTO TABPRZ_001 (PRAZO, DESCRICAO, DT_INICIO, DT_FIM, ATIVO) VALUES ('JAN26', 'JANEIRO', '2026-01-01', "
       "'2026-01-31', 'S')",
       "JAN26", {{"DBEdit1", "FEV26"}, {"DBEdit2", "FEVEREIRO"}, {"DBDateEdit2", "01/02/2026"}, {"DBDateEdit1", "28/02/2026"}},
       0, "FEV26", "", false, {"DBEdit2", "JANEIRO CHEIO"}, "DESCRICAO",
       "INSERT INTO PEDIDO_001 (NUMERO, PERIODO) VALUES ('900001', 'JAN26')",
       "Impossível excluir, existem pedidos cadastrados com este prazo.", MB_ICONINFORMATION, "CADPRAZOS",
       "INCLUSAO / ALTERACAO CADASTRO PRAZOS CODIGO: ", "INCLUSAO / ALTERACAO CADASTRO PRAZOS CODIGO: ",
       "EXCLUSAO CADASTRO PRAZOS CODIGO: ", "Voce tem certeza que deseja excluir este registro?", "", false, true},
      // Instructions: an in-memory list written by statements.
      {"TfmCadInstrucao", "Cadastro de Instrução", "INSTRUCAO_001", "CODIGO",
       "INSERT INTO INSTRUCAO_001 (CODIGO, DESCRICAO) VALUES ('99999', 'LAVAR A MAO')", "99999",
       {{"dbEdtDesc", "NAO PASSAR"}}, 5, "", "Já existe este código cadastrado.", true,
       {"dbEdtDesc", "LAVAR A MAO FRIA"}, "DESCRICAO",
       "INSERT INTO PRODUTO2_001 (CODIGO, ORDEM, INSTRUCAO) VALUES ('P1', 1, '99999')", "Instrução em uso.",
       MB_ICONINFORMATION, "INSTRUCAO", "INCLUSAO DA INSTRUCAO ", "ALTERACAO DA INSTRUCAO ", "EXCLUSAO DA INSTRUCAO ",
       "Deseja eliminar este Registro?", "", false, false, "", "", "dbEdtCod", "dbEdtDesc"},
      // Flows: the head row (order 0) goes, the flow's phase rows stay.
      {"TfmFluxo", "Cadastro de Tabela de Fluxo", "ROTEIRO_001", "CODIGO",
       "INSERT INTO ROTEIRO_001 (CODIGO, DESCRICAO, ORDEM) VALUES ('F01', 'MALHA', 0)", "F01",
       {{"DBEdit1", "F02"}, {"DBEdit2", "TECIDO PLANO"}}, 0, "F02", "Código já existente.", false,
       {"DBEdit2", "MALHA CIRCULAR"}, "DESCRICAO", "", "", 0, "CADASTRO DE TABELA DE FLUXO", "INCLUSAO DO FLUXO ",
       "ALTERACAO DO FLUXO ", "EXCLUSAO DO FLUXO ", "Deseja eliminar este Registro?", "Eliminação de Registro", false,
       false},
  };
  return casos;
}

class CadastrosTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modMasterData");
    // The report templates of the build, where the installation keeps them.
    const std::filesystem::path layout = std::filesystem::path(std::string(ExtractFilePath(ExeName()))) / "layout";
    if (std::filesystem::exists(layout)) std::filesystem::create_symlink(layout, std::filesystem::path(pasta) / "layout");
    WriteFileBytes(pasta + "/VX.INI", ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
  }

  template <class T = TControl>
  T* C(TForm* f, const char* nome) {
    auto* c = dynamic_cast<T*>(f->FindComponent(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  void Clica(TForm* f, const char* nome) { UserClick(C(f, nome)); }
  bool EmEntrada(TForm* f) { return C<TPanel>(f, "PainelConfirma")->Visible() && !C<TPanel>(f, "PainelControle")->Visible(); }
  std::string UltimaMensagem() const { return driver->Shown.empty() ? std::string() : std::string(driver->Last().Text); }
  void Foca(TForm* f, const char* nome) { f->SetActiveControl(C<TWinControl>(f, nome)); }
  void Preenche(TForm* f, const Campo& c) {
    if (auto* cb = dynamic_cast<TComboBox*>(f->FindComponent(c.edit)))
      cb->SelectByUser(cb->Items().IndexOf(c.texto));
    else if (c.texto)
      C<TDBEdit>(f, c.edit)->SetText(c.texto);
    else
      Clica(f, c.edit);
  }
  // Log rows of the screen whose text starts with the member's text and the key ("0" for a register
  // that keeps no log must stay "0", so it answers "1" once the step is done).
  std::string Logs(const std::string& tela, const std::string& texto, const std::string& seSemLog = "1") {
    if (tela.empty()) return seSemLog;
    return Valor("SELECT COUNT(*) FROM LOG WHERE TELA = '" + tela + "' AND DESCRICAO LIKE '" + texto + "%'");
  }
  std::string Linhas(const Caso& c, const std::string& chave) {
    return Valor("SELECT COUNT(*) FROM " + std::string(c.tabela) + " WHERE " + c.chave + " = '" + chave + "'");
  }

  void Percorre(const Caso& c) {
    SCOPED_TRACE(c.classe);
    Entra("MASTER");
    if (*c.preparo) Sql(c.preparo);
    Sql(c.semente);
    TForm* f = AbreTela("modMasterData", c.classe);
    ASSERT_NE(f, nullptr) << (driver->Shown.empty() ? "" : driver->Last().Text);
    auto* cad = dynamic_cast<TfmCadastro*>(f);
    ASSERT_NE(cad, nullptr);
    EXPECT_EQ(f->Caption(), c.titulo);
    EXPECT_FALSE(C<TPanel>(f, "PainelDados")->Enabled());
    EXPECT_EQ(C(f, "BtnImprimir")->Visible(), c.imprime);

    // Include: the row and its log row.
    Clica(f, "Btincluir");
    ASSERT_TRUE(EmEntrada(f));
    EXPECT_TRUE(C<TPanel>(f, "PainelDados")->Enabled());
    for (const Campo& x : c.campos) Preenche(f, x);
    Clica(f, "SbConfirmar");
    ASSERT_FALSE(EmEntrada(f)) << (driver->Shown.empty() ? "" : driver->Last().Text);
    const std::string nova = cad->CampoChave()->AsString();
    if (c.larguraProximo)
      EXPECT_EQ(int(nova.size()), c.larguraProximo) << nova;
    else
      EXPECT_EQ(nova, c.novaChave);
    EXPECT_EQ(Linhas(c, nova), "1");
    EXPECT_EQ(Logs(c.logTela, c.logInclusao + nova), "1");

    // A key that exists: refused on leaving the key edit (where the register checks it), and at the
    // Post when confirmed anyway; entry mode and no log row either way.
    const size_t mostrados = driver->Shown.size();
    Clica(f, "Btincluir");
    auto* edChave = C<TDBEdit>(f, c.edChave);
    f->SetActiveControl(edChave);
    edChave->SetText(c.existente);
    if (*c.duplicada) {
      Clica(f, c.edSeguinte);
      ASSERT_GT(driver->Shown.size(), mostrados);
      EXPECT_EQ(driver->Last().Text, c.duplicada);
      EXPECT_EQ(driver->Last().Caption, c.titulo);
      EXPECT_EQ(f->ActiveControl(), edChave);
      EXPECT_EQ(edChave->Text(), c.limpaDuplicada ? "" : c.existente);
    }
    if (!c.limpaDuplicada) {
      Clica(f, "SbConfirmar");
      EXPECT_TRUE(EmEntrada(f));
      EXPECT_EQ(cad->Dados()->State(), dsInsert);
      EXPECT_EQ(Linhas(c, c.existente), "1");
      EXPECT_EQ(Logs(c.logTela, std::string(c.logInclusao) + c.existente, "0"), "0");
    }
    Clica(f, "SbDesistir");
    EXPECT_FALSE(EmEntrada(f));

    // Cancel: nothing written.
    const std::string antes = Valor("SELECT COUNT(*) FROM " + std::string(c.tabela));
    const std::string logsAntes = Valor("SELECT COUNT(*) FROM LOG");
    Clica(f, "Btincluir");
    for (const Campo& x : c.campos)
      if (x.texto) Preenche(f, x);
    Clica(f, "SbDesistir");
    EXPECT_FALSE(EmEntrada(f));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + std::string(c.tabela)), antes);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), logsAntes);

    // Alter: the key cannot change.
    ASSERT_TRUE(cad->Dados()->Locate(c.chave, Variant(String(c.existente))));
    Clica(f, "BtnAltera");
    ASSERT_TRUE(EmEntrada(f));
    Preenche(f, c.alteracao);
    Clica(f, "SbConfirmar");
    ASSERT_FALSE(EmEntrada(f)) << (driver->Shown.empty() ? "" : driver->Last().Text);
    EXPECT_TRUE(edChave->Enabled());
    EXPECT_EQ(Valor("SELECT " + std::string(c.colunaAlterada) + " FROM " + c.tabela + " WHERE " + c.chave + " = '" +
                    c.existente + "'"),
              c.alteracao.texto);
    EXPECT_EQ(Logs(c.logTela, c.logAlteracao + std::string(c.existente)), "1");

    // A delete refused while another table refers to the key.
    if (*c.referencia) {
      Sql(c.referencia);
      ASSERT_TRUE(cad->Dados()->Locate(c.chave, Variant(String(c.existente))));
      Clica(f, "BtExcluir");
      EXPECT_EQ(driver->Last().Text, c.recusa);
      EXPECT_EQ(driver->Last().Caption, *c.tituloRecusa ? c.tituloRecusa : c.titulo);
      EXPECT_EQ(driver->Last().Type, c.iconeRecusa == MB_ICONERROR ? mtError : mtInformation);
      EXPECT_EQ(Linhas(c, c.existente), "1");
      EXPECT_EQ(Logs(c.logTela, c.logExclusao + std::string(c.existente), "0"), "0");
    }

    // A delete confirmed: the row goes, its log row comes.
    ASSERT_TRUE(cad->Dados()->Locate(c.chave, Variant(String(nova))));
    driver->Answer(mbYes);
    Clica(f, "BtExcluir");
    EXPECT_EQ(driver->Last().Text, c.confirmaExclusao);
    EXPECT_EQ(driver->Last().Caption, *c.tituloExclusao ? c.tituloExclusao : c.titulo);
    EXPECT_EQ(driver->Last().DefaultButton, c.naoPadrao ? mbNo : mbYes);
    EXPECT_EQ(Linhas(c, nova), "0");
    EXPECT_EQ(Logs(c.logTela, c.logExclusao + nova), "1");

    // Print: the template of the register on screen.
    if (c.imprime) {
      const size_t n = driver->Shown.size();
      Clica(f, "BtnImprimir");
      EXPECT_NE(f->FindComponent("FmSReport"), nullptr);
      EXPECT_EQ(driver->Shown.size(), n) << driver->Last().Text;
    }
    Clica(f, "BtSaida");
  }
};

// Every register on Firebird; the first and the last on PostgreSQL.
TEST_P(CadastrosTest, CadaRegistroDoInicioAoFim) {
  const auto& casos = Casos();
  for (size_t i = 0; i < casos.size(); ++i) {
    if (GetParam() == TServerKind::PostgreSQL && i != 0 && i + 1 != casos.size()) continue;
    Percorre(casos[i]);
    if (HasFatalFailure()) return;
  }
}

// The access checks of the registers that have them: an ordinary user without the rights is refused
// on include and delete; a register without checks lets him in. "No" to the delete keeps the row.
TEST_P(CadastrosTest, DireitosERecusaDaExclusao) {
  Sql("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO UM')");
  TForm* f = AbreTela("modMasterData", "TfmBanco");
  ASSERT_NE(f, nullptr);
  Clica(f, "Btincluir");
  EXPECT_FALSE(EmEntrada(f));
  EXPECT_NE(Application->FindComponent("fmNegado"), nullptr);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Linhas(Casos()[0], "001"), "1");

  Entra("MASTER");
  driver->Answer(mbNo);
  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Deseja eliminar este Registro?");
  EXPECT_EQ(Linhas(Casos()[0], "001"), "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'CADASTRO DE BANCO'"), "0");
  Clica(f, "BtSaida");

  Entra("JOAO");
  TForm* g = AbreTela("modMasterData", "TfmGrupoCor");
  ASSERT_NE(g, nullptr);
  Clica(g, "Btincluir");
  EXPECT_TRUE(EmEntrada(g));
  Clica(g, "SbDesistir");
}

// Keys holding list separators and apostrophes are checked as they are typed: the duplicate on leaving
// the key edit and the referring row on delete find them.
TEST_P(CadastrosTest, ChaveComSeparadores) {
  Entra("MASTER");
  const std::vector<std::pair<std::string, std::string>> chaves = {{"1,2", "'1,2'"}, {"3;4", "'3;4'"}, {"5'6", "'5''6'"}};
  for (const auto& [chave, lit] : chaves) {
    Sql("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES (" + lit + ", 'BANCO')");
    Sql("INSERT INTO RECEBER_001 (NUMERO, BANCO) VALUES (" + lit + ", " + lit + ")");
  }
  TForm* f = AbreTela("modMasterData", "TfmBanco");
  ASSERT_NE(f, nullptr);
  auto* cad = dynamic_cast<TfmCadastro*>(f);
  for (const auto& [chave, lit] : chaves) {
    SCOPED_TRACE(chave);
    Clica(f, "Btincluir");
    auto* ed = C<TDBEdit>(f, "DBEdit1");
    f->SetActiveControl(ed);
    ed->SetText(chave);
    Clica(f, "DBEdit2");
    EXPECT_EQ(driver->Last().Text, "Já existe este código cadastrado.");
    EXPECT_EQ(f->ActiveControl(), ed);
    Clica(f, "SbDesistir");
    ASSERT_TRUE(cad->Dados()->Locate("BANCO", Variant(String(chave))));
    Clica(f, "BtExcluir");
    EXPECT_EQ(driver->Last().Text, "Banco está na Tabela Receber.");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM CADBAN_001 WHERE BANCO = " + lit), "1");
  }
  Clica(f, "BtSaida");
}

// Leaving the key edit empty keeps the focus there, unless the user is pressing Confirm or Cancel.
TEST_P(CadastrosTest, ChaveVaziaSegueParaConfirmarOuDesistir) {
  Entra("MASTER");
  TForm* f = AbreTela("modMasterData", "TfmBanco");
  ASSERT_NE(f, nullptr);
  Clica(f, "Btincluir");
  auto* chave = C<TDBEdit>(f, "DBEdit1");
  EXPECT_EQ(f->ActiveControl(), chave);
  Clica(f, "DBEdit2");
  EXPECT_EQ(f->ActiveControl(), chave);
  Clica(f, "SbDesistir");
  EXPECT_FALSE(EmEntrada(f));
}

// A bank's empty name keeps the focus on it, but Cancel still gives up the include or the alter.
TEST_P(CadastrosTest, NomeDoBancoVazioNaoPrendeODesistir) {
  Entra("MASTER");
  Sql("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO UM')");
  TForm* f = AbreTela("modMasterData", "TfmBanco");
  ASSERT_NE(f, nullptr);
  auto* nome = C<TDBEdit>(f, "DBEdit2");
  for (const char* botao : {"Btincluir", "BtnAltera"}) {
    SCOPED_TRACE(botao);
    Clica(f, botao);
    ASSERT_TRUE(EmEntrada(f));
    if (std::string(botao) == "Btincluir") C<TDBEdit>(f, "DBEdit1")->SetText("002");
    f->SetActiveControl(nome);
    nome->SetText("");
    Clica(f, "DBEdit5");
    EXPECT_EQ(f->ActiveControl(), nome);
    Clica(f, "SbDesistir");
    EXPECT_FALSE(EmEntrada(f));
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) || '|' || MAX(NOME_BANCO) FROM CADBAN_001"), "1|BANCO UM");
  Clica(f, "BtSaida");
}

// The kinds of reasons and places: stored from the box, shown in the log; a place needs its kind.
TEST_P(CadastrosTest, MotivoELocalGuardamOTipo) {
  Entra("MASTER");
  TForm* f = AbreTela("modMasterData", "TFmMotivo");
  ASSERT_NE(f, nullptr);
  Clica(f, "Btincluir");
  auto* tipo = C<TComboBox>(f, "cbTipo");
  EXPECT_EQ(tipo->Text(), "0 - Padrão.");
  C<TDBEdit>(f, "DBEdit2")->SetText("CONTATO");
  tipo->SelectByUser(7);
  Clica(f, "SbConfirmar");
  const std::string motivo = dynamic_cast<TfmCadastro*>(f)->CampoChave()->AsString();
  EXPECT_EQ(Valor("SELECT PADRAO FROM MENSAGEM_001 WHERE CODMEN = '" + motivo + "'"), "7");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE MENSAGEM'"),
            "INCLUSAO DA MENSAGEM " + motivo + " DESCRICAO: CONTATO TIPO: 7");
  Clica(f, "BtSaida");

  TForm* g = AbreTela("modMasterData", "TfmLocal");
  ASSERT_NE(g, nullptr);
  Clica(g, "Btincluir");
  C<TDBEdit>(g, "DBEdit2")->SetText("CORTE");
  Clica(g, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Tipo inválido. Impossível continuar.");
  EXPECT_EQ(driver->Last().Caption, "Cadastro de Local");
  EXPECT_TRUE(EmEntrada(g));
  C<TComboBox>(g, "cbTipo")->SelectByUser(0);
  Clica(g, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(g));
  const std::string local = dynamic_cast<TfmCadastro*>(g)->CampoChave()->AsString();
  EXPECT_EQ(local.size(), 6u);
  EXPECT_EQ(Valor("SELECT TIPO FROM LOCAL_001 WHERE CODIGO = '" + local + "'"), "PCP");
  EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || OPERACAO FROM LOG WHERE TELA = 'CADASTRO DE LOCAL'"),
            "INCLUSAO DO LOCAL: " + local + "-CORTE PCP/Inclusão");
}

// Vehicles: the wheelset and body codes stored from the lists and shown again on the row, the tare
// rounded to three decimals, the place of registration checked against the postal codes.
TEST_P(CadastrosTest, VeiculoGuardaCodigosETara) {
  Sql("INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('4205407', 'FLORIANOPOLIS', 'SC')");
  Sql("INSERT INTO CADCEP_001 (CEP, LOGR_CEP, COD_CID) VALUES ('88010000', 'RUA A', '4205407')");
  Sql("INSERT INTO VEICULO_001 (PLACA, MARCA, TARA) VALUES ('AAA1111', 'VOLVO', 0)");
  TForm* f = AbreTela("modMasterData", "TfmVeiculo");
  ASSERT_NE(f, nullptr);
  auto* rodado = C<TComboBox>(f, "cbRodado");
  auto* carroceria = C<TComboBox>(f, "cbCarroceria");
  EXPECT_EQ(rodado->ItemIndex(), -1);  // a vehicle without a wheelset shows none
  Clica(f, "Btincluir");
  C<TDBEdit>(f, "DBEdit1")->SetText("CCC3333");
  C<TDBEdit>(f, "DBEdit6")->SetText("1234,56789");
  Clica(f, "DBEdit4");
  C<TDBEdit>(f, "DBEdit4")->SetText("99999999");
  Clica(f, "DBEdit5");
  EXPECT_EQ(driver->Last().Text, "Cidade inválida.");
  EXPECT_EQ(f->ActiveControl(), f->FindComponent("DBEdit4"));
  C<TDBEdit>(f, "DBEdit4")->SetText("88010000");
  EXPECT_EQ(C<TEdit>(f, "edtCidade")->Text(), "FLORIANOPOLIS - SC");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Rodado inválido.");
  rodado->SelectByUser(2);
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Carroceria inválida.");
  carroceria->SelectByUser(2);
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f));
  EXPECT_EQ(Valor("SELECT RODADO || '/' || CARROCERIA || '/' || CEP FROM VEICULO_001 WHERE PLACA = 'CCC3333'"),
            "03/02/88010000");
  EXPECT_EQ(Valor("SELECT CAST(TARA * 10000 AS INTEGER) FROM VEICULO_001 WHERE PLACA = 'CCC3333'"), "12345680");
  auto* cad = dynamic_cast<TfmCadastro*>(f);
  cad->Dados()->Locate("PLACA", Variant(String("AAA1111")));
  EXPECT_EQ(rodado->ItemIndex(), -1);
  cad->Dados()->Locate("PLACA", Variant(String("CCC3333")));
  EXPECT_EQ(rodado->Text(), "03 - Cavalo Mecânico");
  EXPECT_EQ(carroceria->Text(), "02 - Fechada/Baú");
  Clica(f, "BtSaida");
  // Closed, the screen no longer follows the shared table.
  Tabela->AbreTabela("TbVeiculo");
  Tabela->TbVeiculo->First();
  Tabela->FechaTabela("TbVeiculo");
}

// Payment methods: the kind kept with the row and shown again on it (none for -1); the
// code edits of other registers checked on leaving them; a code that exists refused on leaving the fee.
// Sizes: the price band's description shown beside its code.
TEST_P(CadastrosTest, TamanhoMostraFaixaDePreco) {
  Sql("INSERT INTO FAIXA_PRECO_001 (CODIGO, DESCRICAO) VALUES ('01', 'ATACADO')");
  Entra("MASTER");
  TForm* f = AbreTela("modMasterData", "TfmTamanho");
  ASSERT_NE(f, nullptr);
  Clica(f, "Btincluir");
  C<TDBEdit>(f, "DBEdit4")->SetText("01");
  EXPECT_EQ(C<TEdit>(f, "edtDescFaixa")->Text(), "ATACADO");
  C<TDBEdit>(f, "DBEdit4")->SetText("02");
  EXPECT_EQ(C<TEdit>(f, "edtDescFaixa")->Text(), "");
  Clica(f, "SbDesistir");
}

TEST_P(CadastrosTest, MoedaTipoECodigos) {
  Sql("INSERT INTO MOEDA_001 (CODMOE, DESCRICAO, TIPO) VALUES (1, 'CHEQUE', 1)");
  Sql("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO UM')");
  Sql("INSERT INTO CADCONTA_001 (CONTA, CODIGO, DESCRICAO) VALUES ('123', '001', 'CONTA MOVIMENTO')");
  TForm* f = AbreTela("modMasterData", "TfmMoeda");
  ASSERT_NE(f, nullptr);
  auto* tipo = C<TComboBox>(f, "cbTipo");
  EXPECT_EQ(tipo->Text(), "Cheque");
  Clica(f, "Btincluir");
  C<TDBEdit>(f, "DBEdit1")->SetText("1");
  Clica(f, "EdtTaxa");
  EXPECT_EQ(f->ActiveControl(), f->FindComponent("DBEdit1"));  // left by the key edit's own check
  EXPECT_EQ(driver->Last().Text, "Código inválido.");
  C<TDBEdit>(f, "DBEdit1")->SetText("2");
  C<TDBEdit>(f, "DBEdit2")->SetText("BOLETO");
  Clica(f, "edtBanco");
  C<TDBEdit>(f, "edtBanco")->SetText("001");
  EXPECT_EQ(C<TEdit>(f, "edtDescBanco")->Text(), "BANCO UM");
  Clica(f, "edtConta");
  Clica(f, "DBEdit2");
  EXPECT_EQ(driver->Last().Text, "Conta inválida.");
  EXPECT_EQ(f->ActiveControl(), f->FindComponent("edtConta"));
  C<TDBEdit>(f, "edtConta")->SetText("123");
  EXPECT_EQ(C<TEdit>(f, "edtDescConta")->Text(), "CONTA MOVIMENTO");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT TIPO || '/' || BANCO || '/' || CONTA || '/' || BAIXA || '/' || ATIVO FROM MOEDA_001 WHERE CODMOE = 2"),
            "1/001/123/0/S");  // the kind shown when the entry began
  auto* cad = dynamic_cast<TfmCadastro*>(f);
  cad->Dados()->Locate("CODMOE", Variant(1));
  EXPECT_EQ(tipo->Text(), "Cheque");
  Sql("UPDATE MOEDA_001 SET TIPO = -1 WHERE CODMOE = 2");
  cad->Dados()->Locate("CODMOE", Variant(2));
  EXPECT_EQ(tipo->ItemIndex(), -1);
}

// States: a state a city refers to is refused before the access check (a user without the delete
// right sees why); a name that exists is refused on leaving its edit; an empty rate is stored and
// logged as 0.
TEST_P(CadastrosTest, EstadoRecusasEAliquotaVazia) {
  Sql("INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO, ALIQUOTA) VALUES ('35', 'SP', 'SAO PAULO', 18)");
  Sql("INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3550308', 'SAO PAULO', 'SP')");
  Sql("INSERT INTO PAIS_001 (COD_PAIS, NOME_PAIS) VALUES ('1058', 'BRASIL')");
  TForm* f = AbreTela("modMasterData", "TfmTabUf");
  ASSERT_NE(f, nullptr);
  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, " Estado Utilizado no Cadastro de Cep... Não é possivel exclui-lo");
  EXPECT_EQ(Application->FindComponent("fmNegado"), nullptr);

  Entra("MASTER");
  Clica(f, "Btincluir");
  EXPECT_EQ(f->ActiveControl(), f->FindComponent("DBEdit2"));
  C<TDBEdit>(f, "DBEdit2")->SetText("SAO PAULO");
  Clica(f, "DBEdit3");
  EXPECT_EQ(driver->Last().Text, "Estado já cadastrado.");
  EXPECT_EQ(f->ActiveControl(), f->FindComponent("DBEdit2"));
  C<TDBEdit>(f, "DBEdit2")->SetText("PARANA");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Sigla inválida.");
  C<TDBEdit>(f, "DBEdit1")->SetText("PR");
  C<TDBEdit>(f, "DBEdit3")->SetText("41");
  C<TDBEdit>(f, "DBEdit9")->SetText("1058");
  EXPECT_EQ(C<TEdit>(f, "edtPais")->Text(), "BRASIL");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT ALIQUOTA FROM TABUF_001 WHERE SIGLA_EST = 'PR'"), "0");
  EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || CHAVE FROM LOG WHERE TELA = 'CADASTRO DE UF'"),
            "INCLUSAO DE UF 41 PR ALIQ. 0 ALIQ. INT.  FCP. /41");
  Clica(f, "BtSaida");
}

// Regions: one default price table; saving the default itself again is accepted.
TEST_P(CadastrosTest, RegiaoPadraoUnica) {
  Sql("INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, PADRAO) VALUES ('001', 'NORTE', 'S')");
  Entra("MASTER");
  TForm* f = AbreTela("modMasterData", "TFmCadRegiao");
  ASSERT_NE(f, nullptr);
  auto* cad = dynamic_cast<TfmCadastro*>(f);
  Clica(f, "Btincluir");
  C<TDBEdit>(f, "DBEdit1")->SetText("002");
  C<TDBEdit>(f, "DBEdit2")->SetText("SUL");
  Clica(f, "DBCheckBox1");  // a new row's null shows grayed: unchecked, then checked
  Clica(f, "DBCheckBox1");
  ASSERT_EQ(cad->Dados()->FieldByName("PADRAO")->AsString(), "S");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Já existe uma tabela marcada como padrão.");
  EXPECT_EQ(f->ActiveControl(), f->FindComponent("DBCheckBox1"));
  Clica(f, "DBCheckBox1");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  ASSERT_TRUE(cad->Dados()->Locate("REGIAO", Variant(String("001"))));
  Clica(f, "BtnAltera");
  C<TDBEdit>(f, "DBEdit2")->SetText("NORTE E NORDESTE");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO TABELA DE PREÇO' AND CHAVE = '001'"),
            "ALTERACAO TABELA DE PREÇO 001 PADRAO S");
  Clica(f, "BtSaida");
}

// Accounts: the same number at the same bank refused, at another bank accepted (and logged as an
// alteration, the text depending on the number only); bank, branch and number locked in an
// alteration; the delete log shows the deleted account's own reconciliation date.
TEST_P(CadastrosTest, ContaPorBancoELogs) {
  Sql("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO UM')");
  Sql("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('341', 'ITAU')");
  Sql("INSERT INTO CADCONTA_001 (CODIGO, CONTA, BANCO, DT_CAIXA, TIPO) VALUES ('001', '5555', '001', '2026-03-31', '3')");
  Entra("MASTER");
  TForm* f = AbreTela("modMasterData", "TfmCadConta");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(C<TComboBox>(f, "cbTipo")->Text(), "Aplicação");
  EXPECT_EQ(C<TEdit>(f, "edtBanco")->Text(), "BANCO UM");
  Clica(f, "Btincluir");
  C<TDBEdit>(f, "DBEdit1")->SetText("002");
  C<TDBEdit>(f, "DBEdit3")->SetText("5555");
  C<TDBEdit>(f, "DBEdit5")->SetText("999");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Banco Inválido. Impossível Continuar.");
  C<TDBEdit>(f, "DBEdit5")->SetText("001");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Conta já cadastrada no banco. Impossível Continuar.");
  EXPECT_TRUE(EmEntrada(f));
  C<TDBEdit>(f, "DBEdit5")->SetText("341");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT OPERACAO || '/' || DESCRICAO || '/' || CHAVE FROM LOG WHERE TELA = 'CADASTRO DE CONTA CORRENTE'"),
            "Alteração/ALTERACAO DA CONTA: 5555 CONCILIADO: /5555");
  EXPECT_EQ(Valor("SELECT TIPO FROM CADCONTA_001 WHERE CODIGO = '002'"), "0");

  auto* cad = dynamic_cast<TfmCadastro*>(f);
  ASSERT_TRUE(cad->Dados()->Locate("CODIGO", Variant(String("001"))));
  Clica(f, "BtnAltera");
  for (const char* nome : {"DBEdit3", "DBEdit4", "DBEdit5", "PqBanco", "DBGrid1"}) EXPECT_FALSE(C(f, nome)->Enabled()) << nome;
  Clica(f, "SbDesistir");
  for (const char* nome : {"DBEdit3", "DBEdit4", "DBEdit5", "PqBanco", "DBGrid1"}) EXPECT_TRUE(C(f, nome)->Enabled()) << nome;

  Sql("DELETE FROM LOG");
  ASSERT_TRUE(cad->Dados()->Locate("CODIGO", Variant(String("001"))));
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE CONTA CORRENTE'"),
            "EXCLUSAO DA CONTA: 5555 CONCILIADO: 31/03/2026");
  Clica(f, "BtSaida");
}

// Wallets: the alteration logs the account, document number and agreement as they were before it,
// under the account it had.
TEST_P(CadastrosTest, CarteiraAlteracaoLogaValoresAnteriores) {
  Sql("INSERT INTO CADCONTA_001 (CODIGO, CONTA, BANCO, EMPRESA) VALUES ('001', '5555', '001', 'MALHARIA')");
  Sql("INSERT INTO CARTEIRA_001 (CARTEIRA, CONTA, NR_BANCO, CONVENIO) VALUES ('109', '5555', '10', 'C1')");
  Entra("MASTER");
  TForm* f = AbreTela("modMasterData", "TfmCarteira");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(C<TEdit>(f, "edtConta")->Text(), "MALHARIA");
  EXPECT_EQ(C<TDBEdit>(f, "DBEdit22")->PasswordChar(), U'*');
  Clica(f, "BtnAltera");
  EXPECT_FALSE(C(f, "DBEdit1")->Enabled());
  C<TDBEdit>(f, "DBEdit3")->SetText("6666");
  C<TDBEdit>(f, "DBEdit8")->SetText("C2");
  C<TDBEdit>(f, "DBEdit13")->SetText("20");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || CHAVE FROM LOG WHERE TELA = 'CARTEIRAS DE COBRANCA'"),
            "ALTERACAO DA CARTEIRA: 109 - CONTA: 5555 - NR. BANCO: 10 - CONV.: C1/5555");
  EXPECT_EQ(Valor("SELECT CONTA || '/' || CONVENIO FROM CARTEIRA_001"), "6666/C2");
  Clica(f, "BtSaida");
}

// Cities: an apostrophe in the name is stored as an acute accent; the code comes from "Cidades.txt"
// beside the program by name as typed (case and accents included) and the state's numeric code (the
// last matching line wins); a name the file lacks is told once.
TEST_P(CadastrosTest, CidadeCodigoDoArquivoEApostrofo) {
  Sql("INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO) VALUES ('42', 'SC', 'SANTA CATARINA')");
  WriteFileBytes(InstallDir() + "Cidades.txt", vcl::Utf8ToWin1252("4302352 BOM JESUS01\r\n4202578 BOM JESUS01\r\n4402578 BOM JESUS01\r\n"
                                                                 "4209003 JOAÇABA01\r\n4209004 JOAÇABA01\nX\n"));
  TForm* f = AbreTela("modMasterData", "TfmCadCidade");
  ASSERT_NE(f, nullptr);
  Clica(f, "Btincluir");
  C<TDBEdit>(f, "DBEdit2")->SetText("JOACABA");
  C<TDBEdit>(f, "EdtCodUF")->SetText("SC");
  EXPECT_EQ(C<TEdit>(f, "EdtNomeUF")->Text(), "SANTA CATARINA");
  const size_t n = driver->Shown.size();
  Clica(f, "BitBtn1");
  EXPECT_EQ(driver->Shown.size(), n + 1);
  EXPECT_EQ(driver->Last().Text, "Código da cidade não encontrado.");
  C<TDBEdit>(f, "DBEdit2")->SetText("JOAÇABA");
  Clica(f, "BitBtn1");
  EXPECT_EQ(C<TDBEdit>(f, "DBEdit1")->Text(), "4209004");
  C<TDBEdit>(f, "DBEdit2")->SetText("Bom Jesus");
  Clica(f, "BitBtn1");
  EXPECT_EQ(driver->Last().Text, "Código da cidade não encontrado.");
  C<TDBEdit>(f, "DBEdit2")->SetText("BOM JESUS");
  Clica(f, "BitBtn1");
  EXPECT_EQ(C<TDBEdit>(f, "DBEdit1")->Text(), "4202578");
  C<TDBEdit>(f, "DBEdit2")->SetText("PASSO D'AREIA");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT NOME_CID FROM CIDADE_001 WHERE COD_CID = '4202578'"), "PASSO D´AREIA");
  Clica(f, "BtSaida");
}

// The region search of the city register lists the regions from the definition the package installs
// (it opened empty before), offers the region register to a user who may change it, and the chosen
// region goes into the city.
TEST_P(CadastrosTest, CidadePesquisaDeRegiaoDaDefinicaoInstalada) {
  InstalaPacote("modMasterData");
  Sql("INSERT INTO REGIAO_001 (REGIAO, DESCRICAO) VALUES ('01', 'SUL')");
  Sql("INSERT INTO REGIAO_001 (REGIAO, DESCRICAO) VALUES ('02', 'NORDESTE')");
  Entra("MASTER");
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Vozuv\\Parametros", true));
    reg.WriteString("Usuario", "MASTER");
  }
  TForm* f = AbreTela("modMasterData", "TfmCadCidade");
  ASSERT_NE(f, nullptr);
  Clica(f, "Btincluir");
  String titulo;
  int linhas = -1;
  bool incluirNovo = false;
  driver->AnswerModal([&](TCustomForm& m) {
    auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
    titulo = busca.Caption();
    incluirNovo = busca.ImgCadastra->Visible();
    if (!busca.QryBusca->Active()) return m.PressKey(VK_ESCAPE);
    linhas = busca.QryBusca->RecordCount();
    ASSERT_TRUE(busca.QryBusca->Locate("REGIAO", Variant(String("02"))));
    UserClick(busca.BitBtn2);
  });
  Clica(f, "PqRegiao");
  {
    TRegistry reg;
    if (reg.OpenKey("\\Vozuv\\Parametros", false)) reg.DeleteValue("Usuario");
  }
  EXPECT_EQ(titulo, "Regiões");
  EXPECT_EQ(linhas, 2);
  EXPECT_TRUE(incluirNovo);
  EXPECT_EQ(C<TDBEdit>(f, "EdtCodRegiao")->Text(), "02");
  Clica(f, "SbDesistir");
  Clica(f, "BtSaida");
}

// Delivery terms: the schedule's percentages must add up to 100 or the user agrees; rows without
// both dates are dropped; the schedule is rewritten with the term; a term without kind shows
// "Vozuv" and is stored "V"; a term used by orders names the orders first.
TEST_P(CadastrosTest, PrazoEntregaPercentuaisETipo) {
  Sql("INSERT INTO TABPRZ_001 (PRAZO, DESCRICAO, DT_INICIO, DT_FIM) VALUES ('MAR26', 'MARCO', '2026-03-01', '2026-03-31')");
  Sql("INSERT INTO PRZ_ITEM_001 (PRAZO, DT_INICIO, DT_FIM, PERC) VALUES ('MAR26', '2026-03-01', '2026-03-15', 100)");
  Sql("INSERT INTO PEDIDO_001 (NUMERO, PERIODO) VALUES ('900001', 'MAR26')");
  Sql("INSERT INTO OF1_001 (NUMERO, PERIODO) VALUES ('900001', 'MAR26')");
  Entra("MASTER");
  TForm* f = AbreTela("modMasterData", "TfmTabPrz");
  ASSERT_NE(f, nullptr);
  auto* itens = C<TDataSet>(f, "TbPrzItem");
  EXPECT_EQ(itens->RecordCount(), 1);
  EXPECT_EQ(C<TComboBox>(f, "cbTipo")->Text(), "Vozuv");
  Clica(f, "BtnAltera");
  EXPECT_TRUE(C(f, "VXDBGridEnt")->Enabled());
  auto linha = [&](const char* ini, const char* fim, double perc) {
    itens->Append();
    if (*ini) itens->FieldByName("DT_INICIO")->SetAsString(ini);
    if (*fim) itens->FieldByName("DT_FIM")->SetAsString(fim);
    itens->FieldByName("PERC")->SetAsFloat(perc);
    itens->Post();
  };
  itens->First();
  itens->Edit();
  itens->FieldByName("PERC")->SetAsFloat(30);
  itens->Post();
  linha("16/03/2026", "31/03/2026", 30);
  driver->Answer(mbNo);
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Percentual de entrega diferente de 100%. Deseja continuar?");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  EXPECT_TRUE(EmEntrada(f));
  linha("20/03/2026", "", 0);
  linha("25/03/2026", "31/03/2026", 40);
  const size_t n = driver->Shown.size();
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(driver->Shown.size(), n);
  EXPECT_FALSE(C(f, "VXDBGridEnt")->Enabled());
  EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || CAST(SUM(PERC) AS INTEGER) FROM PRZ_ITEM_001 WHERE PRAZO = 'MAR26'"), "3/100");
  EXPECT_EQ(Valor("SELECT TIPO FROM TABPRZ_001 WHERE PRAZO = 'MAR26'"), "V");
  EXPECT_EQ(Valor("SELECT OPERACAO FROM LOG WHERE TELA = 'CADPRAZOS'"), "Alteração");

  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Impossível excluir, existem pedidos cadastrados com este prazo.");
  Sql("DELETE FROM PEDIDO_001");
  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Impossível excluir, existem OFs cadastradas com este prazo.");
  Clica(f, "BtSaida");
}

// Delivery terms as a user sees them: the terms' grid on the tab "Período", the schedule on "Entrega";
// the dates are date edits; a code left empty or repeated is refused naming its field (the register
// has no check of its own, the database's text never shows).
TEST_P(CadastrosTest, PrazoAbasDatasEChave) {
  Sql("INSERT INTO TABPRZ_001 (PRAZO, DESCRICAO, DT_INICIO, DT_FIM, ATIVO) VALUES ('JAN26', 'JANEIRO', '2026-01-01', "
      "'2026-01-31', 'S')");
  Entra("MASTER");
  TForm* f = AbreTela("modMasterData", "TfmTabPrz");
  ASSERT_NE(f, nullptr);
  auto* pg = C<TPageControl>(f, "PGPrazos");
  ASSERT_EQ(pg->PageCount(), 2);
  EXPECT_EQ(pg->Pages(0)->Caption(), "Período");
  EXPECT_EQ(pg->Pages(1)->Caption(), "Entrega");
  EXPECT_EQ(pg->ActivePage(), pg->Pages(0));
  EXPECT_EQ(C(f, "DBGrid1")->Parent(), pg->Pages(0));
  EXPECT_EQ(C(f, "VXDBGridEnt")->Parent(), pg->Pages(1));
  EXPECT_FALSE(C(f, "VXDBGridEnt")->Enabled());
  for (const char* d : {"DBDateEdit2", "DBDateEdit1"}) EXPECT_NE(dynamic_cast<TDBDateEdit*>(f->FindComponent(d)), nullptr) << d;
  EXPECT_EQ(C<TDBEdit>(f, "DBDateEdit2")->Text(), "01/01/2026");

  Clica(f, "Btincluir");
  ASSERT_TRUE(EmEntrada(f));
  EXPECT_FALSE(C(f, "DBGrid1")->Enabled());
  C<TDBEdit>(f, "DBEdit2")->SetText("MARCO");
  C<TDBEdit>(f, "DBDateEdit2")->SetText("01/03/2026");
  C<TDBEdit>(f, "DBDateEdit1")->SetText("31/03/2026");
  struct Caso {
    const char* prazo;
    const char* mensagem;
  } casos[] = {{"", "O campo Prazo deve ser preenchido."},
               {"JAN26", "Já existe um registro com este valor no campo Prazo."}};
  for (const Caso& c : casos) {
    C<TDBEdit>(f, "DBEdit1")->SetText(c.prazo);
    Clica(f, "SbConfirmar");
    EXPECT_EQ(UltimaMensagem(), c.mensagem) << c.prazo;
    EXPECT_EQ(driver->Last().Caption, "Cadastro de Prazos");
    EXPECT_TRUE(EmEntrada(f)) << c.prazo;
  }
  C<TDBEdit>(f, "DBEdit1")->SetText("MAR26");
  for (const char* vazia : {"  /  /    ", ""}) {
    C<TDBEdit>(f, "DBDateEdit1")->SetText(vazia);
    Clica(f, "SbConfirmar");
    EXPECT_EQ(UltimaMensagem(), "Data Fim é obrigatório.") << '\'' << vazia << '\'';
    ASSERT_TRUE(EmEntrada(f));
    EXPECT_EQ(f->ActiveControl(), C(f, "DBDateEdit1"));
  }
  C<TDBEdit>(f, "DBDateEdit1")->SetText("31/03/2026");

  // The schedule typed in its grid on the tab "Entrega".
  ASSERT_TRUE(pg->SelectTabByUser(pg->Pages(1)));
  auto* ent = C<TDBGrid>(f, "VXDBGridEnt");
  ASSERT_TRUE(ent->Enabled());
  Foca(f, "VXDBGridEnt");
  for (auto [campo, texto] : {std::pair{"PERC", "100"}, {"DT_INICIO", "01/03/2026"}, {"DT_FIM", "15/03/2026"}}) {
    ent->SetSelectedField(ent->DataSet()->FieldByName(campo));
    ent->SetEditText(texto);
    f->PressKey(VK_TAB);
  }
  const size_t n = driver->Shown.size();
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(driver->Shown.size(), n);
  EXPECT_EQ(Valor("SELECT DESCRICAO || '|' || CAST(EXTRACT(DAY FROM DT_FIM) AS INTEGER) FROM TABPRZ_001 WHERE "
                  "PRAZO = 'MAR26'"),
            "MARCO|31");
  EXPECT_EQ(Valor("SELECT CAST(PERC AS INTEGER) || '|' || CAST(EXTRACT(DAY FROM DT_FIM) AS INTEGER) FROM "
                  "PRZ_ITEM_001 WHERE PRAZO = 'MAR26'"),
            "100|15");
  Clica(f, "BtSaida");
}

// Payment conditions: the next number is the largest plus one (1 in an empty table); no access
// check, no log; the delete asks with No as the default.
TEST_P(CadastrosTest, CondicaoPagamentoNumeraEExclui) {
  TForm* f = AbreTela("modMasterData", "TfmCadCondiPagto");
  ASSERT_NE(f, nullptr);
  auto* cad = dynamic_cast<TfmCadastro*>(f);
  Clica(f, "Btincluir");
  EXPECT_EQ(cad->CampoChave()->AsString(), "1");
  Clica(f, "SbDesistir");
  Sql("INSERT INTO CONDICAO_001 (CODCOND, DESCRICAO) VALUES (7, 'SETE')");
  Clica(f, "Btincluir");
  EXPECT_EQ(cad->CampoChave()->AsString(), "8");
  C<TDBEdit>(f, "EdtCondi")->SetText("30/60/90");
  C<TDBEdit>(f, "EdtParc")->SetText("3");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || NRPAR || '/' || ENTRADA FROM CONDICAO_001 WHERE CODCOND = 8"), "30/60/90/3/0");
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Deseja realmente excluir este registro?");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONDICAO_001 WHERE CODCOND = 8"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "0");
  Clica(f, "BtSaida");
}

// The company: alter (with the right) and close only; the NFC-e settings rewritten as one row with
// the company row (identifier and token as typed, model and port 0 for a fiscal printer); the mail
// password at most 15 characters, given back by a cancel; the CNPJ never editable; the log by the
// closing dates; a logo above 1 MiB refused.
TEST_P(CadastrosTest, EmpresaENfce) {
  Sql("UPDATE EMPRESA SET EMP_EMAIL_SENHA = 'segredo', EMP_DTCONT = '2026-01-31' WHERE EMP_PAT = '_001'");
  Sql("INSERT INTO ECFNFCE_001 (SERIE, IDTOKEN, TOKEN, IMPTIPO, IMPMODELO, IMPPORTA) VALUES ('1', '1', 'A', 0, 2, 3)");
  Sql("INSERT INTO ECFNFCE_001 (SERIE, IDTOKEN, TOKEN, IMPTIPO, IMPMODELO, IMPPORTA) VALUES ('2', '2', 'B', 0, 2, 3)");
  TForm* f = AbreTela("modMasterData", "TfmEmpresa");
  ASSERT_NE(f, nullptr);
  for (const char* oculto : {"Btincluir", "BtExcluir", "SbConsulta", "BtnImprimir", "SpeedButton1"})
    EXPECT_FALSE(C(f, oculto)->Visible()) << oculto;
  auto* senha = C<TEdit>(f, "EdtSenhaNFe");
  EXPECT_EQ(senha->Text(), "segredo");
  EXPECT_EQ(senha->PasswordChar(), U'*');
  EXPECT_EQ(C<TEdit>(f, "edtToken")->PasswordChar(), U'*');
  EXPECT_EQ(C<TEdit>(f, "edtSerie")->Text(), "1");
  EXPECT_EQ(C<TComboBox>(f, "cbModelo")->Text(), "EscBematech");

  // What every user gets: JOAO changes it only with the right.
  Clica(f, "BtnAltera");
  EXPECT_FALSE(EmEntrada(f));
  EXPECT_NE(Application->FindComponent("fmNegado"), nullptr);
  Direito("JOAO", "1501", "Sim", "Sim", "Não");
  Clica(f, "BtnAltera");
  ASSERT_TRUE(EmEntrada(f));
  EXPECT_TRUE(C<TDBEdit>(f, "EdtCnpj")->ReadOnly());
  f->SetActiveControl(senha);
  senha->SetText("0123456789abcdef");
  Clica(f, "edtSerie");
  EXPECT_EQ(driver->Last().Text, "A senha deve conter até 15 caracteres.");
  EXPECT_EQ(senha->Text(), "");
  EXPECT_EQ(f->ActiveControl(), senha);
  Clica(f, "SbDesistir");
  EXPECT_EQ(senha->Text(), "segredo");

  EXPECT_TRUE(C(f, "PnLogo")->Visible());  // no logo yet: the placeholder
  Clica(f, "BtnAltera");
  // A bitmap picked becomes the logo; an unreadable file is refused and changes nothing.
  const std::string bmp = pasta + "/logo.bmp";
  vcl::WriteFileBytes(bmp, std::string("BM\0\x01logo", 8), true);
  driver->AnswerInput(pasta + "/falta.bmp");
  Clica(f, "BtnLogo");
  EXPECT_EQ(driver->Last().Text, "Não foi possível ler o arquivo " + pasta + "/falta.bmp.");
  EXPECT_TRUE(C(f, "PnLogo")->Visible());
  const std::string grande = pasta + "/grande.png";
  vcl::WriteFileBytes(grande, "\x89PNG" + std::string(1024 * 1024, 'x'), true);
  driver->AnswerInput(grande);
  Clica(f, "BtnLogo");
  EXPECT_EQ(driver->Last().Text, "O logo pode ter no máximo 1024 KB; o arquivo escolhido tem 1025 KB.");
  EXPECT_TRUE(C(f, "PnLogo")->Visible());
  driver->AnswerInput(bmp);
  Clica(f, "BtnLogo");
  EXPECT_FALSE(C(f, "PnLogo")->Visible());
  EXPECT_EQ(C<TImage>(f, "ImgLogo")->Picture().Data.size(), 8u);
  senha->SetText("nova-senha");
  C<TEdit>(f, "edtIdToken")->SetText("000001");
  C<TEdit>(f, "edtToken")->SetText("AB'CD");
  C<TEdit>(f, "edtSerie")->SetText("5");
  C<TRadioGroup>(f, "RgImpressora")->SelectByUser(1);
  EXPECT_FALSE(C(f, "cbModelo")->Enabled());
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ECFNFCE_001"), "1");
  EXPECT_EQ(Valor("SELECT SERIE || '/' || IDTOKEN || '/' || TOKEN || '/' || IMPTIPO || '/' || IMPMODELO || '/' || "
                  "IMPPORTA FROM ECFNFCE_001"),
            "5/000001/AB'CD/1/0/0");
  EXPECT_EQ(Valor("SELECT EMP_EMAIL_SENHA FROM EMPRESA WHERE EMP_PAT = '_001'"), "nova-senha");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'EMPRESA'"), "ALTERACAO EMPRESA CONT:31/01/2026 INV: FIS:");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE '%nova-senha%' OR DESCRICAO LIKE '%AB''CD%'"), "0");
  EXPECT_EQ(Valor("SELECT OCTET_LENGTH(EMP_LOGO) FROM EMPRESA WHERE EMP_PAT = '_001'"), "8");
  EXPECT_EQ(std::string(Tabela->tbEmpresa->FieldByName("EMP_LOGO")->Value().AsBytes()), std::string("BM\0\x01logo", 8));
  EXPECT_FALSE(C(f, "PnLogo")->Visible());
  // Clearing and cancelling keeps the stored logo; clearing and confirming removes it.
  Clica(f, "BtnAltera");
  Clica(f, "BtnLimpaLogo");
  EXPECT_TRUE(C(f, "PnLogo")->Visible());
  Clica(f, "SbDesistir");
  EXPECT_FALSE(C(f, "PnLogo")->Visible());
  EXPECT_EQ(C<TImage>(f, "ImgLogo")->Picture().Data.size(), 8u);
  Clica(f, "BtnAltera");
  Clica(f, "BtnLimpaLogo");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMPRESA WHERE EMP_PAT = '_001' AND EMP_LOGO IS NULL"), "1");
  EXPECT_TRUE(C(f, "PnLogo")->Visible());
  Clica(f, "BtSaida");
  EXPECT_TRUE(Tabela->tbEmpresa->Active());  // the host's table stays open
}

// Search definitions and shared tables: only a master changes them; a definition without a number
// fails at the Post and keeps the entry; names are stored as typed; no log either way.
TEST_P(CadastrosTest, PesquisasETabelasCompartilhadasSoMaster) {
  for (const char* classe : {"TfmPesquisa", "TfmCadArqLocal"}) {
    SCOPED_TRACE(classe);
    TForm* f = AbreTela("modMasterData", classe);
    ASSERT_NE(f, nullptr);
    Clica(f, "Btincluir");
    EXPECT_FALSE(EmEntrada(f));
    EXPECT_EQ(driver->Last().Text.rfind("Somente um usuário Master pode alterar", 0), 0u) << driver->Last().Text;
  }
  Entra("MASTER");
  TForm* f = AbreTela("modMasterData", "TfmPesquisa");
  Clica(f, "Btincluir");
  EXPECT_EQ(f->ActiveControl(), f->FindComponent("DBEdit3"));
  C<TDBEdit>(f, "DBEdit2")->SetText("CADCOR");
  Clica(f, "SbConfirmar");
  EXPECT_TRUE(EmEntrada(f));
  C<TDBEdit>(f, "DBEdit3")->SetText("9001");
  C<TDBMemo>(f, "DBMemo2")->SetText("Código\nDescrição");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT PESQ_TAB FROM PESQUISA WHERE PESQ_CODI = 9001"), "CADCOR");
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PESQUISA WHERE PESQ_CODI = 9001"), "0");

  TForm* g = AbreTela("modMasterData", "TfmCadArqLocal");
  EXPECT_FALSE(C(g, "BtnAltera")->Visible());
  Clica(g, "Btincluir");
  C<TDBEdit>(g, "EdtAcesso")->SetText("CadBan_001");
  Clica(g, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(g)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT ARQUIVO FROM ARQLOCAL"), "CadBan_001");
  driver->Answer(mbYes);
  Clica(g, "BtExcluir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ARQLOCAL"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "0");
}

// Certificates: an include of a code that exists replaces that certificate; a type is required.
// Production order types: one default (the refusal names it); a code left empty takes the next one;
// include and alteration logged as such; a type used by a production order is kept.
TEST_P(CadastrosTest, CertificadosETiposDeOP) {
  Sql("INSERT INTO CERTIFICADOS_001 (CODCERT, DESCRICAO, TIPO) VALUES ('001', 'OEKO', 'p')");
  TForm* f = AbreTela("modMasterData", "TFmCertificados");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(C<TEdit>(f, "edtCodCert")->Text(), "001");
  EXPECT_EQ(C<TRadioGroup>(f, "RgTipo")->ItemIndex(), 0);
  Clica(f, "Btincluir");
  EXPECT_EQ(C<TEdit>(f, "edtCodCert")->Text(), "");
  C<TEdit>(f, "edtCodCert")->SetText("001");
  C<TEdit>(f, "edtDescricao")->SetText("GOTS");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Tipo inválido.");
  EXPECT_TRUE(EmEntrada(f));
  C<TRadioGroup>(f, "RgTipo")->SelectByUser(1);
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || MAX(DESCRICAO) || '/' || MAX(TIPO) FROM CERTIFICADOS_001"), "1/GOTS/V");
  EXPECT_EQ(C<TEdit>(f, "edtDescricao")->Text(), "GOTS");

  Sql("INSERT INTO TIPO_OP_001 (CODIGO, DESCRICAO, PADRAO) VALUES ('001', 'NORMAL', 'S')");
  Sql("INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO) VALUES ('D1', 'CENTRAL')");
  TForm* g = AbreTela("modMasterData", "TfmTipoOP");
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(C<TCheckBox>(g, "CbPadrao")->Checked());
  Clica(g, "Btincluir");
  Clica(g, "EdtDescricao");
  const std::string codigo = C<TEdit>(g, "EdtCodigo")->Text();
  EXPECT_EQ(codigo.size(), 3u);
  C<TEdit>(g, "EdtDescricao")->SetText("AMOSTRA");
  C<TEdit>(g, "EdtDeposito")->SetText("D1");
  EXPECT_EQ(C<TEdit>(g, "EdtDescDeposito")->Text(), "CENTRAL");
  Clica(g, "CbPadrao");
  Clica(g, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Tipo de OP 001 já definido como padrão. Impossível continuar.");
  Clica(g, "CbPadrao");
  Clica(g, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(g)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT DEPOSITO || '/' || PADRAO FROM TIPO_OP_001 WHERE CODIGO = '" + codigo + "'"), "D1/N");
  EXPECT_EQ(C<TEdit>(g, "EdtCodigo")->Text(), codigo);
  Clica(g, "BtnAltera");
  C<TEdit>(g, "EdtDescricao")->SetText("AMOSTRA 2");
  Clica(g, "SbConfirmar");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'TIPOS DE OP' AND OPERACAO = 'Inclusão'"), "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'TIPOS DE OP' AND OPERACAO = 'Alteração'"), "1");
  Sql("INSERT INTO OF1_001 (NUMERO, TIPO_OP) VALUES ('000001', '" + codigo + "')");
  Clica(g, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Tipo em uso. Impossível continuar.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TIPO_OP_001"), "2");
}

// Deleting a flow's head row leaves its phase rows.
TEST_P(CadastrosTest, FluxoExcluiSoACabeca) {
  Sql("INSERT INTO ROTEIRO_001 (CODIGO, DESCRICAO, ORDEM) VALUES ('F01', 'MALHA', 0)");
  Sql("INSERT INTO ROTEIRO_001 (CODIGO, FASE, ORDEM) VALUES ('F01', '001', 1)");
  Sql("INSERT INTO ROTEIRO_001 (CODIGO, FASE, ORDEM) VALUES ('F01', '002', 2)");
  Entra("MASTER");
  TForm* f = AbreTela("modMasterData", "TfmFluxo");
  ASSERT_NE(f, nullptr);
  auto* cad = dynamic_cast<TfmCadastro*>(f);
  ASSERT_TRUE(cad->Dados()->Locate("CODIGO;ORDEM", std::vector<Variant>{Variant(String("F01")), Variant(0)}));
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || MIN(ORDEM) FROM ROTEIRO_001 WHERE CODIGO = 'F01'"), "2/1");
}

VX_DB_SERVERS(CadastrosTest);

}  // namespace
