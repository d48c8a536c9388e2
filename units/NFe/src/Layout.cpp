#include "Layout.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace NFe {

namespace {

// The tree of <NFe>, two blanks of indentation per level. A line holds the element's name and:
//   an identifier       a tag, stored in the field "<name>_<identifier>"
//   @attr=identifier    an attribute, stored in the field "<attr>_<identifier>"
//   [Name]              on a group: one element per occurrence of the repeatable group Name;
//                       on a tag: the field belongs to the group Name (written outside it)
//   ?FIELD=a,b          written only when FIELD holds one of the values (?FIELD!=a,b: none of
//                       them; ?FIELD: any value); several conditions must all hold
//   *NAME               the tags of the run NAME (kTrechos), at this place
// Alternatives of a choice carry exclusive conditions; optional tags are simply left empty.
constexpr const char* kLayout = R"(
NFe
  infNFe @versao=A02 @Id=A03
    ide
      cUF B02
      cNF B03
      natOp B04
      mod B06
      serie B07
      nNF B08
      dhEmi B09
      dhSaiEnt B10
      tpNF B11
      idDest B11a
      cMunFG B12
      tpImp B21
      tpEmis B22
      cDV B23
      tpAmb B24
      finNFe B25
      indFinal B25a
      indPres B25b
      indIntermed B25c
      procEmi B26
      verProc B27
      dhCont B28
      xJust B29
      NFref [NRef]
        refNFe BA02
        refNF
          cUF BA04
          AAMM BA05
          CNPJ BA06
          mod BA07
          serie BA08
          nNF BA09
        refNFP
          cUF BA11
          AAMM BA12
          CNPJ BA13
          CPF BA14
          IE BA15
          mod BA16
          serie BA17
          nNF BA18
        refCTe BA19
        refECF
          mod BA21
          nECF BA22
          nCOO BA23
    emit
      CNPJ C02
      CPF C02a
      xNome C03
      xFant C04
      enderEmit
        xLgr C06
        nro C07
        xCpl C08
        xBairro C09
        cMun C10
        xMun C11
        UF C12
        CEP C13
        cPais C14
        xPais C15
        fone C16
      IE C17
      IEST C18
      IM C19
      CNAE C20
      CRT C21
    dest
      CNPJ E02
      CPF E03
      idEstrangeiro E03a
      xNome E04
      enderDest
        xLgr E06
        nro E07
        xCpl E08
        xBairro E09
        cMun E10
        xMun E11
        UF E12
        CEP E13
        cPais E14
        xPais E15
        fone E16
      indIEDest E16a
      IE E17
      ISUF E18
      IM E18a
      email E19
    autXML [autXML]
      CNPJ GA02
      CPF GA03
    det [Item] @nItem=H02
      prod
        cProd I02
        cEAN I03
        xProd I04
        NCM I05
        NVE I05a
        CEST I05c
        indEscala I05d
        CNPJFab I05e
        cBenef I05f
        EXTIPI I06
        CFOP I08
        uCom I09
        qCom I10
        vUnCom I10a
        vProd I11
        cEANTrib I12
        uTrib I13
        qTrib I14
        vUnTrib I14a
        vFrete I15
        vSeg I16
        vDesc I17
        vOutro I17a
        indTot I17b
        DI
          nDI I19
          dDI I20
          xLocDesemb I21
          UFDesemb I22
          dDesemb I23
          tpViaTransp I23a
          vAFRMM I23b
          tpIntermedio I23c
          cExportador I24
          adi
            nAdicao I26
            nSeqAdic I27
            cFabricante I28
            vDescDI I29
            nDraw I29a
        detExport
          nDraw I51
          exportInd
            nRE I53
            chNFe I54
            qExport I55
        xPed I60
        nItemPed I61
        nFCI I70
        rastro
          nLote I81
          qLote I82
          dFab I83
          dVal I84
          cAgreg I85
        veicProd
          tpOp J02
          chassi J03
          cCor J04
          xCor J05
          pot J06
          cilin J07
          pesoL J08
          pesoB J09
          nSerie J10
          tpComb J11
          nMotor J12
          CMT J13
          dist J14
          anoMod J16
          anoFab J17
          tpPint J18
          tpVeic J19
          espVeic J20
          VIN J21
          condVeic J22
          cMod J23
          cCorDENATRAN J24
          lota J25
          tpRest J26
        med
          cProdANVISA K01a
          xMotivoIsencao K01b
          vPMC K06
        comb
          cProdANP LA02
          descANP LA03
          UFCons LA06
      imposto
        vTotTrib M02
        ICMS
          ICMS00 ?CST_N12=00
            *CST
            modBC N13
            vBC N15
            pICMS N16
            vICMS N17
            pFCP N17b
            vFCP N17c
          ICMS10 ?CST_N12=10
            *CST
            modBC N13
            vBC N15
            pICMS N16
            vICMS N17
            *FCP
            *ST
            *FCPST
          ICMS20 ?CST_N12=20
            *CST
            modBC N13
            pRedBC N14
            vBC N15
            pICMS N16
            vICMS N17
            *FCP
            *DESON
          ICMS30 ?CST_N12=30
            *CST
            *ST
            *FCPST
            *DESON
          ICMS40 ?CST_N12=40,41,50 ?vBCSTDest_N31=,0,0.00
            *CST
            *DESON
          ICMS51 ?CST_N12=51
            *CST
            modBC N13
            pRedBC N14
            vBC N15
            pICMS N16
            vICMSOp N16a
            pDif N16b
            vICMSDif N16c
            vICMS N17
            *FCP
          ICMS60 ?CST_N12=60 ?vBCSTDest_N31=,0,0.00
            *CST
            *RET
          ICMS70 ?CST_N12=70
            *CST
            modBC N13
            pRedBC N14
            vBC N15
            pICMS N16
            vICMS N17
            *FCP
            *ST
            *FCPST
            *DESON
          ICMS90 ?CST_N12=90
            *CST
            modBC N13
            vBC N15
            pRedBC N14
            pICMS N16
            vICMS N17
            *FCP
            *ST
            *FCPST
            *DESON
          ICMSST ?CST_N12=41,60 ?vBCSTDest_N31!=,0,0.00
            *CST
            *RET
            vBCSTDest N31
            vICMSSTDest N32
          ICMSSN101 ?CSOSN_N12a=101
            *CSOSN
            *CRED
          ICMSSN102 ?CSOSN_N12a=102,103,300,400
            *CSOSN
          ICMSSN201 ?CSOSN_N12a=201
            *CSOSN
            *ST
            *FCPST
            *CRED
          ICMSSN202 ?CSOSN_N12a=202,203
            *CSOSN
            *ST
            *FCPST
          ICMSSN500 ?CSOSN_N12a=500
            *CSOSN
            *RET
          ICMSSN900 ?CSOSN_N12a=900
            *CSOSN
            modBC N13
            vBC N15
            pRedBC N14
            pICMS N16
            vICMS N17
            *ST
            *FCPST
            *CRED
        IPI ?CST_O09
          CNPJProd O03
          cSelo O04
          qSelo O05
          cEnq O06
          IPITrib ?CST_O09=00,49,50,99
            CST O09
            vBC O10
            pIPI O13
            qUnid O11
            vUnid O12
            vIPI O14
          IPINT ?CST_O09!=00,49,50,99
            CST O09
        II
          vBC P02
          vDespAdu P03
          vII P04
          vIOF P05
        PIS
          PISAliq ?CST_Q06=01,02
            CST Q06
            vBC Q07
            pPIS Q08
            vPIS Q09
          PISQtde ?CST_Q06=03
            CST Q06
            qBCProd Q10
            vAliqProd Q11
            vPIS Q09
          PISNT ?CST_Q06=04,05,06,07,08,09
            CST Q06
          PISOutr ?CST_Q06!=01,02,03,04,05,06,07,08,09
            CST Q06
            vBC Q07
            pPIS Q08
            qBCProd Q10
            vAliqProd Q11
            vPIS Q09
        COFINS
          COFINSAliq ?CST_S06=01,02
            CST S06
            vBC S07
            pCOFINS S08
            vCOFINS S11
          COFINSQtde ?CST_S06=03
            CST S06
            qBCProd S09
            vAliqProd S10
            vCOFINS S11
          COFINSNT ?CST_S06=04,05,06,07,08,09
            CST S06
          COFINSOutr ?CST_S06!=01,02,03,04,05,06,07,08,09
            CST S06
            vBC S07
            pCOFINS S08
            qBCProd S09
            vAliqProd S10
            vCOFINS S11
        ICMSUFDest
          vBCUFDest NA03
          vBCFCPUFDest NA04
          pFCPUFDest NA05
          pICMSUFDest NA07
          pICMSInter NA09
          pICMSInterPart NA11
          vFCPUFDest NA13
          vICMSUFDest NA15
          vICMSUFRemet NA17
      impostoDevol
        pDevol UA02
        IPI
          vIPIDevol UA04
      infAdProd V01
    total
      ICMSTot
        vBC W03
        vICMS W04
        vICMSDeson W04a
        vFCPUFDest W04c
        vICMSUFDest W04e
        vICMSUFRemet W04g
        vFCP W04h
        vBCST W05
        vST W06
        vFCPST W06a
        vFCPSTRet W06b
        vProd W07
        vFrete W08
        vSeg W09
        vDesc W10
        vII W11
        vIPI W12
        vIPIDevol W12a
        vPIS W13
        vCOFINS W14
        vOutro W15
        vNF W16
        vTotTrib W16a
    transp
      modFrete X02
      transporta
        CNPJ X04
        CPF X05
        xNome X06
        IE X07
        xEnder X08
        xMun X09
        UF X10
      veicTransp
        placa X19
        UF X20
        RNTC X21
      vol
        qVol X27
        esp X28
        marca X29
        nVol X30
        pesoL X31
        pesoB X32
    cobr
      fat
        nFat Y03
        vOrig Y04
        vDesc Y05
        vLiq Y06
      dup [Cobranca]
        nDup Y08
        dVenc Y09
        vDup Y10
    pag
      detPag [YA]
        tPag YA02
        xPag YA02a
        vPag YA03
      vTroco YA09 [YA]
    infIntermed [YB]
      CNPJ YB02
      idCadIntTran YB03
    infAdic
      infAdFisco Z02
      infCpl Z03
    exporta
      UFSaidaPais ZA02
      xLocExporta ZA03
      xLocDespacho ZA04
    compra
      xNEmp ZB02
      xPed ZB03
      xCont ZB04
    infRespTec
      CNPJ ZD02
      xContato ZD04
      email ZD05
      fone ZD06
)";

