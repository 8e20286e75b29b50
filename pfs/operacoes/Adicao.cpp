// Adding files, links and folders.
#include <cstring>
#include <optional>

#include "pfs/diario/Lote.h"
#include "pfs/operacoes/Adicao.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/DadosPasta.h"
#include "pfs/pastas/EdicaoPasta.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Nomes.h"
#include "pfs/zonas/Alocacao.h"

namespace tessivar {

namespace {

constexpr uint64_t kZonasPorGravacao = 128;  // 1 MiB

// The new inode's zone, its extra descriptors and the file's content over its data runs, whole
// zones at a time (the tail of the last zone zeroed), `progresso` once per sector of content. It
// all goes straight to the disk: nothing names these zones until the folder's record does, in a
// later round of the log. When the data follows the inode's zone, the two go in one transfer.
Status GravarArquivoNovo(TParticao& p, FonteConteudo& origem, const Alocacao& a, InodeMontado& m,
                         const Progresso& progresso) {
    for (PfsDescritor& d : m.descritores)
        TS_PROPAGAR(p.GravarDados(d.segments[0].sub, uint64_t{d.segments[0].zone} * kBytesZona, BytesDe(d)));
    std::vector<std::byte> inode = ZonaDoInode(m.inode);
    const bool junto =
        !a.dados.empty() && a.dados[0].sub == a.inode.sub && a.dados[0].zone == a.inode.zone + 1;
    if (!junto) TS_PROPAGAR(p.GravarDados(a.inode.sub, uint64_t{a.inode.zone} * kBytesZona, inode));
    std::vector<std::byte> buffer;
    uint64_t restante = origem.Tamanho();
    for (const PfsSegment& run : a.dados) {
        for (uint64_t feito = 0; feito < run.count;) {
            TS_PROPAGAR(p.Disco().VerificarInterrupcao());
            const uint64_t zonas = std::min<uint64_t>(kZonasPorGravacao, run.count - feito);
            const uint64_t cabeca = inode.empty() || !junto ? 0 : kBytesZona;
            // Only what the content does not cover is zeroed: the rest of the inode's zone and the
            // tail of the last zone. The content is read over the rest as it is.
            buffer.resize(cabeca + zonas * kBytesZona);
            const uint64_t bytes = std::min<uint64_t>(zonas * kBytesZona, restante);
            if (cabeca) {
                std::copy(inode.begin(), inode.end(), buffer.begin());
                std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(inode.size()),
                          buffer.begin() + static_cast<std::ptrdiff_t>(cabeca), std::byte{0});
            }
            std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(cabeca + bytes), buffer.end(), std::byte{0});
            TS_PROPAGAR(origem.LerSeguintes(std::span(buffer).subspan(cabeca, bytes)));
            restante -= bytes;
            TS_PROPAGAR(p.GravarDados(run.sub, (uint64_t{run.zone} + feito) * kBytesZona - cabeca, buffer));
            inode.clear();
            if (progresso)
                for (uint64_t s = 0; s < zonas * kSetoresZona; ++s) progresso();
            feito += zonas;
        }
    }
    return Ok();
}

// A new inode without content to write with it (a folder, a link), and its descriptors.
Status GravarInodeNovo(TParticao& p, InodeMontado& m) {
    for (PfsDescritor& d : m.descritores)
        TS_PROPAGAR(p.GravarDados(d.segments[0].sub, uint64_t{d.segments[0].zone} * kBytesZona, BytesDe(d)));
    return p.GravarDados(m.inode.location.sub, uint64_t{m.inode.location.zone} * kBytesZona,
                         ZonaDoInode(m.inode));
}

}  // namespace

void PreencherInodeNovo(PfsInode& i, uint16_t mode, uint16_t attributes, const PfsTime& agora) {
    i.mode = mode;
    i.attributes = attributes;
    i.owner = 0xFFFF;
    i.group = 0xFFFF;
    i.modifiedTime = i.createdTime = i.thirdTime = agora;
}

