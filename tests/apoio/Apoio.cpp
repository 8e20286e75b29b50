/*
 * Builds in-memory disks for tests, reopens them and reads back what they hold. DiscoComMapa lays
 * out the partition chain and DiscoFormatado adds file systems to it, while DiscoInicializado and
 * DiscoComBuracos go through THDD itself. THDD is given a wrapper around a device that the caller
 * keeps, so the same bytes can be opened again after it is gone. A setup step that fails aborts
 * the process, since no test could mean anything on a half-built disk.
 */
#include "tests/apoio/Apoio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include <fmt/format.h>

#include "disk/ApaHeader.h"
#include "disk/Setor0.h"
#include "pfs/montagem/Formato.h"
#include "pfs/particao/TParticao.h"

namespace tessivar {

std::ostream& operator<<(std::ostream& o, const Falha& f) {
    return o << TextoDaFalha(f, Idioma::Portugues);
}

std::ostream& operator<<(std::ostream& o, const std::optional<Falha>& f) {
    return f ? o << *f : o << "(nenhuma)";
}

}  // namespace tessivar

namespace tessivar::teste {

// An empty fragment matches as soon as there is one message; with no messages the answer is false.
bool RelatorGravador::Contem(std::string_view trecho) const {
    for (const auto& m : mensagens)
        if (m.texto.find(trecho) != std::string::npos) return true;
    return false;
}

int RelatorGravador::Erros() const {
    int n = 0;
    for (const auto& m : mensagens) n += m.tipo == Tipo::Erro;
    return n;
}

std::string RelatorGravador::Todas() const {
    std::string t;
    for (const auto& m : mensagens) t += m.texto + "\n";
    return t;
}

namespace {
// Leaves the links and the checksum at zero: DiscoComMapa can fill them only once the whole chain
// is known.
ApaHeader Cabecalho(const std::string& nome, uint32_t inicio, uint32_t setores, uint16_t tipo) {
    ApaHeader h{};
    h.magic = kApaMagic;
    h.DefinirNome(nome);
    h.start = inicio;
    h.length = setores;
    h.type = tipo;
    h.version = kApaVersaoConsole;
    return h;
}
}  // namespace

std::unique_ptr<DispositivoMemoria> DiscoComMapa(uint64_t bytes,
                                                 const std::vector<ParticaoTeste>& particoes) {
    auto d = std::make_unique<DispositivoMemoria>(bytes, "disco de teste");
    std::vector<ApaHeader> cadeia{CabecalhoMbr(PfsTime{})};
    // The first 128 MiB belong to the header that opens the chain, so partitions start at sector
    // 262144.
    uint32_t setor = k128MiB;
    for (const auto& p : particoes) {
        ApaHeader h = Cabecalho(p.nome, setor, p.setores, p.tipo);
        h.subCount = static_cast<uint32_t>(p.subs.size());
        const uint32_t inicioPrincipal = setor;
        setor += p.setores;
        std::vector<ApaHeader> subs;
        // Subs follow their main partition directly. A first partition of 262144 sectors with one
        // sub of the same length puts the main at sector 262144, the sub at 524288 and the next
        // partition at 786432.
        for (size_t k = 0; k < p.subs.size(); ++k) {
            h.subs[k].start = setor;
            h.subs[k].length = p.subs[k];
            ApaHeader s = Cabecalho("", setor, p.subs[k], p.tipo);
            s.flags = 1;
            s.mainStart = inicioPrincipal;
            // Sub numbers start at 1, while the main header's table starts at 0.
            s.subIndex = static_cast<uint32_t>(k + 1);
            subs.push_back(s);
            setor += p.subs[k];
        }
        // The main header is copied into the chain only now, because the loop above was still
        // filling its table of subs.
        cadeia.push_back(h);
        cadeia.insert(cadeia.end(), subs.begin(), subs.end());
    }
    for (size_t i = 0; i < cadeia.size(); ++i) {
        // The last header's `next` is 0, which ends a walk. The first header's `prev` names the
        // last one; when the chain has a single header, that is itself, at sector 0.
        cadeia[i].next = i + 1 < cadeia.size() ? static_cast<uint32_t>(cadeia[i + 1].start) : 0u;
        cadeia[i].prev =
            i > 0 ? static_cast<uint32_t>(cadeia[i - 1].start) : static_cast<uint32_t>(cadeia.back().start);
    }
    for (auto& h : cadeia) {
        // The checksum comes after the links are set, or it would not match the header written.
        ApaChecksum(h);
        if (!d->GravarSetores(uint64_t{h.start} * 512, BytesDe(h))) std::abort();
    }
    return d;
}

std::unique_ptr<DispositivoMemoria> DiscoFormatado(uint64_t bytes,
                                                   const std::vector<ParticaoTeste>& particoes) {
    auto d = DiscoComMapa(bytes, particoes);
    // Used only to find the partitions and their pieces; the writes below go straight to the
    // device.
    Montagem m(*d);
    // Written here as a format writes it: Formatar refuses the console's own partitions.
    for (int i = 0; i < m.hdd->Quantidade(); ++i) {
        const TParticao& p = m.hdd->Particao(i);
        if (!p.EhPfs()) continue;
        std::vector<uint64_t> pedacos;
        // The bound is inclusive because piece 0 is the main partition: two subs give three
        // pieces.
        for (int k = 0; k <= p.QtdSub(); ++k) pedacos.push_back(p.BytesPedaco(static_cast<uint8_t>(k)));
        const EscritasFormato e = PlanejarFormato(pedacos, PfsTimeAgora());
        for (const auto* blocos : {&e.corpo, &e.superblocos})
            for (const BlocoFormato& b : *blocos)
                if (!d->GravarSetores(p.InicioPedaco(b.sub) + b.deslocamento, b.bytes)) std::abort();
    }
    // Counters restart so that a test counts its own transfers, not those of the setup.
    d->ZerarContadores();
    return d;
}

std::unique_ptr<DispositivoMemoria> DiscoInicializado(uint64_t bytes) {
    auto d = std::make_unique<DispositivoMemoria>(bytes, "disco inicializado");
    RelatorGravador r;
    THDD hdd(r);
    // A blank device has no partition map to read, so opening is told to ignore it before
    // Inicializar writes one.
    if (!hdd.AbrirDispositivo(std::make_unique<DispositivoFalho>(*d), Midia::Imagem, Acesso::LeituraEscrita,
                              LeituraMapa::Ignorar) ||
        !hdd.Inicializar())
        std::abort();
    d->ZerarContadores();
    return d;
}

std::unique_ptr<DispositivoMemoria> DiscoComBuracos() {
    auto d = DiscoInicializado(8ull << 30);
    RelatorGravador r;
    THDD hdd(r);
    if (!hdd.AbrirDispositivo(std::make_unique<DispositivoFalho>(*d), Midia::Imagem)) std::abort();
    for (const auto& [nome, mb] : {std::pair{"+A", 1024},
                                   {"+B", 1024},
                                   {"+C", 1024},
                                   {"+D", 1024},
                                   {"+E", 512},
                                   {"+F", 512},
                                   {"+G", 512},
                                   {"+H", 512}})
        if (!hdd.CriarParticao(nome, int64_t{mb} << 20)) std::abort();
    // Closed before other THDD objects open the same bytes, so that no two of them work on the
    // disk at once.
    hdd.Fechar();
    // Every second partition goes, which leaves one in use between any two holes and keeps the
    // holes from touching.
    for (const char* nome : {"+A", "+C", "+E", "+G"}) {
        THDD h(r);
        if (!h.AbrirDispositivo(std::make_unique<DispositivoFalho>(*d), Midia::Imagem) ||
            !h.RemoverParticao(*h.ProcurarParticao(nome)))
            std::abort();
    }
    d->ZerarContadores();
    return d;
}

ApaHeader CabecalhoEm(Dispositivo& d, uint32_t setor) {
    ApaHeader h{};
    // A failed read marks the test as failed but does not stop it; the caller still gets a header.
    if (!d.LerSetores(uint64_t{setor} * 512, BytesDe(h)))
        ADD_FAILURE() << "o setor " << setor << " não pode ser lido";
    return h;
}

std::vector<std::string> DescreverMapa(Dispositivo& d) {
    std::vector<std::string> linhas;
    std::set<uint32_t> vistos;
    for (uint32_t setor = 0;;) {
        ApaHeader h{};
        // A sector already visited ends the walk before it is read again, so a chain that loops
        // still terminates.
        if (!vistos.insert(setor).second || !d.LerSetores(uint64_t{setor} * 512, BytesDe(h))) break;
        std::string nome = h.Nome();
        ApaHeader principal{};
        // A sub has no name of its own and borrows its main partition's, as in "+X/1". If the main
        // header cannot be read, the name stays empty.
        if (nome.empty() && h.flags == 1 && d.LerSetores(uint64_t{h.mainStart} * 512, BytesDe(principal)))
            nome = principal.Nome() + "/" + std::to_string(h.subIndex);
        // 2048 sectors of 512 bytes make 1 MiB, so sector 262144 is shown as 128.
        linhas.push_back(fmt::format("{} {} {}", nome, setor / 2048, static_cast<uint32_t>(h.length) / 2048));
        if (h.next == 0) break;
        setor = h.next;
    }
    return linhas;
}

// `relator` is declared before `hdd` in the struct and is therefore built first and destroyed
// last; THDD is given a reference to it, so that order must stay.
Montagem::Montagem(Dispositivo& d, Midia m, Acesso a) : hdd(std::make_unique<THDD>(*relator)) {
    aberto = static_cast<bool>(hdd->AbrirDispositivo(std::make_unique<DispositivoFalho>(d), m, a));
}

TParticao* Montagem::Particao(const std::string& nome) {
    TParticao* p = hdd->ProcurarParticao(nome);
    return p && p->Montar() ? p : nullptr;
}

namespace {

// The folders made for a test process, removed with everything in them when it ends: one per
// process adds up on a machine that runs the suites again and again.
class PastasDoProcesso {
  public:
    ~PastasDoProcesso() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code erro;
        for (const std::string& p : pastas_) std::filesystem::remove_all(p, erro);
    }
    void Guardar(const std::string& p) { pastas_.push_back(p); }

