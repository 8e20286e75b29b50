// The mount's tree as the kernel drives it, without the kernel: the error numbers programs get,
// when files reach the disk, and what is left when a file is dropped or the mount ends.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "fuse/SistemaArquivos.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Cortes.h"

using namespace tessivar;
using namespace tessivar::teste;
using namespace tessivar::montagem;

namespace {

class Sistema : public ::testing::Test {
  protected:
    void SetUp() override {
        disco_ = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {k128MiB}}, {"+Q", k128MiB, {}}});
        Abrir(OpcoesSistema{"+P", false});
    }
    void Abrir(OpcoesSistema o) {
        s_.reset();
        m_ = std::make_unique<Montagem>(*disco_);
        s_ = std::make_unique<SistemaArquivos>(*m_->hdd, std::move(o));
        ASSERT_TRUE(s_->Preparar());
    }
    // A file made, written, and closed (kept into the open batch); its number.
    uint64_t Arquivo(uint64_t pai, const std::string& nome, const std::vector<std::byte>& bytes) {
        auto c = s_->Criar(pai, nome);
        EXPECT_TRUE(c) << nome << ": " << c.erro();
        if (!c) return 0;
        EXPECT_TRUE(s_->Gravar(c->handle, 0, bytes));
        EXPECT_EQ(s_->Fechar(c->handle), 0);
        return c->entrada.ino;
    }
    uint64_t Pasta(uint64_t pai, const std::string& nome) {
        auto e = s_->CriarPasta(pai, nome);
        EXPECT_TRUE(e) << nome << ": " << e.erro();
        return e ? e->ino : 0;
    }
    std::vector<std::byte> Conteudo(uint64_t ino) {
        auto h = s_->Abrir(ino, false, false);
        EXPECT_TRUE(h);
        std::vector<std::byte> b(1 << 20);
        auto n = s_->Ler(*h, 0, b);
        EXPECT_TRUE(n);
        b.resize(n ? *n : 0);
        EXPECT_EQ(s_->Fechar(*h), 0);
        return b;
    }
    // Every partition's tree as another mount of the disk reads it now.
    Estado NoDisco() {
        Estado e;
        EXPECT_TRUE(LerEstado(*disco_, e));
        return e;
    }
    int Erro(const auto& resposta) { return resposta ? 0 : resposta.erro(); }

    std::unique_ptr<DispositivoMemoria> disco_;
    std::unique_ptr<Montagem> m_;
    std::unique_ptr<SistemaArquivos> s_;
};

// A new file enters its folder when it is closed, and the disk when the batch is written.
TEST_F(Sistema, ArquivoNovoChegaAoDiscoDepoisDeFechadoQuandoOLoteEGravado) {
    const auto bytes = BytesAleatorios(70000, 1);
    auto c = s_->Criar(kInoRaiz, "novo.bin");
    ASSERT_TRUE(c);
    ASSERT_TRUE(s_->Gravar(c->handle, 0, std::span(bytes).first(30000)));
    ASSERT_TRUE(s_->Gravar(c->handle, 30000, std::span(bytes).subspan(30000)));
    EXPECT_FALSE(c->entrada.guardar);  // the kernel asks again: the file may still vanish
    EXPECT_EQ(NoDisco().at("+P").count("/novo.bin"), 0u);
    ASSERT_EQ(s_->Fechar(c->handle), 0);
    EXPECT_TRUE(s_->Pendente());
    EXPECT_EQ(NoDisco().at("+P").count("/novo.bin"), 0u);
    s_->GravarPendentes();
    EXPECT_FALSE(s_->Pendente());
    EXPECT_EQ(NoDisco().at("+P").at("/novo.bin").tamanho, 70000);
    auto e = s_->Procurar(kInoRaiz, "novo.bin");
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->guardar);
    EXPECT_EQ(e->atributos.st_size, 70000);
    EXPECT_EQ(Conteudo(e->ino), bytes);
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

