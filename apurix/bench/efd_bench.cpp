// Writing speed of the EFD writer: a file with many C170 item lines, block C written in passes.
// Each size runs in a child process so that its peak resident memory is its own.
//
//   efd_bench [--itens N] [--docs-passo N] [--buffer N] [--pasta DIR] [--manter] [linhas C170 ...]
//
// Defaults: 100000 and 1000000 C170 lines, 10 items per invoice, 1000 invoices per pass,
// a line buffer of 1000 lines, the file in $TMPDIR (removed afterwards).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "apurix/apurix.h"

using namespace apurix;

namespace {

struct Opcoes {
  long itensPorNota = 10;
  long notasPorPasso = 1000;
  int linhasBuffer = 1000;
  bool manter = false;  // keep the written file (to compare outputs across changes)
  std::string pasta;
  std::vector<long> tamanhos;
};

Currency Cur(double v) { return Currency::FromRaw(std::llround(v * 10000)); }

long PicoRssKb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;  // kilobytes on Linux
}

void PreencheBloco0(TEfdApurix& sped) {
  TBloco_0& b0 = *sped.Bloco_0();
  auto* r0 = b0.Registro0000New();
  r0->COD_VER = vlVersao116;
  r0->COD_FIN = raOriginal;
  r0->NOME = "Malharia Exemplo Ltda";
  r0->CNPJ = "11222333000181";
  r0->UF = "SP";
  r0->IE = "110042490114";
  r0->COD_MUN = 3550308;
  r0->IND_PERFIL = pfPerfilA;
  r0->IND_ATIV = atIndustrial;
  b0.Registro0001New()->IND_MOV = imComDados;
  b0.Registro0002New()->CLAS_ESTAB_IND = "06";
  auto* r5 = b0.Registro0005New();
  r5->FANTASIA = "Malharia Exemplo";
  r5->CEP = "01310100";
  r5->ENDERECO = "Avenida Paulista";
  r5->NUM = "1000";
  r5->BAIRRO = "Bela Vista";
  auto* r100 = b0.Registro0100New();
  r100->NOME = "João Contador";
  r100->CPF = "52998224725";
  r100->CRC = "1SP123456";
  r100->CEP = "01310100";
  r100->ENDERECO = "Rua Augusta";
  r100->NUM = "50";
  r100->BAIRRO = "Consolação";
  r100->COD_MUN = 3550308;
  auto* p = b0.Registro0150New();
  p->COD_PART = "C0001";
  p->NOME = "Confecções Cliente S.A.";
  p->COD_PAIS = "01058";
  p->CNPJ = "11444777000161";
  p->IE = "110042490114";
  p->ENDERECO = "Rua das Flores";
  p->COD_MUN = 3550308;
  auto* u = b0.Registro0190New();
  u->UNID = "KG";
  u->DESCR = "Quilograma";
  auto* it = b0.Registro0200New();
  it->COD_ITEM = "MALHA01";
  it->DESCR_ITEM = "Malha de algodão penteado";
  it->UNID_INV = "KG";
  it->TIPO_ITEM = tiProdutoAcabado;
  it->COD_NCM = "60063200";
  it->COD_GEN = "60";
}

