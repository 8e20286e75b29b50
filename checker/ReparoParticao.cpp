// The repair of one partition's file system: what the walk finds, mended in memory, then written.
#include "checker/ReparoParticao.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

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

// The 1,024 bytes are read from piece 0 on each call and no copy is kept, so a caller that needs
// the superblock after a change must call it again.
Resultado<PfsSuperblock> LerSuperbloco(TParticao& p) {
    std::array<std::byte, 1024> bloco{};
    TS_PROPAGAR(p.LerPedaco(0, uint64_t{Layout::kZonaSuperbloco} * kBytesZona, bloco));
    return RegistroDe<PfsSuperblock>(bloco);
}

// Runs of at most 65,535 zones over the zones of [de, ate) for which `escolhe` holds.
template <class Escolhe>
std::vector<PfsSegment> Corridas(uint8_t sub, uint64_t de, uint64_t ate, Escolhe&& escolhe) {
    // Each chosen zone either lengthens the last run or opens a new one. Zones 10, 11, 12 and 20
    // give two runs, 10 with count 3 and 20 with count 1. An empty range, or one with `de` past
    // `ate`, gives none.
    std::vector<PfsSegment> r;
    for (uint64_t z = de; z < ate; ++z) {
        if (!escolhe(z)) continue;
        // The count has 16 bits: without the limit, one more zone after 65,535 would wrap it to 0.
        // A stretch of 65,536 zones thus becomes a run of 65,535 and a run of 1.
        if (!r.empty() && r.back().zone + r.back().count == z && r.back().count < 0xFFFF)
            r.back().count = static_cast<uint16_t>(r.back().count + 1);
        else
            r.push_back(PfsSegment::De(static_cast<uint32_t>(z), sub, 1));
    }
    return r;
}

// The sum is kept in 64 bits, since the counts of several runs together may pass what one 16-bit
// count holds.
uint64_t Zonas(const std::vector<PfsSegment>& runs) {
    uint64_t n = 0;
    for (const PfsSegment& s : runs) n += s.count;
    return n;
}

}  // namespace

// Both references are kept, so the partition and the list of lines must outlive this object. `p_`
// and `lote_` stay null until Planejar gets far enough to set them.
ReparoParticao::ReparoParticao(const TParticao& original, std::vector<LinhaReparo>& linhas)
    : original_(original), linhas_(linhas) {}

// Defined here because the header only declares TParticao and Lote, and unique_ptr needs their
// full types to delete them. `lote_` is declared after `p_`, so the batch goes before the
// partition it was built on.
ReparoParticao::~ReparoParticao() = default;

void ReparoParticao::Sim(Lugar lugar, Falha feito) {
    linhas_.push_back({true, std::move(lugar), std::move(feito), std::nullopt});
}

void ReparoParticao::Nao(Lugar lugar, Falha porque) {
    linhas_.push_back({false, std::move(lugar), std::move(porque), std::nullopt});
}

// This and the other observer methods only note what the walk reports. The folders are still being
// read at that point, so the changes wait for the passes that Planejar runs after the walk.
void ReparoParticao::RegistroInconfiavel(LocalInode pasta, uint32_t posicao, const Lugar& lugar) {
    registros_.push_back({pasta, posicao, lugar});
}

// Only the name is kept, not the positions of its records: Nomes looks them up again when it runs.
void ReparoParticao::NomeRepetido(LocalInode pasta, const std::string& nome, const Lugar& lugar) {
    nomes_.push_back({pasta, nome, lugar});
}

void ReparoParticao::PaiErrado(LocalInode pasta, LocalInode pai, const Lugar& lugar) {
    pais_.push_back({pasta, pai, lugar});
}

// The first path is enough: a single such folder stops Bitmaps from freeing zones in every piece,
// and the path is there for the line that says so.
void ReparoParticao::PastaIncompleta(LocalInode, const Lugar& lugar) {
    if (!incompleta_) incompleta_ = lugar.caminho;
}

void ReparoParticao::ZonasDuplas(uint8_t sub, uint64_t zona, uint64_t quantidade, const DonoZonas& anterior,
                                 const DonoZonas& novo, const std::string& caminhoAnterior,
                                 const std::string& caminhoNovo) {
    // Only data can be moved. If zone 500 held a file's data and an inode is then found there, the
    // inode stays and the earlier file is noted for the copy. When both are data the later owner
    // is noted; when neither is, the later one is noted too and Duplas turns it down.
    const bool anteriorCopia = novo.parte != Parte::Dados && anterior.parte == Parte::Dados;
    duplas_.push_back({sub, zona, quantidade, anteriorCopia ? anterior : novo,
                       anteriorCopia ? caminhoAnterior : caminhoNovo});
}

