#include <gtest/gtest.h>

#include "ProgramaApurix.h"

using namespace quelvo;

TEST(ProgramaApurix, MesMMAAAA) {
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"012023", "01/2023"}, {" 122024 ", "12/2024"}, {"132023", ""}, {"002023", ""},  {"12023", ""},
      {"01/2023", ""},       {"0120234", ""},          {"01202a", ""}, {"011899", ""},  {"", ""}};
  for (auto& [entrada, esperado] : casos) EXPECT_EQ(MesDoApurix(entrada), esperado) << entrada;
}

// Each way the program can end, as the screen tells it; only 0 and 3 offer the file.
TEST(ProgramaApurix, DesfechoPorCodigoDeSaida) {
  struct Caso {
    TResultadoProcesso r;
    bool gerado;
    const char* situacao;
  };
  auto fim = [](int codigo) {
    TResultadoProcesso r;
    r.Iniciou = true;
    r.Codigo = codigo;
    r.Erros = "  Registro C170: CFOP inválido\n";
    return r;
  };
  TResultadoProcesso naoIniciou, excedeu = fim(-1), sinal = fim(-1);
  excedeu.Excedeu = true;
  sinal.Sinal = 9;
  const std::vector<Caso> casos = {
      {fim(0), true, "Arquivo gerado. Todas as verificações passaram."},
      {fim(3), true, "Arquivo gerado, mas algumas verificações falharam."},
      {fim(1), false, "O arquivo não foi gerado."},
      {fim(2), false, "O Apurix recusou os parâmetros: o arquivo não foi gerado."},
      {fim(7), false, "O Apurix terminou com o código 7: o arquivo não foi gerado."},
      {naoIniciou, false, "Não foi possível executar o programa Apurix."},
      {excedeu, false, "O Apurix não terminou em 2 minutos e foi interrompido: o arquivo não foi gerado."},
      {sinal, false, "O Apurix terminou de forma anormal (sinal 9): o arquivo não foi gerado."},
  };
  for (auto& c : casos) {
    const TDesfechoApurix d = DesfechoApurix(c.r, 90000);
    EXPECT_EQ(d.Gerado, c.gerado) << c.situacao;
    EXPECT_EQ(d.Situacao, c.situacao);
  }
  EXPECT_EQ(DesfechoApurix(fim(3), 60000).Detalhes, "Registro C170: CFOP inválido");

  // A long list is cut, saying how much was left out.
  TResultadoProcesso muitas = fim(3);
  muitas.Erros.clear();
  for (int i = 1; i <= kLinhasDesfecho + 50; ++i) muitas.Erros += "falha " + std::to_string(i) + "\n";
  const std::string d = DesfechoApurix(muitas, 60000).Detalhes;
  EXPECT_EQ(d.rfind("falha 1\n", 0), 0u);
  EXPECT_NE(d.find("falha " + std::to_string(kLinhasDesfecho) + "\n... e mais 50 linhas"), std::string::npos) << d;
  EXPECT_EQ(d.find("falha " + std::to_string(kLinhasDesfecho + 1)), std::string::npos);
  muitas.Erros = "";
  for (int i = 1; i <= kLinhasDesfecho; ++i) muitas.Erros += "falha " + std::to_string(i) + "\n";
  EXPECT_EQ(DesfechoApurix(muitas, 60000).Detalhes.find("e mais"), std::string::npos);
}

// The runner passes arguments as they are (no shell reads them), captures both outputs, the exit
// status and the environment it adds, and kills a program that outlives its limit or is cancelled.
TEST(ProgramaApurix, ExecutaProcessoSemShell) {
  auto r = ExecutaProcesso("/bin/sh", {"-c", "printf '%s|%s' \"$1\" \"$VX_TESTE\"; echo erro >&2; exit 3", "sh",
                                       "a b; rm -rf /nada $(x)"},
                           {{"VX_TESTE", "valor"}}, 10000);
  EXPECT_TRUE(r.Iniciou);
  EXPECT_EQ(r.Codigo, 3);
  EXPECT_EQ(r.Saida, "a b; rm -rf /nada $(x)|valor");
  EXPECT_EQ(r.Erros, "erro\n");

  r = ExecutaProcesso("/bin/sleep", {"30"}, {}, 100);
  EXPECT_TRUE(r.Excedeu);
  EXPECT_EQ(r.Sinal, 0);
  int perguntas = 0;
  r = ExecutaProcesso("/bin/sleep", {"30"}, {}, 0, [&] { return ++perguntas > 2; });
  EXPECT_TRUE(r.Cancelado);
  EXPECT_FALSE(r.Excedeu);

  r = ExecutaProcesso("/nao/existe/Apurix", {}, {}, 1000);
  EXPECT_FALSE(r.Iniciou);

  // Output beyond the cap is dropped, and the program is not held up by a full pipe.
  r = ExecutaProcesso("/bin/sh", {"-c", "head -c 300000 /dev/zero"}, {}, 10000, {}, 1000);
  EXPECT_EQ(r.Codigo, 0);
  EXPECT_EQ(r.Saida.size(), 1000u);
}
