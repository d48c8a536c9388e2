#include "CorrecNF.h"

#include "Contabil.h"
#include "FatComum.h"
#include "FuncaoFat/EmissaoNFe.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "NFe/Servico.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXEmail.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TFmCorrecNF,
          VX_MEMBERS(QryCons, TbCorrecao, DsCons, DsCorrecao, prReport, prTxReport, PageControl1, PageControl2,
                     TabSelecao, TabEmissao, TabDados, TabArquivos, EdtNF, EdtCodCli, EdtNome, EdtPedido, EdtCodRep,
                     EdtNomRep, EdtNatureza, EdtDescNatureza, DtIni, DtFim, DtData, RgBusca, PqEntidade, pqRepresen,
                     pqNatureza, EdtNota, EdtSerie, EdtSeqEvento, EdtNumProt, EdtIDEvento, EdtMotivoRetCCe, EdtOrgao,
                     CbCodCorr, SpeedButton1, MmConteudo, MmRetEnv, MmXMLAssinado, MmXML, CbEnvEmail, BitBtn1,
                     BitBtn8, BitBtn6, BitBtn5, BitBtn2, BitBtn7, BitBtn3, DBGrid1, DBGrid2)
              VX_HANDLERS(FormClose, BitBtn1Click, BitBtn5Click, BitBtn2Click, BitBtn8Click, BitBtn7Click,
                          BitBtn3Click, BitBtn6Click, SpeedButton1Click, DBGrid1DblClick, EdtNFChange,
                          EdtCodCliChange, EdtCodRepChange, EdtNaturezaChange, PqEntidadeFechaPesquisa,
                          pqRepresenFechaPesquisa, pqNaturezaFechaPesquisa))

namespace {

const char* const kTelaCCe = "CARTA DE CORRECAO";

struct CampoCCe {
  const char* nome;
  TFieldType tipo;
  int tam;
};

// The invoice list, in the order the query selects it.
const CampoCCe kLista[] = {
    {"FATURA", ftString, 7},        {"SERIE", ftString, 3},       {"DT_SAIDA", ftDate, 0},
    {"DT_EMISSAO", ftDate, 0},      {"CODCLI", ftString, 5},      {"NOME", ftString, 80},
    {"FANTASIA", ftString, 60},     {"CHAVE_NFE", ftString, 45},  {"PROTOCOLO_NFE", ftString, 30},
    {"RECIBO_NFE", ftString, 30},   {"LOTE_NFE", ftString, 6},    {"DOCTO", ftString, 15},
    {"VALOR", ftFloat, 0},          {"NATUREZA", ftString, 7},    {"TIPFAT", ftString, 1},
    {"IMPRESSO", ftString, 1},      {"TRANSPORT", ftString, 4},   {"ESPECIE", ftString, 25},
    {"VAL_ICMS", ftFloat, 0},       {"BASE_CALC", ftFloat, 0},    {"CODMUN", ftString, 7},
    {"ENDERECO", ftString, 80},     {"BAIRRO", ftString, 50},     {"NUM_END", ftString, 10},
    {"TELEFONE", ftString, 30},     {"COD_PAIS", ftString, 5},    {"CEP", ftString, 9},
    {"CNPJ", ftString, 20},         {"INSCRICAO", ftString, 20},  {"NOMCEP", ftString, 60},
    {"ESTCEP", ftString, 2},        {"NUM_EVENTO", ftInteger, 0}, {"CONTEUDO", ftString, 1000}};

const char* const kItens[] = {"01 - RAZAO SOCIAL",
                              "02 - ENDERECO",
                              "03 - MUNICIPIO",
                              "04 - ESTADO",
                              "05 - Nº INSCRICAO CNPJ/MF",
                              "06 - Nº INSCRICAO ESTADUAL",
                              "07 - NATUREZA DA OPERACAO",
                              "08 - COD. FISCAL DA OPERACAO",
                              "09 - VIA DE TRANSPORTE",
                              "10 - DATA EMISSAO",
                              "11 - DATA SAIDA",
                              "12 - UNIDADE DO PRODUTO",
                              "13 - QUANTIDADE DO PRODUTO",
                              "14 - DESCRICAO DO PRODUTO",
                              "15 - PRECO UNITARIO DO PRODUTO ",
                              "16 - VALOR TOTAL DO PRODUTO",
                              "17 - CLASIFICACAO FISCAL",
                              "18 - ALIQUOTA IPI",
                              "19 - VALOR IPI",
                              "20 - BASE DE CALCULO IPI",
                              "21 - VALOR TOTAL DA NOTA",
                              "22 - ALIQUOTA ICMS",
                              "23 - VALOR ICMS",
                              "24 -  BASE DE CALCULO DE ICMS",
                              "25 - NOME DA TRANSPORTADORA",
                              "26 - ENDERECO DA TRANSPORTADORA",
                              "27 - TERMO DE ISENCAO DE IPI",
                              "28 - TERMO DE ISENCAO DE ICMS",
                              "29 - PESO BRUTO/LIQUIDO",
                              "30 - VOLUMES MARCA/NUM/QT",
                              "31 - RASURAS",
                              "32 - DADOS ADICIONAIS",
                              "33 - BAIRRO",
                              "34 - DATA DE VENCIMENTO DAS DUPLICATAS",
                              "35 - VALOR DAS DUPLICATAS"};

String CampoDe(TDataSet* d, const char* nome) { return Trim(d->FieldByName(nome)->AsString()); }

// The text with every line break (CR LF, a lone LF or CR) made one backslash: the letter is one line.
String UmaLinha(const String& texto) {
  String r;
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
      r += '\\';
      ++i;
    } else if (texto[i] == '\r' || texto[i] == '\n') {
      r += '\\';
    } else {
      r += texto[i];
    }
  }
  return r;
}

}  // namespace