// Why the partition cannot be written by the repair; nothing when it can.
std::optional<Falha> ReparoParticao::PorQueNao() {
    // The tests run from the state of the mount to the place of the log and then to its content.
    // The log is read only once its place is known to be the expected one, and any failure to read
    // becomes the reason itself.
    if (p_->Sobreposicao()) return Falha(Codigo::ReparoDiarioPendente);
    auto sb = LerSuperbloco(*p_);
    if (!sb) return sb.falha();
    if (!DiarioNoLugar(*p_, *sb) || sb->logArea.zone != Layout::ZonaLog(p_->BytesPedaco(0)))
        return Falha(Codigo::ReparoDiarioForaDoLayout);
    auto d = LerDiario(*p_);
    if (!d) return d.falha();
    if (!d->limpo) return Falha(Codigo::ReparoDiarioSujo);
    return std::nullopt;
}

PfsSegment ReparoParticao::Raiz() const {
    return PfsSegment::De(p_->Raiz()->Inode, p_->Raiz()->SubParticao, 1);
}

// The walk is wanted for the zone map and the calls to the observer. Its findings go to a local
// report that is dropped on return, so they are not reported from here. A null observer fills the
// map alone.
void ReparoParticao::Caminhar(MapaZonas& zonas, ObservadorVerificacao* observador) {
    RelatorioVerificacao descartado;
    Coleta c(descartado);
    VerificarArvore(*p_, Raiz().zone, Raiz().sub, zonas, c, observador);
}

// Fails both when the folder cannot be obtained and when it refuses changes, so a pointer that
// comes back can be edited. The caller does not own it.
Resultado<PastaMontada*> ReparoParticao::Pasta(LocalInode pasta) {
    auto m = p_->Pastas().Obter(*p_, pasta.zona, pasta.sub);
    if (!m) return m.falha();
    TS_PROPAGAR((*m)->Alteravel());
    return *m;
}

PastaMontada* ReparoParticao::Pasta(LocalInode pasta, const Lugar& lugar) {
    auto m = Pasta(pasta);
    if (m) return *m;
    Nao(lugar, m.falha());
    return nullptr;
}

void ReparoParticao::ParaCadaBitmap(const ComBitmap& f) {
    // The bound is inclusive because piece 0 is the main one: with two sub-partitions the pieces
    // are 0, 1 and 2.
    for (int k = 0; k <= p_->QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        TFPS_Bitmap* b = p_->Bitmap(sub);
        if (!b) continue;  // the check reports it
        auto bits = b->Carregar();
        // The smaller of the two counts keeps callers both inside the bitmap and inside the piece.
        // A bitmap that fails to load is passed over, so nothing in its piece is marked, searched
        // or freed.
        if (bits) f(sub, *bits, std::min(b->Zonas(), p_->ZonasPedaco(sub)));
    }
}

void ReparoParticao::Planejar() {
    // These early returns leave `lote_` null, which makes Muda false and Faixas empty.
    if (original_.Estado() == EstadoParticao::Indisponivel || original_.PedacoForaDoDisco()) return;
    p_ = original_.MesmosPedacos();
    if (!p_->MontarParaReparo() || !p_->Raiz()) return;  // the check says why
    if (auto motivo = PorQueNao()) {
        Nao(Lugar::DaParticao(p_->Nome()), std::move(*motivo));
        return;
    }
    // From here on changes are wanted, but not on the disk: file contents are held back and the
    // batch collects the metadata. Both must be in place before the first pass that changes
    // something.
    p_->DefinirEstado(EstadoParticao::Montada, std::nullopt);
    p_->ReterDados();
    lote_ = std::make_unique<Lote>(*p_);
    // One counter for each piece, the main one included, indexed by the piece number.
    marcadas_.assign(p_->QtdSub() + 1u, 0);
    Superbloco();
    {
        // The map describes the tree as the walk found it, before the folder changes below. It
        // serves MarcarPossuidas and Orfaos only; the block ends its life before Bitmaps builds a
        // newer one.
        MapaZonas zonas(*p_);
        Caminhar(zonas, this);
        MarcarPossuidas(zonas);
        // Removal comes before the other folder passes because it relies on positions noted during
        // the walk, while the passes after it look their records up afresh.
        Registros();
        Pais();
        Nomes();
        Duplas();
        Orfaos(zonas);
    }
    // Must stay last: only after the removals, copies and links is it known which zones are owned.
    Bitmaps();
    lote_->FecharGrupo(Divisao::Atomica);
}

