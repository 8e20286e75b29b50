// The repair of one partition's file system: what the walk finds, mended in memory, then written.
#include "checker/ReparoParticao.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "checker/VerificadorArvore.h"
#include "checker/VerificadorColeta.h"
#include "checker/VerificadorZonas.h"
#include "pfs/diario/Diario.h"
#include "pfs/diario/Lote.h"
#include "pfs/montagem/Redimensionar.h"
#include "pfs/operacoes/Adicao.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/pastas/DadosPasta.h"
#include "pfs/pastas/PastaMontada.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/Nomes.h"
#include "pfs/registros/ValidacaoSuperbloco.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/InodeEditavel.h"
#include "pfs/zonas/LeituraInodes.h"
#include "pfs/zonas/TFPS_Bitmap.h"

namespace tessivar {

namespace {

// Zones of leaks examined for inodes that no folder names, at most, in each piece.
constexpr uint64_t kMaxZonasProcuradas = 65536;
const std::string kPerdidos = "lost+found";

Resultado<PfsSuperblock> LerSuperbloco(TParticao& p) {
    std::array<std::byte, 1024> bloco{};
    TS_PROPAGAR(p.LerPedaco(0, uint64_t{Layout::kZonaSuperbloco} * kBytesZona, bloco));
    return RegistroDe<PfsSuperblock>(bloco);
}

std::string TextoZonas(uint64_t zona, uint64_t quantidade) {
    return quantidade == 1 ? fmt::format("a zona {}", zona)
                           : fmt::format("as zonas {} a {}", zona, zona + quantidade - 1);
}

// Runs of at most 65,535 zones over the zones of [de, ate) for which `escolhe` holds.
template <class Escolhe>
std::vector<PfsSegment> Corridas(uint8_t sub, uint64_t de, uint64_t ate, Escolhe&& escolhe) {
    std::vector<PfsSegment> r;
    for (uint64_t z = de; z < ate; ++z) {
        if (!escolhe(z)) continue;
        if (!r.empty() && r.back().zone + r.back().count == z && r.back().count < 0xFFFF)
            r.back().count = static_cast<uint16_t>(r.back().count + 1);
        else
            r.push_back(PfsSegment::De(static_cast<uint32_t>(z), sub, 1));
    }
    return r;
}

uint64_t Zonas(const std::vector<PfsSegment>& runs) {
    uint64_t n = 0;
    for (const PfsSegment& s : runs) n += s.count;
    return n;
}

uint8_t KindDe(TipoInode t) {
    switch (t) {
        case TipoInode::Pasta:
            return kKindPasta;
        case TipoInode::Arquivo:
            return kKindArquivo;
        case TipoInode::Link:
            return kKindLink;
        case TipoInode::Desconhecido:
            break;
    }
    return 0;
}

}  // namespace

ReparoParticao::ReparoParticao(const TParticao& original, std::vector<LinhaReparo>& linhas)
    : original_(original), linhas_(linhas) {}

ReparoParticao::~ReparoParticao() = default;

void ReparoParticao::Sim(std::string onde, std::string texto) {
    linhas_.push_back({true, std::move(onde), std::move(texto)});
}

void ReparoParticao::Nao(std::string onde, std::string texto) {
    linhas_.push_back({false, std::move(onde), std::move(texto)});
}

void ReparoParticao::RegistroInconfiavel(LocalInode pasta, uint32_t posicao, const std::string& caminho) {
    registros_.push_back({pasta, posicao, caminho});
}

void ReparoParticao::NomeRepetido(LocalInode pasta, const std::string& nome, const std::string& caminho) {
    nomes_.push_back({pasta, nome, caminho});
}

void ReparoParticao::PaiErrado(LocalInode pasta, LocalInode pai, const std::string& caminho) {
    pais_.push_back({pasta, pai, caminho});
}

void ReparoParticao::PastaIncompleta(LocalInode, const std::string& caminho) {
    if (incompleta_.empty()) incompleta_ = caminho;
}

void ReparoParticao::ZonasDuplas(uint8_t sub, uint64_t zona, uint64_t quantidade, const DonoZonas& anterior,
                                 const DonoZonas& novo, const std::string& textoAnterior,
                                 const std::string& textoNovo) {
    const bool anteriorCopia = novo.parte != DonoZonas::Parte::Dados && anterior.parte == DonoZonas::Parte::Dados;
    duplas_.push_back({sub, zona, quantidade, anteriorCopia ? anterior : novo,
                       anteriorCopia ? textoAnterior : textoNovo});
}

// Why the partition cannot be written by the repair; empty when it can.
std::string ReparoParticao::PorQueNao() {
    if (p_->Sobreposicao())
        return "o diário do PFS tem entradas por reaplicar; depois de uma alteração qualquer da partição, "
               "que as reaplica, repare de novo";
    auto sb = LerSuperbloco(*p_);
    if (!sb) return sb.falha().texto;
    if (!DiarioNoLugar(*p_, *sb) || sb->logArea.zone != Layout::ZonaLog(p_->BytesPedaco(0)))
        return "o superbloco não põe o diário do PFS onde o layout o põe; nada é gravado nela";
    auto d = LerDiario(*p_);
    if (!d) return d.falha().texto;
    if (!d->limpo)
        return "o cabeçalho do diário do PFS não é o de um diário limpo; depois de uma alteração qualquer da "
               "partição, que o refaz, repare de novo";
    return {};
}

PfsSegment ReparoParticao::Raiz() const {
    return PfsSegment::De(p_->Raiz()->Inode, p_->Raiz()->SubParticao, 1);
}

void ReparoParticao::Caminhar(MapaZonas& zonas, ObservadorVerificacao* observador) {
    RelatorioVerificacao descartado;
    Coleta c(descartado);
    VerificarArvore(*p_, Raiz().zone, Raiz().sub, zonas, c, observador);
}

Resultado<PastaMontada*> ReparoParticao::Pasta(LocalInode pasta) {
    auto m = p_->Pastas().Obter(*p_, pasta.zona, pasta.sub);
    if (!m) return m.falha();
    TS_PROPAGAR((*m)->Alteravel());
    return *m;
}

void ReparoParticao::Planejar() {
    if (original_.Estado() == EstadoParticao::Indisponivel || original_.PedacoForaDoDisco()) return;
    p_ = original_.MesmosPedacos();
    if (!p_->MontarParaReparo() || !p_->Raiz()) return;  // the check says why
    if (const std::string motivo = PorQueNao(); !motivo.empty()) {
        Nao(Legivel(p_->Nome()), motivo);
        return;
    }
    p_->DefinirEstado(EstadoParticao::Montada, "");
    p_->ReterDados();
    lote_ = std::make_unique<Lote>(*p_);
    marcadas_.assign(p_->QtdSub() + 1u, 0);
    Superbloco();
    {
        MapaZonas zonas(*p_);
        Caminhar(zonas, this);
        MarcarPossuidas(zonas);
        Registros();
        Pais();
        Nomes();
        Duplas();
        Orfaos(zonas);
    }
    Bitmaps();
    lote_->FecharGrupo(Divisao::Atomica);
}

bool ReparoParticao::Muda() const {
    return lote_ && (lote_->BlocosPendentes() > 0 || !copias_.empty() || !p_->Retidos().empty());
}

void ReparoParticao::Superbloco() {
    auto sb = LerSuperbloco(*p_);
    if (!sb || sb->subCount >= p_->QtdSub()) return;
    const std::string onde = Legivel(p_->Nome()) + ", superbloco";
    if (Status s = GravarQtdSubNoSuperbloco(*p_, p_->QtdSub()); !s) return Nao(onde, s.falha().texto);
    lote_->FecharGrupo(Divisao::Atomica);
    Sim(onde, fmt::format("o sistema de arquivos passa a abranger {}, como o mapa APA (contava {})",
                          Quantos(p_->QtdSub(), "sub-partição", "sub-partições"),
                          static_cast<uint32_t>(sb->subCount)));
}

// Zones in use that a bitmap shows free are marked first: nothing allocated by the repair may
// take them.
void ReparoParticao::MarcarPossuidas(const MapaZonas& zonas) {
    for (int k = 0; k <= p_->QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        TFPS_Bitmap* b = p_->Bitmap(sub);
        auto bits = b ? b->Carregar() : Resultado<std::vector<uint8_t>>(Falha{"sem bitmap"});
        if (!bits) continue;  // the check reports it
        std::vector<PfsSegment> marcar;
        zonas.ParaCadaPossuida(sub, [&](uint64_t de, uint64_t ate) {
            const auto novas = Corridas(sub, de, std::min(ate, b->Zonas()),
                                        [&](uint64_t z) { return !BitUsado(*bits, z); });
            marcar.insert(marcar.end(), novas.begin(), novas.end());
        });
        if (marcar.empty()) continue;
        if (Status s = MarcarZonasParticao(*p_, marcar, true); !s) {
            Nao(OndePedaco(*p_, sub), s.falha().texto);
            continue;
        }
        marcadas_[sub] += Zonas(marcar);
    }
    lote_->FecharGrupo(Divisao::Divisivel);
}

void ReparoParticao::Registros() {
    for (const Registro& r : registros_) {
        auto m = Pasta(r.pasta);
        auto reg = m ? (*m)->Em(r.posicao) : std::optional<RegistroNaPasta>{};
        if (!reg) {
            Nao(r.caminho, m ? "o registro não está mais onde foi lido" : m.falha().texto);
            continue;
        }
        if (Status s = (*m)->Remover(*p_, r.posicao); !s) {
            Nao(r.caminho, s.falha().texto);
            continue;
        }
        lote_->FecharGrupo(Divisao::Atomica);
        Sim(r.caminho, fmt::format("o registro, que nomeava um inode que não pode ser lido (zona {} da "
                                   "sub-partição {}), foi removido",
                                   reg->reg.inode, reg->reg.sub));
    }
}

void ReparoParticao::Pais() {
    for (const Pai& x : pais_) {
        auto m = Pasta(x.pasta);
        if (!m) {
            Nao(x.caminho, m.falha().texto);
            continue;
        }
        const auto regs = (*m)->Registros();
        if (regs.size() < 2 || regs[1].reg.nome != "..") {
            Nao(x.caminho, "a pasta não tem o registro \"..\" no seu lugar");
            continue;
        }
        if (Status s = (*m)->Trocar(*p_, regs[1].posicao, x.pai.zona, x.pai.sub, kKindPasta); !s) {
            Nao(x.caminho, s.falha().texto);
            continue;
        }
        lote_->FecharGrupo(Divisao::Atomica);
        Sim(x.caminho, fmt::format("o registro \"..\" passou a nomear a pasta de cima (zona {} da sub-partição {})",
                                   x.pai.zona, x.pai.sub));
    }
}

void ReparoParticao::Nomes() {
    for (const Nome& x : nomes_) {
        auto m = Pasta(x.pasta);
        if (!m) {
            Nao(x.caminho, m.falha().texto);
            continue;
        }
        // The first record of the name is the one the console serves: each later one gets a free name.
        for (;;) {
            std::vector<RegistroNaPasta> mesmos;
            for (const RegistroNaPasta& r : (*m)->Registros())
                if (r.reg.nome == x.nome) mesmos.push_back(r);
            if (mesmos.size() < 2) break;
            const std::string novo =
                NomeLivre(x.nome, [&](const std::string& n) { return (*m)->Procurar(n).has_value(); });
            if (auto pos = (*m)->Renomear(*p_, mesmos[1].posicao, novo); !pos) {
                Nao(x.caminho, pos.falha().texto);
                break;
            }
            lote_->FecharGrupo(Divisao::Atomica);
            Sim(x.caminho, fmt::format("o segundo registro chamado \"{}\" passou a se chamar \"{}\"",
                                       Legivel(x.nome), Legivel(novo)));
        }
    }
}

// The later owner of zones owned twice gets its own copy of each run that holds them: a run of as
// many free zones, its data copied there, its segment entry naming them.
void ReparoParticao::Duplas() {
    std::map<std::pair<uint8_t, uint32_t>, std::vector<const Dupla*>> porInode;
    for (const Dupla& d : duplas_) {
        if (d.quem.parte == DonoZonas::Parte::Dados) {
            porInode[{d.quem.inode.sub, d.quem.inode.zona}].push_back(&d);
            continue;
        }
        Nao(OndeZonas(*p_, d.sub, d.zona, d.quantidade),
            fmt::format("{} fica sobre zonas de outro dono; um inode ou um descritor de segmentos não é mudado "
                        "de lugar",
                        d.texto));
    }
    for (const auto& [chave, duplas] : porInode) {
        const std::string& quem = duplas.front()->texto;
        auto inode = CarregarInode(*p_, chave.second, chave.first);
        auto segmentos = inode ? SegmentosDoInode(*p_, *inode) : Resultado<SegmentosInode>(inode.falha());
        if (!segmentos) {
            Nao(quem, segmentos.falha().texto);
            continue;
        }
        InodeEditavel editavel(*inode, *segmentos);
        bool mudou = false;
        for (const PfsSegment& run : segmentos->dados) {
            const bool sobre = std::any_of(duplas.begin(), duplas.end(), [&](const Dupla* d) {
                return d->sub == run.sub && d->zona < uint64_t{run.zone} + run.count &&
                       uint64_t{run.zone} < d->zona + d->quantidade;
            });
            if (!sobre) continue;
            const std::string onde = OndeZonas(*p_, run.sub, run.zone, run.count);
            auto nova = ProximaCorrida(*p_, run.count);
            if (!nova || nova->count < run.count) {
                Nao(onde, fmt::format("{}: não há {} zonas livres seguidas para a cópia", quem,
                                      static_cast<uint16_t>(run.count)));
                continue;
            }
            const std::vector<PfsSegment> novas{*nova};
            if (Status s = MarcarZonasParticao(*p_, novas, true); !s) {
                Nao(onde, s.falha().texto);
                continue;
            }
            if (Status s = editavel.TrocarCorrida(run, *nova); !s) {
                Nao(onde, s.falha().texto);
                continue;
            }
            // A folder's data is metadata, written through the log with the rest; a file's is
            // copied when the repair writes.
            if (TipoDe(*inode) == TipoInode::Pasta) {
                if (Status s = CopiarPeloDiario(run, *nova); !s) {
                    Nao(onde, s.falha().texto);
                    continue;
                }
            } else {
                copias_.push_back({run, *nova});
            }
            mudou = true;
            const bool uma = run.count == 1;
            Sim(onde, fmt::format("{}: {}, que também {} de outro dono, {} para {} da sub-partição {}", quem,
                                  TextoZonas(run.zone, run.count), uma ? "é" : "são",
                                  uma ? "foi copiada" : "foram copiadas", TextoZonas(nova->zone, nova->count),
                                  nova->sub));
        }
        if (!mudou) continue;
        if (Status s = editavel.Gravar(*p_); !s) Nao(quem, s.falha().texto);
        lote_->FecharGrupo(Divisao::Atomica);
    }
}

Status ReparoParticao::CopiarPeloDiario(const PfsSegment& de, const PfsSegment& para) {
    std::vector<std::byte> zona(kBytesZona);
    for (uint32_t z = 0; z < de.count; ++z) {
        TS_PROPAGAR(p_->LerPedaco(de.sub, (uint64_t{de.zone} + z) * kBytesZona, zona));
        TS_PROPAGAR(p_->GravarMeta(para.sub, (uint64_t{para.zone} + z) * kBytesZona, zona));
    }
    return Ok();
}

// Sound inodes in zones marked used that nothing owns, whose own zones nothing owns either, are
// linked into /lost+found; those that another one names (a folder's entries) come with it.
void ReparoParticao::Orfaos(const MapaZonas& zonas) {
    struct Orfao {
        LocalInode local;
        PfsInode inode;
        SegmentosInode segmentos;
    };
    std::vector<Orfao> orfaos;
    for (int k = 0; k <= p_->QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        TFPS_Bitmap* b = p_->Bitmap(sub);
        auto bits = b ? b->Carregar() : Resultado<std::vector<uint8_t>>(Falha{"sem bitmap"});
        if (!bits) continue;
        std::vector<LocalInode> locais;
        const uint64_t zonasComBit = std::min(b->Zonas(), p_->ZonasPedaco(sub));
        for (uint64_t z = zonas.Reservadas(sub, *bits); z < zonasComBit; ++z) {
            if (!BitUsado(*bits, z) || zonas.AlgumaPossuida(sub, z, z + 1)) continue;
            if (locais.size() == kMaxZonasProcuradas) {
                Nao(OndePedaco(*p_, sub),
                    fmt::format("mais de {} zonas marcadas não têm dono; só as primeiras foram examinadas em busca "
                                "de inodes que nenhuma pasta nomeia",
                                kMaxZonasProcuradas));
                break;
            }
            locais.push_back({static_cast<uint32_t>(z), sub});
        }
        LeitorInodes leitor(*p_, locais);
        for (size_t i = 0; i < locais.size(); ++i) {
            const BlocoInode& lido = leitor.Bloco(i);
            Violacoes v;
            if (!lido.lugar || !lido.leitura || !ValidarRegistroInode(lido.inode, locais[i].zona, sub, v) ||
                KindDe(TipoDe(lido.inode)) == 0)
                continue;
            auto segmentos = SegmentosDoInode(*p_, lido.inode);
            if (!segmentos) continue;
            const auto suas = ZonasDoInode(lido.inode, *segmentos);
            const bool livres = std::none_of(suas.begin(), suas.end(), [&](const PfsSegment& s) {
                return zonas.AlgumaPossuida(s.sub, s.zone, uint64_t{s.zone} + s.count);
            });
            if (livres) orfaos.push_back({locais[i], lido.inode, std::move(*segmentos)});
        }
    }
    // Those a folder among them names are not linked on their own.
    std::set<std::pair<uint8_t, uint32_t>> nomeados;
    for (const Orfao& o : orfaos) {
        if (TipoDe(o.inode) != TipoInode::Pasta || o.inode.size > kMaxBytesPasta) continue;
        auto dados = LerBytesPasta(*p_, o.inode, o.segmentos);
        if (!dados) continue;
        for (const RegistroPasta& r : AnalisarPasta(*dados).registros)
            if (r.nome != "." && r.nome != ".." && (r.sub != o.local.sub || r.inode != o.local.zona))
                nomeados.insert({r.sub, r.inode});
    }
    std::erase_if(orfaos, [&](const Orfao& o) { return nomeados.count({o.local.sub, o.local.zona}) > 0; });
    if (orfaos.empty()) return;
    const std::string ondeRaiz = OndeCaminho(*p_, "/" + kPerdidos);
    auto raiz = Pasta({Raiz().zone, Raiz().sub});
    if (!raiz) return Nao(ondeRaiz, raiz.falha().texto);
    if (!(*raiz)->Procurar(kPerdidos)) {
        if (Status s = CriarPastaEm(*p_->Raiz(), kPerdidos); !s) return Nao(ondeRaiz, s.falha().texto);
        lote_->FecharGrupo(Divisao::Atomica);
        Sim(ondeRaiz, "a pasta foi criada para os inodes que nenhuma pasta nomeava");
    }
    const auto perdidos = (*raiz)->Procurar(kPerdidos);
    if (!perdidos || perdidos->reg.kind != kKindPasta) return Nao(ondeRaiz, "não é uma pasta");
    const LocalInode lugar{perdidos->reg.inode, perdidos->reg.sub};
    auto pasta = Pasta(lugar);
    if (!pasta) return Nao(ondeRaiz, pasta.falha().texto);
    for (const Orfao& o : orfaos) {
        const std::string onde = OndeZonas(*p_, o.local.sub, o.local.zona);
        const std::string nome = NomeLivre("#" + std::to_string(o.local.zona),
                                           [&](const std::string& n) { return (*pasta)->Procurar(n).has_value(); });
        const RegistroPasta registro{o.local.zona, o.local.sub, KindDe(TipoDe(o.inode)), nome};
        if (auto pos = (*pasta)->Inserir(*p_, registro); !pos) {
            Nao(onde, pos.falha().texto);
            continue;
        }
        if (TipoDe(o.inode) == TipoInode::Pasta) {
            auto orfa = Pasta(o.local);
            const auto regs = orfa ? (*orfa)->Registros() : std::vector<RegistroNaPasta>{};
            if (regs.size() >= 2 && regs[1].reg.nome == "..")
                (void)(*orfa)->Trocar(*p_, regs[1].posicao, lugar.zona, lugar.sub, kKindPasta);
        }
        lote_->FecharGrupo(Divisao::Atomica);
        Sim(onde, fmt::format("um inode que nenhuma pasta nomeava foi ligado em /{}/{}", kPerdidos, Legivel(nome)));
    }
}

// The bitmaps against the zones owned once every other change is made: owned zones marked, zones
// that nothing owns freed.
void ReparoParticao::Bitmaps() {
    MapaZonas zonas(*p_);
    Caminhar(zonas, nullptr);
    for (int k = 0; k <= p_->QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        TFPS_Bitmap* b = p_->Bitmap(sub);
        auto bits = b ? b->Carregar() : Resultado<std::vector<uint8_t>>(Falha{"sem bitmap"});
        if (!bits) continue;
        const uint64_t zonasComBit = std::min(b->Zonas(), p_->ZonasPedaco(sub));
        const auto possuida = [&](uint64_t z) { return zonas.AlgumaPossuida(sub, z, z + 1); };
        const auto marcar =
            Corridas(sub, 0, zonasComBit, [&](uint64_t z) { return possuida(z) && !BitUsado(*bits, z); });
        auto liberar = Corridas(sub, zonas.Reservadas(sub, *bits), zonasComBit,
                                [&](uint64_t z) { return !possuida(z) && BitUsado(*bits, z); });
        // Entries of a folder that cannot be read whole may own those zones: they stay marked.
        if (!incompleta_.empty() && !liberar.empty()) {
            Nao(OndePedaco(*p_, sub),
                fmt::format("{} marcadas que nada conhecido usa não foram liberadas: {} não pode ser lida inteira, "
                            "e o que ela nomeia pode estar nelas",
                            Quantos(Zonas(liberar), "zona", "zonas"), incompleta_));
            liberar.clear();
        }
        const std::string onde = OndePedaco(*p_, sub);
        if (Status s = MarcarZonasParticao(*p_, marcar, true); !s)
            Nao(onde, s.falha().texto);
        else
            marcadas_[sub] += Zonas(marcar);
        if (Status s = MarcarZonasParticao(*p_, liberar, false); !s)
            Nao(onde, s.falha().texto);
        else if (!liberar.empty())
            Sim(onde, fmt::format("{} marcadas como usadas no bitmap, que nada usava, foram liberadas",
                                  Quantos(Zonas(liberar), "zona", "zonas")));
        if (marcadas_[sub] > 0)
            Sim(onde, fmt::format("{} em uso, que o bitmap mostrava livres, foram marcadas",
                                  Quantos(marcadas_[sub], "zona", "zonas")));
    }
    lote_->FecharGrupo(Divisao::Divisivel);
}

std::vector<Faixa> ReparoParticao::Faixas() const {
    std::vector<Faixa> f;
    if (!Muda()) return f;
    const auto em = [&](uint8_t sub, uint64_t deslocamento, uint64_t bytes) {
        f.push_back({p_->InicioPedaco(sub) + deslocamento, ArredondarPara(bytes, kBytesSetor)});
    };
    em(0, uint64_t{p_->ZonaLog()} * kBytesZona, uint64_t{Layout::kZonasLog} * kBytesZona);
    for (const ChaveBloco& c : lote_->ChavesPendentes()) em(c.sub, uint64_t{c.setor} * kBytesSetor, 1024);
    for (const auto& r : p_->Retidos()) em(r.sub, r.deslocamento, r.bytes.size());
    for (const Copia& c : copias_)
        em(c.para.sub, uint64_t{c.para.zone} * kBytesZona, uint64_t{c.para.count} * kBytesZona);
    return f;
}

Status ReparoParticao::Gravar() {
    TS_PROPAGAR(p_->GravarDadosRetidos());
    std::vector<std::byte> buffer;
    constexpr uint64_t kZonasPorCopia = 128;
    for (const Copia& c : copias_)
        for (uint64_t feito = 0; feito < c.de.count;) {
            const uint64_t n = std::min<uint64_t>(kZonasPorCopia, c.de.count - feito);
            buffer.resize(n * kBytesZona);
            TS_PROPAGAR(p_->Disco().LerSetores(p_->EnderecoZona(static_cast<uint32_t>(c.de.zone + feito), c.de.sub),
                                               buffer));
            TS_PROPAGAR(p_->GravarDados(c.para.sub, (uint64_t{c.para.zone} + feito) * kBytesZona, buffer));
            feito += n;
        }
    TS_PROPAGAR(lote_->Confirmar());
    lote_.reset();
    return Ok();
}

}  // namespace tessivar