TFmCorrecNF::TFmCorrecNF(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  for (const CampoCCe& c : kLista) QryCons->FieldDefs().Add(c.nome, c.tipo, c.tam);
  QryCons->CreateDataSet();
  DsCons->SetDataSet(QryCons);
  QryCons->AfterScroll = [this](TDataSet* d) { QryConsAfterScroll(d); };
  TbCorrecao->FieldDefs().Add("Codigo", ftString, 60);
  TbCorrecao->FieldDefs().Add("Conteudo", ftMemo);
  TbCorrecao->FieldDefs().Add("Protocolo", ftString, 30);
  TbCorrecao->FieldDefs().Add("ID", ftString, 30);
  TbCorrecao->CreateDataSet();
  DsCorrecao->SetDataSet(TbCorrecao);
  for (const char* i : kItens) CbCodCorr->Items().Add(i);
  DtIni->SetDate(EncodeDate(1900, 1, 1));
  DtFim->SetDate(EncodeDate(2050, 1, 1));
  DtData->SetDate(Date());
  RgBusca->SetItemIndex(0);
  EdtSeqEvento->SetText("1");
  const String uf = Trim(fat::Primeiro("SELECT EMP_ESTADO FROM EMPRESA WHERE EMP_PAT = :P",
                                       {{"P", Trim(Funcoes::DadosFuncoes().EmpPat())}}));
  EdtOrgao->SetText(fat::Coluna("TABUF", "SIGLA_EST", uf, "CODIGO"));
  PageControl1->SetActivePage(TabSelecao);
  PageControl2->SetActivePage(TabDados);
}

void TFmCorrecNF::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TFmCorrecNF::BitBtn3Click(TObject*) { Close(); }
void TFmCorrecNF::BitBtn6Click(TObject*) { Close(); }

String TFmCorrecNF::PastaCCe() const {
  return Funcoes::PastaInstalacao() + "/NFe/XMLCCe" + Trim(Funcoes::DadosFuncoes().EmpPat());
}

// ---------------------------------------------------------------- filters and list