// Runs of tags that several ICMS groups share, in the layout's order.
const std::pair<const char*, const char*> kTrechos[] = {
    {"CST", "orig N11|CST N12"},
    {"CSOSN", "orig N11|CSOSN N12a"},
    {"FCP", "vBCFCP N17a|pFCP N17b|vFCP N17c"},
    {"ST", "modBCST N18|pMVAST N19|pRedBCST N20|vBCST N21|pICMSST N22|vICMSST N23"},
    {"FCPST", "vBCFCPST N23a|pFCPST N23b|vFCPST N23d"},
    {"DESON", "vICMSDeson N28a|motDesICMS N28"},
    {"RET", "vBCSTRet N26|pST N26a|vICMSSubstituto N26b|vICMSSTRet N27|vBCFCPSTRet N27a|pFCPSTRet N27b|vFCPSTRet N27d"},
    {"CRED", "pCredSN N29|vCredICMSSN N30"},
};

// The layout's lines with every *NAME replaced by its run.
std::vector<std::string> Expande(const char* texto) {
  std::vector<std::string> r;
  std::istringstream in(texto);
  for (std::string linha; std::getline(in, linha);) {
    const size_t recuo = linha.find_first_not_of(' ');
    if (recuo == std::string::npos || linha[recuo] != '*') {
      r.push_back(linha);
      continue;
    }
    const std::string nome = linha.substr(recuo + 1);
    auto it = std::find_if(std::begin(kTrechos), std::end(kTrechos), [&](auto& t) { return nome == t.first; });
    if (it == std::end(kTrechos)) throw std::logic_error("NF-e layout: unknown run " + nome);
    std::istringstream tags(it->second);
    for (std::string tag; std::getline(tags, tag, '|');) r.push_back(linha.substr(0, recuo) + tag);
  }
  return r;
}