namespace {

// A new entry: the record to add, or the record of the file it replaces.
struct Destino {
    RegistroPasta registro;
    std::optional<RegistroNaPasta> substituido;
};

// Zones the replaced file frees: none while another record still names its inode.
Resultado<std::vector<PfsSegment>> ZonasDoSubstituido(TParticao& p, const RegistroNaPasta& r) {
    auto referencias = p.Pastas().Referencias(p, r.reg.inode, r.reg.sub);
    if (!referencias) return referencias.falha();
    if (*referencias > 1) return std::vector<PfsSegment>{};
    auto inode = CarregarInode(p, r.reg.inode, r.reg.sub);
    if (!inode) return inode.falha();
    auto segmentos = LerSegmentosParaMudar(p, *inode);
    if (!segmentos) return segmentos.falha();
    return ZonasDoInode(*inode, *segmentos);
}

// Allocates, writes the new inode's zones through `gravar` (straight to the disk, as nothing
// names them yet), then, in one round, marks the zones and adds the folder's record, or switches
// the replaced file's record to the new inode; the replaced file's zones are freed after that.
// The record's position.
template <class Gravar>
Resultado<uint32_t> Criar(TPasta& pasta, PastaMontada& m, Destino& destino, uint64_t tamanho, Gravar gravar) {
    TParticao& p = *pasta.Particao;
    TS_PROPAGAR(m.Alteravel());
    auto a = EscolherZonas(p, tamanho);
    if (!a) return a.falha();
    std::vector<PfsSegment> antigas;
    if (destino.substituido) {
        auto z = ZonasDoSubstituido(p, *destino.substituido);
        if (!z) return z.falha();
        antigas = std::move(*z);
    }
    TS_PROPAGAR(gravar(*a));
    RegistroPasta& r = destino.registro;
    r.inode = a->inode.zone;
    r.sub = a->inode.sub;
    PassoLote passo(p);
    TS_PROPAGAR(MarcarZonasParticao(p, a->TodasAsZonas(), true));
    uint32_t posicao = 0;
    if (destino.substituido) {
        posicao = destino.substituido->posicao;
        TS_PROPAGAR(m.Trocar(p, posicao, r.inode, r.sub, r.kind));
        p.Pastas().Contar(destino.substituido->reg.inode, destino.substituido->reg.sub, -1);
    } else {
        auto pos = m.Inserir(p, r);
        if (!pos) return pos.falha();
        posicao = *pos;
    }
    p.Pastas().Contar(r.inode, r.sub, +1);
    passo.FecharGrupo(Divisao::Atomica);
    TS_PROPAGAR(MarcarZonasParticao(p, antigas, false));
    passo.FecharGrupo(Divisao::Divisivel);
    TS_PROPAGAR(passo.Concluir());
    return posicao;
}

// The failure of an add as the user reads it: what could not be added, then why; for a full
// partition the allocator's words first, then the sizes. It names the path it would have had.
Falha FalhaDeAdicao(const Contexto& acao, const std::string& caminho, const Falha& f, bool arquivo) {
    Falha r = EmContexto(acao, f);
    if (r.caminho.empty()) r.caminho = caminho;
    if (f.ClasseDaFalha() == Classe::SemEspaco && arquivo)
        r = EmContexto(Contexto(Etapa::AlocarBlocos), std::move(r));
    return r;
}

Contexto NaPasta(Etapa etapa, const TPasta& pasta, const std::string& nome) {
    return std::move(Contexto(etapa).Nome(nome).Caminho(pasta.Caminho).Particao(pasta.Particao->Nome()));
}

// The entry object for a record just added, or just switched to a new inode.
TEntrada& Acompanhar(TPasta& pasta, uint64_t versao, const PastaMontada& m, const Destino& d,
                     uint32_t posicao) {
    TEntrada* e = nullptr;
    if (d.substituido)
        for (auto& x : pasta.Entradas)
            if (x->Nome == d.registro.nome) e = x.get();
    if (!e) {
        pasta.AdicionarEntrada(std::make_unique<TEntrada>(*pasta.Particao));
        e = pasta.Entradas.back().get();
    }
    e->Nome = d.registro.nome;
    e->Inode = d.registro.inode;
    e->SubParticao = d.registro.sub;
    e->KindRegistro = d.registro.kind;
    e->Posicao = posicao;
    AcompanharVersao(pasta, versao, m);
    return *e;
}

}  // namespace