void TFmCorrecNF::EdtNFChange(TObject*) {
  const String nf = Trim(EdtNF->Text());
  String cli, rep, nat, ped;
  if (!nf.empty()) {
    const String emp = Trim(Funcoes::DadosFuncoes().EmpPat());
    const fat::Linhas l = fat::Abre("SELECT N.CODCLI, COALESCE(R.CODREP, N.CODREP), N.NATUREZA, I.PEDIDO FROM NOTA" +
                                        emp + " N JOIN NOTAITEN" + emp + " I ON I.FATURA = N.FATURA LEFT JOIN RECEBER" +
                                        emp + " R ON R.FATURA = N.FATURA AND R.STATUS = 'N' WHERE N.FATURA = :F",
                                    {{"F", nf}}, 1);
    if (!l.empty()) {
      cli = Trim(fat::Texto(l[0][0]));
      rep = Trim(fat::Texto(l[0][1]));
      nat = Trim(fat::Texto(l[0][2]));
      ped = Trim(fat::Texto(l[0][3]));
    }
  }
  EdtCodCli->SetText(cli);
  EdtCodRep->SetText(rep);
  EdtNatureza->SetText(nat);
  EdtPedido->SetText(ped);
}

void TFmCorrecNF::EdtCodCliChange(TObject*) {
  EdtNome->SetText(fat::Coluna("ENTIDADE", "CODCLI", Trim(EdtCodCli->Text()), "NOME"));
}
void TFmCorrecNF::EdtCodRepChange(TObject*) {
  EdtNomRep->SetText(fat::Coluna("REPRESEN", "CODREP", Trim(EdtCodRep->Text()), "NOME"));
}
void TFmCorrecNF::EdtNaturezaChange(TObject*) {
  EdtDescNatureza->SetText(fat::Coluna("NATUREZA", "NATUREZA", Trim(EdtNatureza->Text()), "DESCRICAO"));
}
void TFmCorrecNF::PqEntidadeFechaPesquisa(TObject*) {
  EdtCodCli->SetText(PqEntidade->RetornoPesquisa("CODCLI").AsString());
}
void TFmCorrecNF::pqRepresenFechaPesquisa(TObject*) {
  EdtCodRep->SetText(pqRepresen->RetornoPesquisa("CODREP").AsString());
}
void TFmCorrecNF::pqNaturezaFechaPesquisa(TObject*) {
  EdtNatureza->SetText(pqNatureza->RetornoPesquisa("NATUREZA").AsString());
}

void TFmCorrecNF::BitBtn1Click(TObject* Sender) {
  fat::Ocupado ocupado(Sender);
  const String emp = Trim(Funcoes::DadosFuncoes().EmpPat());
  fat::Parametros p{{"I", Variant::FromDate(DtIni->Date())}, {"F", Variant::FromDate(DtFim->Date())}};
  String sql =
      "SELECT N.FATURA, N.SERIE, N.DT_SAIDA, N.DT_EMISSAO, N.CODCLI, E.NOME, E.FANTASIA, N.CHAVE_NFE, "
      "N.PROTOCOLO_NFE, N.RECIBO_NFE, N.LOTE_NFE, N.DOCTO, N.VALOR, N.NATUREZA, N.TIPFAT, N.IMPRESSO, N.TRANSPORT, "
      "N.ESPECIE, N.VAL_ICMS, N.BASE_CALC, CE.COD_CID, E.ENDERECO, E.BAIRRO, E.NUM_END, E.TELEFONE, E.COD_PAIS, "
      "E.CEP, E.CNPJ, E.INSCRICAO, CI.NOME_CID, CI.COD_EST, V.NUM_EVENTO, V.CONTEUDO FROM NOTA" + emp +
      " N LEFT JOIN ENTIDADE" + emp + " E ON E.CODCLI = N.CODCLI LEFT JOIN CADCEP" + emp +
      " CE ON CE.CEP = E.CEP LEFT JOIN CIDADE" + emp + " CI ON CI.COD_CID = CE.COD_CID " +
      (RgBusca->ItemIndex() == 1 ? "JOIN" : "LEFT JOIN") + " NOTA_EVENTO" + emp +
      " V ON V.NOTA = N.FATURA WHERE N.DT_EMISSAO BETWEEN :I AND :F";
  auto filtro = [&](TEdit* e, const String& condicao, const char* nome) {
    if (Trim(e->Text()).empty()) return;
    sql += " AND " + condicao + " :" + nome;
    p.emplace_back(nome, Trim(e->Text()));
  };
  filtro(EdtNF, "N.FATURA =", "NF");
  if (!Trim(EdtPedido->Text()).empty()) {
    sql += " AND EXISTS (SELECT 1 FROM NOTAITEN" + emp + " I WHERE I.FATURA = N.FATURA AND I.PEDIDO = :PED)";
    p.emplace_back("PED", Trim(EdtPedido->Text()));
  }
  if (!Trim(EdtCodRep->Text()).empty()) {
    sql += " AND EXISTS (SELECT 1 FROM RECEBER" + emp +
           " R WHERE R.FATURA = N.FATURA AND R.STATUS = 'N' AND R.CODREP = :REP)";
    p.emplace_back("REP", Trim(EdtCodRep->Text()));
  }
  filtro(EdtNatureza, "N.NATUREZA =", "NAT");
  filtro(EdtCodCli, "N.CODCLI =", "CLI");
  const fat::Linhas linhas = fat::Abre(sql, p);
  QryCons->AfterScroll = nullptr;
  QryCons->DisableControls();
  QryCons->EmptyDataSet();
  std::vector<TField*> campos;
  for (const CampoCCe& c : kLista) campos.push_back(QryCons->FieldByName(c.nome));
  for (const auto& l : linhas) {
    QryCons->Append();
    for (size_t i = 0; i < campos.size() && i < l.size(); ++i)
      if (!l[i].IsNull()) campos[i]->SetValue(l[i]);
    QryCons->Post();
  }
  QryCons->EnableControls();
  QryCons->AfterScroll = [this](TDataSet* d) { QryConsAfterScroll(d); };
  QryCons->First();
  QryConsAfterScroll(QryCons);
}