// One invoice of `itens` items, shaped like a sale of knitted fabric.
void NovaNota(TBloco_C& bc, long numero, long itens) {
  auto* nf = bc.RegistroC100New();
  nf->IND_OPER = tpSaidaPrestacao;
  nf->IND_EMIT = edEmissaoPropria;
  nf->COD_PART = "C0001";
  nf->COD_MOD = "55";
  nf->COD_SIT = sdRegular;
  nf->SER = "1";
  nf->NUM_DOC = std::to_string(numero);
  nf->CHV_NFE = "35230111222333000181550010000012341000012345";
  nf->DT_DOC = EfdEncodeDate(2023, 1, 10);
  nf->DT_E_S = EfdEncodeDate(2023, 1, 10);
  nf->IND_PGTO = tpPrazo;
  nf->IND_FRT = tfPorContaDestinatario;
  double total = 0;
  for (long i = 1; i <= itens; ++i) {
    auto* c = bc.RegistroC170New();
    double valor = 100.0 + double((numero * 7 + i) % 900) + 0.37;
    total += valor;
    c->NUM_ITEM = std::to_string(i);
    c->COD_ITEM = "MALHA01";
    c->DESCR_COMPL = "Malha penteada cor 12";
    c->QTD = 10.5 + double(i);
    c->UNID = "KG";
    c->VL_ITEM = Cur(valor);
    c->IND_MOV = mfSim;
    c->CST_ICMS = "0";
    c->CFOP = "5101";
    c->COD_NAT = "5101";
    c->VL_BC_ICMS = Cur(valor);
    c->ALIQ_ICMS = Cur(18);
    c->VL_ICMS = Cur(valor * 0.18);
    c->IND_APUR = iaNenhum;
    c->CST_PIS = "1";
    c->VL_BC_PIS = Cur(valor);
    c->ALIQ_PIS_PERC = Cur(1.65);
    c->VL_PIS = Cur(valor * 0.0165);
    c->CST_COFINS = "1";
    c->VL_BC_COFINS = Cur(valor);
    c->ALIQ_COFINS_PERC = Cur(7.6);
    c->VL_COFINS = Cur(valor * 0.076);
  }
  nf->VL_DOC = nf->VL_MERC = nf->VL_BC_ICMS = Cur(total);
  nf->VL_ICMS = Cur(total * 0.18);
  auto* c190 = bc.RegistroC190New();
  c190->CST_ICMS = "0";
  c190->CFOP = "5101";
  c190->ALIQ_ICMS = Cur(18);
  c190->VL_OPR = c190->VL_BC_ICMS = Cur(total);
  c190->VL_ICMS = Cur(total * 0.18);
}

struct Resultado {
  long c170 = 0;
  long linhas = 0;
  long long bytes = 0;
  double segundos = 0;
  double segundosModelo = 0;  // part of `segundos` spent filling the record model
  long picoKb = 0;
  long picoAntesKb = 0;
  bool ok = false;
  char erro[256] = {};
};

// Lines of the file, the C170 lines, and the 9900 count of C170 (streamed: the file may be large).
bool ConfereArquivo(const std::string& caminho, long esperadoC170, Resultado& r) {
  std::ifstream in(caminho, std::ios::binary);
  std::string l;
  long linhas = 0, c170 = 0, declarado = -1, total9999 = -1;
  while (std::getline(in, l)) {
    ++linhas;
    if (l.compare(0, 6, "|C170|") == 0) ++c170;
    else if (l.compare(0, 11, "|9900|C170|") == 0) declarado = std::atol(l.c_str() + 11);
    else if (l.compare(0, 6, "|9999|") == 0) total9999 = std::atol(l.c_str() + 6);
  }
  r.linhas = linhas;
  if (c170 != esperadoC170 || declarado != esperadoC170 || total9999 != linhas) {
    std::snprintf(r.erro, sizeof r.erro, "arquivo incoerente: C170=%ld 9900/C170=%ld 9999=%ld linhas=%ld", c170,
                  declarado, total9999, linhas);
    return false;
  }
  return true;
}

