/*
 * Turns a mounted partition into a map from path to type, size and content hash, so that two
 * states can be compared with ==. LerArvore starts at the root and Ler descends folder by folder,
 * checking the structure on the way and stopping at the first fault. LerManifesto builds the same
 * kind of nodes from a text file, and Descrever prints a tree for test messages.
 */
#include "tests/apoio/Arvore.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "tests/apoio/Sha256.h"

namespace tessivar::teste {

namespace {
Status Ler(TParticao& p, TPasta& pasta, Arvore& a) {
    a[pasta.Caminho] = No{'d', -1, {}};
    // The first two entries are the folder itself and its parent; following them would recurse
    // without end.
    for (int i = 2; i < pasta.Quantidade(); ++i) {
        TEntrada& e = pasta.Entrada(i);
        const std::string caminho = pasta.CaminhoDe(e.Nome);
        // Without this check, a repeated name would silently replace the earlier node in the map.
        if (a.count(caminho)) return Falha(Codigo::Externo).Motivo("nome repetido: " + caminho);
        if (e.Tipo == TipoEntrada::Arquivo) {
            std::vector<std::byte> conteudo;
            if (!e.LerConteudo(conteudo)) return Falha(Codigo::Externo).Motivo("não foi possível ler " + caminho);
            if (conteudo.size() != static_cast<uint64_t>(e.Tamanho))
                return Falha(Codigo::Externo).Motivo("tamanho diferente em " + caminho);
            a[caminho] = No{'f', e.Tamanho, Sha256Hex(conteudo)};
        } else if (e.Tipo == TipoEntrada::Pasta) {
            auto sub = pasta.Subpasta(e);
            if (!p.LerPasta(*sub)) return Falha(Codigo::Externo).Motivo("não foi possível ler a pasta " + caminho);
            // Entry 1 must lead back to the folder being read, by both inode and sub, since an
            // inode number alone does not say which piece it is in.
            if (sub->Entrada(1).Inode != pasta.Inode || sub->Entrada(1).SubParticao != pasta.SubParticao)
                return Falha(Codigo::Externo).Motivo("a pasta " + caminho + " não nomeia a de cima como \"..\"");
            TS_PROPAGAR(Ler(p, *sub, a));
        } else {
            return Falha(Codigo::Externo).Motivo("entrada ilegível " + caminho);
        }
    }
    return Ok();
}
}  // namespace

Resultado<Arvore> LerArvore(TParticao& p) {
    if (!p.Raiz()) return Falha(Codigo::Externo).Motivo("partição não montada");
    TPasta raiz(p, p.Raiz()->Inode, "Root", p.Raiz()->SubParticao, "/");
    if (!p.LerPasta(raiz)) return Falha(Codigo::Externo).Motivo("raiz ilegível");
    Arvore a;
    TS_PROPAGAR(Ler(p, raiz, a));
    return a;
}

std::map<std::string, No> LerManifesto(const std::string& caminho) {
    std::map<std::string, No> m;
    std::ifstream f(caminho);
    std::string linha;
    while (std::getline(f, linha)) {
        std::istringstream campos(linha);
        std::string nome, tamanho, hash, tipo;
        std::getline(campos, nome, '\t');
        std::getline(campos, tamanho, '\t');
        std::getline(campos, hash, '\t');
        std::getline(campos, tipo, '\t');
        // A line with no fourth field gets type '?'. Folders keep size -1 and an empty hash, just
        // as Ler records them, so the nodes compare equal.
        No n{tipo.empty() ? '?' : tipo[0], -1, {}};
        if (n.tipo == 'f') {
            n.tamanho = std::stoll(tamanho);
            n.hash = hash;
        }
        m[nome] = n;
    }
    return m;
}

std::string Descrever(const Arvore& a) {
    std::string t;
    // Eight hash digits are enough to tell files apart by eye; a folder's empty hash simply prints
    // as nothing.
    for (const auto& [c, n] : a) t += fmt::format("{} {} {} {}\n", n.tipo, n.tamanho, n.hash.substr(0, 8), c);
    return t;
}

}  // namespace tessivar::teste