void TFmCorrecNF::QryConsAfterScroll(TDataSet*) {
  if (QryCons->IsEmpty()) return;
  EdtNota->SetText(CampoDe(QryCons, "FATURA"));
  EdtSerie->SetText(CampoDe(QryCons, "SERIE"));
  const fat::Linhas l = fat::Abre("SELECT ORGAO, NUM_EVENTO, CONTEUDO, PROTOCOLO, ID_EVENTO, RETORNO, DATA FROM " +
                                      Funcoes::DBLocal("NOTA_EVENTO") + " WHERE NOTA = :N AND NUM_EVENTO = :E",
                                  {{"N", CampoDe(QryCons, "FATURA")},
                                   {"E", Variant(int(QryCons->FieldByName("NUM_EVENTO")->AsInteger()))}},
                                  1);
  if (l.empty() || QryCons->FieldByName("NUM_EVENTO")->IsNull()) {
    EdtSeqEvento->SetText("");
    MmConteudo->Lines().Clear();
    EdtNumProt->SetText("");
    EdtIDEvento->SetText("");
    EdtMotivoRetCCe->SetText("");
    return;
  }
  EdtOrgao->SetText(Trim(fat::Texto(l[0][0])));
  EdtSeqEvento->SetText(Trim(fat::Texto(l[0][1])));
  MmConteudo->SetText(fat::Texto(l[0][2]));
  EdtNumProt->SetText(Trim(fat::Texto(l[0][3])));
  EdtIDEvento->SetText(Trim(fat::Texto(l[0][4])));
  EdtMotivoRetCCe->SetText(Trim(fat::Texto(l[0][5])));
  if (!l[0][6].IsNull()) DtData->SetDate(l[0][6].AsDateTime());
}

void TFmCorrecNF::DBGrid1DblClick(TObject*) {
  if (!QryCons->IsEmpty()) PageControl1->SetActivePage(TabEmissao);
}

void TFmCorrecNF::SpeedButton1Click(TObject*) {
  const String item = CbCodCorr->Text();
  if (!item.empty()) MmConteudo->Lines().Add(item);
  CbCodCorr->SetText("");
  CbCodCorr->SetFocus();
}

// ---------------------------------------------------------------- transmission

