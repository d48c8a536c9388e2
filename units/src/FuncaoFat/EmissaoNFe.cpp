#include "FuncaoFat/EmissaoNFe.h"

#include <filesystem>

#include "Funcoes/Consulta.h"
#include "FuncaoFat/NFe.h"
#include "FuncaoFat/NotaFiscal.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Log.h"
#include "Funcoes/Relatorios.h"
#include "VXEmail.h"
#include "vcl/report.h"
#include "Funcoes/Login.h"
#include "NFe/Assinatura.h"
#include "NFe/DataSets.h"
#include "NFe/Servico.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/paths.h"

namespace FuncaoFat {

using namespace Funcoes::consulta;
namespace fs = std::filesystem;

namespace {

String SoDigitos(const String& s) {
  String r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

String DataHoraEvento(const String& fuso) {
  String f = vcl::Trim(fuso);
  if (f.empty()) f = "-03:00";
  return vcl::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", vcl::Now()) + f;
}

// "1234.50" of the XML as "1.234,50".
String Moeda(const String& v) {
  if (v.empty()) return "0,00";
  const size_t ponto = v.find('.');
  String inteiro = v.substr(0, ponto), dec = ponto == String::npos ? "00" : v.substr(ponto + 1);
  String r;
  for (size_t i = 0; i < inteiro.size(); ++i) {
    if (i > 0 && (inteiro.size() - i) % 3 == 0 && inteiro[i - 1] != '-') r += '.';
    r += inteiro[i];
  }
  return r + "," + dec;
}

String Tag(const String& xml, const char* tag) { return NFe::ObterRetornoTag(xml, tag); }

// The part of the XML from the first "<grupo" on ("" when absent).
String Grupo(const String& xml, const char* grupo) {
  const size_t p = xml.find(String("<") + grupo);
  if (p == String::npos) return {};
  const size_t f = xml.find(String("</") + grupo + ">", p);
  return xml.substr(p, f == String::npos ? String::npos : f - p);
}

}  // namespace

TEmissaoNFe::TEmissaoNFe() {
  const String instalacao = Funcoes::PastaInstalacao();
  String ini = instalacao + "/NFe.ini";
  // The file is found whatever the case of its name ("NFE.ini" on a Windows installation).
  std::error_code ec;
  for (auto& e : fs::directory_iterator(instalacao, ec)) {
    String nome = e.path().filename().string();
    for (char& c : nome) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (nome == "nfe.ini") ini = e.path().string();
  }
  cfg_ = std::make_unique<NFe::TConfigNFe>(NFe::TConfigNFe::Le(ini));
  pat_ = vcl::Trim(Funcoes::DadosFuncoes().EmpPat());
  auto r = Abre("SELECT EMP_AMB_NFE, EMP_ESTADO, EMP_CERT, EMP_CNPJ FROM EMPRESA WHERE EMP_PAT = :P", {{"P", pat_}}, 1);
  if (r.empty()) throw vcl::Exception("Empresa não encontrada.");
  const String amb = vcl::Trim(Texto(r[0][0]));
  if (amb != "1" && amb != "2") throw vcl::Exception("Ambiente de NFe não configurado no cadastro da Empresa.");
  tpAmb_ = amb == "1" ? 1 : 2;
  uf_ = vcl::Trim(Texto(r[0][1]));
  cnpj_ = SoDigitos(Texto(r[0][3]));
  cert_ = NFe::CertificadoDaEmpresa(*cfg_, Texto(r[0][2]));
  servico_ = std::make_unique<NFe::TServicoNFe>(*cfg_, *cert_, uf_, tpAmb_, cnpj_);
  pastaXml_ = instalacao + "/NFe/XML" + pat_ + "/";
  vcl::ForceDirectories(pastaXml_);
  vcl::ForceDirectories(instalacao + "/NFe/Temp/");
}

TEmissaoNFe::~TEmissaoNFe() = default;

vcl::TDateTime TEmissaoNFe::VencimentoCertificado() const { return cert_->ValidoAte(); }

void TEmissaoNFe::Loga(const String& descricao, const String& fatura) {
  Funcoes::GeraLog("TRANSMISSÃO DE NFE", descricao, Funcoes::oplMovimentacao, fatura);
}

void TEmissaoNFe::GravaXML(const String& chave, const String& xml) {
  if (Primeiro("SELECT COUNT(*) FROM " + Funcoes::DBLocal("NOTA_XML") + " WHERE CHAVE = :C", {{"C", chave}}) != "0")
    Executa("UPDATE " + Funcoes::DBLocal("NOTA_XML") + " SET XML = :X WHERE CHAVE = :C", {{"X", xml}, {"C", chave}});
  else
    Executa("INSERT INTO " + Funcoes::DBLocal("NOTA_XML") + " (CHAVE, TIPO_EMISSAO, XML) VALUES (:C, '0', :X)",
            {{"C", chave}, {"X", xml}});
}

String TEmissaoNFe::ArquivoXML(const String& chave) {
  const String arq = pastaXml_ + chave + "-nfe.xml";
  if (vcl::FileExists(arq)) return arq;
  const String xml = Primeiro("SELECT XML FROM " + Funcoes::DBLocal("NOTA_XML") +
                                  " WHERE CHAVE = :C AND TIPO_EMISSAO = '0'",
                              {{"C", chave}});
  if (xml.empty()) return {};
  vcl::WriteFileBytes(arq, xml);
  return arq;
}

TResultadoNFe TEmissaoNFe::Transmite(const String& fatura, const TOpcoesNFe& op,
                                     const std::function<bool(const String&)>& atualizaDuplicada) {
  TResultadoNFe r;
  const String nota = Funcoes::DBLocal("NOTA");
  r.Lote = vcl::Trim(Primeiro("SELECT LOTE_NFE FROM " + nota + " WHERE FATURA = :F", {{"F", fatura}}));
  if (r.Lote.empty()) r.Lote = FuncaoFat::ProximoLoteNFe();

  // Generate.
  String xml;
  try {
    FuncaoFat::ITpTrasNFe = op.TipoTransm + 1;
    FuncaoFat::IFinNFe = op.Finalidade + 1;
    FuncaoFat::ITpImpNFe = op.TpImp + 1;
    FuncaoFat::ITpEntrega = op.TpEnt;
    FuncaoFat::IDescAddNFE = op.DescAdd ? 1 : 0;
    FuncaoFat::IBarraCli = op.BarraCli ? 1 : 0;
    auto dono = std::make_unique<vcl::TComponent>(nullptr);
    auto* qryNf = new TVXQuery(dono.get());
    auto* qryDup = new TVXQuery(dono.get());
    auto* dados = new vcl::TClientDataSet(dono.get());
    FuncaoFat::ImprimeNotaFiscal(*qryDup, *qryNf, *dados, nullptr, nullptr, fatura, op.Opcoes, "", op.Codigo);
    TspdNFeDataSets kit;
    kit.SetDiretorioEsquemas(cfg_->DiretorioEsquemas);
    if (!FuncaoFat::GeraNFe(kit, *dados, r.Chave, xml)) throw vcl::Exception("Geração da NF-e cancelada.");
  } catch (const vcl::Exception& e) {
    throw vcl::Exception(String("Informativo. ") + e.what());
  }
  // Sign.
  try {
    xml = cert_->Assina(xml, "infNFe");
  } catch (const vcl::Exception& e) {
    throw vcl::Exception(String("Falha na Assinatura do Arquivo. ") + e.what());
  }
  Executa("UPDATE " + nota + " SET LOTE_NFE = :L, CHAVE_NFE = :C WHERE FATURA = :F",
          {{"L", r.Lote}, {"C", r.Chave}, {"F", fatura}});
  Banco().CommitRetaining();

  if (op.TipoTransm == 1) {
    // Security form: nothing is sent; the signed note is kept for the DANFE.
    vcl::WriteFileBytes(pastaXml_ + r.Chave + "-nfe.xml", xml);
    Loga("TRANSMISSÃO DA NFE " + fatura, fatura);
    r.Desfecho = TDesfecho::Contingencia;
    return r;
  }

  // Send and query the receipt.
  const String envio = servico_->EnviaLote(r.Lote, xml, false);
  r.Recibo = NFe::ObterRetornoTag(envio, "nRec");
  String ret;
  if (r.Recibo.size() < 15) {
    ret = envio;  // refused as a lot: its status says why
  } else {
    ret = servico_->AguardaRecibo(r.Recibo);
  }
  r.Status = NFe::StatusRetorno(ret);
  const int codigo = NFe::CodigoStatus(r.Status);

  if (codigo == 105) {
    // Still in processing after the last query: the receipt is kept for a later query.
    Executa("UPDATE " + nota + " SET RECIBO_NFE = :R WHERE FATURA = :F", {{"R", r.Recibo}, {"F", fatura}});
    Banco().CommitRetaining();
    r.Desfecho = TDesfecho::EmProcessamento;
    r.Status = "Lote em processamento na SEFAZ após " + std::to_string(cfg_->ConsultasRecibo) +
               " consultas. Consulte o recibo " + r.Recibo + " mais tarde.";
    return r;
  }

  if (codigo == 204 && (!atualizaDuplicada || atualizaDuplicada(r.Status))) {
    const size_t p = r.Status.find("nRec:");
    if (p != String::npos && !vcl::Trim(r.Status.substr(p + 5, 15)).empty()) r.Recibo = r.Status.substr(p + 5, 15);
    const String sit = servico_->ConsultaNF(r.Chave);
    r.Protocolo = NFe::ObterRetornoTag(sit, "nProt");
    if (!r.Protocolo.empty()) {
      const String inf = sit.substr(sit.find("<infProt") == String::npos ? 0 : sit.find("<infProt"));
      const String proc = NFe::EstruturaXML(xml, std::to_string(tpAmb_), r.Chave, NFe::ObterRetornoTag(inf, "dhRecbto"),
                                            r.Protocolo, NFe::ObterRetornoTag(sit, "digVal"),
                                            NFe::ObterRetornoTag(inf, "verAplic"));
      Executa("UPDATE " + nota + " SET PROTOCOLO_NFE = :P, CHAVE_NFE = :C" +
                  (vcl::Trim(r.Recibo).empty() ? String() : String(", RECIBO_NFE = :R")) + " WHERE FATURA = :F",
              vcl::Trim(r.Recibo).empty()
                  ? Parametros{{"P", r.Protocolo}, {"C", r.Chave}, {"F", fatura}}
                  : Parametros{{"P", r.Protocolo}, {"C", r.Chave}, {"R", r.Recibo}, {"F", fatura}});
      GravaXML(r.Chave, proc);
      vcl::WriteFileBytes(pastaXml_ + r.Chave + "-nfe.xml", proc);
      Banco().CommitRetaining();
      r.Desfecho = TDesfecho::Duplicada;
      return r;
    }
  }

  if (codigo == 0 || codigo > 199) {
    if (codigo == 301 || codigo == 302 || codigo == 303 || codigo == 205 || codigo == 110) {
      // Denied: the note keeps "N" with the start of the status as its protocol; the denial
      // document goes to "Denegadas".
      r.Protocolo = r.Status.substr(0, 18);
      Executa("UPDATE " + nota + " SET RECIBO_NFE = :R, PROTOCOLO_NFE = :P, IMPRESSO = 'N' WHERE FATURA = :F",
              {{"R", r.Recibo}, {"P", r.Protocolo}, {"F", fatura}});
      Loga("NFE DENEGADA " + fatura + " - " + r.Status, fatura);
      Banco().CommitRetaining();
      if (!vcl::ForceDirectories(pastaXml_ + "Denegadas"))
        throw vcl::Exception("Diretório de Notas Denegadas não criado.");
      try {
        vcl::WriteFileBytes(pastaXml_ + "Denegadas/" + r.Chave + "-den.xml", NFe::MontaNFeProc(xml, ret));
      } catch (const vcl::Exception&) {
        // A reply without the note's protocol leaves no denial document.
      }
      r.Desfecho = TDesfecho::Denegada;
      return r;
    }
    r.Desfecho = TDesfecho::Rejeitada;
    return r;
  }

  // Authorised.
  r.Protocolo = NFe::ObterRetornoTag(ret, "nProt");
  const String proc = NFe::MontaNFeProc(xml, ret);
  vcl::WriteFileBytes(pastaXml_ + r.Chave + "-nfe.xml", proc);
  Executa("UPDATE " + nota + " SET RECIBO_NFE = :R, PROTOCOLO_NFE = :P, IMPRESSO = 'N' WHERE FATURA = :F",
          {{"R", r.Recibo}, {"P", r.Protocolo}, {"F", fatura}});
  GravaXML(r.Chave, proc);
  Loga("TRANSMISSÃO DA NFE " + fatura, fatura);
  Banco().CommitRetaining();
  r.Desfecho = TDesfecho::Autorizada;
  return r;
}

String TEmissaoNFe::Cancela(const String& fatura, const String& justificativa,
                            const std::function<bool(const String&)>& jaCancelada,
                            const std::function<void()>& voltaEfeitos) {
  const String nota = Funcoes::DBLocal("NOTA");
  auto linhas = Abre("SELECT IMPRESSO, CHAVE_NFE, PROTOCOLO_NFE, CODCLI FROM " + nota + " WHERE FATURA = :F",
                     {{"F", fatura}}, 1);
  if (linhas.empty()) throw vcl::Exception("Nota Fiscal não encontrada.");
  const String status = vcl::Trim(Texto(linhas[0][0]));
  const String chave = vcl::Trim(Texto(linhas[0][1]));
  const String protocolo = vcl::Trim(Texto(linhas[0][2]));
  if (protocolo.empty()) throw vcl::Exception("NF não liberada p/ cancelamento.");
  if (status != "S" && status != "N")
    throw vcl::Exception("Nota Fiscal não disponível para Cancelamento. Status " + status);
  const String bordero = Primeiro("SELECT MAX(BORDERO) FROM " + Funcoes::DBLocal("RECEBER") +
                                      " WHERE FATURA = :F AND STATUS = 'N'",
                                  {{"F", fatura}});
  if (vcl::StrToIntDef(vcl::Trim(bordero), 0) > 0)
    throw vcl::Exception("As duplicatas desta NF estão em Banco. Impossível Cancelar.");
  if (Primeiro("SELECT COUNT(*) FROM " + Funcoes::DBLocal("NF_ENTRA_ITEN") +
                   " WHERE DOCTO = :F AND CODCRE = :C AND NUMERO <> ''",
               {{"F", fatura}, {"C", Texto(linhas[0][3])}}) != "0")
    throw vcl::Exception("Nota Fiscal devolvida com outra NF. Impossível Cancelar.");

  const String just = vcl::Trim(justificativa);
  if (just.size() > 14) Funcoes::GeraLog("IMPRESSAO DE NF", "INICIADO CANCELAMENTO DA NFE Nº " + fatura,
                                         Funcoes::oplMovimentacao, fatura);
  String evento;
  const String ret = servico_->CancelarNFeEvento(chave, protocolo, just, DataHoraEvento(cfg_->Fuso), 1, &evento);
  const String st = NFe::StatusRetorno(ret);
  const int codigo = NFe::CodigoStatus(st);
  if (codigo == 218 || codigo == 573) {
    if (jaCancelada && !jaCancelada(st)) return st;
  } else if (codigo != 135 && codigo != 136) {
    throw vcl::Exception("Inconsistencia: \r" + st);
  }
  // The event with the authority's answer, kept beside the note.
  const size_t ini = ret.find("<retEvento"), fim = ret.find("</retEvento>");
  const String retEvento = ini != String::npos && fim != String::npos ? ret.substr(ini, fim + 12 - ini) : String();
  vcl::WriteFileBytes(pastaXml_ + chave + "-caneve.xml",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" "
                      "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + evento + retEvento + "</procEventoNFe>");
  {
    TVXOperacao operacao(Banco());
    if (voltaEfeitos) voltaEfeitos();
    Executa("UPDATE " + Funcoes::DBLocal("NOTAITEN") + " SET PEDIDO = ' ' WHERE FATURA = :F", {{"F", fatura}});
    Executa("UPDATE " + nota + " SET IMPRESSO = 'C' WHERE FATURA = :F", {{"F", fatura}});
    Executa("UPDATE " + Funcoes::DBLocal("RECEBER") + " SET STATUS = 'C', DT_STATUS = :D WHERE FATURA = :F AND "
            "STATUS IN ('N', 'DV')",
            {{"D", vcl::Variant::FromDate(vcl::Date())}, {"F", fatura}});
    Banco().CommitRetaining();
  }
  Loga("CANCELAMENTO DA NFE " + fatura + " MOTIVO " + just.substr(0, 50), fatura);
  vcl::ForceDirectories(pastaXml_ + "Canceladas");
  std::error_code ec;
  fs::copy_file(pastaXml_ + chave + "-caneve.xml", pastaXml_ + "Canceladas/" + chave + "-caneve.xml",
                fs::copy_options::overwrite_existing, ec);
  return st;
}

String TEmissaoNFe::Inutiliza(const String& ini, const String& fim, const String& justificativa) {
  const String serie = vcl::Trim(Primeiro("SELECT EMP_SERIENF FROM EMPRESA WHERE EMP_PAT = :P", {{"P", pat_}}));
  for (const String& n : {ini, fim})
    if (Primeiro("SELECT COUNT(*) FROM " + Funcoes::DBLocal("NOTA") + " WHERE FATURA = :F AND SERIE = :S",
                 {{"F", n}, {"S", serie}}) != "0")
      throw vcl::Exception("Nota já faturada. Impossível inutilizar.");
  const int64_t a = vcl::StrToIntDef(vcl::Trim(ini), -1), b = vcl::StrToIntDef(vcl::Trim(fim), -1);
  if (a <= 0 || b <= 0) throw vcl::Exception("Número de nota inválido.");
  if (a > b)
    throw vcl::Exception("Número da Nota final deve ser maior que número da Nota inicial. Impossível inutilizar.");
  const String ano = vcl::FormatDateTime("yy", vcl::Date());
  String pedido;
  const String ret = servico_->InutilizarNF(ano, "55", serie, int(a), int(b), justificativa, &pedido);
  const String st = NFe::StatusRetorno(ret);
  if (NFe::CodigoStatus(st) != 102) throw vcl::Exception("Inconsistencia: \r" + st);
  if (!vcl::ForceDirectories(pastaXml_ + "Inutilizadas"))
    throw vcl::Exception("Diretório de Notas Inutilizadas não criado.");
  vcl::WriteFileBytes(pastaXml_ + "Inutilizadas/" + std::to_string(b) + "-inu.xml",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\" "
                      "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + pedido + ret + "</ProcInutNFe>");
  {
    TVXOperacao operacao(Banco());
    if (Primeiro("SELECT COUNT(*) FROM " + Funcoes::DBLocal("NOTA_NUMERO") + " WHERE NUMERO = :N AND SERIE = :S",
                 {{"N", vcl::Variant(int(b))}, {"S", serie}}) == "0")
      Executa("INSERT INTO " + Funcoes::DBLocal("NOTA_NUMERO") + " (NUMERO, SERIE) VALUES (:N, :S)",
              {{"N", vcl::Variant(int(b))}, {"S", serie}});
    Banco().CommitRetaining();
  }
  Funcoes::GeraLog("TRANSMISSÃO DE NFE",
                   ("INUTILIZAÇAO DE NFE NR " + vcl::Trim(ini) + " ATE " + vcl::Trim(fim) + " - " +
                    vcl::Trim(justificativa)).substr(0, 150),
                   Funcoes::oplMovimentacao, fim);
  return st;
}

String TEmissaoNFe::ExportaDanfe(const String& fatura, bool paisagem) {
  const String chave = vcl::Trim(Primeiro("SELECT CHAVE_NFE FROM " + Funcoes::DBLocal("NOTA") + " WHERE FATURA = :F",
                                          {{"F", fatura}}));
  if (chave.empty()) throw vcl::Exception("ID da NF inválido. A NF deve ser transmitida antes da impressão da DANFE.");
  const String arquivo = ArquivoXML(chave);
  if (arquivo.empty()) throw vcl::Exception("XML não encontrado. Selecione uma NF.");
  const String xml = vcl::ReadFileBytes(arquivo);
  const String ide = Grupo(xml, "ide"), emit = Grupo(xml, "emit"), dest = Grupo(xml, "dest"),
               tot = Grupo(xml, "ICMSTot"), prot = Grupo(xml, "infProt");
  auto dono = std::make_unique<vcl::TComponent>(nullptr);
  auto* danfe = new vcl::TClientDataSet(dono.get());
  const char* campos[] = {"CHAVE", "CHAVE_FMT", "NNF", "SERIE", "TIPO_NF", "DHEMI", "NATOP", "EMIT_NOME",
                          "EMIT_CNPJ", "EMIT_IE", "EMIT_END", "DEST_NOME", "DEST_DOC", "DEST_IE", "DEST_END",
                          "DEST_MUN", "DEST_UF", "PROTOCOLO", "V_BC", "V_ICMS", "V_IPI", "V_PROD", "V_FRETE",
                          "V_SEG", "V_DESC", "V_NF", "INF_CPL"};
  for (const char* c : campos) danfe->FieldDefs().Add(c, vcl::ftString, 2000);
  danfe->CreateDataSet();
  String fmt;
  for (size_t i = 0; i < chave.size(); i += 4) fmt += (i ? " " : "") + chave.substr(i, 4);
  auto endereco = [](const String& g) {
    return Tag(g, "xLgr") + ", " + Tag(g, "nro") + " - " + Tag(g, "xBairro") + " - CEP " + Tag(g, "CEP");
  };
  const String dh = Tag(ide, "dhEmi");
  const String emissao = dh.size() >= 10 ? dh.substr(8, 2) + "/" + dh.substr(5, 2) + "/" + dh.substr(0, 4) : dh;
  const String dhRec = Tag(prot, "dhRecbto");
  const String recebido = dhRec.size() >= 19 ? dhRec.substr(8, 2) + "/" + dhRec.substr(5, 2) + "/" + dhRec.substr(0, 4) +
                                                   " " + dhRec.substr(11, 8)
                                             : dhRec;
  danfe->AppendRecordValues(
      {chave, fmt, Tag(ide, "nNF"), Tag(ide, "serie"), Tag(ide, "tpNF") == "0" ? "0 - ENTRADA" : "1 - SAÍDA", emissao,
       Tag(ide, "natOp"), Tag(emit, "xNome"), Tag(emit, "CNPJ"), Tag(emit, "IE"), endereco(emit), Tag(dest, "xNome"),
       Tag(dest, "CNPJ").empty() ? Tag(dest, "CPF") : Tag(dest, "CNPJ"), Tag(dest, "IE"), endereco(dest),
       Tag(dest, "xMun"), Tag(dest, "UF"), Tag(prot, "nProt") + " " + recebido, Moeda(Tag(tot, "vBC")),
       Moeda(Tag(tot, "vICMS")), Moeda(Tag(tot, "vIPI")), Moeda(Tag(tot, "vProd")), Moeda(Tag(tot, "vFrete")),
       Moeda(Tag(tot, "vSeg")), Moeda(Tag(tot, "vDesc")), Moeda(Tag(tot, "vNF")), Tag(xml, "infCpl")});
  auto* itens = new vcl::TClientDataSet(dono.get());
  for (const char* c : {"CPROD", "XPROD", "NCM", "CFOP", "UCOM", "QCOM", "VUNCOM", "VPROD", "VICMS"})
    itens->FieldDefs().Add(c, vcl::ftString, 500);
  itens->CreateDataSet();
  for (size_t p = xml.find("<det "); p != String::npos; p = xml.find("<det ", p + 1)) {
    const String det = xml.substr(p, xml.find("</det>", p) - p);
    itens->AppendRecordValues({Tag(det, "cProd"), Tag(det, "xProd"), Tag(det, "NCM"), Tag(det, "CFOP"),
                               Tag(det, "uCom"), Tag(det, "qCom"), Tag(det, "vUnCom"), Moeda(Tag(det, "vProd")),
                               Moeda(Tag(Grupo(det, "ICMS"), "vICMS"))});
  }
  danfe->First();
  itens->First();
  String modelo;
  const String nome = paisagem ? "DANFE_Paisagem" : "DANFE_Retrato";
  if (!Funcoes::LocalizaTemplate(nome, modelo)) throw vcl::Exception("Modelo da DANFE não encontrado: " + modelo);
  auto* rel = new vcl::TprReport(dono.get());
  rel->LoadTemplateFromFile(modelo);
  rel->AddDataSet("tbDanfe", danfe);
  rel->AddDataSet("tbItens", itens);
  rel->PrepareReport();
  if (!vcl::ForceDirectories(pastaXml_ + "PDF")) throw vcl::Exception("Pasta PDF não criada: " + pastaXml_ + "PDF");
  const String pdf = pastaXml_ + "PDF/" + chave + ".pdf";
  rel->SaveToPdf(pdf);
  return pdf;
}

void TEmissaoNFe::EnviaEmailAutomatico(const String& fatura, char tipo) {
  auto n = Abre("SELECT N.CHAVE_NFE, N.CODCLI, N.TRANSPORT, N.REDESP, N.TIPFAT, E.NOME, E.EMAIL FROM " +
                    Funcoes::DBLocal("NOTA") + " N LEFT OUTER JOIN " + Funcoes::DBLocal("ENTIDADE") +
                    " E ON E.CODCLI = N.CODCLI WHERE N.FATURA = :F",
                {{"F", fatura}}, 1);
  if (n.empty()) throw vcl::Exception("Nota Fiscal não encontrada.");
  const String chave = vcl::Trim(Texto(n[0][0]));
  auto empresa = Abre("SELECT EMP_NOME, EMP_TELEFONE FROM EMPRESA WHERE EMP_PAT = :P", {{"P", pat_}}, 1);
  const String nomeEmp = empresa.empty() ? String() : vcl::Trim(Texto(empresa[0][0]));
  const String fone = empresa.empty() ? String() : vcl::Trim(Texto(empresa[0][1]));
  const String numero = fatura.substr(0, 6);

  // The customer's contacts of type "4", else its own address.
  String clientes;
  for (auto& l : Abre("SELECT EMAIL FROM " + Funcoes::DBLocal("CONTATO") + " WHERE CODCLI = :C AND TIPO = '4'",
                      {{"C", Texto(n[0][1])}})) {
    const String e = vcl::Trim(Texto(l[0]));
    if (!e.empty()) clientes += (clientes.empty() ? "" : ";") + e;
  }
  if (clientes.empty()) clientes = vcl::Trim(Texto(n[0][6]));
  if (clientes.find('@') == String::npos) throw vcl::Exception("Destinatário inválido.");
  auto emailTransp = [&](const vcl::Variant& codigo) {
    return vcl::Trim(Primeiro("SELECT EMAIL FROM " + Funcoes::DBLocal("TABTRAN") + " WHERE CODIGO = :C",
                              {{"C", Texto(codigo)}}));
  };
  String outros = emailTransp(n[0][2]);
  if (outros.find('@') == String::npos) outros.clear();
  const String redesp = emailTransp(n[0][3]);
  if (redesp.find('@') != String::npos) outros += (outros.empty() ? "" : ";") + redesp;

  std::vector<String> anexos;
  if (tipo == 'C') {
    if (vcl::FileExists(pastaXml_ + chave + "-caneve.xml")) anexos.push_back(pastaXml_ + chave + "-caneve.xml");
  } else {
    const String xml = ArquivoXML(chave);
    if (!xml.empty()) {
      anexos.push_back(xml);
      if (!vcl::FileExists(pastaXml_ + "PDF/" + chave + ".pdf")) ExportaDanfe(fatura);
      anexos.push_back(pastaXml_ + "PDF/" + chave + ".pdf");
    }
  }
  if (anexos.empty()) throw vcl::Exception("XML da nota fiscal: " + fatura + " não encontrado.");

  const String assunto = tipo == 'C' ? "Notificação de Cancelamento da NF-e " + numero + " de " + nomeEmp
                         : vcl::Trim(Texto(n[0][4])) == "D" ? "Devolução DANFE e NF-e " + numero + " de " + nomeEmp
                                                            : "DANFE e NF-e " + numero + " de " + nomeEmp;
  String corpo = "Prezado(a) " + vcl::Trim(Texto(n[0][5])) + ",\r\r" +
                 (tipo == 'C' ? "Anexo cancelamento da DANFE e Arquivo XML Ref. NF-e " : "Anexo DANFE e Arquivo XML Ref. NF-e ") +
                 numero + " da empresa " + nomeEmp + ".\n";
  if (tipo != 'C') corpo += cfg_->MensagemAdicional;
  corpo += "Mensagem enviada automaticamente por Quelvo Sistemas, por gentileza não responda. \nCaso necessite, favor "
           "utilizar os contatos abaixo.\n\nAtenciosamente,\n_________________________\n" + nomeEmp + "\n" + fone;

  auto grava = [&](const String& destinos) {
    TVXEmail m;
    m.Database = &Banco();
    m.CodUsuario = Funcoes::vUsuarioCodigo;
    m.Automatico = true;
    m.Assunto = assunto;
    m.EMailDestinos().Add(destinos);
    m.Corpo().SetText(corpo);
    for (auto& a : anexos) m.Anexo().Add(a);
    if (!m.SalvaEMail()) throw vcl::Exception("Envio de e-mail automático: " + m.MensagemErro);
  };
  TVXOperacao operacao(Banco());
  grava(clientes);
  if (!outros.empty()) grava(outros);
  Banco().CommitRetaining();
}

}  // namespace FuncaoFat