struct CondicaoLida {
  No* no;
  std::string texto;
};

class Leitor {
public:
  explicit Leitor(Layout& l) : l_(l) {
    l_.escopos = {"", "Item"};
    l_.slots = {0, 0};
  }

  void Le(const char* texto) {
    std::vector<std::pair<No*, int>> pilha;  // node and the scope its children store in
    for (const std::string& linha : Expande(texto)) {
      if (linha.find_first_not_of(' ') == std::string::npos) continue;
      const size_t nivel = linha.find_first_not_of(' ') / 2;
      std::istringstream palavras(linha);
      std::string nome, p;
      palavras >> nome;
      No* no;
      int escopoPai = kEscopoDocumento;
      if (nivel == 0) {
        no = &l_.raiz;
      } else {
        pilha.resize(nivel);
        No* pai = pilha.back().first;
        escopoPai = pilha.back().second;
        pai->filhos.emplace_back();
        no = &pai->filhos.back();
      }
      no->nome = nome;
      std::string id, escopoNome;
      std::vector<std::string> atributos;
      while (palavras >> p) {
        if (p[0] == '@') {
          atributos.push_back(p.substr(1));
        } else if (p[0] == '[') {
          escopoNome = p.substr(1, p.size() - 2);
        } else if (p[0] == '?') {
          condicoes_.push_back({no, p.substr(1)});
        } else {
          id = p;
        }
      }
      int escopoFilhos = escopoPai;
      if (!id.empty()) {
        no->campo = Campo(nome + "_" + id, escopoNome.empty() ? escopoPai : Escopo(escopoNome));
      } else if (!escopoNome.empty()) {
        no->escopo = escopoFilhos = Escopo(escopoNome);
      }
      // The attributes of a repeated element belong to its occurrences.
      for (auto& a : atributos) {
        const size_t igual = a.find('=');
        const std::string attr = a.substr(0, igual);
        no->atributos.emplace_back(attr, Campo(attr + "_" + a.substr(igual + 1), escopoFilhos));
      }
      pilha.resize(nivel + 1);
      pilha[nivel] = {no, escopoFilhos};
    }
    for (auto& c : condicoes_) Resolve(c);
  }

private:
  int Escopo(const std::string& nome) {
    auto it = std::find(l_.escopos.begin(), l_.escopos.end(), nome);
    if (it != l_.escopos.end()) return int(it - l_.escopos.begin());
    l_.escopos.push_back(nome);
    l_.slots.push_back(0);
    return int(l_.escopos.size() - 1);
  }