void TFmCorrecNF::BitBtn5Click(TObject*) {
  if (QryCons->IsEmpty() || Trim(EdtNota->Text()).empty()) return;
  if (Contabil::PeriodoConciliado(QryCons->FieldByName("DT_EMISSAO")->AsDateTime(), "CX")) return;
  if (Trim(EdtSeqEvento->Text()).empty()) EdtSeqEvento->SetText("1");
  MmXMLAssinado->Lines().Clear();
  MmXML->Lines().Clear();
  MmRetEnv->Lines().Clear();
  EdtIDEvento->SetText("");
  EdtMotivoRetCCe->SetText("");
  EdtNumProt->SetText("");
  MmConteudo->SetText(UmaLinha(MmConteudo->Text()));
  // The sequence is 1 to 20 for the authority; anything else is refused here, before signing.
  int64_t seq = 0;
  if (!TryStrToInt(Trim(EdtSeqEvento->Text()), seq) || seq < 1 || seq > 20) {
    Application->MessageBox("Nr. Evento inválido.", Caption(), MB_OK | MB_ICONINFORMATION);
    EdtSeqEvento->SetFocus();
    return;
  }

  const String chave = CampoDe(QryCons, "CHAVE_NFE");
  const String fatura = Trim(EdtNota->Text());
  FuncaoFat::TEmissaoNFe emissao;
  String fuso = Trim(emissao.Config().Fuso);
  if (fuso.empty()) fuso = "-03:00";
  String assinado;
  const String resposta = emissao.Servico().EnviarCCe(
      chave, Trim(MmConteudo->Text()), FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", Now()) + fuso,
      fat::Primeiro("SELECT LOTE_NFE FROM " + Funcoes::DBLocal("NOTA") + " WHERE FATURA = :F", {{"F", fatura}}),
      int(seq), &assinado);
  MmRetEnv->SetText(resposta);
  EdtIDEvento->SetText(ObterTagNFe(resposta, "<idLote>"));
  const size_t p = resposta.find("<retEvento");
  const String ret = p == String::npos ? resposta : resposta.substr(p);
  EdtMotivoRetCCe->SetText(ObterTagNFe(ret, "<xMotivo>"));
  EdtNumProt->SetText(ObterTagNFe(ret, "<nProt>"));
  Application->MessageBox(EdtMotivoRetCCe->Text(), "Transmissão de CCe", MB_OK | MB_ICONINFORMATION);
  if (Trim(EdtNumProt->Text()).empty()) return;

  {
    TVXOperacao operacao(fat::Banco());
    fat::Executa("INSERT INTO " + Funcoes::DBLocal("NOTA_EVENTO") +
                     " (NOTA, SERIE, ORGAO, NUM_EVENTO, CONTEUDO, PROTOCOLO, ID_EVENTO, DATA, RETORNO) VALUES (:N, :S, "
                     ":O, :E, :C, :P, :I, :D, :R)",
                 {{"N", fatura},
                  {"S", Trim(EdtSerie->Text())},
                  {"O", Trim(EdtOrgao->Text())},
                  {"E", Variant(int(seq))},
                  {"C", MmConteudo->Text()},
                  {"P", Trim(EdtNumProt->Text())},
                  {"I", Trim(EdtIDEvento->Text())},
                  {"D", Variant::FromDate(DtData->Date())},
                  {"R", Trim(EdtMotivoRetCCe->Text()).substr(0, 255)}});
    fat::Banco().CommitRetaining();
    Funcoes::GeraLog(kTelaCCe, "TRANSMISSÃO DE CCE - NOTA: " + fatura + " EVENTO " + IntToStr(seq),
                     Funcoes::oplMovimentacao, fatura);
  }
  // The registered letter with the authority's answer, as it is mailed.
  ForceDirectories(PastaCCe());
  WriteFileBytes(PastaCCe() + "/" + chave + "-cce.xml", NFe::MontaProcEvento(assinado, resposta));
}

// ---------------------------------------------------------------- prints

void TFmCorrecNF::BitBtn2Click(TObject*) {
  TbCorrecao->EmptyDataSet();
  TbCorrecao->Append();
  TbCorrecao->FieldByName("Codigo")->SetAsString(CbCodCorr->Text());
  TbCorrecao->FieldByName("Conteudo")->SetAsString(MmConteudo->Text());
  TbCorrecao->FieldByName("Protocolo")->SetAsString(EdtNumProt->Text());
  TbCorrecao->FieldByName("ID")->SetAsString(EdtIDEvento->Text());
  TbCorrecao->Post();
  prReport->AddDataSet("TbCorrecao", TbCorrecao);
  prReport->AddDataSet("QryCons", QryCons);
  prTxReport->AddDataSet("TbCorrecao", TbCorrecao);
  prTxReport->AddDataSet("QryCons", QryCons);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WCartaCorr", this, "", true, true, "W", "", false, false, false);
}

