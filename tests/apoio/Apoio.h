#pragma once

// Helpers shared by the tests: a recording reporter, in-memory disks with an APA chain, and
// remounting.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "disk/DispositivoFalho.h"
#include "disk/DispositivoMemoria.h"
#include "disk/Relator.h"
#include "pfs/particao/THDD.h"
#include "texto/TextosFalha.h"

namespace tessivar {

// Failures in test messages, as a user reads them (in Portuguese).
std::ostream& operator<<(std::ostream& o, const Falha& f);
std::ostream& operator<<(std::ostream& o, const std::optional<Falha>& f);

}  // namespace tessivar

namespace tessivar::teste {

// Keeps every report, in order.
class RelatorGravador : public Relator {
  public:
    enum class Tipo { Erro, Aviso, Informacao };
    struct Mensagem {
        Tipo tipo;
        std::string texto;
    };
    void Erro(std::string_view t) { mensagens.push_back({Tipo::Erro, std::string(t)}); }
    void Aviso(std::string_view t) { mensagens.push_back({Tipo::Aviso, std::string(t)}); }
    void Informacao(std::string_view t) { mensagens.push_back({Tipo::Informacao, std::string(t)}); }
    // Failures, warnings and notes are kept with their codes, and as the Portuguese text a user
    // reads, so that tests can look for either.
    void Falhou(const Falha& f) override {
        falhas.push_back(f);
        Erro(TextoDaFalha(f, Idioma::Portugues));
    }
    void Avisou(const Falha& f) override {
        avisos.push_back(f);
        Aviso(TextoDaFalha(f, Idioma::Portugues));
    }
    void Informou(const Falha& f) override { Informacao(TextoDaFalha(f, Idioma::Portugues)); }

    bool Contem(std::string_view trecho) const;
    int Erros() const;
    std::string Todas() const;
    void Limpar() {
        mensagens.clear();
        falhas.clear();
        avisos.clear();
    }

    std::vector<Mensagem> mensagens;
    std::vector<Falha> falhas;  // the failures reported, with their codes
    std::vector<Falha> avisos;  // the warnings reported, with their codes
};

// A piece of the chain a test builds: a main partition and its sub-partition lengths.
struct ParticaoTeste {
    std::string nome;
    uint32_t setores;
    std::vector<uint32_t> subs;  // lengths in sectors
    uint16_t tipo = 0x0100;
};

inline constexpr uint32_t k128MiB = 262144;  // sectors

// A disk of `bytes` holding "__mbr" (128 MiB, as the console writes it) and then the partitions,
// laid one after the other, with right checksums, sector 0's `prev` naming the last header.
// Nothing is formatted.
std::unique_ptr<DispositivoMemoria> DiscoComMapa(uint64_t bytes, const std::vector<ParticaoTeste>& particoes);

// The same, with every PFS partition formatted.
std::unique_ptr<DispositivoMemoria> DiscoFormatado(uint64_t bytes,
                                                   const std::vector<ParticaoTeste>& particoes);

// A disk of `bytes` initialised as the console initialises one (Inicializar): __mbr, __net,
// __system, __sysconf and __common.
std::unique_ptr<DispositivoMemoria> DiscoInicializado(uint64_t bytes);

// 8 GiB initialised, full, with its free space only in holes of 1 GiB (at 2 GiB), 1 GiB (at 4
// GiB), 512 MiB (at 6 GiB) and 512 MiB (at 7 GiB); +B (1 GiB at 3 GiB), +D (1 GiB), +F and +H
// (512 MiB each) between them, formatted and empty.
std::unique_ptr<DispositivoMemoria> DiscoComBuracos();

// The APA header at that sector, as the disk holds it.
ApaHeader CabecalhoEm(Dispositivo& d, uint32_t setor);

// The chain as a walk from sector 0 finds it, a line a header: "nome início tamanho" (MiB), a
// sub-partition as "+X/k", free space as "__empty". Stops at a header seen before.
std::vector<std::string> DescreverMapa(Dispositivo& d);

// A disk object over a device that the test keeps (through a pass-through wrapper), so that it
// can be closed and opened again on the same bytes.
struct Montagem {
    explicit Montagem(Dispositivo& d, Midia m = Midia::Imagem, Acesso a = Acesso::LeituraEscrita);
    std::unique_ptr<RelatorGravador> relator = std::make_unique<RelatorGravador>();
    std::unique_ptr<THDD> hdd;
    bool aberto = false;
    // The partition of that name, mounted (null when missing or not mountable).
    TParticao* Particao(const std::string& nome);
};

// Writes bytes to a temporary PC file and gives its path.
std::string ArquivoTemporario(const std::string& nome, const std::vector<std::byte>& conteudo);
std::vector<std::byte> LerArquivo(const std::string& caminho);
std::vector<std::byte> BytesAleatorios(size_t n, uint32_t semente);
std::string PastaTemporaria();

// The sample disk a console wrote, unpacked once into the build folder; empty when the shared
// fixtures are absent.
std::string ImagemConsole();
std::string ManifestoConsole();

}  // namespace tessivar::teste