namespace {

// The record for a new entry of that name, by the caller's choice when the name is taken; the
// name is empty when the entry is skipped.
Status EscolherDestino(TParticao& p, PastaMontada& m, const std::string& nome, uint8_t kind,
                       Existente existente, Destino& destino) {
    destino.registro.inode = 0;
    destino.registro.sub = 0;
    destino.registro.kind = kind;
    destino.registro.nome = nome;
    destino.substituido = m.Procurar(nome);
    if (!destino.substituido) return Ok();
    switch (existente) {
        case Existente::Pular:
            destino.registro.nome.clear();
            return Ok();
        case Existente::Recusar:
            return Falha(Codigo::EntradaExistente);
        case Existente::ManterOsDois:
            destino.registro.nome =
                NomeLivre(nome, [&](const std::string& n) { return m.Procurar(n).has_value(); });
            destino.substituido.reset();
            return Ok();
        case Existente::Substituir:
            break;
    }
    auto anterior = CarregarInode(p, destino.substituido->reg.inode, destino.substituido->reg.sub);
    if (!anterior || TipoDe(*anterior) == TipoEntrada::Pasta) return Falha(Codigo::ExistenteNaoEhArquivo);
    return Ok();
}

Status PodeAcrescentarEm(TPasta& pasta, const std::string& nome) {
    if (pasta.Danificada) return Falha(Codigo::PastaDanificada).Caminho(pasta.Caminho);
    return ValidarNomeEntrada(nome);
}

// An add under way: what it is (the context its failures get), its mounted folder, the record it
// adds and the folder's version before it.
struct Adicao {
    // `arquivo`: a full partition is said as for a file.
    Adicao(TPasta& p, Etapa etapa, const std::string& nome, bool arq)
        : pasta(p), acao(NaPasta(etapa, p, nome)), caminho(p.CaminhoDe(nome)), arquivo(arq) {}

    TPasta& pasta;
    Contexto acao;
    std::string caminho;
    bool arquivo;
    PastaMontada* m = nullptr;
    Destino destino;
    uint64_t versao = 0;

    Falha Falhou(const Falha& f) const { return FalhaDeAdicao(acao, caminho, f, arquivo); }

    // What every add begins with: the name checked, the folder, the record by the caller's
    // choice when the name is taken (its name empty when the entry is skipped).
    Status Iniciar(const std::string& nome, uint8_t kind, Existente existente) {
        TS_PROPAGAR(PodeAcrescentarEm(pasta, nome));
        auto montada = PastaDe(pasta);
        if (!montada) return montada.falha();
        m = *montada;
        versao = m->Versao();
        return EscolherDestino(*pasta.Particao, *m, nome, kind, existente, destino);
    }

    // Allocates and writes the entry through `gravar`, adds its record; the entry object.
    template <class Gravar>
    Resultado<TEntrada*> Concluir(uint64_t tamanho, Gravar gravar) {
        auto posicao = Criar(pasta, *m, destino, tamanho, gravar);
        if (!posicao) return posicao.falha();
        return &Acompanhar(pasta, versao, *m, destino, *posicao);
    }
};

}  // namespace

Status AdicionarArquivoDe(TPasta& pasta, const std::string& nome, const AbrirFonte& abrir,
                          Existente existente, const Progresso& progresso) {
    const ExclusaoDisco exclusao(pasta.Particao->Disco());
    TParticao& p = *pasta.Particao;
    Adicao ad(pasta, Etapa::Adicionar, nome, true);
    if (auto s = ad.Iniciar(nome, kKindArquivo, existente); !s) return ad.Falhou(s.falha());
    if (ad.destino.registro.nome.empty()) return Ok();
    auto aberta = abrir();
    if (!aberta) return ad.Falhou(aberta.falha());
    FonteConteudo& origem = **aberta;
    const PfsTime agora = PfsTimeAgora(), modificacao = origem.Modificacao();
    auto e = ad.Concluir(origem.Tamanho(), [&](const Alocacao& a) -> Status {
        InodeMontado im = MontarInode(a, origem.Tamanho());
        PreencherInodeNovo(im.inode, kModoArquivoNovo, kAtributosArquivoNovo, agora);
        // The source's modification time is kept: the date shown and the console's own.
        im.inode.modifiedTime = im.inode.thirdTime = modificacao;
        return GravarArquivoNovo(p, origem, a, im, progresso);
    });
    if (!e) return ad.Falhou(e.falha());
    (*e)->Tipo = TipoEntrada::Arquivo;
    (*e)->Tamanho = static_cast<int64_t>(origem.Tamanho());
    (*e)->Criacao = ParaDataHora(agora).value_or(0);
    (*e)->Modificacao = ParaDataHora(modificacao).value_or(0);
    return Ok();
}