void TFmCorrecNF::BitBtn8Click(TObject*) {
  prReport->AddDataSet("QryCons", QryCons);
  prTxReport->AddDataSet("QryCons", QryCons);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WListaCorrecNF", this, "", true, true, "W", "", false, false,
                           false);
}

// ---------------------------------------------------------------- mail

bool TFmCorrecNF::DadosEmail(String& Destinos, String& Transportadora, String& Assunto, String& Corpo) {
  const String cliente = CampoDe(QryCons, "CODCLI");
  Destinos.clear();
  for (const auto& l : fat::Abre("SELECT EMAIL FROM " + Funcoes::DBLocal("CONTATO") +
                                     " WHERE CODCLI = :C AND TIPO = '4' ORDER BY NOME",
                                 {{"C", cliente}})) {
    const String e = Trim(fat::Texto(l[0]));
    if (!e.empty()) Destinos += (Destinos.empty() ? "" : ";") + e;
  }
  if (Destinos.empty()) Destinos = fat::Coluna("ENTIDADE", "CODCLI", cliente, "EMAIL");
  Transportadora = fat::Coluna("TABTRAN", "CODIGO", CampoDe(QryCons, "TRANSPORT"), "EMAIL");
  const String empresa = Trim(fat::Primeiro("SELECT EMP_NOME FROM EMPRESA WHERE EMP_PAT = :P",
                                            {{"P", Trim(Funcoes::DadosFuncoes().EmpPat())}}));
  const String telefone = Trim(fat::Primeiro("SELECT EMP_TELEFONE FROM EMPRESA WHERE EMP_PAT = :P",
                                             {{"P", Trim(Funcoes::DadosFuncoes().EmpPat())}}));
  const String nf = Trim(EdtNota->Text()).substr(0, 6);
  Assunto = "Carta de correção referente NF-e " + nf + " de " + empresa;
  Corpo = "Anexo XML referente Carta de Correção da NF-e " + nf + " de " + empresa +
          "\n\nMensagem enviada automaticamente por Quelvo Sistemas, por gentileza não responda. \nEm caso de dúvidas "
          "favor entrar em contato através do telefone " + telefone + ".";
  return InputQuery("Envio de Email NFe", "Destinatário - " + CampoDe(QryCons, "NOME"), Destinos);
}

void TFmCorrecNF::BitBtn7Click(TObject*) {
  if (QryCons->IsEmpty()) return;
  try {
    if (CbEnvEmail->Checked())
      EnviaEmailNFe();
    else
      EnviarEMailAutomatico();
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_OK | MB_ICONINFORMATION);
  }
}