  const CampoLayout* Campo(const std::string& nome, int escopo) {
    auto [it, novo] = l_.campos.try_emplace(Minusculas(nome));
    CampoLayout& c = it->second;
    if (novo) {
      c.nome = nome;
      c.escopo = escopo;
      c.slot = l_.slots[size_t(escopo)]++;
    } else if (c.nome != nome || c.escopo != escopo) {
      throw std::logic_error("NF-e layout: field " + nome + " declared twice");
    }
    return &c;
  }

  void Resolve(const CondicaoLida& c) {
    No::Condicao r;
    std::string campo = c.texto;
    const size_t igual = campo.find('=');
    if (igual != std::string::npos) {
      std::string valores = campo.substr(igual + 1);
      campo = campo.substr(0, igual);
      if (!campo.empty() && campo.back() == '!') {
        r.negada = true;
        campo.pop_back();
      }
      std::istringstream in(valores);
      for (std::string v; std::getline(in, v, ',');) r.valores.push_back(v);
    }
    r.campo = l_.Busca(campo);
    if (!r.campo) throw std::logic_error("NF-e layout: condition on unknown field " + campo);
    c.no->condicoes.push_back(std::move(r));
  }

  Layout& l_;
  std::vector<CondicaoLida> condicoes_;
};

}  // namespace

std::string Minusculas(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const CampoLayout* Layout::Busca(const std::string& nome) const {
  auto it = campos.find(Minusculas(nome));
  return it == campos.end() ? nullptr : &it->second;
}

int Layout::Escopo(const std::string& nome) const {
  const std::string n = Minusculas(nome);
  for (size_t i = 1; i < escopos.size(); ++i)
    if (Minusculas(escopos[i]) == n) return int(i);
  return -1;
}

const Layout& LayoutNFe() {
  static const Layout l = [] {
    Layout r;
    Leitor(r).Le(kLayout);
    return r;
  }();
  return l;
}

}  // namespace NFe