bool ReparoParticao::Muda() const {
    // `lote_` is tested first because it is null when Planejar gave up, and `p_` may be null then
    // too. It is null again after a successful Gravar.
    return lote_ && (lote_->BlocosPendentes() > 0 || !copias_.empty() || !p_->Retidos().empty());
}

void ReparoParticao::Superbloco() {
    auto sb = LerSuperbloco(*p_);
    // Only a count that is too low is raised. With 3 sub-partitions in the partition and 1 in the
    // superblock, 3 is written; an equal or higher count is left alone.
    if (!sb || sb->subCount >= p_->QtdSub()) return;
    const Lugar lugar = Lugar::DoSuperbloco(p_->Nome());
    if (Status s = GravarQtdSubNoSuperbloco(*p_, p_->QtdSub()); !s) return Nao(lugar, s.falha());
    lote_->FecharGrupo(Divisao::Atomica);
    Sim(lugar, std::move(Falha(Codigo::ReparadoSubParticoes).Quantidade(p_->QtdSub()).Valor(sb->subCount)));
}

// Zones in use that a bitmap shows free are marked first: nothing allocated by the repair may
// take them.
void ReparoParticao::MarcarPossuidas(const MapaZonas& zonas) {
    ParaCadaBitmap([&](uint8_t sub, const std::vector<uint8_t>& bits, uint64_t zonasComBit) {
        std::vector<PfsSegment> marcar;
        zonas.ParaCadaPossuida(sub, [&](uint64_t de, uint64_t ate) {
            // The end is cut to the zones that have a bit. An owned range 100 to 199 whose bits
            // are clear from 150 to 159 gives the single run 150 with count 10.
            const auto novas =
                Corridas(sub, de, std::min(ate, zonasComBit), [&](uint64_t z) { return !BitUsado(bits, z); });
            marcar.insert(marcar.end(), novas.begin(), novas.end());
        });
        if (marcar.empty()) return;
        if (Status s = MarcarZonasParticao(*p_, marcar, true); !s) {
            Nao(Lugar::DaParticao(p_->Nome(), sub), s.falha());
            return;
        }
        // Only added up here: Bitmaps adds its own marks and reports one total for the piece.
        marcadas_[sub] += Zonas(marcar);
    });
    // Each mark stands on its own, so the group is closed as divisible, unlike those of the folder
    // changes.
    lote_->FecharGrupo(Divisao::Divisivel);
}

void ReparoParticao::Registros() {
    for (const Registro& r : registros_) {
        auto m = Pasta(r.pasta);
        // The position is looked up again because the record may be gone by now, for instance if
        // the same one was noted twice. That case is reported as a record that vanished.
        auto reg = m ? (*m)->Em(r.posicao) : std::optional<RegistroNaPasta>{};
        if (!reg) {
            Nao(r.lugar, m ? Falha(Codigo::NaoReparadoSumiu) : m.falha());
            continue;
        }
        // Only the record goes. The zones of what it named are left to Bitmaps, which frees them
        // if its walk finds no other owner. `reg` was obtained before the removal, so the line
        // below can still name the inode.
        if (Status s = (*m)->Remover(*p_, r.posicao); !s) {
            Nao(r.lugar, s.falha());
            continue;
        }
        lote_->FecharGrupo(Divisao::Atomica);
        Sim(r.lugar, std::move(Falha(Codigo::ReparadoRegistro).Zona(reg->reg.inode).Sub(reg->reg.sub)));
    }
}