// The mail account is resolved and checked as the Part's immediate sending does; the message then
// leaves through the outgoing queue (the system has no mail sender of its own), to the first
// recipient with the carrier and the other recipients in copy.
void TFmCorrecNF::EnviaEmailNFe() {
  String destinos, transp, assunto, corpo;
  if (!DadosEmail(destinos, transp, assunto, corpo)) return;
  const fat::Linhas u = fat::Abre("SELECT SERVIDOR, USUARIO_EMAIL, SENHA_EMAIL, EMAIL FROM ACESSO_USUARIOS WHERE "
                                  "CODIGO = :C",
                                  {{"C", Funcoes::vUsuarioCodigo}}, 1);
  String servidor, usuario, remetente;
  if (!u.empty() && !Trim(fat::Texto(u[0][0])).empty() && !Trim(fat::Texto(u[0][1])).empty() &&
      !Trim(fat::Texto(u[0][2])).empty()) {
    servidor = Trim(fat::Texto(u[0][0]));
    usuario = Trim(fat::Texto(u[0][1]));
    remetente = Trim(fat::Texto(u[0][3]));
    if (remetente.empty()) remetente = usuario;
  } else {
    const fat::Linhas e = fat::Abre("SELECT EMP_EMAIL_SERV, EMP_EMAIL FROM EMPRESA WHERE EMP_PAT = :P",
                                    {{"P", Trim(Funcoes::DadosFuncoes().EmpPat())}}, 1);
    if (!e.empty()) {
      servidor = Trim(fat::Texto(e[0][0]));
      usuario = remetente = Trim(fat::Texto(e[0][1]));
    }
  }
  String para = Trim(destinos), copia;
  if (transp.find('@') != String::npos) copia = Trim(transp) + ";";
  if (const size_t p = para.find(';'); p != String::npos) {
    copia += para.substr(p + 1);
    para = Trim(para.substr(0, p));
  }
  const char* erro = para.find('@') == String::npos ? "Destinatário inválido."
                     : servidor.empty()              ? "Servidor inválido."
                     : usuario.empty()               ? "Usuário inválido."
                     : remetente.empty()             ? "Remetente inválido."
                                                     : nullptr;
  if (erro) {
    Application->MessageBox(erro, Caption(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  const String arquivo = PastaCCe() + "/" + CampoDe(QryCons, "CHAVE_NFE") + "-cce.xml";
  if (!FileExists(arquivo))
    throw Exception("Carta de correção referente NF-e: " + Trim(EdtNota->Text()) + " não encontrado.");
  {
    TVXOperacao operacao(fat::Banco());
    TVXEmail m;
    m.NovoEMail();
    m.Database = &fat::Banco();
    m.CodUsuario = Funcoes::vUsuarioCodigo;
    m.Assunto = assunto;
    m.EMailDestinos().Add(para);
    for (const String& c : {copia}) {
      String atual;
      for (char ch : c + ";") {
        if (ch == ';') {
          if (!Trim(atual).empty()) m.EMailCC().Add(Trim(atual));
          atual.clear();
        } else {
          atual += ch;
        }
      }
    }
    m.Corpo().SetText(corpo);
    m.Anexo().Add(arquivo);
    if (!m.SalvaEMail()) return;
    fat::Banco().CommitRetaining();
    Funcoes::GeraLog(kTelaCCe, "ENVIO DE CARTA DE CORREÇÃO VIA E-MAIL - NOTA: " + Trim(EdtNota->Text()) + " PARA: " +
                                   para,
                     Funcoes::oplMovimentacao, Trim(EdtNota->Text()));
  }
  Application->MessageBox("E-mail adicionado na fila.", Caption(), MB_OK | MB_ICONINFORMATION);
}

void TFmCorrecNF::EnviarEMailAutomatico() {
  String destinos, transp, assunto, corpo;
  if (!DadosEmail(destinos, transp, assunto, corpo)) return;
  const String arquivo = PastaCCe() + "/" + CampoDe(QryCons, "CHAVE_NFE") + "-cce.xml";
  if (!FileExists(arquivo))
    throw Exception("Carta de correção referente NF-e: " + Trim(EdtNota->Text()) + " não encontrado.");
  {
    TVXOperacao operacao(fat::Banco());
    auto fila = [&](const String& para) {
      TVXEmail m;
      m.NovoEMail();
      m.Database = &fat::Banco();
      m.CodUsuario = Funcoes::vUsuarioCodigo;
      m.EMailDestinos().Add(para);
      m.Assunto = assunto;
      m.Corpo().SetText(corpo);
      m.Anexo().Add(arquivo);
      if (!m.SalvaEMail()) Abort();
    };
    fila(destinos);
    if (transp.find('@') != String::npos) fila(Trim(transp));
    fat::Banco().CommitRetaining();
    Funcoes::GeraLog(kTelaCCe, "ENVIO DE CARTA DE CORREÇÃO VIA E-MAIL - NOTA: " + Trim(EdtNota->Text()) + " PARA: " +
                                   destinos,
                     Funcoes::oplMovimentacao, Trim(EdtNota->Text()));
  }
  Application->MessageBox("E-mail adicionado na fila.", Caption(), MB_OK | MB_ICONINFORMATION);
}