// The error numbers of what programs ask that cannot be done; none of it changes the disk.
TEST_F(Sistema, ErrosQueOsProgramasRecebem) {
    const uint64_t a = Pasta(kInoRaiz, "a");
    const uint64_t f = Arquivo(a, "f", BytesAleatorios(10, 2));
    const uint64_t v = Pasta(kInoRaiz, "v");
    Arquivo(kInoRaiz, "g", BytesAleatorios(20, 3));
    s_->GravarPendentes();
    const Estado antes = NoDisco();
    const struct {
        const char* caso;
        std::function<int()> fazer;
        int esperado;
    } casos[] = {
        {"procurar o que não existe", [&] { return Erro(s_->Procurar(kInoRaiz, "nada")); }, ENOENT},
        {"pasta de nome usado", [&] { return Erro(s_->CriarPasta(kInoRaiz, "a")); }, EEXIST},
        {"arquivo de nome usado", [&] { return Erro(s_->Criar(a, "f")); }, EEXIST},
        {"nome de 256 bytes", [&] { return Erro(s_->Criar(kInoRaiz, std::string(256, 'n'))); }, ENAMETOOLONG},
        {"nome que o console não guarda",
         [&] { return Erro(s_->CriarPasta(kInoRaiz, std::string("x\0y", 3))); }, EINVAL},
        {"destino de link longo demais",
         [&] { return Erro(s_->CriarLink(kInoRaiz, "l", std::string(904, 'x'))); }, ENAMETOOLONG},
        {"rmdir de pasta com algo", [&] { return s_->ExcluirPasta(kInoRaiz, "a"); }, ENOTEMPTY},
        {"rmdir de arquivo", [&] { return s_->ExcluirPasta(kInoRaiz, "g"); }, ENOTDIR},
        {"unlink de pasta", [&] { return s_->Excluir(kInoRaiz, "v"); }, EISDIR},
        {"mover arquivo sobre pasta", [&] { return s_->Mover(kInoRaiz, "g", kInoRaiz, "v", true); }, EISDIR},
        {"mover pasta sobre arquivo", [&] { return s_->Mover(kInoRaiz, "v", kInoRaiz, "g", true); }, ENOTDIR},
        {"mover pasta sobre pasta com algo", [&] { return s_->Mover(kInoRaiz, "v", kInoRaiz, "a", true); },
         ENOTEMPTY},
        {"mover sem substituir", [&] { return s_->Mover(kInoRaiz, "g", a, "f", false); }, EEXIST},
        {"pasta para dentro de si", [&] { return s_->Mover(kInoRaiz, "a", a, "dentro", true); }, EINVAL},
        {"mover o que não existe", [&] { return s_->Mover(kInoRaiz, "nada", a, "x", true); }, ENOENT},
        {"abrir pasta como arquivo", [&] { return Erro(s_->Abrir(v, true, false)); }, EISDIR},
        {"truncar pasta",
         [&] {
             return Erro(s_->MudarAtributos(v, MudancaAtributos{0, {}}));
         },
         EISDIR},
        {"ler link de arquivo", [&] { return Erro(s_->LerLink(f)); }, EINVAL},
        {"número que não é do disco", [&] { return Erro(s_->Atributos(12345)); }, ENOENT},
    };
    for (const auto& c : casos) EXPECT_EQ(c.fazer(), c.esperado) << c.caso;
    s_->GravarPendentes();
    EXPECT_EQ(NoDisco(), antes);
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

// A disk opened for reading: every change is refused with EROFS, and reads go on.
TEST_F(Sistema, DiscoSomenteLeitura) {
    const uint64_t g = Arquivo(kInoRaiz, "g", BytesAleatorios(20, 3));
    const Status fim = s_->Encerrar();
    ASSERT_TRUE(fim) << (fim ? std::string() : TextoDaFalha(fim.falha()));
    s_.reset();
    m_ = std::make_unique<Montagem>(*disco_, Midia::Imagem, Acesso::SomenteLeitura);
    s_ = std::make_unique<SistemaArquivos>(*m_->hdd, OpcoesSistema{"+P", false});
    ASSERT_TRUE(s_->Preparar());
    EXPECT_TRUE(s_->SomenteLeitura());
    EXPECT_EQ(Erro(s_->Criar(kInoRaiz, "x")), EROFS);
    EXPECT_EQ(Erro(s_->CriarPasta(kInoRaiz, "x")), EROFS);
    EXPECT_EQ(Erro(s_->Abrir(g, true, false)), EROFS);
    EXPECT_EQ(s_->Excluir(kInoRaiz, "g"), EROFS);
    EXPECT_EQ(Conteudo(g), BytesAleatorios(20, 3));
}

// A write the partition cannot hold fails with ENOSPC; the file is then never kept, and what it
// took is free again.
TEST_F(Sistema, SemEspacoNenhumArquivoPelaMetade) {
    Abrir(OpcoesSistema{"+Q", false});
    auto livre = s_->EspacoDe(kInoRaiz);
    ASSERT_TRUE(livre);
    const Estado antes = NoDisco();
    auto c = s_->Criar(kInoRaiz, "grande");
    ASSERT_TRUE(c);
    const std::vector<std::byte> mega(1 << 20, std::byte{7});
    int erro = 0;
    for (uint64_t i = 0; i < 200 && !erro; ++i) erro = Erro(s_->Gravar(c->handle, i << 20, mega));
    EXPECT_EQ(erro, ENOSPC);
    EXPECT_EQ(s_->Descarregar(c->handle), ENOSPC);
    s_->Fechar(c->handle);
    EXPECT_EQ(Erro(s_->Procurar(kInoRaiz, "grande")), ENOENT);
    auto depois = s_->EspacoDe(kInoRaiz);
    ASSERT_TRUE(depois);
    EXPECT_EQ(depois->livres, livre->livres);
    s_->GravarPendentes();
    EXPECT_EQ(NoDisco(), antes);
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

// A copy made under a temporary name and renamed over the old file before its last close (as
// rsync does): one file of the new content, the old one's zones free.
TEST_F(Sistema, ArquivoNovoRenomeadoSobreOAntigoAntesDeFechar) {
    Arquivo(kInoRaiz, "alvo", BytesAleatorios(50000, 4));
    auto c = s_->Criar(kInoRaiz, ".alvo.tmp");
    ASSERT_TRUE(c);
    const auto novo = BytesAleatorios(9000, 5);
    ASSERT_TRUE(s_->Gravar(c->handle, 0, novo));
    ASSERT_EQ(s_->Mover(kInoRaiz, ".alvo.tmp", kInoRaiz, "alvo", true), 0);
    ASSERT_EQ(s_->Fechar(c->handle), 0);
    auto e = s_->Procurar(kInoRaiz, "alvo");
    ASSERT_TRUE(e);
    EXPECT_EQ(Conteudo(e->ino), novo);
    EXPECT_EQ(Erro(s_->Procurar(kInoRaiz, ".alvo.tmp")), ENOENT);
    ASSERT_TRUE(s_->Encerrar());
    const Estado disco = NoDisco();
    EXPECT_EQ(disco.at("+P").at("/alvo").tamanho, 9000);
    EXPECT_EQ(disco.at("+P").size(), 2u);  // the root and the file
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

// A file deleted while open: its handle answers ESTALE and its changes are never kept.
TEST_F(Sistema, ExcluidoEnquantoAberto) {
    const uint64_t g = Arquivo(kInoRaiz, "g", BytesAleatorios(20000, 6));
    auto h = s_->Abrir(g, true, false);
    ASSERT_TRUE(h);
    ASSERT_TRUE(s_->Gravar(*h, 20000, BytesAleatorios(30000, 7)));
    ASSERT_EQ(s_->Excluir(kInoRaiz, "g"), 0);
    EXPECT_EQ(Erro(s_->Gravar(*h, 0, BytesAleatorios(10, 8))), ESTALE);
    EXPECT_EQ(Erro(s_->Atributos(g)), ENOENT);
    s_->Fechar(*h);
    Arquivo(kInoRaiz, "depois", BytesAleatorios(100, 9));
    ASSERT_TRUE(s_->Encerrar());
    EXPECT_EQ(NoDisco().at("+P").count("/g"), 0u);
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

// Truncation and times asked for by path (no file open): kept at once.
TEST_F(Sistema, TruncarETempoSemArquivoAberto) {
    const uint64_t g = Arquivo(kInoRaiz, "g", BytesAleatorios(30000, 10));
    auto a = s_->MudarAtributos(g, MudancaAtributos{100, 981173106});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->st_size, 100);
    EXPECT_EQ(a->st_mtim.tv_sec, 981173106);
    ASSERT_TRUE(s_->Encerrar());
    Abrir(OpcoesSistema{"+P", false});
    auto e = s_->Procurar(kInoRaiz, "g");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->atributos.st_size, 100);
    EXPECT_EQ(e->atributos.st_mtim.tv_sec, 981173106);
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

// Many files closed one after the other: the batch reaches the disk each time it holds a round,
// without waiting for a pause, and every file there is whole. (Names of 250 bytes take a sector
// of the folder each: 300 of them are more than a round holds.)
TEST_F(Sistema, LoteGravadoQuandoCheio) {
    const auto bytes = BytesAleatorios(3000, 11);
    for (int i = 0; i < 300; ++i) Arquivo(kInoRaiz, std::to_string(1000 + i) + std::string(246, 'n'), bytes);
    const Estado parcial = NoDisco();
    EXPECT_GT(parcial.at("+P").size(), 100u);
    for (const auto& [caminho, no] : parcial.at("+P"))
        if (caminho != "/") {
            EXPECT_EQ(no.tamanho, 3000) << caminho;
        }
    ASSERT_TRUE(s_->Encerrar());
    EXPECT_EQ(NoDisco().at("+P").size(), 301u);
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

// The end of the mount keeps what was closed and drops a file still being written.
TEST_F(Sistema, EncerrarLargaOQueEstaAberto) {
    Arquivo(kInoRaiz, "fechado", BytesAleatorios(5000, 12));
    auto c = s_->Criar(kInoRaiz, "aberto");
    ASSERT_TRUE(c);
    ASSERT_TRUE(s_->Gravar(c->handle, 0, BytesAleatorios(5000, 13)));
    ASSERT_TRUE(s_->Encerrar());
    const Estado disco = NoDisco();
    EXPECT_EQ(disco.at("+P").count("/fechado"), 1u);
    EXPECT_EQ(disco.at("+P").count("/aberto"), 0u);
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

// The whole disk: a folder per user partition, their totals summed, no move between them.
TEST_F(Sistema, DiscoInteiroUmaPastaPorParticao) {
    Abrir(OpcoesSistema{});
    auto h = s_->AbrirPasta(kInoRaiz);
    ASSERT_TRUE(h);
    auto itens = s_->Listar(*h, 0, true);
    ASSERT_TRUE(itens);
    std::vector<std::string> nomes;
    for (const ItemLista& i : *itens) nomes.push_back(i.nome);
    EXPECT_EQ(nomes, (std::vector<std::string>{".", "..", "+P", "+Q"}));
    auto p = s_->Procurar(kInoRaiz, "+P");
    auto q = s_->Procurar(kInoRaiz, "+Q");
    ASSERT_TRUE(p && q);
    EXPECT_TRUE(S_ISDIR(p->atributos.st_mode));
    Arquivo(p->ino, "x", BytesAleatorios(10, 14));
    EXPECT_EQ(s_->Mover(p->ino, "x", q->ino, "x", true), EXDEV);
    EXPECT_EQ(Erro(s_->CriarPasta(kInoRaiz, "nova")), EPERM);
    auto total = s_->EspacoDe(kInoRaiz), soP = s_->EspacoDe(p->ino), soQ = s_->EspacoDe(q->ino);
    ASSERT_TRUE(total && soP && soQ);
    EXPECT_EQ(total->zonas, soP->zonas + soQ->zonas);
    EXPECT_EQ(total->livres, soP->livres + soQ->livres);
    s_->FecharPasta(*h);
}

}  // namespace