Status AdicionarLink(TPasta& pasta, const std::string& nome, const std::string& alvo, Existente existente) {
    const ExclusaoDisco exclusao(pasta.Particao->Disco());
    TParticao& p = *pasta.Particao;
    Adicao ad(pasta, Etapa::AdicionarLink, nome, false);
    if (alvo.empty() || alvo.size() > kMaxAlvoLink || alvo.find('\0') != std::string::npos) {
        if (auto s = PodeAcrescentarEm(pasta, nome); !s) return ad.Falhou(s.falha());
        return ad.Falhou(Falha(Codigo::AlvoDeTamanhoInvalido).Bytes(alvo.size()).Maximo(kMaxAlvoLink));
    }
    if (auto s = ad.Iniciar(nome, kKindLink, existente); !s) return ad.Falhou(s.falha());
    if (ad.destino.registro.nome.empty()) return Ok();
    const PfsTime agora = PfsTimeAgora();
    auto e = ad.Concluir(0, [&](const Alocacao& a) -> Status {
        InodeMontado im = MontarInode(a, 0);
        PreencherInodeNovo(im.inode, kModoLink | 0x1FF, 0, agora);
        GuardarAlvoLink(im.inode, alvo);
        return GravarInodeNovo(p, im);
    });
    if (!e) return ad.Falhou(e.falha());
    (*e)->Tipo = TipoEntrada::Link;
    (*e)->Tamanho = 0;
    (*e)->Criacao = (*e)->Modificacao = ParaDataHora(agora).value_or(0);
    (*e)->Alvo = alvo;
    return Ok();
}

Status CriarPastaEm(TPasta& pasta, const std::string& nome) {
    const ExclusaoDisco exclusao(pasta.Particao->Disco());
    TParticao& p = *pasta.Particao;
    Adicao ad(pasta, Etapa::CriarPasta, nome, false);
    if (auto s = ad.Iniciar(nome, kKindPasta, Existente::Recusar); !s) return ad.Falhou(s.falha());
    const PfsTime agora = PfsTimeAgora();
    auto e = ad.Concluir(512, [&](const Alocacao& a) -> Status {
        const std::vector<RegistroPasta> registros{{a.inode.zone, a.inode.sub, kKindPasta, "."},
                                                   {pasta.Inode, pasta.SubParticao, kKindPasta, ".."}};
        const auto dados = SerializarPasta(registros, 512);
        TS_PROPAGAR(p.GravarDados(a.dados[0].sub, uint64_t{a.dados[0].zone} * kBytesZona, dados));
        InodeMontado im = MontarInode(a, 512);
        PreencherInodeNovo(im.inode, kModoPasta | 0x1FF, 0xA0, agora);
        return GravarInodeNovo(p, im);
    });
    if (!e) return ad.Falhou(e.falha());
    (*e)->Tipo = TipoEntrada::Pasta;
    (*e)->Tamanho = 512;
    (*e)->Criacao = (*e)->Modificacao = ParaDataHora(agora).value_or(0);
    return Ok();
}

Status TPasta::CriarPasta(const std::string& nome) {
    const ExclusaoDisco exclusao(Particao->Disco());
    TS_PROPAGAR(Particao->PodeAlterar());
    if (auto s = CriarPastaEm(*this, nome); !s) {
        Falha f = s.falha();
        if (f.caminho.empty()) f.caminho = CaminhoDe(nome);
        return Particao->Relatar(std::move(f));
    }
    return Ok();
}

}  // namespace tessivar