void ReparoParticao::Pais() {
    for (const Pai& x : pais_) {
        PastaMontada* m = Pasta(x.pasta, x.lugar);
        if (!m) continue;
        const auto regs = m->Registros();
        // The parent is expected in the second record. The size is tested first, as a folder with
        // fewer than two records has no `regs[1]`; without ".." there, nothing is replaced.
        if (regs.size() < 2 || regs[1].reg.nome != "..") {
            Nao(x.lugar, Falha(Codigo::NaoReparadoSemPontoPonto));
            continue;
        }
        if (Status s = m->Trocar(*p_, regs[1].posicao, x.pai.zona, x.pai.sub, kKindPasta); !s) {
            Nao(x.lugar, s.falha());
            continue;
        }
        lote_->FecharGrupo(Divisao::Atomica);
        Sim(x.lugar, std::move(Falha(Codigo::ReparadoPai).Zona(x.pai.zona).Sub(x.pai.sub)));
    }
}

void ReparoParticao::Nomes() {
    for (const Nome& x : nomes_) {
        PastaMontada* m = Pasta(x.pasta, x.lugar);
        if (!m) continue;
        // The first record of the name is the one the console serves: each later one gets a free name.
        for (;;) {
            // The list is rebuilt on each turn since a rename may move records. Each turn takes
            // one record off the name, so three equal names need two turns. A name noted twice
            // finds nothing left to do the second time.
            std::vector<RegistroNaPasta> mesmos;
            for (const RegistroNaPasta& r : m->Registros())
                if (r.reg.nome == x.nome) mesmos.push_back(r);
            if (mesmos.size() < 2) break;
            const std::string novo =
                NomeLivre(x.nome, [&](const std::string& n) { return m->Procurar(n).has_value(); });
            if (auto pos = m->Renomear(*p_, mesmos[1].posicao, novo); !pos) {
                Nao(x.lugar, pos.falha());
                // Leaving the loop is required: the same two records would be found again on the
                // next turn, without end.
                break;
            }
            lote_->FecharGrupo(Divisao::Atomica);
            Sim(x.lugar, std::move(Falha(Codigo::ReparadoNome).Nome(x.nome).Outro(novo)));
        }
    }
}

// The later owner of zones owned twice gets its own copy of each run that holds them: a run of as
// many free zones, its data copied there, its segment entry naming them.
void ReparoParticao::Duplas() {
    // Grouped by inode, so that one with several shared runs is loaded once and written once. The
    // key is piece, then zone, the reverse of the order CarregarInode takes. The pointers hold as
    // long as `duplas_` does not change.
    std::map<std::pair<uint8_t, uint32_t>, std::vector<const Dupla*>> porInode;
    for (const Dupla& d : duplas_) {
        if (d.quem.parte == Parte::Dados) {
            porInode[{d.quem.inode.sub, d.quem.inode.zona}].push_back(&d);
            continue;
        }
        Nao(Lugar::DasZonas(p_->Nome(), d.sub, d.zona, d.quantidade),
            std::move(Falha(Codigo::NaoReparadoFixo).Caminho(d.caminho).ComParte(d.quem.parte)));
    }
    for (const auto& [chave, duplas] : porInode) {
        const std::string& quem = duplas.front()->caminho;
        const Lugar lugarDoDono = Lugar::DoCaminho(p_->Nome(), quem);
        auto inode = CarregarInode(*p_, chave.second, chave.first);
        auto segmentos = inode ? SegmentosDoInode(*p_, *inode) : Resultado<SegmentosInode>(inode.falha());
        if (!segmentos) {
            Nao(lugarDoDono, segmentos.falha());
            continue;
        }
        InodeEditavel editavel(*inode, *segmentos);
        bool mudou = false;
        for (const PfsSegment& run : segmentos->dados) {
            const bool sobre = std::any_of(duplas.begin(), duplas.end(), [&](const Dupla* d) {
                // Both ranges exclude their end. A run at 100 with count 20 meets doubled zones
                // 110 to 114, since 110 < 120 and 100 < 115, but not those starting at 120. The
                // sums are made in 64 bits so that they cannot wrap.
                return d->sub == run.sub && d->zona < uint64_t{run.zone} + run.count &&
                       uint64_t{run.zone} < d->zona + d->quantidade;
            });
            if (!sobre) continue;
            const Lugar onde = Lugar::DasZonas(p_->Nome(), run.sub, run.zone, run.count);
            auto nova = ProximaCorrida(*p_, run.count);
            // The copy must fit in one run because one segment entry is replaced by one other. For
            // a run of 300 zones, a free run of 200 is refused as lack of space.
            if (!nova || nova->count < run.count) {
                Nao(onde, std::move(Falha(Codigo::NaoReparadoSemEspaco)
                                        .Caminho(quem)
                                        .ComParte(Parte::Dados)
                                        .Quantidade(run.count)));
                continue;
            }
            const std::vector<PfsSegment> novas{*nova};
            // Marked at once, before the next search, so that another run is not given the same
            // zones.
            if (Status s = MarcarZonasParticao(*p_, novas, true); !s) {
                Nao(onde, s.falha());
                continue;
            }
            if (Status s = editavel.TrocarCorrida(run, *nova); !s) {
                Nao(onde, s.falha());
                continue;
            }
            // A folder's data is metadata, written through the log with the rest; a file's is
            // copied when the repair writes.
            if (TipoDe(*inode) == TipoEntrada::Pasta) {
                if (Status s = CopiarPeloDiario(run, *nova); !s) {
                    Nao(onde, s.falha());
                    continue;
                }
            } else {
                // Only the pair is noted. The old run keeps its contents for Gravar to read, since
                // its doubled zones still have their other owner.
                copias_.push_back({run, *nova});
            }
            mudou = true;
            Sim(onde, std::move(Falha(Codigo::ReparadoCopia)
                                    .Caminho(quem)
                                    .ComParte(Parte::Dados)
                                    .Zona(run.zone)
                                    .Quantidade(run.count)
                                    .OutraZona(nova->zone)
                                    .Sub(nova->sub)));
        }
        if (!mudou) continue;
        if (Status s = editavel.Gravar(*p_); !s) Nao(lugarDoDono, s.falha());
        lote_->FecharGrupo(Divisao::Atomica);
    }
}