Resultado Executa(const Opcoes& o, long linhasC170) {
  Resultado r;
  r.picoAntesKb = PicoRssKb();
  const std::string nome = "efd_bench_" + std::to_string(::getpid()) + ".txt";
  using Relogio = std::chrono::steady_clock;
  double modelo = 0;
  auto t0 = Relogio::now();
  {
    TEfdApurix sped;
    sped.DT_INI(EfdEncodeDate(2023, 1, 1));
    sped.DT_FIN(EfdEncodeDate(2023, 1, 31));
    sped.Path(o.pasta);
    sped.Arquivo(nome);
    sped.LinhasBuffer(o.linhasBuffer);
    std::vector<std::string> erros;
    sped.OnError([&](const String& m) { if (erros.size() < 5) erros.push_back(m); });
    PreencheBloco0(sped);
    sped.Bloco_C()->RegistroC001New()->IND_MOV = imComDados;
    sped.IniciaGeracao();
    long restantes = linhasC170, numero = 0;
    while (restantes > 0) {
      auto m0 = Relogio::now();
      for (long n = 0; n < o.notasPorPasso && restantes > 0; ++n) {
        long itens = restantes < o.itensPorNota ? restantes : o.itensPorNota;
        NovaNota(*sped.Bloco_C(), ++numero, itens);
        restantes -= itens;
      }
      modelo += std::chrono::duration<double>(Relogio::now() - m0).count();
      sped.WriteBloco_C(false);
    }
    sped.SaveFileTXT();
    if (!erros.empty()) std::snprintf(r.erro, sizeof r.erro, "OnError: %s", erros.front().c_str());
  }
  r.segundos = std::chrono::duration<double>(Relogio::now() - t0).count();
  r.segundosModelo = modelo;
  r.picoKb = PicoRssKb();
  r.c170 = linhasC170;
  const std::string caminho = o.pasta + nome;
  std::ifstream tam(caminho, std::ios::binary | std::ios::ate);
  r.bytes = tam ? (long long)tam.tellg() : -1;
  r.ok = r.erro[0] == 0 && ConfereArquivo(caminho, linhasC170, r);
  if (!o.manter) ::unlink(caminho.c_str());
  else std::fprintf(stderr, "arquivo mantido: %s\n", caminho.c_str());
  return r;
}

// Runs one size in a child process and hands the result back through a pipe.
bool ExecutaEmFilho(const Opcoes& o, long linhasC170, Resultado& r) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(fds[0]);
    Resultado res;
    try {
      res = Executa(o, linhasC170);
    } catch (const std::exception& e) {
      std::snprintf(res.erro, sizeof res.erro, "exceção: %s", e.what());
    }
    ssize_t n = ::write(fds[1], &res, sizeof res);
    ::_exit(n == ssize_t(sizeof res) ? 0 : 1);
  }
  ::close(fds[1]);
  ssize_t n = ::read(fds[0], &r, sizeof r);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return n == ssize_t(sizeof r) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Opcoes o;
  const char* tmp = std::getenv("TMPDIR");
  o.pasta = tmp && *tmp ? tmp : "/tmp";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto valor = [&]() -> long {
      if (i + 1 >= argc) { std::fprintf(stderr, "falta o valor de %s\n", a.c_str()); std::exit(2); }
      return std::atol(argv[++i]);
    };
    if (a == "--itens") o.itensPorNota = valor();
    else if (a == "--docs-passo") o.notasPorPasso = valor();
    else if (a == "--buffer") o.linhasBuffer = int(valor());
    else if (a == "--manter") o.manter = true;
    else if (a == "--pasta") { if (i + 1 < argc) o.pasta = argv[++i]; }
    else o.tamanhos.push_back(std::atol(a.c_str()));
  }
  if (o.pasta.empty() || o.pasta.back() != '/') o.pasta += '/';
  if (o.tamanhos.empty()) o.tamanhos = {100000, 1000000};
  if (o.itensPorNota < 1 || o.notasPorPasso < 1) {
    std::fprintf(stderr, "--itens e --docs-passo devem ser positivos\n");
    return 2;
  }
  std::printf("EFD writer: %ld C170 per C100, %ld C100 per pass, buffer %d lines\n", o.itensPorNota,
              o.notasPorPasso, o.linhasBuffer);
  std::printf("%10s %10s %12s %9s %9s %13s %13s %11s %11s\n", "C170", "lines", "bytes", "total s", "model s",
              "lines/s", "C170/s", "peak RSS", "start RSS");
  int falhas = 0;
  for (long n : o.tamanhos) {
    Resultado r;
    if (!ExecutaEmFilho(o, n, r)) {
      std::printf("%10ld  falhou (processo filho)\n", n);
      ++falhas;
      continue;
    }
    std::printf("%10ld %10ld %12lld %9.3f %9.3f %13.0f %13.0f %8ld kB %8ld kB%s%s\n", r.c170, r.linhas, r.bytes,
                r.segundos, r.segundosModelo, double(r.linhas) / r.segundos, double(r.c170) / r.segundos, r.picoKb,
                r.picoAntesKb, r.ok ? "" : "  ERRO: ", r.ok ? "" : r.erro);
    if (!r.ok) ++falhas;
  }
  return falhas ? 1 : 0;
}