  private:
    std::vector<std::string> pastas_;
};

}  // namespace

std::string PastaTemporaria() {
    static PastasDoProcesso feitas;
    std::string modelo = (std::filesystem::temp_directory_path() / "tessivar-teste-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `modelo` holds the real path afterwards. Each call
    // makes a new folder.
    if (!::mkdtemp(modelo.data())) std::abort();
    feitas.Guardar(modelo);
    return modelo;
}

std::string ArquivoTemporario(const std::string& nome, const std::vector<std::byte>& conteudo) {
    // One folder serves all calls in the process, so a repeated name overwrites the earlier file.
    static const std::string pasta = PastaTemporaria();
    const std::string caminho = pasta + "/" + nome;
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(conteudo.data()), static_cast<std::streamsize>(conteudo.size()));
    return caminho;
}

std::vector<std::byte> LerArquivo(const std::string& caminho) {
    // A file that cannot be opened yields an empty vector, the same as an empty file.
    std::ifstream f(caminho, std::ios::binary);
    std::vector<char> c((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::byte> r(c.size());
    std::memcpy(r.data(), c.data(), c.size());
    return r;
}

std::vector<std::byte> BytesAleatorios(size_t n, uint32_t semente) {
    // The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on
    // every run.
    std::mt19937 g(semente);
    std::vector<std::byte> r(n);
    for (auto& b : r) b = static_cast<std::byte>(g() & 0xFF);
    return r;
}

std::string ImagemConsole() {
    const std::string origem = TESSIVAR_FIXTURES "/sample.img.zst";
    if (!std::filesystem::exists(origem)) return {};
    const std::string destino = TESSIVAR_BUILD "/sample.img";
    if (!std::filesystem::exists(destino)) {
        // Unpacking under a name with the process id and then renaming keeps test processes
        // running side by side from seeing a half-written image.
        const std::string tmp = destino + ".tmp." + std::to_string(::getpid());
        const std::string cmd = "zstd -q -d --sparse -f '" + origem + "' -o '" + tmp + "'";
        if (std::system(cmd.c_str()) != 0) return {};
        std::filesystem::rename(tmp, destino);
    }
    // Tests open it read-write; each gets its own copy when it writes (see CopiaImagemConsole).
    return destino;
}

std::string ManifestoConsole() {
    return TESSIVAR_FIXTURES "/sample.manifest";
}

}  // namespace tessivar::teste