Status ReparoParticao::CopiarPeloDiario(const PfsSegment& de, const PfsSegment& para) {
    std::vector<std::byte> zona(kBytesZona);
    // The length comes from `de` alone, so `para` must have at least as many zones. One zone is
    // moved at a time and the first failure ends the copy.
    for (uint32_t z = 0; z < de.count; ++z) {
        TS_PROPAGAR(p_->LerPedaco(de.sub, (uint64_t{de.zone} + z) * kBytesZona, zona));
        TS_PROPAGAR(p_->GravarMeta(para.sub, (uint64_t{para.zone} + z) * kBytesZona, zona));
    }
    return Ok();
}

// Sound inodes in zones marked used that nothing owns, whose own zones nothing owns either, are
// linked into /lost+found; those that another one names (a folder's entries) come with it.
void ReparoParticao::Orfaos(const MapaZonas& zonas) {
    // Holds its own copy of the inode and its segments, because the reader they come from lives
    // only while one piece is examined.
    struct Orfao {
        LocalInode local;
        PfsInode inode;
        SegmentosInode segmentos;
    };
    std::vector<Orfao> orfaos;
    ParaCadaBitmap([&](uint8_t sub, const std::vector<uint8_t>& bits, uint64_t zonasComBit) {
        std::vector<LocalInode> locais;
        // Starts past the reserved zones, which are in use without an owner in the map and would
        // otherwise all be candidates.
        for (uint64_t z = zonas.Reservadas(sub, bits); z < zonasComBit; ++z) {
            if (!BitUsado(bits, z) || zonas.AlgumaPossuida(sub, z, z + 1)) continue;
            // The limit counts candidates, not zones passed over, and is reported only when one
            // more turns up. Those already collected are still examined.
            if (locais.size() == kMaxZonasProcuradas) {
                Nao(Lugar::DaParticao(p_->Nome(), sub),
                    std::move(Falha(Codigo::NaoReparadoMuitas).Maximo(kMaxZonasProcuradas)));
                break;
            }
            locais.push_back({static_cast<uint32_t>(z), sub});
        }
        LeitorInodes leitor(*p_, locais);
        for (size_t i = 0; i < locais.size(); ++i) {
            const BlocoInode& lido = leitor.Bloco(i);
            Violacoes v;
            // The inode must have been read, be valid for the very zone it was found in, and have
            // a type that a folder record can express. The last test is what lets the linking
            // below use KindDe without checking it.
            if (!lido.lugar || !lido.leitura || !ValidarRegistroInode(lido.inode, locais[i].zona, sub, v) ||
                !KindDe(TipoDe(lido.inode)))
                continue;
            auto segmentos = SegmentosDoInode(*p_, lido.inode);
            if (!segmentos) continue;
            const auto suas = ZonasDoInode(lido.inode, *segmentos);
            // A single owned zone is enough to leave the inode out: its space has been taken by
            // something reachable, so its contents can no longer be relied on.
            const bool livres = std::none_of(suas.begin(), suas.end(), [&](const PfsSegment& s) {
                return zonas.AlgumaPossuida(s.sub, s.zone, uint64_t{s.zone} + s.count);
            });
            if (livres) orfaos.push_back({locais[i], lido.inode, std::move(*segmentos)});
        }
    });
    // Those a folder among them names are not linked on their own.
    std::set<std::pair<uint8_t, uint32_t>> nomeados;
    for (const Orfao& o : orfaos) {
        if (TipoDe(o.inode) != TipoEntrada::Pasta || o.inode.size > kMaxBytesPasta) continue;
        auto dados = LerBytesPasta(*p_, o.inode, o.segmentos);
        if (!dados) continue;
        for (const RegistroPasta& r : AnalisarPasta(*dados).registros)
            if (r.nome != "." && r.nome != ".." && (r.sub != o.local.sub || r.inode != o.local.zona))
                nomeados.insert({r.sub, r.inode});
    }
    std::erase_if(orfaos, [&](const Orfao& o) { return nomeados.count({o.local.sub, o.local.zona}) > 0; });
    if (orfaos.empty()) return;
    const Lugar ondeRaiz = Lugar::DoCaminho(p_->Nome(), "/" + kPerdidos);
    PastaMontada* raiz = Pasta({Raiz().zone, Raiz().sub}, ondeRaiz);
    if (!raiz) return;
    if (!raiz->Procurar(kPerdidos)) {
        if (Status s = CriarPastaEm(*p_->Raiz(), kPerdidos); !s) return Nao(ondeRaiz, s.falha());
        lote_->FecharGrupo(Divisao::Atomica);
        Sim(ondeRaiz, Falha(Codigo::ReparadoPerdidos));
    }
    // Looked up again so that a folder just made and one that was there already take the same
    // path. An entry of that name that is not a folder is left alone and nothing is linked.
    const auto perdidos = raiz->Procurar(kPerdidos);
    if (!perdidos || perdidos->reg.kind != kKindPasta)
        return Nao(ondeRaiz, Falha(Codigo::NaoReparadoPerdidos));
    const LocalInode lugar{perdidos->reg.inode, perdidos->reg.sub};
    PastaMontada* pasta = Pasta(lugar, ondeRaiz);
    if (!pasta) return;
    for (const Orfao& o : orfaos) {
        const Lugar onde = Lugar::DasZonas(p_->Nome(), o.local.sub, o.local.zona);
        // Named after its zone, as in "#900". Zone numbers repeat between pieces, so a second
        // "#900" is possible and NomeLivre then has to find another name.
        const std::string nome = NomeLivre("#" + std::to_string(o.local.zona), [&](const std::string& n) {
            return pasta->Procurar(n).has_value();
        });
        const RegistroPasta registro{o.local.zona, o.local.sub, *KindDe(TipoDe(o.inode)), nome};
        if (auto pos = pasta->Inserir(*p_, registro); !pos) {
            Nao(onde, pos.falha());
            continue;
        }
        // The ".." of a linked folder still names its former parent, so it is pointed at
        // /lost+found. A folder that has no ".." in second place, or cannot be changed, stays
        // linked all the same.
        if (TipoDe(o.inode) == TipoEntrada::Pasta) {
            auto orfa = Pasta(o.local);
            const auto regs = orfa ? (*orfa)->Registros() : std::vector<RegistroNaPasta>{};
            if (regs.size() >= 2 && regs[1].reg.nome == "..")
                (void)(*orfa)->Trocar(*p_, regs[1].posicao, lugar.zona, lugar.sub, kKindPasta);
        }
        lote_->FecharGrupo(Divisao::Atomica);
        Sim(onde, std::move(Falha(Codigo::ReparadoOrfao).Nome(nome)));
    }
}

// The bitmaps against the zones owned once every other change is made: owned zones marked, zones
// that nothing owns freed.
void ReparoParticao::Bitmaps() {
    // A new walk, because the first map knows neither the copies nor what was linked, and still
    // counts what the removed records named.
    MapaZonas zonas(*p_);
    Caminhar(zonas, nullptr);
    ParaCadaBitmap([&](uint8_t sub, const std::vector<uint8_t>& bits, uint64_t zonasComBit) {
        const auto possuida = [&](uint64_t z) { return zonas.AlgumaPossuida(sub, z, z + 1); };
        const auto marcar =
            Corridas(sub, 0, zonasComBit, [&](uint64_t z) { return possuida(z) && !BitUsado(bits, z); });
        // Freeing starts past the reserved zones, unlike the marking above: nothing in the tree
        // owns them, so from zone 0 they would be taken for leaks.
        auto liberar = Corridas(sub, zonas.Reservadas(sub, bits), zonasComBit,
                                [&](uint64_t z) { return !possuida(z) && BitUsado(bits, z); });
        const Lugar onde = Lugar::DaParticao(p_->Nome(), sub);
        // Entries of a folder that cannot be read whole may own those zones: they stay marked.
        if (incompleta_ && !liberar.empty()) {
            Nao(onde,
                std::move(
                    Falha(Codigo::NaoReparadoSemLiberar).Quantidade(Zonas(liberar)).Caminho(*incompleta_)));
            liberar.clear();
        }
        if (Status s = MarcarZonasParticao(*p_, marcar, true); !s)
            Nao(onde, s.falha());
        else
            marcadas_[sub] += Zonas(marcar);
        if (Status s = MarcarZonasParticao(*p_, liberar, false); !s)
            Nao(onde, s.falha());
        else if (!liberar.empty())
            Sim(onde, std::move(Falha(Codigo::ReparadoLiberadas).Quantidade(Zonas(liberar))));
        // One line for the piece, with the marks of MarcarPossuidas and those made just above.
        if (marcadas_[sub] > 0)
            Sim(onde, std::move(Falha(Codigo::ReparadoMarcadas).Quantidade(marcadas_[sub])));
    });
    lote_->FecharGrupo(Divisao::Divisivel);
}

std::vector<Faixa> ReparoParticao::Faixas() const {
    std::vector<Faixa> f;
    if (!Muda()) return f;
    // Turns an offset within a piece into one on the disk and rounds the length up to whole
    // sectors. The ranges come out unsorted and may overlap.
    const auto em = [&](uint8_t sub, uint64_t deslocamento, uint64_t bytes) {
        f.push_back({p_->InicioPedaco(sub) + deslocamento, ArredondarPara(bytes, kBytesSetor)});
    };
    // The whole log area is given, however little of it the batch fills, because the batch passes
    // through it before reaching its own blocks.
    em(0, uint64_t{p_->ZonaLog()} * kBytesZona, uint64_t{Layout::kZonasLog} * kBytesZona);
    for (const ChaveBloco& c : lote_->ChavesPendentes()) em(c.sub, uint64_t{c.setor} * kBytesSetor, 1024);
    for (const auto& r : p_->Retidos()) em(r.sub, r.deslocamento, r.bytes.size());
    for (const Copia& c : copias_)
        em(c.para.sub, uint64_t{c.para.zone} * kBytesZona, uint64_t{c.para.count} * kBytesZona);
    return f;
}

// Needs a Planejar that left a batch, since neither pointer is tested; Muda tells. The copies
// reach their new zones before Confirmar makes the inodes name them, so a failure on the way
// leaves the inodes on disk naming the old runs.
Status ReparoParticao::Gravar() {
    TS_PROPAGAR(p_->GravarDadosRetidos());
    std::vector<std::byte> buffer;
    constexpr uint64_t kZonasPorCopia = 128;
    for (const Copia& c : copias_)
        for (uint64_t feito = 0; feito < c.de.count;) {
            // Bounds the buffer: a run of 300 zones goes in steps of 128, 128 and 44.
            const uint64_t n = std::min<uint64_t>(kZonasPorCopia, c.de.count - feito);
            buffer.resize(n * kBytesZona);
            TS_PROPAGAR(p_->Disco().LerSetores(
                p_->EnderecoZona(static_cast<uint32_t>(c.de.zone + feito), c.de.sub), buffer));
            TS_PROPAGAR(p_->GravarDados(c.para.sub, (uint64_t{c.para.zone} + feito) * kBytesZona, buffer));
            feito += n;
        }
    TS_PROPAGAR(lote_->Confirmar());
    // Marks the work as done: Muda is false from now on and Faixas empty. After a failure above,
    // the batch is still there.
    lote_.reset();
    return Ok();
}

}  // namespace tessivar
